// The instruction-list windows: what their grids show, deleting an instruction from the
// deletion window (confirmed, refused, failed) and where the focus goes afterwards.
#include "admin/SYS_BorrarInstruccion.h"
#include "admin/SYS_Instrucciones.h"
#include "platform/db/DataControl.h"
#include "platform/ui/Colocacion.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "support/ConVentanaPrincipal.h"
#include "support/Espera.h"
#include "support/InstruccionesPrueba.h"

#include <QAction>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <algorithm>

using namespace prueba;

namespace {

// Drives the two instruction-list windows from the main window's menu and checks their grids, the
// messages shown and the rows left in the database. SetUp stores four small instructions; a test
// opens a window, queues the answer to the confirmation in mensajes.respuestas where one is
// needed, and then clicks or types. The outcome is read from mensajes.vistos, filasDe and abierta.
// Deletion acts on the grid's current row, and the window is gone once it succeeds, so tests note
// the instruction's number beforehand.
constexpr int kMov = 9001;
constexpr int kAdd = 9002;
// filasDe counts in this order: {1, 2, 1, 1} means one instruction row, two of elements, one of
// characteristics and one of sequences.
const char* const kTablas[] = {"TB_Instrucciones", "TB_Instrucciones_Elementos",
                               "TB_Instrucciones_Caracteristicas", "TB_Instrucciones_Secuencias"};
const QString kPregunta = QStringLiteral("¿Está seguro de borrar la instrucción?");
const QString kRehusado = QStringLiteral(
    "No se puede eliminar instrucciones en este momento. Cierre la instrucción que tiene "
    "abierta para poder abrir la opción eliminar.");

class Lists : public ConVentanaPrincipal {
protected:
    void SetUp() override {
        ConVentanaPrincipal::SetUp();
        for (const char* t : kTablas) sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        ponerOperacion(kMov, QStringLiteral("TSTM"));
        ponerOperacion(kAdd, QStringLiteral("TSTA"));
        // The four mix both operations, both states and one or two operands. Only 11 has a single
        // operand, which intacta and the empty cell expected in the list test depend on.
        guardar({10, kMov, QStringLiteral("I"), {"AX", "BX"}});
        guardar({11, kAdd, QStringLiteral("A"), {"CX"}});
        guardar({12, kAdd, QStringLiteral("I"), {"DX", "0015h"}});
        guardar({13, kMov, QStringLiteral("A"), {"SI", "DI"}});
        // One sequence row each, so that a deletion has something to remove from the fourth table
        // too.
        for (int n : {10, 11, 12, 13})
            sql(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (?, 1, 0, '0')"), {n});
        RefrescarRecordsets();
    }

    // Opens a window through its menu item, as the user does.
    template <class W>
    W* abrirDesdeMenu(const char* item) {
        auto* a = principal().findChild<QAction*>(QString::fromLatin1(item));
        if (!a) return nullptr;
        a->trigger();
        // An item that refuses to open its window leaves nothing to find, so the caller gets null.
        // If an older window of the same class is still open, the caller gets that one instead.
        QMdiSubWindow* s = principal().buscarHija(W::staticMetaObject);
        return s ? static_cast<W*>(s->widget()) : nullptr;
    }
    SYS_BorrarInstruccion* abrirBorrado() {
        return abrirDesdeMenu<SYS_BorrarInstruccion>("MDI_MEN_INS_Borrar");
    }

    // Instruction numbers in grid order, taken by column name because that column is hidden. Only
    // rows the model has fetched so far are included, which in a long list is less than the whole
    // table.
    static QList<int> listadas(QTableView* grid) {
        auto* m = static_cast<plat::RecordsetModel*>(grid->model());
        QList<int> n;
        for (int i = 0; i < m->rowCount(); ++i)
            n << m->valor(i, QStringLiteral("TB_INSTRUCCIONES.INSTRUCCION_NUMERO")).toInt();
        return n;
    }
    static QStringList encabezadosVisibles(QTableView* grid) {
        QStringList t;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) t << grid->model()->headerData(c, Qt::Horizontal).toString();
        return t;
    }
    static QStringList celdasVisibles(QTableView* grid, int fila) {
        QStringList t;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) t << grid->model()->index(fila, c).data().toString();
        return t;
    }
    static void clic(QTableView* grid, int fila) {
        // visualRect is relative to the viewport, so a row outside the visible part must be
        // scrolled in first or the click would miss it.
        grid->scrollTo(grid->model()->index(fila, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(fila, 0)).center());
    }

    // How many rows of instruction n each table still holds.
    static QList<int> filasDe(int n) {
        QList<int> r;
        for (const char* t : kTablas) r << cuenta(QString::fromLatin1(t), n);
        return r;
    }
    // The rows of an instruction of the fixture that nothing deleted.
    static QList<int> intacta(int n) { return {1, n == 11 ? 1 : 2, 1, 1}; }
    bool abierta(const QMetaObject& clase) const {
        // A closed window may still be waiting for its deferred deletion; running those deletions
        // first keeps the search from finding it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return principal().buscarHija(clase) != nullptr;
    }

    // 600 more instructions, numbered from 100, after the four of the fixture.
    void muchas() {
        // 100 to 699 inclusive makes 600, or 604 with the fixture's four. These get no sequence
        // rows.
        guardarSeguidas(100, 699, kMov);
        RefrescarRecordsets();
    }
};

TEST_F(Lists, BothWindowsListEveryInstructionOfBothStatesUnderTheSameHeadings) {
    // The windows are unrelated classes with differently named grids, so each case brings its own
    // way to the grid and the metaobject that finds its window.
    struct Caso {
        const char* item;
        const char* titulo;
        std::function<QTableView*(QWidget*)> rejilla;
        const QMetaObject* clase;
    };
    const Caso casos[] = {
        {"MDI_MEN_INS_VerInstrucciones", "Instrucciones.",
         [](QWidget* w) { return static_cast<SYS_Instrucciones*>(w)->DGD_Instrucciones(); },
         &SYS_Instrucciones::staticMetaObject},
        {"MDI_MEN_INS_Borrar", "Borrar instrucción.",
         [](QWidget* w) { return static_cast<SYS_BorrarInstruccion*>(w)->DGD_instruccion(); },
         &SYS_BorrarInstruccion::staticMetaObject},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        principal().findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
        QMdiSubWindow* s = principal().buscarHija(*c.clase);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->widget()->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(s->minimumSize(), s->maximumSize());
        QTableView* grid = c.rejilla(s->widget());
        EXPECT_EQ(encabezadosVisibles(grid),
                  (QStringList{"Ins", "1", "2", "Est.", "F.Alta", "F.Ult.mod."}));
        QList<int> numeros = listadas(grid);
        std::sort(numeros.begin(), numeros.end());
        EXPECT_EQ(numeros, (QList<int>{10, 11, 12, 13}));
        // Nothing here relies on the order of the rows: the numbers were sorted before comparing,
        // and the row of 11 is looked up. Its one operand leaves the cell under heading 2 empty.
        const int fila11 = int(listadas(grid).indexOf(11));
        EXPECT_EQ(celdasVisibles(grid, fila11),
                  (QStringList{"TSTA", "CX", "", "A", "2024-03-01", "2024-03-02"}));
        EXPECT_EQ(celdasVisibles(grid, int(listadas(grid).indexOf(12))).value(3), QStringLiteral("I"));
        // "Est." shows whole in its narrow column.
        const int est = static_cast<plat::RecordsetModel*>(grid->model())->indiceColumna(
            QStringLiteral("ESTADO_FLAG"));
        EXPECT_GE(grid->columnWidth(est), grid->horizontalHeader()->sectionSizeHint(est));
        // A row is current without any click, which is what lets Eliminar act as soon as the
        // window opens.
        EXPECT_EQ(grid->currentIndex().row(), 0);
        // Centred on the screen 500 twips above the middle, inside the main window's area.
        const QSize pantalla = s->screen()->geometry().size();
        // A twip is 1/1440 inch, so pixels convert through the dpi of their own axis. At 96 dpi a
        // pixel is 15 twips and the 500 twips come to about 33 pixels.
        const double dpiX = s->logicalDpiX(), dpiY = s->logicalDpiY();
        const plat::PosicionTwips p = plat::PosicionCentrada(
            plat::pixelesATwips(pantalla.height(), dpiY), plat::pixelesATwips(pantalla.width(), dpiX),
            plat::pixelesATwips(s->height(), dpiY), plat::pixelesATwips(s->width(), dpiX));
        EXPECT_EQ(s->pos(), QPoint(plat::twipsAPixeles(p.izquierda, dpiX), plat::twipsAPixeles(p.arriba, dpiY)));
        s->close();
    }
}

TEST_F(Lists, TheListWindowClosesWithSalirOrEscAndDeletesNothing) {
    for (const bool conEsc : {false, true}) {
        SCOPED_TRACE(conEsc ? "Esc" : "Salir");
        SYS_Instrucciones* w = abrirDesdeMenu<SYS_Instrucciones>("MDI_MEN_INS_VerInstrucciones");
        ASSERT_NE(w, nullptr);
        if (conEsc)
            QTest::keyClick(w->DGD_Instrucciones(), Qt::Key_Escape);
        else
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SYS_INS_CMD_Salir")), Qt::LeftButton);
        EXPECT_FALSE(abierta(SYS_Instrucciones::staticMetaObject));
        EXPECT_EQ(cuenta(QStringLiteral("TB_Instrucciones"), 10), 1);
    }
}

TEST_F(Lists, EliminarWithoutAClickDeletesTheFirstRowAndTheMainWindowHasTheFocus) {
    SYS_BorrarInstruccion* w = abrirBorrado();
    ASSERT_NE(w, nullptr);
    // Read before the click, since the grid is destroyed with the window once the deletion
    // succeeds.
    const int primera = listadas(w->DGD_instruccion()).value(0);
    mensajes.respuestas = {plat::Respuesta::Yes};
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CMD_Borrar")), Qt::LeftButton);

    ASSERT_EQ(mensajes.vistos.size(), 2);
    const plat::Mensaje& pregunta = mensajes.vistos[0];
    EXPECT_EQ(pregunta.texto, kPregunta);
    EXPECT_EQ(pregunta.icono, plat::Icono::Pregunta);
    EXPECT_EQ(pregunta.botones, plat::Botones::YesNo);
    EXPECT_EQ(pregunta.titulo, QStringLiteral("MELDORA v1.0"));
    EXPECT_EQ(mensajes.vistos[1].texto, QStringLiteral("Instrucción totalmente borrada."));
    EXPECT_EQ(filasDe(primera), (QList<int>{0, 0, 0, 0}));
    for (int n : {10, 11, 12, 13})
        if (n != primera) EXPECT_EQ(filasDe(n), intacta(n)) << n;
    EXPECT_FALSE(abierta(SYS_BorrarInstruccion::staticMetaObject));
    // Activation may only arrive after further events from the window system, hence a wait and not
    // an immediate check.
    ESPERAR_QUE(principal().isActiveWindow());
}

// Every way out but Yes keeps every instruction; No keeps the window open.
TEST_F(Lists, NoCancelarAndEscDeleteNothing) {
    struct Caso {
        const char* que;
        std::function<void(SYS_BorrarInstruccion*)> hacer;
        bool sigueAbierta;
    };
    const Caso casos[] = {
        {"No",
         [this](SYS_BorrarInstruccion* w) {
             mensajes.respuestas = {plat::Respuesta::No};
             QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CMD_Borrar")), Qt::LeftButton);
         },
         true},
        {"Cancelar",
         [](SYS_BorrarInstruccion* w) {
             QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CMD_Cancelar")), Qt::LeftButton);
         },
         false},
        {"Esc in the grid", [](SYS_BorrarInstruccion* w) { QTest::keyClick(w->DGD_instruccion(), Qt::Key_Escape); },
         false},
        {"Esc on Eliminar",
         [](SYS_BorrarInstruccion* w) {
             QTest::keyClick(w->findChild<QPushButton*>(QStringLiteral("CMD_Borrar")), Qt::Key_Escape);
         },
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        SYS_BorrarInstruccion* w = abrirBorrado();
        ASSERT_NE(w, nullptr);
        c.hacer(w);
        for (int n : {10, 11, 12, 13}) EXPECT_EQ(filasDe(n), intacta(n)) << n;
        EXPECT_EQ(abierta(SYS_BorrarInstruccion::staticMetaObject), c.sigueAbierta);
        if (!c.sigueAbierta) ESPERAR_QUE(principal().isActiveWindow());
        // Only No leaves a window behind; closing it makes the next case start from a newly opened
        // one.
        if (QMdiSubWindow* s = principal().buscarHija(SYS_BorrarInstruccion::staticMetaObject)) s->close();
    }
}

// A double click, Enter in the grid and Enter on "Eliminar" delete the row they stand on.
TEST_F(Lists, DoubleClickAndEnterDeleteTheRowChosen) {
    struct Caso {
        const char* que;
        std::function<void(SYS_BorrarInstruccion*, int)> hacer;
    };
    const Caso casos[] = {
        {"double click",
         [](SYS_BorrarInstruccion* w, int fila) {
             clic(w->DGD_instruccion(), fila);
             QTest::mouseDClick(w->DGD_instruccion()->viewport(), Qt::LeftButton, {},
                                w->DGD_instruccion()->visualRect(w->DGD_instruccion()->model()->index(fila, 0)).center());
         }},
        {"Enter in the grid",
         [](SYS_BorrarInstruccion* w, int fila) {
             clic(w->DGD_instruccion(), fila);
             QTest::keyClick(w->DGD_instruccion(), Qt::Key_Return);
         }},
        {"Enter on Eliminar",
         [](SYS_BorrarInstruccion* w, int fila) {
             // The click makes the row current, and moving the focus on to the button must not
             // lose that choice.
             clic(w->DGD_instruccion(), fila);
             auto* b = w->findChild<QPushButton*>(QStringLiteral("CMD_Borrar"));
             b->setFocus();
             QTest::keyClick(b, Qt::Key_Enter);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        SYS_BorrarInstruccion* w = abrirBorrado();
        ASSERT_NE(w, nullptr);
        const QList<int> antes = listadas(w->DGD_instruccion());
        // Each case deletes one instruction and the next goes on with the rest: the lists hold 4,
        // 3 and 2 rows, just enough for the last case to have a second row.
        ASSERT_GE(antes.size(), 2);
        // The second row, because the first is current by default and would be deleted even if the
        // choice were ignored.
        const int elegida = antes[1];
        // Messages pile up across the cases, so the count of two below needs an empty list.
        mensajes.vistos.clear();
        mensajes.respuestas = {plat::Respuesta::Yes};
        c.hacer(w, 1);
        ASSERT_EQ(mensajes.vistos.size(), 2);
        EXPECT_EQ(mensajes.vistos[0].texto, kPregunta);
        EXPECT_EQ(filasDe(elegida), (QList<int>{0, 0, 0, 0}));
        for (int n : antes)
            if (n != elegida) EXPECT_EQ(cuenta(QStringLiteral("TB_Instrucciones"), n), 1) << n;
        EXPECT_FALSE(abierta(SYS_BorrarInstruccion::staticMetaObject));
    }
}

// The menu refuses while an instruction is open; a deletion window opened before, which
// survives "Nuevo" and the next instruction, refuses again at "Eliminar" without asking.
TEST_F(Lists, DeletingIsRefusedWhileAnInstructionIsOpen) {
    SYS_BorrarInstruccion* w = abrirBorrado();
    ASSERT_NE(w, nullptr);
    // Stands in for an open instruction by setting the shared state directly, after the window was
    // opened, so the refusal has to come from the button and not from the menu.
    estado().OperacionActual = QStringLiteral("TSTM");
    estado().InstruccionActual = 10;

    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CMD_Borrar")), Qt::LeftButton);
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].texto, kRehusado);
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
    for (int n : {10, 11, 12, 13}) EXPECT_EQ(filasDe(n), intacta(n)) << n;
    EXPECT_TRUE(abierta(SYS_BorrarInstruccion::staticMetaObject));

    principal().buscarHija(SYS_BorrarInstruccion::staticMetaObject)->close();
    ASSERT_FALSE(abierta(SYS_BorrarInstruccion::staticMetaObject));
    mensajes.vistos.clear();
    // Null proves the refusal only because the earlier window was closed above; otherwise the
    // search would have returned that one.
    EXPECT_EQ(abrirBorrado(), nullptr);
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].texto, kRehusado);
}

TEST_F(Lists, EliminarOnAnEmptyListDoesNothingAndSaysNothing) {
    // Only the main table is emptied. The element rows of instruction 10 stay behind, and finding
    // both at the end shows that the click deleted nothing.
    sql(QStringLiteral("DELETE FROM TB_Instrucciones"));
    RefrescarRecordsets();
    SYS_BorrarInstruccion* w = abrirBorrado();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->DGD_instruccion()->model()->rowCount(), 0);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CMD_Borrar")), Qt::LeftButton);
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    EXPECT_TRUE(abierta(SYS_BorrarInstruccion::staticMetaObject));
    EXPECT_EQ(cuenta(QStringLiteral("TB_Instrucciones_Elementos"), 10), 2);
}

// Far down a long list: the row chosen is the one deleted; when the deletion fails, nothing is
// deleted, the user is told why, and the window stays open on the same row of the same list.
TEST_F(Lists, ARowFarDownALongListIsDeletedOrOnFailureStaysChosen) {
    muchas();
    // The failing round goes first, while all 604 instructions are there; the other round then
    // leaves 603. Swapped, both totals checked below would be wrong.
    for (const bool falla : {true, false}) {
        SCOPED_TRACE(falla ? "the deletion fails" : "the deletion succeeds");
        SYS_BorrarInstruccion* w = abrirBorrado();
        ASSERT_NE(w, nullptr);
        QTableView* grid = w->DGD_instruccion();
        // The model fetches its rows in portions as the grid is scrolled to the end, so this goes
        // on until row 300 is well inside. The limit of ten steps turns a list that stops growing
        // into a failed assertion instead of an endless loop.
        for (int paso = 0; paso < 10 && grid->model()->rowCount() < 400; ++paso) {
            grid->scrollToBottom();
            QApplication::processEvents();
        }
        const int fila = 300;
        ASSERT_GT(grid->model()->rowCount(), fila);
        clic(grid, fila);
        ASSERT_EQ(grid->currentIndex().row(), fila);
        const int elegida = listadas(grid).value(fila);
        // Makes sure the row is one of the 600 added ones, whose row counts differ from those of
        // the fixture's four.
        ASSERT_GE(elegida, 100);
        // The hook sees the text of each write and makes it fail by returning true. It is matched
        // on DELETE alone, and in the second round it lets everything through. It is removed right
        // after the click so that later statements run normally.
        ConexionBD().Tutorial().fallarEscritura = [falla](const QString& s) {
            return falla && s.startsWith(QStringLiteral("DELETE"), Qt::CaseInsensitive);
        };
        mensajes.vistos.clear();
        mensajes.respuestas = {plat::Respuesta::Yes};
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CMD_Borrar")), Qt::LeftButton);
        ConexionBD().Tutorial().fallarEscritura = nullptr;
        ASSERT_EQ(mensajes.vistos.size(), 2);
        if (falla) {
            EXPECT_EQ(mensajes.vistos[1].icono, plat::Icono::Critico);
            EXPECT_TRUE(mensajes.vistos[1].texto.startsWith(QStringLiteral("La instrucción no se ha borrado")))
                << mensajes.vistos[1].texto.toStdString();
            // These are the full counts of an added instruction: one operand and no sequence row,
            // since SetUp gives sequences to the first four only. The 0 is not a trace of a
            // partial deletion.
            EXPECT_EQ(filasDe(elegida), (QList<int>{1, 1, 1, 0}));
            ASSERT_TRUE(abierta(SYS_BorrarInstruccion::staticMetaObject));
            EXPECT_EQ(grid->currentIndex().row(), fila);
            EXPECT_EQ(listadas(grid).value(fila), elegida);
            // The whole list can still be scrolled to its end.
            for (int paso = 0; paso < 10 && grid->model()->canFetchMore({}); ++paso) {
                grid->scrollToBottom();
                QApplication::processEvents();
            }
            // 600 + 4: the failed attempt took no row out of the list either.
            EXPECT_EQ(grid->model()->rowCount(), 604);
            principal().buscarHija(SYS_BorrarInstruccion::staticMetaObject)->close();
        } else {
            EXPECT_EQ(mensajes.vistos[1].texto, QStringLiteral("Instrucción totalmente borrada."));
            EXPECT_EQ(filasDe(elegida), (QList<int>{0, 0, 0, 0}));
            // Counted in the table, as the grid went away with the window: 604 - 1.
            EXPECT_EQ(prueba::valor(QStringLiteral("SELECT COUNT(*) FROM TB_Instrucciones")).toInt(), 603);
            EXPECT_FALSE(abierta(SYS_BorrarInstruccion::staticMetaObject));
        }
    }
}

}  // namespace
