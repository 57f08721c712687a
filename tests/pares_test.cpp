// The pairs of operation and addressing mode: the list window over the seed's 37 pairs, its
// filter, deleting a pair, and the new-pair window with its refusals.
#include "admin/SYS_Operaciones_Direc.h"
#include "admin/SYS_Operaciones_Direc_Nuevo.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/DataCombo.h"
#include "store/ConexionBD.h"
#include "support/Combos.h"
#include "support/ConVentanaPrincipal.h"
#include "support/Espera.h"
#include "support/InstruccionesPrueba.h"
#include "support/MenuPrincipal.h"
#include "support/Textos.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

namespace {

using prueba::filas;
using prueba::valor;

// The message texts are compared whole with what the windows hand to the message box, so any
// change of wording in a window has to be made here too.
const QString kPregunta =
    QStringLiteral("¿Está seguro de borrar la asociación operación-direccionamiento?");
const QString kFaltaEleccion =
    QStringLiteral("Error: Debe seleccionar una operación y modo de direccionamiento.");
const QString kRepetido = QStringLiteral(
    "Error: Ya existe la selección que ha realizado, por favor, seleccione de nuevo.");

// Counts in the table itself through SQL, not in the list or the shared result set, so a view that
// was not brought up to date cannot pass for a stored or deleted pair.
int paresGuardados() {
    return valor(QStringLiteral("SELECT COUNT(*) FROM TB_Operaciones_Direccionamientos")).toInt();
}

// True for exactly one row: a pair that is absent and a pair stored twice both give false.
bool parGuardado(int operacion, int modo) {
    return valor(QStringLiteral("SELECT COUNT(*) FROM TB_Operaciones_Direccionamientos WHERE "
                                "OPERACION_NUMERO = ? AND DIRECCIONAMIENTO = ?"),
                 {operacion, modo})
               .toInt() == 1;
}

// "MNEMONIC/mode" of every row the list shows, in order.
QStringList mostrados(SYS_Operaciones_Direc* w) {
    // Reads columns 0 and 1 of the model behind the grid, so the result follows the filter in
    // force; the two hidden number columns are left out.
    QStringList r;
    const QAbstractItemModel* m = w->DataGrid1()->model();
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->index(i, 0).data().toString() + QLatin1Char('/') + m->index(i, 1).data().toString();
    return r;
}

// The open child window of class W, or null when there is none. The tests use the null to prove
// that a window has closed, and compare the pointer to prove that it is still the same one.
template <class W>
W* hija(const MDIForm1& m) {
    // A window closed with deferred deletion stays among the children until that event is
    // delivered. Delivering it first keeps a window that has just closed from being found; any
    // pointer a test still holds to such a window is dangling from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QMdiSubWindow* s = m.buscarHija(W::staticMetaObject);
    // The cast is unchecked and relies on the search having matched W's own meta-object.
    return s ? static_cast<W*>(s->widget()) : nullptr;
}

// The box emptied and the text typed into it, a key at a time (QTest types ASCII only; any
// other letter is inserted as the input method would).
void teclear(QLineEdit* caja, const QString& texto) {
    // Selecting everything and pressing Delete empties the box, so an empty text leaves it empty.
    // The other texts arrive letter by letter, and the list passes through each shorter filter:
    // "sh" filters by "s" first.
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Delete);
    for (const QChar c : texto) {
        // 'ñ' is U+00F1, 241, so it takes the insert branch; '%' is 37 and is typed as a key.
        if (c.unicode() < 128)
            QTest::keyClick(caja, c.toLatin1());
        else
            caja->insert(QString(c));
    }
}

// Fixture with the main window open and active. Its helpers go through the same menu action and
// buttons as the user and return the window found afterwards, null if it did not open, which is
// why the tests assert on the pointer before using it.
class Pares : public ConVentanaPrincipal {
protected:
    void SetUp() override {
        ConVentanaPrincipal::SetUp();
        // Window activation is asynchronous, and the focus that mouse and keyboard steps rely on
        // needs it. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&principal()));
    }
    // Triggers the action directly, without opening the menu; the last test takes the way through
    // the menu bar. The action is looked up by object name and used unchecked, so that name must
    // stay in step with the main window.
    SYS_Operaciones_Direc* abrirLista() {
        principal().findChild<QAction*>(QStringLiteral("MDI_MEN_MAQ_OperacionesDirec"))->trigger();
        return hija<SYS_Operaciones_Direc>(principal());
    }
    // Needs the list window open, because the button belongs to it. The new-pair window is a child
    // of the main window, not of the list, and can outlive it.
    SYS_Operaciones_Direc_Nuevo* abrirNuevo(SYS_Operaciones_Direc* lista) {
        QTest::mouseClick(lista->SYS_OPE_DIR_CMD_Nuevo(), Qt::LeftButton);
        return hija<SYS_Operaciones_Direc_Nuevo>(principal());
    }
    // Writes the texts into the two combos without picking from their lists, so a text that
    // matches no entry can be set as well. Nothing is stored until the save button is clicked.
    void elegir(SYS_Operaciones_Direc_Nuevo* n, const QString& operacion, const QString& modo) {
        n->SYS_OPE_DIR_NUE_DCM_Operacion()->setText(operacion);
        n->SYS_OPE_DIR_NUE_DCM_Direc()->setText(modo);
    }
};

TEST_F(Pares, TheListShowsTheSeedsPairsByMnemonicUnderTheirHeadings) {
    SYS_Operaciones_Direc* w = abrirLista();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Operaciones - Direccionamientos"));
    // The expected size is given in twips, 1/1440 of an inch, and converted for this widget; the
    // figures are not pixels.
    EXPECT_EQ(w->size(), plat::rectTwips(w, 0, 0, 4695, 3225).size());
    const QStringList filas = mostrados(w);
    ASSERT_EQ(filas.size(), 37);
    // Within one mnemonic the modes are not in alphabetical order: Registro comes before Directo.
    EXPECT_EQ(filas.mid(0, 3), (QStringList{"ADD/Inmediato", "ADD/Registro", "ADD/Directo"}));
    EXPECT_EQ(filas.last(), QStringLiteral("XOR/Registro"));
    QStringList mnemonicos;
    for (const QString& f : filas) mnemonicos << f.section(u'/', 0, 0);
    QStringList ordenados = mnemonicos;
    // Comparing with a sorted copy checks the order of all 37 rows without listing them; repeated
    // mnemonics stay side by side in both lists.
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(mnemonicos, ordenados);
    const QAbstractItemModel* m = w->DataGrid1()->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Operación"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Modo de Direccionamiento"));
    // The two numbers identify the pair; the user reads the names.
    EXPECT_TRUE(w->DataGrid1()->isColumnHidden(2));
    EXPECT_TRUE(w->DataGrid1()->isColumnHidden(3));
    EXPECT_EQ(w->SYS_OPE_DIR_TXT_Filtro()->maxLength(), 3);
    EXPECT_EQ(textosCortados(w), QStringList());
    EXPECT_TRUE(guardarCaptura(principal().buscarHija(SYS_Operaciones_Direc::staticMetaObject),
                               QStringLiteral("operaciones-direccionamientos")));
}

// The text is a literal start of the mnemonic, letter case ignored: no character of it is a
// wildcard of LIKE or a quote of SQL.
TEST_F(Pares, TheFilterKeepsTheMnemonicsThatBeginWithTheTextTakenLiterally) {
    SYS_Operaciones_Direc* w = abrirLista();
    ASSERT_NE(w, nullptr);
    // The box takes three characters, so "SHRX" ends as "SHR" and keeps its two pairs, not zero.
    // The lower-case "s" and "pu" check that case is ignored, and "" that clearing the filter
    // brings back all 37.
    const struct {
        const char* texto;
        int filas;
    } casos[] = {{"P", 2}, {"s", 9}, {"%", 0}, {"'", 0}, {"*", 0}, {"_", 0},
                 {"pu", 1}, {"SHRX", 2}, {"", 37}, {"a", 8}, {"AND", 3}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        teclear(w->SYS_OPE_DIR_TXT_Filtro(), QString::fromLatin1(caso.texto));
        EXPECT_EQ(w->DataGrid1()->model()->rowCount(), caso.filas);
        // A filter that matches nothing, or holds a quote, must not raise a message either.
        EXPECT_TRUE(mensajes.vistos.isEmpty());
    }
    // Beyond the ASCII letters too, and with wildcard characters in the catalog.
    prueba::ponerOperacion(40, QStringLiteral("ÑA%"));
    prueba::ponerOperacion(41, QStringLiteral("ÑAB"));
    // Both operations get mode 1, Inmediato. The rows go in behind the open window's back, so the
    // list has to query again to show them.
    sql(QStringLiteral("INSERT INTO TB_Operaciones_Direccionamientos VALUES (40, 1), (41, 1)"));
    // The box still holds "AND" from the last case, so emptying it changes the text and the list
    // is read again: 37 + 2 = 39 rows.
    teclear(w->SYS_OPE_DIR_TXT_Filtro(), QString());
    EXPECT_EQ(w->DataGrid1()->model()->rowCount(), 39);
    // SQLite's own LIKE folds case for ASCII letters only, so 'ñ' finding 'Ñ' needs more than the
    // built-in comparison.
    teclear(w->SYS_OPE_DIR_TXT_Filtro(), QStringLiteral("ña"));
    EXPECT_EQ(mostrados(w), (QStringList{"ÑA%/Inmediato", "ÑAB/Inmediato"}));
    // Read as a wildcard, the '%' would keep ÑAB as well; read literally, it leaves the one
    // mnemonic that contains it.
    teclear(w->SYS_OPE_DIR_TXT_Filtro(), QStringLiteral("ña%"));
    EXPECT_EQ(mostrados(w), QStringList{"ÑA%/Inmediato"});
}

TEST_F(Pares, DeleteAsksAndRemovesTheCurrentPairOnlyAfterYes) {
    SYS_Operaciones_Direc* w = abrirLista();
    ASSERT_NE(w, nullptr);
    teclear(w->SYS_OPE_DIR_TXT_Filtro(), QStringLiteral("sh"));
    ASSERT_EQ(mostrados(w), (QStringList{"SHL/Inmediato", "SHL/Registro", "SHR/Inmediato", "SHR/Registro"}));
    QTableView* g = w->DataGrid1();
    // Row 2 of the filtered list is SHR/Inmediato, the pair (13, 1) checked below. A table view
    // takes its clicks on the viewport, and visualRect gives viewport coordinates.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(2, 0)).center());

    QTest::mouseClick(w->SYS_OPE_DIR_CMD_Eliminar(), Qt::LeftButton);  // answered No
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].texto, kPregunta);
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Pregunta);
    EXPECT_EQ(mensajes.vistos[0].botones, plat::Botones::YesNo);
    EXPECT_EQ(mensajes.vistos[0].titulo, QStringLiteral("MELDORA v1.0"));
    EXPECT_EQ(paresGuardados(), 37);
    EXPECT_EQ(mostrados(w).size(), 4);

    // With no reply prepared the question above was answered No, so a Yes is set before each
    // deletion that has to go through.
    mensajes.respuestas = {plat::Respuesta::Yes};
    QTest::mouseClick(w->SYS_OPE_DIR_CMD_Eliminar(), Qt::LeftButton);
    EXPECT_FALSE(parGuardado(13, 1));
    EXPECT_EQ(paresGuardados(), 36);
    // The list is queried again under the same filter.
    EXPECT_EQ(w->SYS_OPE_DIR_TXT_Filtro()->text(), QStringLiteral("sh"));
    EXPECT_EQ(mostrados(w), (QStringList{"SHL/Inmediato", "SHL/Registro", "SHR/Registro"}));

    // Without a click, the first pair shown.
    mensajes.respuestas = {plat::Respuesta::Yes};
    QTest::mouseClick(w->SYS_OPE_DIR_CMD_Eliminar(), Qt::LeftButton);
    // Operation 12 is SHL: its Inmediato pair was the first of the three rows still shown.
    EXPECT_FALSE(parGuardado(12, 1));
    EXPECT_EQ(mostrados(w), (QStringList{"SHL/Registro", "SHR/Registro"}));

    // An empty list asks nothing.
    teclear(w->SYS_OPE_DIR_TXT_Filtro(), QStringLiteral("Z"));
    mensajes.vistos.clear();
    QTest::mouseClick(w->SYS_OPE_DIR_CMD_Eliminar(), Qt::LeftButton);
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    // 37 less the two confirmed deletions.
    EXPECT_EQ(paresGuardados(), 35);

    // The shared result set of the pairs no longer shows them: deleting the pairs of SHL and
    // SHR through it, as deleting those operations does, finds every row it shows.
    plat::Recordset& pares = rs(QStringLiteral("TB_Operaciones_Direccionamientos"));
    EXPECT_EQ(pares.RecordCount(), 35);
    // SHL and SHR have one pair left each, both with Registro, so emptying the filtered set takes
    // the count from 35 to 33. A set still showing the two deleted rows would try to delete rows
    // that are gone.
    ASSERT_TRUE(pares.setFilter(plat::Criterio::igual(QStringLiteral("OPERACION_NUMERO"), 12) ||
                                plat::Criterio::igual(QStringLiteral("OPERACION_NUMERO"), 13)));
    EXPECT_TRUE(VaciarRecordset(pares));
    EXPECT_EQ(paresGuardados(), 33);
}

TEST_F(Pares, ANewPairIsStoredAndShownAndTheRestIsRefusedWithTheChoicesKept) {
    SYS_Operaciones_Direc* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    teclear(lista->SYS_OPE_DIR_TXT_Filtro(), QStringLiteral("pu"));
    SYS_Operaciones_Direc_Nuevo* n = abrirNuevo(lista);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Añadir nueva asociación Operación - Direccionamiento"));
    EXPECT_EQ(abrirNuevo(lista), n);  // brought to the front, not opened twice
    // Every operation and every mode, whatever the shared result sets show.
    EXPECT_EQ(n->SYS_OPE_DIR_NUE_DCM_Operacion()->count(), 16);
    EXPECT_EQ(n->SYS_OPE_DIR_NUE_DCM_Direc()->count(), 8);

    // The last case is refused for another reason than the rest: both names exist, but PUSH/Pila
    // is already one of the seed's pairs.
    const struct {
        const char* operacion;
        const char* modo;
        QString mensaje;
    } refusals[] = {{"", "Pila", kFaltaEleccion},
                    {"PUSHX", "Pila", kFaltaEleccion},   // typed, no operation of the list
                    {"PUSH", "pila", kFaltaEleccion},    // names match exactly
                    {"PUSH", "Pila", kRepetido}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.operacion);
        elegir(n, QString::fromLatin1(r.operacion), QString::fromLatin1(r.modo));
        // Cleared before each click, so that the single message expected next can only come from
        // that click.
        mensajes.vistos.clear();
        QTest::mouseClick(n->SYS_OPE_DIR_NUE_CMD_Guardar(), Qt::LeftButton);
        ASSERT_EQ(mensajes.vistos.size(), 1);
        EXPECT_EQ(mensajes.vistos[0].texto, r.mensaje);
        EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
        EXPECT_EQ(hija<SYS_Operaciones_Direc_Nuevo>(principal()), n);
        EXPECT_EQ(n->SYS_OPE_DIR_NUE_DCM_Operacion()->Text(), QString::fromLatin1(r.operacion));
        EXPECT_EQ(n->SYS_OPE_DIR_NUE_DCM_Direc()->Text(), QString::fromLatin1(r.modo));
        EXPECT_EQ(paresGuardados(), 37);
    }

    // The mode's name contains a comma and is one entry, number 8; PUSH is operation 15.
    elegir(n, QStringLiteral("PUSH"), QStringLiteral("Registro, un operando"));
    mensajes.vistos.clear();
    QTest::mouseClick(n->SYS_OPE_DIR_NUE_CMD_Guardar(), Qt::LeftButton);
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    EXPECT_TRUE(parGuardado(15, 8));
    EXPECT_EQ(paresGuardados(), 38);
    EXPECT_EQ(hija<SYS_Operaciones_Direc_Nuevo>(principal()), nullptr);
    EXPECT_EQ(lista->SYS_OPE_DIR_TXT_Filtro()->text(), QStringLiteral("pu"));
    // The open list has been read again without being touched, and still under "pu": one row
    // before, two now.
    EXPECT_EQ(mostrados(lista), (QStringList{"PUSH/Pila", "PUSH/Registro, un operando"}));
    // The shared result set of the pairs holds it too.
    plat::Recordset& pares = rs(QStringLiteral("TB_Operaciones_Direccionamientos"));
    EXPECT_EQ(pares.RecordCount(), 38);
}

TEST_F(Pares, SavedWithTheListClosedThePairOpensTheListAgain) {
    SYS_Operaciones_Direc* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    SYS_Operaciones_Direc_Nuevo* n = abrirNuevo(lista);
    ASSERT_NE(n, nullptr);
    QTest::mouseClick(lista->SYS_OPE_DIR_CMD_Salir(), Qt::LeftButton);
    // The lookup also carries out the pending deletion, so the old list pointer must not be used
    // after this.
    ASSERT_EQ(hija<SYS_Operaciones_Direc>(principal()), nullptr);
    elegir(n, QStringLiteral("POP"), QStringLiteral("Registro"));
    QTest::mouseClick(n->SYS_OPE_DIR_NUE_CMD_Guardar(), Qt::LeftButton);
    // Saving has opened a list by itself. It is a new window with an empty filter, hence all 37 +
    // 1 pairs further down.
    lista = hija<SYS_Operaciones_Direc>(principal());
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(mostrados(lista).contains(QStringLiteral("POP/Registro")));
    EXPECT_EQ(mostrados(lista).size(), 38);
}

TEST_F(Pares, CancelAndTheCloseBoxStoreNothing) {
    // Two rounds in one test: first the button, then the window's close box. The list stays open
    // between them, so the second round asks for it while it is already there.
    for (bool cajaCerrar : {false, true}) {
        SCOPED_TRACE(cajaCerrar);
        SYS_Operaciones_Direc* lista = abrirLista();
        ASSERT_NE(lista, nullptr);
        SYS_Operaciones_Direc_Nuevo* n = abrirNuevo(lista);
        ASSERT_NE(n, nullptr);
        elegir(n, QStringLiteral("JMP"), QStringLiteral("Pila"));
        if (cajaCerrar)
            principal().buscarHija(SYS_Operaciones_Direc_Nuevo::staticMetaObject)->close();
        else
            QTest::mouseClick(n->SYS_OPE_DIR_NUE_CMD_Eliminar(), Qt::LeftButton);
        EXPECT_EQ(hija<SYS_Operaciones_Direc_Nuevo>(principal()), nullptr);
        // Refreshing the shared result sets before counting makes the check cover what a refresh
        // could store, not just the closing itself.
        RefrescarRecordsets();
        EXPECT_EQ(paresGuardados(), 37);
        // JMP is operation 2 and Pila is mode 7.
        EXPECT_FALSE(parGuardado(2, 7));
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

// Deleting an operation's pairs walks the shared result set of the pairs; with the new-pair
// window open no half-filled row may wait there to be stored by the walk.
TEST_F(Pares, NoEmptyPairAppearsAfterAWalkWhileTheNewPairWindowIsOpen) {
    SYS_Operaciones_Direc* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    SYS_Operaciones_Direc_Nuevo* n = abrirNuevo(lista);
    ASSERT_NE(n, nullptr);
    elegir(n, QStringLiteral("JZ"), QStringLiteral("Inmediato"));

    plat::Recordset& pares = rs(QStringLiteral("TB_Operaciones_Direccionamientos"));
    // The body is empty on purpose: moving from row to row is the whole point, since that is when
    // a row left pending would be written.
    for (pares.MoveFirst(); !pares.EOF_(); pares.MoveNext()) {
    }
    // Operation 16 has a single pair, so emptying the filtered set takes the count from 37 to 36.
    ASSERT_TRUE(pares.setFilter(plat::Criterio::igual(QStringLiteral("OPERACION_NUMERO"), 16)));
    ASSERT_TRUE(VaciarRecordset(pares));
    // The result set is shared, and a filter left on it would hide the other pairs from whoever
    // uses it next.
    pares.clearFilter();
    RefrescarRecordsets();

    // A half-filled row would lack at least one of its two numbers, so it is looked for by NULL.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TB_Operaciones_Direccionamientos WHERE "
                                   "OPERACION_NUMERO IS NULL OR DIRECCIONAMIENTO IS NULL"))
                  .toInt(),
              0);
    EXPECT_EQ(paresGuardados(), 36);
    // The window still holds its choices and stores them.
    QTest::mouseClick(n->SYS_OPE_DIR_NUE_CMD_Guardar(), Qt::LeftButton);
    // JZ is operation 3 and Inmediato mode 1; with this pair the count is back at 36 + 1 = 37.
    EXPECT_TRUE(parGuardado(3, 1));
    EXPECT_EQ(paresGuardados(), 37);
}

TEST_F(Pares, AFailedWriteGivesTheDatabasesReasonAndKeepsBothWindows) {
    SYS_Operaciones_Direc* lista = abrirLista();
    ASSERT_NE(lista, nullptr);
    SYS_Operaciones_Direc_Nuevo* n = abrirNuevo(lista);
    ASSERT_NE(n, nullptr);
    // SQLite then refuses writes on this connection while reads go on working, so both windows
    // behave as usual up to the moment they store or delete.
    sql(QStringLiteral("PRAGMA query_only = ON"));

    mensajes.respuestas = {plat::Respuesta::Yes};
    QTest::mouseClick(lista->SYS_OPE_DIR_CMD_Eliminar(), Qt::LeftButton);
    // The question comes first, at index 0, and the error after it, at index 1.
    ASSERT_EQ(mensajes.vistos.size(), 2);
    EXPECT_EQ(mensajes.vistos[1].texto,
              QStringLiteral("Error: No se ha podido borrar la asociación operación-direccionamiento: "
                             "la base de datos es de sólo lectura. No se ha borrado nada."));
    EXPECT_EQ(mensajes.vistos[1].icono, plat::Icono::Critico);
    EXPECT_EQ(mostrados(lista).size(), 37);
    EXPECT_EQ(hija<SYS_Operaciones_Direc>(principal()), lista);

    elegir(n, QStringLiteral("INC"), QStringLiteral("Registro"));
    mensajes.vistos.clear();
    QTest::mouseClick(n->SYS_OPE_DIR_NUE_CMD_Guardar(), Qt::LeftButton);
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].texto,
              QStringLiteral("Error: No se ha podido guardar la asociación operación-direccionamiento: "
                             "la base de datos es de sólo lectura. No se ha guardado nada."));
    // The window stays open with its choices; the retry at the end saves without choosing again.
    EXPECT_EQ(hija<SYS_Operaciones_Direc_Nuevo>(principal()), n);
    EXPECT_EQ(n->SYS_OPE_DIR_NUE_DCM_Operacion()->Text(), QStringLiteral("INC"));

    // The setting lasts as long as the connection does, so it has to be lifted before the retry
    // can store INC/Registro, the pair (6, 2).
    sql(QStringLiteral("PRAGMA query_only = OFF"));
    EXPECT_EQ(paresGuardados(), 37);
    EXPECT_FALSE(parGuardado(6, 2));
    QTest::mouseClick(n->SYS_OPE_DIR_NUE_CMD_Guardar(), Qt::LeftButton);
    EXPECT_TRUE(parGuardado(6, 2));
}

// From the menu bar with the mouse and the keyboard: a filter typed, a pair clicked and deleted,
// the same pair added again from the new-pair window, and "Salir".
TEST_F(Pares, AWalkFromTheMenuDeletesAPairAndAddsItAgain) {
    elegirEnMenu(principal(), "MDI_MEN_Maquina", "MDI_MEN_MAQ_OperacionesDirec");
    auto* lista = hija<SYS_Operaciones_Direc>(principal());
    ASSERT_NE(lista, nullptr);
    QTest::mouseClick(lista->SYS_OPE_DIR_TXT_Filtro(), Qt::LeftButton);
    // The window is new and its box empty, so the letter is typed without clearing first.
    QTest::keyClicks(lista->SYS_OPE_DIR_TXT_Filtro(), QStringLiteral("j"));
    ASSERT_EQ(mostrados(lista), (QStringList{"JMP/Directo, un operando", "JZ/Directo, un operando"}));
    QTableView* g = lista->DataGrid1();
    // Row 1 is JZ with "Directo, un operando", the pair (3, 4).
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 0)).center());
    mensajes.respuestas = {plat::Respuesta::Yes};
    QTest::mouseClick(lista->SYS_OPE_DIR_CMD_Eliminar(), Qt::LeftButton);
    ASSERT_FALSE(parGuardado(3, 4));
    EXPECT_EQ(mostrados(lista), QStringList{"JMP/Directo, un operando"});

    QTest::mouseClick(lista->SYS_OPE_DIR_CMD_Nuevo(), Qt::LeftButton);
    auto* n = hija<SYS_Operaciones_Direc_Nuevo>(principal());
    ASSERT_NE(n, nullptr);
    // The two combos are filled in the two ways a user has: the operation picked from the
    // drop-down list, the mode typed in full.
    elegirDeLaLista(n->SYS_OPE_DIR_NUE_DCM_Operacion(), QStringLiteral("JZ"));
    QTest::mouseClick(n->SYS_OPE_DIR_NUE_DCM_Direc()->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(n->SYS_OPE_DIR_NUE_DCM_Direc()->lineEdit(), QStringLiteral("Directo, un operando"));
    QTest::mouseClick(n->SYS_OPE_DIR_NUE_CMD_Guardar(), Qt::LeftButton);
    EXPECT_EQ(mensajes.vistos.size(), 1);  // the question of the deletion only
    EXPECT_TRUE(parGuardado(3, 4));
    EXPECT_EQ(hija<SYS_Operaciones_Direc_Nuevo>(principal()), nullptr);
    EXPECT_EQ(mostrados(lista), (QStringList{"JMP/Directo, un operando", "JZ/Directo, un operando"}));

    QTest::mouseClick(lista->SYS_OPE_DIR_CMD_Salir(), Qt::LeftButton);
    EXPECT_EQ(hija<SYS_Operaciones_Direc>(principal()), nullptr);
    // The window system hands activation back in its own time, so the condition is waited for, not
    // checked once.
    ESPERAR_QUE(principal().isActiveWindow());
    // One pair deleted and the same one added: the count ends where it began.
    EXPECT_EQ(paresGuardados(), 37);
}

}  // namespace
