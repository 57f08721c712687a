// The signal list of the period: the option labels of the computer, the lines written to
// HistorialTemp for a period's row (or its solution row) and shown in the grid, and what a
// failure leaves behind.
#include "platform/db/DataControl.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "store/SenalesTemp.h"
#include "support/ConVentanaPrincipal.h"
#include "support/InstruccionesPrueba.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/CPU_Historial.h"
#include "views/Montaje.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QScopeGuard>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QMap>
#include <QMdiSubWindow>
#include <QTableView>

#include <algorithm>

namespace {

// The signals of the computer in registration order, as a mounting registers them.
const char* const kRegistro[] = {"Li",  "Reset", "Lflags", "Dit", "Ldir", "Mem", "Rd",
                                 "Wr",  "Tmem",  "Talu",   "Lac", "Tac",  "Selop", "Lr",
                                 "Dir_A", "Dir_B", "Lcp",  "Tcp", "Inc",  "X",   "Y"};

// Lists of these are compared whole, so one EXPECT_EQ checks the number, role, text and order of
// every line. With the number turned back into a role, a failure reads in the terms the tests use.
struct Linea {
    qint64 secuencia;
    QString rol;  // the signal's role; its number is what the row holds
    QString descripcion;
    bool operator==(const Linea&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Linea.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Linea& l, std::ostream* os) {
    *os << "{" << l.secuencia << ", " << l.rol.toStdString() << ", \""
        << l.descripcion.toStdString() << "\"}";
}

// Reads the description from the catalogue at the moment of the call, so the expected texts are
// not written out in the tests and follow the database in use.
QString descripcionDe(const QString& rol) {
    const plat::ResultadoConsulta r = ConexionBD().Tutorial().Consultar(
        QStringLiteral("SELECT DESCRIPCION FROM TB_Señales WHERE SEÑAL_NUMERO = ?"),
        {ObtenerNumeroSenalMaquina(rol)});
    // value() gives a default-constructed element when the index is out of range, so a signal
    // without a catalogue row yields an empty text instead of an assertion in Qt.
    return r.filas.value(0).value(0).toString();
}

// Every table of the database with all its rows, to tell that nothing changed.
QString volcado() {
    plat::Conexion& c = ConexionBD().Tutorial();
    QString texto;
    // The schema text goes into the dump along with the rows, so a dropped, added or altered table
    // changes the result too. Ordering by name makes two dumps comparable as plain text.
    const auto tablas = c.Consultar(QStringLiteral(
        "SELECT name, sql FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name"));
    for (const auto& t : tablas.filas) {
        texto += t[0].toString() + QLatin1Char('\n') + t[1].toString() + QLatin1Char('\n');
        // A view contributes its definition only: it has no rowid of its own to order by, and its
        // rows come from tables that are dumped anyway.
        if (t[1].toString().startsWith(QStringLiteral("CREATE VIEW"))) continue;
        // SQL promises no row order without ORDER BY, and a different order would look like a
        // change.
        const auto filas = c.Consultar(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid")
                                           .arg(t[0].toString()));
        for (const auto& f : filas.filas) {
            // NULL gets its own mark, so a NULL that becomes an empty text counts as a change.
            for (const QVariant& v : f) texto += (v.isNull() ? QStringLiteral("<null>") : v.toString()) + u'|';
            texto += u'\n';
        }
    }
    return texto;
}

// Registers the signals under the numbers the database gives them. A test then fills work rows
// with periodo(), runs ActualizarHistorial() and compares what was stored, tabla(), with what is
// shown, rejilla().
class SignalList : public ConVentanaPrincipal {
protected:
    void SetUp() override {
        ConVentanaPrincipal::SetUp();
        Estado& e = estado();
        // The count is the index of the last entry, so the array and the count are cleared
        // together before they are filled again.
        e.SenalesMaquina = {};
        e.NumeroSenalesMaquina = 0;
        for (const char* rol : kRegistro) {
            // Looking the number up by role keeps the tests free of catalogue numbers.
            const int n = ObtenerNumeroSenalMaquina(QString::fromLatin1(rol));
            numeroDe_.insert(QString::fromLatin1(rol), n);
            rolDe_.insert(n, QString::fromLatin1(rol));
            // The increment comes first, so the entries start at index 1: "Li" lands at 1, "Y" at
            // 21, and index 0 stays empty.
            e.SenalesMaquina[size_t(++e.NumeroSenalesMaquina)] = QString::number(n);
        }
        // periodo() writes to a column for each registered number, so the table is created after
        // the registration. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(CrearTablaSenalesTemp());
        e.PeriodoActual = 1;
    }

    // Writes the row `secuencia` of the work table: every cell "0" ("-" for the selectors)
    // but those given by role; a null QVariant writes no value.
    void periodo(int secuencia, const QMap<QString, QVariant>& celdas) {
        QStringList columnas;
        QStringList marcas;
        QVariantList valores;
        for (const char* r : kRegistro) {
            const QString rol = QString::fromLatin1(r);
            // The column names are numbers, and SQLite accepts such a name only in quotes.
            columnas << QStringLiteral("\"%1\"").arg(numeroDe_.value(rol));
            // The values are bound rather than pasted into the statement, so a cell with quotes or
            // semicolons is stored exactly as the test gives it.
            marcas << QStringLiteral("?");
            const bool selector = rol == "X" || rol == "Y" || rol == "Dir_A" || rol == "Dir_B" ||
                                  rol == "Selop";
            // contains() decides, not the value: a role given with a null QVariant must reach the
            // table as NULL and not fall back to the filler.
            valores << (celdas.contains(rol) ? celdas.value(rol)
                                             : QVariant(selector ? QStringLiteral("-")
                                                                 : QStringLiteral("0")));
        }
        // Removing the old row first lets a test call this again for the same number, as the case
        // loop does with row 1.
        sql(QStringLiteral("DELETE FROM SenalesTemp WHERE Secuencia = ?"), {secuencia});
        sql(QStringLiteral("INSERT INTO SenalesTemp (%1, Secuencia) VALUES (%2, ?)")
                .arg(columnas.join(u','), marcas.join(u',')),
            valores + QVariantList{secuencia});
    }

    QVector<Linea> tabla() const {
        QVector<Linea> l;
        // The rowid order is the order of insertion, so the comparison also covers the sequence in
        // which the lines were written.
        const auto r = ConexionBD().Tutorial().Consultar(QStringLiteral(
            "SELECT SECUENCIA_NUMERO, SEÑAL_NUMERO, DESCRIPCION FROM HistorialTemp ORDER BY rowid"));
        for (const auto& f : r.filas)
            l.append({f[0].toLongLong(), rolDe_.value(f[1].toInt(), f[1].toString()), f[2].toString()});
        // A number outside the registration keeps its digits as its role, so an unexpected signal
        // shows up in the failure message.
        return l;
    }

    // What the grid shows, read through its model as the user sees it.
    QVector<Linea> rejilla() const {
        QVector<Linea> l;
        CPU_Historial* h = CPU_Historial::actual();
        // A closed window and an empty grid both give an empty list. A test that must tell them
        // apart checks actual() itself.
        if (!h) return l;
        const QAbstractItemModel* m = h->DataGrid1()->model();
        for (int i = 0; i < m->rowCount(); ++i) {
            // The model's columns are sequence number, signal number and description, in that
            // order.
            const int n = m->index(i, 1).data().toInt();
            l.append({m->index(i, 0).data().toLongLong(), rolDe_.value(n, QString::number(n)),
                      m->index(i, 2).data().toString()});
        }
        return l;
    }

    // Role to signal number, filled in SetUp(). It keeps its entry even when a test deletes the
    // signal from the catalogue.
    QMap<QString, int> numeroDe_;
    // The inverse of numeroDe_, used to name the numbers read back from the table and the grid.
    QMap<int, QString> rolDe_;
};

// One period to list: cells that are not named keep their fillers, so `lineas` has to hold
// everything that is expected to appear.
struct CasoLista {
    const char* nombre;
    QMap<QString, QVariant> celdas;
    // Expected lines, first to last: the role and the value shown before " -> " (none: the
    // description alone).
    QVector<QPair<QString, QVariant>> lineas;
};

TEST_F(SignalList, ListsTheActiveCellsOfThePeriodFromTheLastRegisteredSignal) {
    // An invalid QVariant stands for "no value shown". It differs from the empty text, which is
    // valid and expects a line that starts with " -> ".
    const QVariant solo;  // the line is the description alone
    // The expected order is the registration backwards. In the first case Dir_A is 15th, Mem 6th
    // and Ldir 5th, so they are listed in that order. Cells that read as 1 or 2 give the
    // description alone; other active cells, such as "3" or "ADD", put their value before it.
    const CasoLista casos[] = {
        {"levels, an edge and a selector value",
         {{"Ldir", "2"}, {"Mem", "1"}, {"Dir_A", "AX"}},
         {{"Dir_A", "AX"}, {"Mem", solo}, {"Ldir", solo}}},
        {"numbers with blanks or leading zeros read as their value",
         {{"Li", " 1"}, {"Rd", "01"}, {"Lcp", "2 "}, {"Wr", "00"}, {"Tac", " 0 "}},
         {{"Lcp", solo}, {"Rd", solo}, {"Li", solo}}},
        {"the empty text is a value; no value and a blank dash are not",
         {{"X", ""}, {"Lr", QVariant()}, {"Y", "-"}, {"Selop", "ADD"}, {"Tmem", "3"}},
         {{"X", ""}, {"Selop", "ADD"}, {"Tmem", "3"}}},
        {"quotes, semicolons and comments are listed as typed",
         {{"Dir_A", "AX'; DROP TABLE TB_Señales; --"}, {"Dir_B", "\"BX\" -- ;"}, {"Selop", "'"}},
         {{"Dir_B", "\"BX\" -- ;"}, {"Dir_A", "AX'; DROP TABLE TB_Señales; --"}, {"Selop", "'"}}},
        {"a dash with blanks around is the dash", {{"Y", " - "}, {"X", "  -"}, {"Selop", " + "}},
         {{"Selop", " + "}}},
        {"an inactive period lists nothing", {}, {}},
    };
    // Counted before the cases run, since one of them carries a DROP TABLE for this very table.
    const QVariant catalogo = prueba::valor(QStringLiteral("SELECT COUNT(*) FROM TB_Señales"));
    for (const CasoLista& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        periodo(1, caso.celdas);
        QString error;
        ASSERT_TRUE(ActualizarHistorial(&error)) << error.toStdString();
        QVector<Linea> esperadas;
        for (const auto& [rol, valor] : caso.lineas) {
            const QString d = descripcionDe(rol);
            // The value goes in untrimmed: " + " is expected with both of its blanks.
            esperadas.append({1, rol, valor.isValid() ? valor.toString() + " -> " + d : d});
        }
        // Table and grid are checked separately, because the rows could be right while the grid
        // still shows the previous case.
        EXPECT_EQ(tabla(), esperadas);
        EXPECT_EQ(rejilla(), esperadas);
    }
    // Nothing typed reached the SQL: the catalogue is whole.
    EXPECT_EQ(prueba::valor(QStringLiteral("SELECT COUNT(*) FROM TB_Señales")), catalogo);
}

// Rows 3 and 10003 hold different signals, so reading the plain period instead of its solution row
// would list Mem and fail.
TEST_F(SignalList, ASolutionRowIsListedUnderItsOwnNumberAndOnlyOnce) {
    periodo(3, {{"Mem", "1"}});
    periodo(10003, {{"Lac", "1"}, {"X", "CP"}});
    estado().PeriodoActual = 10003;
    ASSERT_TRUE(ActualizarHistorial());
    ASSERT_TRUE(ActualizarHistorial());  // twice: the same rows, not twice as many
    const QVector<Linea> esperadas = {{10003, "X", "CP -> " + descripcionDe("X")},
                                      {10003, "Lac", descripcionDe("Lac")}};
    EXPECT_EQ(tabla(), esperadas);
    EXPECT_EQ(rejilla(), esperadas);

    // A period without a row empties the list.
    estado().PeriodoActual = 7;
    // A missing row counts as success with nothing to list. The lines of 10003 must be gone from
    // both places, not left over.
    ASSERT_TRUE(ActualizarHistorial());
    EXPECT_TRUE(tabla().isEmpty());
    EXPECT_TRUE(rejilla().isEmpty());
}

TEST_F(SignalList, ASignalMissingFromTheCatalogueHasAnEmptyDescriptionAndTheRestFollow) {
    // Mem sits between Ldir and Dir_A in the registration, so the line that lacks a description
    // falls in the middle and the one after it proves that the listing went on.
    sql(QStringLiteral("DELETE FROM TB_Señales WHERE SEÑAL_NUMERO = ?"), {numeroDe_.value("Mem")});
    // The row was deleted by direct SQL, so the shared result sets are refreshed before the
    // listing uses them.
    RefrescarRecordsets();
    // The role lookup leaves the catalogue's result set on another signal: its row must not
    // lend the missing signal a description.
    ASSERT_FALSE(ObtenerNombreSenalMaquina("Lac").isEmpty());
    periodo(1, {{"Ldir", "1"}, {"Mem", "1"}, {"Dir_A", "AX"}});
    ASSERT_TRUE(ActualizarHistorial());
    // "Mem" still resolves here because rolDe_ was filled before the deletion.
    EXPECT_EQ(tabla(), (QVector<Linea>{{1, "Dir_A", "AX -> " + descripcionDe("Dir_A")},
                                       {1, "Mem", ""},
                                       {1, "Ldir", descripcionDe("Ldir")}}));
}

TEST_F(SignalList, TheGridHasItsHeadersAndTheWindowItsTitleAndLabels) {
    ASSERT_TRUE(ActualizarHistorial());
    CPU_Historial* h = CPU_Historial::actual();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->windowTitle(), QStringLiteral("Historial."));
    const QAbstractItemModel* m = h->DataGrid1()->model();
    QStringList cabeceras;
    // Hidden columns are left out: only the headers the user can see are compared.
    for (int c = 0; c < m->columnCount(); ++c)
        if (!h->DataGrid1()->isColumnHidden(c)) cabeceras << m->headerData(c, Qt::Horizontal).toString();
    // The first header ends in a blank, and the comparison is exact.
    EXPECT_EQ(cabeceras, (QStringList{"secuencia_numero ", "señal_numero", "Descripción"}));
    auto* titulo = h->findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->text(), QStringLiteral("Opciones de computadora elegidas."));
    EXPECT_TRUE(titulo->font().bold());
    const QStringList nombres = {"HIS_LAB_Alu", "HIS_LAB_BReg", "HIS_LAB_CP", "HIS_LAB_Bus"};
    const QStringList textos = {"ALU:", "Banco reg.:", "CP:", "BD/BDir:"};
    for (int i = 0; i < nombres.size(); ++i) {
        auto* l = h->findChild<QLabel*>(nombres[i]);
        ASSERT_NE(l, nullptr) << nombres[i].toStdString();
        EXPECT_EQ(l->text(), textos[i]);
        // The alignment can carry a vertical flag as well, so only the right-hand bit is tested.
        EXPECT_TRUE(l->alignment() & Qt::AlignRight);
    }
}

// The five options as the configuration stores them, and the four label texts expected from them.
// Both bank numbers share one label.
struct CasoOpciones {
    const char* nombre;
    int alu, entradas, salidas, cp, bus;
    QStringList textos;  // ALU, bank, counter, bus
};

TEST_F(SignalList, TheOptionLabelsShowTheComputerOfTheLoadingOnly) {
    const CasoOpciones casos[] = {
        {"two ports", 1, 1, 2, 2, 2,
         {"1 Alu entera", "1 entrada, 2 salidas", "autoincremento", "Buses separados"}},
        {"one port keeps the plural", 2, 1, 1, 1, 1,
         {"2 Alu enteras", "1 entrada, 1 salidas", "incremento manual", "Bus compartido"}},
        {"a fixed ALU, values out of range", 3, 1, 2, 7, 3,
         {"2 Alu, 1 entera y otra fija", "1 entrada, 2 salidas", "", ""}},
    };
    // Dereferences the open window, so it may be called only while one exists.
    const auto textos = [] {
        QStringList t;
        for (const char* n : {"HIS_LAB_Alu_Desc", "HIS_LAB_BReg_Desc", "HIS_LAB_CP_Desc", "HIS_LAB_Bus_Desc"})
            t << CPU_Historial::actual()->findChild<QLabel*>(QString::fromLatin1(n))->text();
        return t;
    };
    ConfiguracionMaquina& c = estado().Configuracion;
    for (const CasoOpciones& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The labels are filled while the window loads, so each case needs a new one. On the first
        // pass there is none, and deleting a null pointer does nothing.
        delete CPU_Historial::actual();
        c.OpcionNumeroAlu = int16_t(caso.alu);
        c.OpcionEntradasBancoRegistro = int16_t(caso.entradas);
        c.OpcionSalidasBancoRegistro = int16_t(caso.salidas);
        c.OpcionTipoCp = int16_t(caso.cp);
        c.OpcionBus = int16_t(caso.bus);
        CPU_Historial::abrir();
        EXPECT_EQ(textos(), caso.textos);
    }
    // Set once at loading: a later change of the configuration shows only in a new window.
    estado().reiniciarTrabajo();
    // The open window keeps the labels of the last case although the configuration behind it has
    // been reset.
    EXPECT_EQ(textos(), casos[2].textos);
    delete CPU_Historial::actual();
    CPU_Historial::abrir();
    // With every option at zero the bank label is still composed from its numbers, while the other
    // three stay empty.
    EXPECT_EQ(textos(), (QStringList{"", "0 entrada, 0 salidas", "", ""}));
}

TEST_F(SignalList, AListingThatReachesAClosedListOpensIt) {
    // Checks the starting point: the fixture opens no list, so a window found later was opened by
    // the listing.
    ASSERT_EQ(CPU_Historial::actual(), nullptr);
    periodo(1, {{"Rd", "1"}});
    ASSERT_TRUE(ActualizarHistorial());
    ASSERT_NE(CPU_Historial::actual(), nullptr);
    // The button that opens the list is disabled while the list is open.
    EXPECT_FALSE(principal().botonHabilitado(kBotonHistorial));
    EXPECT_EQ(rejilla(), (QVector<Linea>{{1, "Rd", descripcionDe("Rd")}}));
}

TEST_F(SignalList, ShowingTheListAgainListsTheCurrentPeriodAndLeavesTheOtherViewsClosed) {
    // The "Mostrar" commands open nothing without a stored instruction, so one is set.
    estado().InstruccionActual = 4;
    estado().PeriodoActual = 2;
    // Row 1 is a decoy: Rd would show up if the command listed a period other than the current
    // one.
    periodo(1, {{"Rd", "1"}});
    periodo(2, {{"Wr", "1"}, {"Dir_A", "CX"}});
    principal().EjecutarImagen(18);  // "Mostrar Historial"
    CPU_Historial* h = CPU_Historial::actual();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(rejilla(), (QVector<Linea>{{2, "Dir_A", "CX -> " + descripcionDe("Dir_A")},
                                         {2, "Wr", descripcionDe("Wr")}}));
    EXPECT_EQ(CPU_Grafico::actual(), nullptr);
    EXPECT_EQ(CPU_Cronograma::actual(), nullptr);
}

// SQLite calls this on each commit. Returning zero lets the commit go ahead; any other value would
// turn it into a rollback.
int contarCommit(void* n) {
    ++*static_cast<int*>(n);
    return 0;
}

TEST_F(SignalList, EmptyingAndRefillingIsOneCommitAndARefusedWriteKeepsThePreviousList) {
    periodo(1, {{"Ldir", "1"}, {"Mem", "1"}, {"Rd", "1"}});
    ASSERT_TRUE(ActualizarHistorial());
    const QVector<Linea> antes = tabla();
    ASSERT_EQ(antes.size(), 3);

    int commits = 0;
    sqlite3* db = ConexionBD().Tutorial().handle();
    sqlite3_commit_hook(db, contarCommit, &commits);
    periodo(2, {{"Wr", "1"}, {"Tmem", "1"}});
    // Writing the work row commits too, so the counter starts again here and measures the listing
    // alone.
    commits = 0;
    estado().PeriodoActual = 2;
    ASSERT_TRUE(ActualizarHistorial());
    EXPECT_EQ(commits, 1);
    // The hook holds a pointer to the local counter, so it is removed once the count has been
    // checked.
    sqlite3_commit_hook(db, nullptr, nullptr);
    const QVector<Linea> segunda = tabla();
    ASSERT_EQ(segunda.size(), 2);

    // The second new row is refused: the emptying and the first row are undone.
    int inserciones = 0;
    // Returning true refuses the statement. The counter moves only for an INSERT, because && skips
    // it for other statements, so the emptying passes, the first row passes and the second is
    // refused.
    ConexionBD().Tutorial().fallarEscritura = [&](const QString& s) {
        return s.trimmed().startsWith(QStringLiteral("INSERT"), Qt::CaseInsensitive) &&
               ++inserciones == 2;
    };
    // Period 1 has three lines and period 2 has two. A half-done listing would leave one line,
    // which matches neither.
    estado().PeriodoActual = 1;
    QString error;
    EXPECT_FALSE(ActualizarHistorial(&error));
    EXPECT_FALSE(error.isEmpty());
    // The callback refers to local variables and must not outlive them.
    ConexionBD().Tutorial().fallarEscritura = nullptr;
    EXPECT_EQ(tabla(), segunda);
    EXPECT_EQ(rejilla(), segunda);
    // The shared result set behind the grid must also have gone back to the two lines.
    EXPECT_EQ(rs(QStringLiteral("Aux3")).RecordCount(), 2);
}

TEST_F(SignalList, WithoutItsTableTheListStaysEmptyAndNothingChanges) {
    periodo(1, {{"Rd", "1"}, {"Dir_A", "AX'; DELETE FROM SenalesTemp; --"}});
    sql(QStringLiteral("DROP TABLE HistorialTemp"));
    // Taken after the table is dropped, so from here on any difference comes from the listing.
    const QString antes = volcado();
    QString error;
    EXPECT_FALSE(ActualizarHistorial(&error));
    EXPECT_FALSE(error.isEmpty());
    // The window opens even though the listing fails; it just has no rows.
    ASSERT_NE(CPU_Historial::actual(), nullptr);
    EXPECT_EQ(CPU_Historial::actual()->DataGrid1()->model()->rowCount(), 0);
    EXPECT_EQ(volcado(), antes);
    // The failure comes back through the return value and the error text, with no message box.
    EXPECT_TRUE(mensajes.vistos.isEmpty());

    // Reopening the list the same way shows it empty and still changes nothing.
    estado().InstruccionActual = 4;
    // The view sits inside an MDI subwindow, and closing that frame is how a user closes the list.
    qobject_cast<QMdiSubWindow*>(CPU_Historial::actual()->parentWidget())->close();
    principal().EjecutarImagen(18);  // "Mostrar Historial"
    ASSERT_NE(CPU_Historial::actual(), nullptr);
    EXPECT_EQ(CPU_Historial::actual()->DataGrid1()->model()->rowCount(), 0);
    EXPECT_EQ(volcado(), antes);
}

// The list in its place under the diagram, as the user sees it; with MELDORA_CAPTURAS set,
// the picture is saved there.
TEST_F(SignalList, TheListInItsPlaceShowsEveryLineWhole) {
    // The program's own font, as it sets it at start-up.
    const QFont anterior = QApplication::font();
    // The widths measured below depend on the font, so it is set before the window is created.
    QApplication::setFont(QFont(QStringLiteral("Arial"), 8));
    // The font belongs to the whole application. The guard restores it even when an ASSERT leaves
    // the test early.
    const auto restaurar = qScopeGuard([&] { QApplication::setFont(anterior); });
    Estado& e = estado();
    ConfiguracionMaquina& c = e.Configuracion;
    c.OpcionNumeroAlu = 1;
    c.OpcionEntradasBancoRegistro = 1;
    c.OpcionSalidasBancoRegistro = 2;
    c.OpcionTipoCp = 2;
    c.OpcionBus = 2;
    e.InstruccionActual = 4;
    e.PeriodoActual = 2;
    // Six active cells, hence the six rows expected further down.
    periodo(2, {{"Ldir", "2"}, {"Mem", "1"}, {"Rd", "1"}, {"Dir_A", "AX"}, {"X", "CP"}, {"Selop", "ADD"}});
    MostrarVentanaHistorial();
    CPU_Historial* h = CPU_Historial::actual();
    ASSERT_NE(h, nullptr);
    auto* marco = qobject_cast<QMdiSubWindow*>(h->parentWidget());
    ASSERT_NE(marco, nullptr);
    // Sizes and positions are measured only once the window is on screen and has been laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(marco));
    QTableView* g = h->DataGrid1();
    const QAbstractItemModel* m = g->model();
    ASSERT_EQ(m->rowCount(), 6);
    // Every line fits the grid: no row below its bottom, no description cut at its right.
    const int ultima = m->rowCount() - 1;
    // The bottom of the last row is its top plus its height, both relative to the viewport.
    EXPECT_LE(g->rowViewportPosition(ultima) + g->rowHeight(ultima), g->viewport()->height());
    int ancho = 0;
    // The column may be wider or narrower than its text, so the longest description is measured in
    // the grid's own font and added to the column's left edge.
    for (int i = 0; i <= ultima; ++i)
        ancho = std::max(ancho, g->fontMetrics().horizontalAdvance(m->index(i, 2).data().toString()));
    EXPECT_LE(g->columnViewportPosition(2) + ancho, g->viewport()->width());
    // The headers of the numbers are not cut.
    for (int c : {0, 1}) {
        const QString titulo = m->headerData(c, Qt::Horizontal).toString();
        // Measured with the header's font, which need not be the one of the cells.
        EXPECT_GE(g->columnWidth(c), g->horizontalHeader()->fontMetrics().horizontalAdvance(titulo))
            << titulo.toStdString();
    }
    // Nor are the texts of the labels.
    for (QLabel* l : h->findChildren<QLabel*>())
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->objectName().toStdString();
    // The frame is grabbed rather than the view, so the picture includes the window's title bar.
    const QImage imagen = marco->grab().toImage();
    const QString dir = qEnvironmentVariable("MELDORA_CAPTURAS");
    if (!dir.isEmpty()) ASSERT_TRUE(imagen.save(QDir(dir).filePath(QStringLiteral("historial.png"))));
}

}  // namespace
