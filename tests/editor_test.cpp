// The sequence editor and its add-signal dialog over a seeded database: what the lists show,
// what the user's commands store, and what every refusal leaves in place.
#include "design/ASI_Modificar.h"
#include "design/ASI_Modificar_AnadirSenal.h"
#include "platform/db/DataControl.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/DataCombo.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Instrucciones.h"
#include "support/Combos.h"
#include "support/Espera.h"
#include "support/Fixtures.h"
#include "support/Enfocables.h"
#include "support/Guion.h"
#include "support/Textos.h"
#include "support/Modal.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/MDIForm1.h"
#include "views/Montaje.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

// Readable failures: QStrings print as their text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// This overload stays outside the unnamed namespace because GoogleTest finds PrintTo by
// argument-dependent lookup, which for Qt's types searches the global namespace. The items are
// joined with " | ", so a failed comparison of the list 1, 2, 4 prints {1 | 2 | 4}.
void PrintTo(const QStringList& s, std::ostream* os) {
    *os << '{' << s.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace {

// The trailing blank belongs to the message: the tests append the signal's type to it, so a
// refused "Dit" is expected to end in "señal 1" and a refused "Li" in "señal 2".
const QString kValorIncorrecto =
    QStringLiteral("Error: Debe indicar un valor de señal correcto, acorde con el tipo de señal ");
// Compared as a whole string, so the two blanks after "seleccionada," count too.
const QString kDuplicada = QStringLiteral(
    "Error: La señal que ha intentado añadir ya se encuentra en la secuencia seleccionada,  elija "
    "otra señal o vuelva a seleccionar otra secuencia.");

// Seed signals used here: 1 "Li" (type 2), 2 "Dit" (type 1), 5 "X" (type 3), 9 "Tac" (type 1),
// 12 "Dir_A" (type 3, not on the computer below).
class Editor : public BaseDatosSembrada {
protected:
    // Stores "MOV AX,BX" as the instruction under edit, then prepares the table whose columns name
    // the signals on screen. The base fixture goes first because everything after it writes to the
    // database. A failed ASSERT here makes GoogleTest skip the test body, so no test runs without
    // an instruction number.
    void SetUp() override {
        BaseDatosSembrada::SetUp();
        Estado& e = estado();
        e.ModoApertura = 1;
        e.OperacionActual = QStringLiteral("MOV");
        e.ModoDireccionamientoActual = QStringLiteral("1");
        e.OperandosActuales = {QStringLiteral("AX"), QStringLiteral("BX")};
        ASSERT_TRUE(GuardarInstruccion());
        // Read after the save, which leaves the number of the stored instruction in
        // InstruccionActual.
        n = e.InstruccionActual;
        ASSERT_GT(n, 0);
        // The computer on screen has the signals 1, 2, 5 and 9.
        sql(QStringLiteral("CREATE TABLE SenalesTemp (\"1\" STRING, \"2\" STRING, \"5\" STRING, "
                           "\"9\" STRING, Secuencia INTEGER)"));
        // Rows of another instruction, which the editor must never show or touch.
        sql(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (?, 1, 2, '1')"), {n + 50});
    }

    // "Finalizar" shows the timing diagram; no view may outlive its test.
    void TearDown() override {
        // Either pointer is null when the test opened no such view, and deleting null does
        // nothing. Both views go before the base fixture is torn down.
        delete CPU_Cronograma::actual();
        delete CPU_Grafico::actual();
        BaseDatosSembrada::TearDown();
    }

    // Writes a row straight into the table, past the editor, so the tests call it before they
    // build the editor that should show the row. Without a value it binds NULL: fila(4, 0) stores
    // signal 0 with NULL, the mark of an empty period, which guardadas() gives back as "4/0/∅".
    void fila(int secuencia, int senal, const QVariant& valor = QVariant()) {
        sql(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias (INSTRUCCION_NUMERO, "
                           "SECUENCIA_NUMERO, SEÑAL_NUMERO, VALOR) VALUES (?, ?, ?, ?)"),
            {n, secuencia, senal, valor});
    }

    // The stored rows of the instruction as "period/signal/value", NULL shown as "∅".
    QStringList guardadas() {
        // The filter on n leaves out the row SetUp() stored for another instruction. "ORDER BY 1,
        // 2" sorts by period and then by signal, so the expected lists don't depend on the order
        // of insertion: rows added as 2/5 and then 1/2 come back as 1/2, 2/5.
        const plat::ResultadoConsulta r = ConexionBD().Tutorial().Consultar(
            QStringLiteral("SELECT SECUENCIA_NUMERO, SEÑAL_NUMERO, VALOR FROM "
                           "TB_Instrucciones_Secuencias WHERE INSTRUCCION_NUMERO = ? ORDER BY 1, 2"),
            {n});
        // A failed query would otherwise look like an instruction without rows, which several
        // tests expect.
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        QStringList s;
        // The three-argument arg() replaces its markers in one pass, so a stored value that itself
        // holds a percent sign and a digit is not taken for a marker. NULL gets its own sign to
        // tell it from an empty text.
        for (const auto& f : r.filas)
            s << QStringLiteral("%1/%2/%3").arg(f[0].toString(), f[1].toString(),
                                                f[2].isNull() ? QStringLiteral("∅") : f[2].toString());
        return s;
    }

    // Shows the editor without exec(), so the test's statements run while it is open. It has to be
    // the active window because many tests depend on keyboard focus. The caller owns the dialog,
    // which is destroyed at the end of the caller's scope, before TearDown().
    std::unique_ptr<ASI_Modificar> abrir() {
        auto d = std::make_unique<ASI_Modificar>();
        EXPECT_TRUE(mostrarActiva(d.get()));
        return d;
    }

    // Searches by object name at any depth, so buttons inside a tab page are found as well.
    static QPushButton* boton(QWidget* w, const char* nombre) {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(nombre));
        EXPECT_NE(b, nullptr) << nombre;
        return b;
    }
    // Sends a press and a release to the button instead of calling its handler, so that the
    // handler runs through the button's own click, as it does for a user.
    static void pulsar(QWidget* w, const char* nombre) {
        QTest::mouseClick(boton(w, nombre), Qt::LeftButton);
    }

    // Reads the column the list displays, modelColumn(), since the model behind it may have
    // others. The result is in the order shown on screen.
    static QStringList textos(const QListView* l) {
        QStringList s;
        for (int i = 0; i < l->model()->rowCount(); ++i)
            s << l->model()->index(i, l->modelColumn()).data().toString();
        return s;
    }
    // The text highlighted on screen, or an empty string when nothing is. This is the view's side
    // of a choice; secuenciaElegida() and senalElegida() give the editor's side, and tests compare
    // the two where they could part.
    static QString marcado(const QListView* l) {
        const QModelIndexList sel = l->selectionModel()->selectedIndexes();
        return sel.isEmpty() ? QString() : sel.first().data().toString();
    }
    // Finds the first entry with this text and clicks the middle of its rectangle. The click goes
    // to the viewport because visualRect() is in viewport coordinates and item views take their
    // mouse events there. A missing text is a fatal failure of this helper, before any click.
    static void clic(QListView* l, const QString& texto) {
        const int fila = textos(l).indexOf(texto);
        ASSERT_GE(fila, 0) << texto.toStdString();
        const QRect r = l->visualRect(l->model()->index(fila, l->modelColumn()));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Types into the value box as a user would, then leaves it with Tab.
    static void teclearValor(ASI_Modificar& d, const QString& texto) {
        // Selecting everything and pressing Delete empties the box first, so an empty `texto`
        // leaves it blank instead of keeping the old value. The closing Tab matters most: losing
        // the focus is what makes the editor check and store the value.
        QLineEdit* v = d.TXT_ValorSenal();
        v->setFocus(Qt::MouseFocusReason);
        v->selectAll();
        QTest::keyClick(v, Qt::Key_Delete);
        QTest::keyClicks(v, texto);
        QTest::keyClick(v, Qt::Key_Tab);
    }

    // Presses Tab, as a user would, until `destino` has the focus.
    static void tabularHasta(ASI_Modificar& d, QWidget* destino) {
        // Each Tab goes to whichever widget has the focus at that moment, or to the dialog when
        // none has. The limit of 20 presses turns an unreachable control into a failed assertion
        // instead of an endless loop. If `destino` has the focus already, no key is sent.
        for (int i = 0; i < 20 && QApplication::focusWidget() != destino; ++i) {
            QWidget* f = QApplication::focusWidget();
            QTest::keyClick(f ? f : &d, Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), destino);
    }

    // What the overview grid shows, row by row: period, signal number, value, name.
    static QStringList rejilla(ASI_Modificar& d) {
        // Reads the grid's model, not the database, so it shows whether the editor refreshed its
        // overview after a change. The fifth column, the description, is left out.
        QAbstractItemModel* m = d.DataGrid1()->model();
        QStringList s;
        for (int i = 0; i < m->rowCount(); ++i)
            s << QStringLiteral("%1/%2/%3/%4").arg(m->index(i, 0).data().toString(),
                                                   m->index(i, 1).data().toString(),
                                                   m->index(i, 2).data().toString(),
                                                   m->index(i, 3).data().toString());
        return s;
    }

    // The texts in the order the messages appeared. Icons are checked separately through
    // mensajes.vistos, and tests that loop over cases clear that list at the start of each one.
    QStringList textosMensajes() const {
        QStringList s;
        for (const auto& m : mensajes.vistos) s << m.texto;
        return s;
    }

    // Number of the instruction under edit, set in SetUp() and greater than 0 there. fila() and
    // guardadas() both work on this instruction.
    int n = 0;
};

// ---------------------------------------------------------------------------------------
// Opening and new sequences

TEST_F(Editor, OpensOnTheValuesTabWithTheInstructionItsSequenceNumbersAndTheWholeSequence) {
    // The rows go in out of order and with a gap at 3, so the lists below show that the editor
    // sorts periods and keeps their numbers. Period 4 holds just the mark: it appears among the
    // sequences but has no line in the grid.
    fila(2, 5, QStringLiteral("Acum"));
    fila(1, 2, QStringLiteral("1"));
    fila(4, 0);
    auto d = abrir();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Secuencias de la instrucción."));
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("TXT_Instruccion"))->text(),
              QStringLiteral("MOV AX,BX"));
    // Checked by caption, not by index: the tab in front is the values tab, although "Instrucción
    // completa." comes first at index 0.
    EXPECT_EQ(d->SSTab1()->tabText(d->SSTab1()->currentIndex()),
              QStringLiteral("Valores de secuencia."));
    EXPECT_EQ(d->SSTab1()->tabText(0), QStringLiteral("Instrucción completa."));
    EXPECT_EQ(textos(d->DataList1()), (QStringList{"1", "2", "4"}));
    EXPECT_TRUE(textos(d->DataList2()).isEmpty());
    EXPECT_TRUE(d->TXT_ValorSenal()->text().isEmpty());
    // The grid leaves the empty-period mark out.
    EXPECT_EQ(rejilla(*d), (QStringList{"1/2/1/Dit", "2/5/Acum/X"}));
    QAbstractItemModel* m = d->DataGrid1()->model();
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c) titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Secuencia", "Nº Señal", "Valor de secuencia", "Nombre Señal",
                                    "Descripción señal"}));
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Label8"))->text(),
              QStringLiteral("* 2 -> Señal a medio nivel."));
}

TEST_F(Editor, OneOperandInstructionShowsNoComma) {
    // Set after SetUp() stored "MOV AX,BX", so the box has to take its text from the operands in
    // estado(). An empty second operand drops the comma along with it.
    estado().OperandosActuales = {QStringLiteral("0015h"), QString()};
    auto d = abrir();
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("TXT_Instruccion"))->text(),
              QStringLiteral("MOV 0015h"));
}

// The overview shows all five columns inside the grid, the description too; the instruction
// box stays readable although disabled; every text shows whole; buttons show their focus.
TEST_F(Editor, TheOverviewShowsItsDescriptionColumnAndEveryTextReads) {
    fila(1, 1, QStringLiteral("2"));
    fila(1, 5, QStringLiteral("CP"));
    auto d = abrir();
    EXPECT_GE(contrasteTexto(d->findChild<QLineEdit*>(QStringLiteral("TXT_Instruccion"))), 4.5);
    EXPECT_GE(pixelesDelFoco(boton(d.get(), "CMD_Seguir"), boton(d.get(), "CMD_Atras")), 20);
    EXPECT_EQ(textosCortados(d.get()), QStringList{});
    // QTabWidget shows one page at a time, so the check for cut texts is repeated on the other
    // tab. The grid's columns are measured after this switch, with its page on show.
    d->SSTab1()->setCurrentIndex(0);
    EXPECT_EQ(textosCortados(d.get()), QStringList{});
    QTableView* g = d->DataGrid1();
    // Column positions are relative to the viewport. A left edge of at least 0 and a right edge
    // within this width mean that the column can be seen whole without scrolling sideways.
    const int anchoVisible = g->viewport()->width();
    for (int c = 0; c < 5; ++c) {
        const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
        SCOPED_TRACE(titulo.toStdString());
        EXPECT_FALSE(g->isColumnHidden(c));
        EXPECT_GE(g->columnViewportPosition(c), 0);
        EXPECT_LE(g->columnViewportPosition(c) + g->columnWidth(c), anchoVisible);
        // Fitting into the grid is not enough: a column squeezed narrower than its heading would
        // pass the two checks above and still cut the title.
        EXPECT_GE(g->columnWidth(c), g->fontMetrics().horizontalAdvance(titulo));
    }
    EXPECT_EQ(g->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Descripción señal"));
}

// A free function tested without the fixture, as it needs no database. It returns the smallest
// number from 1 up that is not in the list: 1, 2, 4 gives 3 (a gap), 2, 3 gives 1 (a gap at the
// start), 1, 2, 3 gives 4 (one past the end) and an empty list gives 1.
TEST(NumeroNuevaSecuencia, TakesTheFirstFreeCountingNumber) {
    const struct {
        QVector<int> existentes;
        int nueva;
    } casos[] = {{{}, 1}, {{1, 2, 4}, 3}, {{1, 2, 3, 4}, 5}, {{1, 2, 3}, 4}, {{2, 3}, 1}, {{1, 3}, 2}};
    for (const auto& c : casos) EXPECT_EQ(NumeroNuevaSecuencia(c.existentes), c.nueva);
}

TEST_F(Editor, NewSequenceStoresAnEmptyPeriodAtTheFirstFreeNumberAndSelectsIt) {
    fila(1, 2, QStringLiteral("1"));
    fila(2, 2, QStringLiteral("1"));
    fila(4, 9, QStringLiteral("0"));
    auto d = abrir();
    // With 1, 2 and 4 in use the new period becomes 3. It is stored as signal 0 with NULL, and
    // since that mark is no signal, the signal list stays empty.
    pulsar(d.get(), "CMD_AnadirSec");
    EXPECT_EQ(textos(d->DataList1()), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(marcado(d->DataList1()), QStringLiteral("3"));
    EXPECT_EQ(d->secuenciaElegida(), 3);
    EXPECT_TRUE(textos(d->DataList2()).isEmpty());
    // Now 1 to 4 are taken, so the second press goes past the end, to 5. The rows expected below
    // hold both marks and leave the older periods as they were.
    pulsar(d.get(), "CMD_AnadirSec");
    EXPECT_EQ(marcado(d->DataList1()), QStringLiteral("5"));
    EXPECT_EQ(guardadas(), (QStringList{"1/2/1", "2/2/1", "3/0/∅", "4/9/0", "5/0/∅"}));
}

TEST_F(Editor, NewSequenceFillsAGapAtTheStartAndStartsAtOneOnAnEmptyInstruction) {
    {
        // The inner block destroys this editor before the table is rewritten, so the second one
        // starts from the new rows.
        auto d = abrir();
        pulsar(d.get(), "CMD_AnadirSec");
        EXPECT_EQ(textos(d->DataList1()), QStringList{"1"});
    }
    sql(QStringLiteral("DELETE FROM TB_Instrucciones_Secuencias WHERE INSTRUCCION_NUMERO = ?"), {n});
    // Periods 2 and 3 exist as empty ones. An empty period still occupies its number, so the gap
    // to fill is 1.
    fila(2, 0);
    fila(3, 0);
    auto d = abrir();
    pulsar(d.get(), "CMD_AnadirSec");
    EXPECT_EQ(marcado(d->DataList1()), QStringLiteral("1"));
    EXPECT_EQ(guardadas(), (QStringList{"1/0/∅", "2/0/∅", "3/0/∅"}));
}

// ---------------------------------------------------------------------------------------
// Selecting and checking values

TEST_F(Editor, SelectingASequenceListsItsSignalsAndSelectingASignalShowsItsStoredValue) {
    fila(1, 2, QStringLiteral("1"));
    fila(1, 5, QStringLiteral("CP"));
    fila(2, 9, QStringLiteral("0"));
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    EXPECT_EQ(textos(d->DataList2()), (QStringList{"Dit", "X"}));
    clic(d->DataList2(), QStringLiteral("X"));
    EXPECT_EQ(d->TXT_ValorSenal()->text(), QStringLiteral("CP"));
    // Choosing another sequence drops the chosen signal and empties the value box. If "X" and its
    // "CP" stayed behind from period 1, a later edit or deletion could be applied with a signal
    // that period 2 doesn't hold.
    clic(d->DataList1(), QStringLiteral("2"));
    EXPECT_EQ(textos(d->DataList2()), QStringList{"Tac"});
    EXPECT_TRUE(d->TXT_ValorSenal()->text().isEmpty());
    EXPECT_FALSE(d->senalElegida().has_value());
}

// Tabbing reaches a list with the cursor on its first entry; that chooses nothing, so the
// deletion has nothing to delete and says so.
TEST_F(Editor, TabbingIntoTheSequenceListChoosesNothing) {
    fila(1, 2, QStringLiteral("1"));
    fila(2, 9, QStringLiteral("0"));
    auto d = abrir();
    tabularHasta(*d, d->DataList1());
    EXPECT_FALSE(d->secuenciaElegida().has_value());
    EXPECT_TRUE(marcado(d->DataList1()).isEmpty());
    EXPECT_TRUE(textos(d->DataList2()).isEmpty());
    // The focus alone highlighted nothing and listed no signals. The refusal and the untouched
    // rows show that the editor doesn't fall back on the entry under the cursor either.
    pulsar(d.get(), "CMD_EliminarSec");
    EXPECT_EQ(textosMensajes(), QStringList{"Error: Debe seleccionar la secuencia a eliminar."});
    EXPECT_EQ(guardadas(), (QStringList{"1/2/1", "2/9/0"}));
}

TEST_F(Editor, ArrowKeysChooseAndClickingTheChosenEntryAgainRunsTheChoiceAgain) {
    fila(1, 2, QStringLiteral("1"));
    fila(1, 5, QStringLiteral("CP"));
    fila(2, 9, QStringLiteral("0"));
    auto d = abrir();
    tabularHasta(*d, d->DataList1());
    QTest::keyClick(d->DataList1(), Qt::Key_Down);  // from nothing chosen: the first entry
    EXPECT_EQ(d->secuenciaElegida(), 1);
    EXPECT_EQ(textos(d->DataList2()), (QStringList{"Dit", "X"}));
    QTest::keyClick(d->DataList1(), Qt::Key_Down);
    EXPECT_EQ(marcado(d->DataList1()), QStringLiteral("2"));
    EXPECT_EQ(textos(d->DataList2()), QStringList{"Tac"});
    // Going back up has to run the choice again: the signal list held "Tac" of period 2 and must
    // return to the two signals of period 1.
    QTest::keyClick(d->DataList1(), Qt::Key_Up);
    EXPECT_EQ(textos(d->DataList2()), (QStringList{"Dit", "X"}));

    // The rule for the first list holds for the second: reaching it with Tab chooses no signal and
    // leaves the value box empty until an arrow key or a click does.
    tabularHasta(*d, d->DataList2());
    EXPECT_FALSE(d->senalElegida().has_value());
    EXPECT_TRUE(d->TXT_ValorSenal()->text().isEmpty());
    QTest::keyClick(d->DataList2(), Qt::Key_Down);
    EXPECT_EQ(d->TXT_ValorSenal()->text(), QStringLiteral("1"));
    QTest::keyClick(d->DataList2(), Qt::Key_Down);
    EXPECT_EQ(d->senalElegida(), 5);
    EXPECT_EQ(d->TXT_ValorSenal()->text(), QStringLiteral("CP"));

    // The chosen signal clicked again reads its row again.
    sql(QStringLiteral("UPDATE TB_Instrucciones_Secuencias SET VALOR = 'MDR' WHERE "
                       "INSTRUCCION_NUMERO = ? AND SEÑAL_NUMERO = 5"),
        {n});
    // The UPDATE went past the editor, whose box still holds "CP". It can show "MDR" only if the
    // click on the entry already chosen reads the database again.
    clic(d->DataList2(), QStringLiteral("X"));
    EXPECT_EQ(d->TXT_ValorSenal()->text(), QStringLiteral("MDR"));
    // The chosen sequence clicked again empties the value box.
    clic(d->DataList1(), QStringLiteral("1"));
    // The signal is no longer chosen once its sequence is chosen anew, so its value must not stay
    // in the box, while the list of signals is filled as before.
    EXPECT_TRUE(d->TXT_ValorSenal()->text().isEmpty());
    EXPECT_EQ(textos(d->DataList2()), (QStringList{"Dit", "X"}));
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

// One edit in the value box. `nombre` picks the signal in the list; `senal` finds its stored row
// and decides which type the refusal names.
struct Edicion {
    int senal;
    const char* nombre;
    const char* escrito;
    bool aceptado;
};

// Type 1 takes 0 or 1, type 2 takes 0, 1 or 2, and type 3 takes any of the texts tried. A number
// may carry blanks and zeros in front, and is stored as typed. The box accepts 1 for "Li", whereas
// the dialog that adds a signal refuses it; the cases in AnadirSenal hold that other rule.
TEST_F(Editor, EditedValueIsCheckedAgainstItsSignalsTypeWhenTheBoxLosesTheFocus) {
    const Edicion casos[] = {
        {2, "Dit", "0", true},     {2, "Dit", "1", true},     {2, "Dit", " 01", true},
        {2, "Dit", "2", false},    {2, "Dit", "1,0", false},  {2, "Dit", "abc", false},
        {1, "Li", "0", true},      {1, "Li", "1", true},      {1, "Li", "2", true},
        {1, "Li", "1,0", false},   {1, "Li", "abc", false},   {5, "X", "Acum", true},
        {5, "X", "+", true},       {5, "X", "7", true},
    };
    fila(1, 1, QStringLiteral("0"));
    fila(1, 2, QStringLiteral("0"));
    fila(1, 5, QStringLiteral("CP"));
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    for (const Edicion& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + " '" + c.escrito + "'");
        const QString escrito = QString::fromUtf8(c.escrito);
        clic(d->DataList2(), QString::fromUtf8(c.nombre));
        // All cases share one editor and one database, so the value to restore is what the last
        // accepted case left. After " 01" is stored for "Dit", the refused "2" must bring back "
        // 01", blank included. Reordering the cases changes these values but not the checks.
        const QString antes = d->TXT_ValorSenal()->text();
        mensajes.vistos.clear();
        teclearValor(*d, escrito);
        // Used for refusals alone, which occur here for signals 1 and 2. For "X" the result is not
        // read.
        const QString tipo = c.senal == 1 ? QStringLiteral("2") : QStringLiteral("1");
        if (c.aceptado) {
            EXPECT_TRUE(mensajes.vistos.isEmpty());
            EXPECT_TRUE(guardadas().contains(QStringLiteral("1/%1/%2").arg(c.senal).arg(escrito)));
            EXPECT_EQ(d->TXT_ValorSenal()->text(), escrito);
        } else {
            // Exactly one message per refused value. The fatal form also keeps the index below
            // from reading an empty list.
            ASSERT_EQ(mensajes.vistos.size(), 1);
            EXPECT_EQ(mensajes.vistos[0].texto, kValorIncorrecto + tipo);
            EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
            EXPECT_TRUE(guardadas().contains(QStringLiteral("1/%1/%2").arg(c.senal).arg(antes)));
            // The typed text is discarded: the box shows the stored value again.
            EXPECT_EQ(d->TXT_ValorSenal()->text(), antes);
        }
    }
}

TEST_F(Editor, AnAcceptedValueReachesTheGridAndAnEmptyBoxStoresNothing) {
    fila(1, 5, QStringLiteral("CP"));
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    clic(d->DataList2(), QStringLiteral("X"));
    teclearValor(*d, QStringLiteral("BD"));
    EXPECT_EQ(rejilla(*d), QStringList{"1/5/BD/X"});
    // An empty box means that there is nothing to store, not that the value should be erased: no
    // message appears and "BD" stays in the row.
    teclearValor(*d, QString());
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    EXPECT_EQ(guardadas(), QStringList{"1/5/BD"});
}

TEST_F(Editor, SqlMetacharactersInASelectorValueAreStoredAndShownAsTyped) {
    fila(1, 5, QStringLiteral("CP"));
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    const QStringList valores = {QStringLiteral("'; DELETE FROM TB_Instrucciones_Secuencias; --"),
                                 QStringLiteral("100%"), QStringLiteral("a'b"),
                                 QStringLiteral("x\" OR 1=1 --")};
    // Each text replaces the one before, so there is one row at a time. The first would empty the
    // whole table if it were pasted into the statement; the others try a percent sign, a single
    // quote and a double quote in the row, the box and the grid.
    for (const QString& v : valores) {
        clic(d->DataList2(), QStringLiteral("X"));
        teclearValor(*d, v);
        EXPECT_EQ(guardadas(), QStringList{QStringLiteral("1/5/") + v});
        EXPECT_EQ(d->TXT_ValorSenal()->text(), v);
        EXPECT_EQ(rejilla(*d), QStringList{QStringLiteral("1/5/%1/X").arg(v)});
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    // Counted without a filter on the instruction: the edited row and the one SetUp() stored for
    // another instruction make 2. guardadas() could not show the loss of that second row.
    EXPECT_EQ(ConexionBD().Tutorial().Consultar(QStringLiteral(
                  "SELECT COUNT(*) FROM TB_Instrucciones_Secuencias")).filas.value(0).value(0).toInt(),
              2);
}

TEST_F(Editor, AFailedValueWriteKeepsTheStoredValueAndTellsTheUser) {
    fila(1, 5, QStringLiteral("CP"));
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    clic(d->DataList2(), QStringLiteral("X"));
    // The hook receives the SQL of a write and makes it fail when it returns something other than
    // zero. It is set after the selections and answers true for UPDATE alone, so the failure falls
    // on the value's own write.
    ConexionBD().Tutorial().fallarEscritura = [](const QString& s) { return s.startsWith("UPDATE"); };
    teclearValor(*d, QStringLiteral("BD"));
    // Cleared before the checks, so that no later write in this test is refused.
    ConexionBD().Tutorial().fallarEscritura = nullptr;
    EXPECT_EQ(guardadas(), QStringList{"1/5/CP"});
    EXPECT_EQ(d->TXT_ValorSenal()->text(), QStringLiteral("CP"));
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
    EXPECT_TRUE(mensajes.vistos[0].texto.startsWith(QStringLiteral("Error: No se ha podido")));
}

// ---------------------------------------------------------------------------------------
// Deleting

TEST_F(Editor, DeletingWithNothingSelectedIsRefusedWithItsMessage) {
    fila(1, 2, QStringLiteral("1"));
    auto d = abrir();
    pulsar(d.get(), "CMD_EliminarSec");
    pulsar(d.get(), "CMD_EliminarSen");
    // Without a chosen sequence this command must stop at its message. If it opened the modal
    // dialog, nothing here would close it and the test would hang.
    pulsar(d.get(), "CMD_AnadirSen");
    EXPECT_EQ(textosMensajes(),
              (QStringList{"Error: Debe seleccionar la secuencia a eliminar.",
                           "Error: Debe seleccionar la señal a eliminar.",
                           "Error: Elija una secuencia para poder añadir la señal."}));
    for (const auto& m : mensajes.vistos) EXPECT_EQ(m.icono, plat::Icono::Critico);
    EXPECT_EQ(guardadas(), QStringList{"1/2/1"});
}

TEST_F(Editor, DeletingASequenceRemovesAllItsRowsAndItsNumberIsFreeAgain) {
    fila(1, 2, QStringLiteral("1"));
    fila(2, 2, QStringLiteral("1"));
    fila(2, 5, QStringLiteral("CP"));
    fila(3, 0);
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("2"));
    // Both rows of period 2 go with one command and no question is asked. Period 3 keeps its
    // number instead of moving down, which is why the next new sequence gets 2 again.
    pulsar(d.get(), "CMD_EliminarSec");
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    EXPECT_EQ(guardadas(), (QStringList{"1/2/1", "3/0/∅"}));
    EXPECT_EQ(textos(d->DataList1()), (QStringList{"1", "3"}));
    EXPECT_TRUE(textos(d->DataList2()).isEmpty());
    EXPECT_EQ(rejilla(*d), QStringList{"1/2/1/Dit"});
    pulsar(d.get(), "CMD_AnadirSec");
    EXPECT_EQ(marcado(d->DataList1()), QStringLiteral("2"));
}

TEST_F(Editor, DeletingASignalKeepsItsSequenceSelectedAndTheLastOneTakesTheSequenceAway) {
    fila(1, 2, QStringLiteral("1"));
    fila(1, 5, QStringLiteral("CP"));
    fila(2, 9, QStringLiteral("1"));
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    clic(d->DataList2(), QStringLiteral("X"));
    pulsar(d.get(), "CMD_EliminarSen");
    EXPECT_EQ(guardadas(), (QStringList{"1/2/1", "2/9/1"}));
    EXPECT_EQ(marcado(d->DataList1()), QStringLiteral("1"));
    EXPECT_EQ(textos(d->DataList2()), QStringList{"Dit"});
    EXPECT_TRUE(d->TXT_ValorSenal()->text().isEmpty());
    // "Dit" is the last signal of period 1. Removing it leaves no empty-period mark behind, unlike
    // a sequence freshly created, so the period leaves the list and nothing remains chosen.
    clic(d->DataList2(), QStringLiteral("Dit"));
    pulsar(d.get(), "CMD_EliminarSen");
    EXPECT_EQ(textos(d->DataList1()), QStringList{"2"});
    EXPECT_FALSE(d->secuenciaElegida().has_value());
    EXPECT_EQ(guardadas(), QStringList{"2/9/1"});
}

TEST_F(Editor, AFailedDeletionLeavesTheSequenceWholeAndTellsTheUser) {
    fila(1, 2, QStringLiteral("1"));
    fila(1, 5, QStringLiteral("CP"));
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    // Both deletions below start with DELETE, so both fail. After the first, the sequence must
    // still be chosen with its signals listed, otherwise the click on "X" would find no entry.
    ConexionBD().Tutorial().fallarEscritura = [](const QString& s) { return s.startsWith("DELETE"); };
    pulsar(d.get(), "CMD_EliminarSec");
    clic(d->DataList2(), QStringLiteral("X"));
    pulsar(d.get(), "CMD_EliminarSen");
    ConexionBD().Tutorial().fallarEscritura = nullptr;
    EXPECT_EQ(guardadas(), (QStringList{"1/2/1", "1/5/CP"}));
    EXPECT_EQ(textos(d->DataList2()), (QStringList{"Dit", "X"}));
    ASSERT_EQ(mensajes.vistos.size(), 2);
    for (const auto& m : mensajes.vistos) {
        EXPECT_EQ(m.icono, plat::Icono::Critico);
        EXPECT_TRUE(m.texto.startsWith(QStringLiteral("Error: No se ha podido eliminar")));
    }
}

// Pixels of the computer diagram in the colour value 4 (red 4, green and blue 0); none while
// the diagram is closed.
int pixelesRetirada() {
    CPU_Grafico* g = CPU_Grafico::actual();
    if (!g) return 0;
    // RGB32 makes every pixel opaque, as qRgb(4, 0, 0) is, so the two compare directly. The match
    // is exact: a pixel that blends this colour with another is not counted.
    const QImage im = g->imagen().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) n += im.pixel(x, y) == qRgb(4, 0, 0);
    return n;
}

TEST_F(Editor, RemovedSignalsOfTheCurrentPeriodAreRedrawnInColourFourAndOthersAreNot) {
    estado().PeriodoActual = 1;
    // These origins keep the strokes of "Dit" inside the canvas, where pixelesRetirada() can count
    // them: its tap stands 1250 twips to the right of the first value, at x = 2250.
    estado().PosicionUcX = 1000;
    estado().PosicionUcY = 3000;
    fila(1, 2, QStringLiteral("1"));
    fila(2, 2, QStringLiteral("1"));
    fila(3, 0);
    // Starting without a diagram is what lets a null actual() below prove that the deletion did
    // not open one.
    delete CPU_Grafico::actual();
    auto d = abrir();
    // Another period: nothing is redrawn, and the diagram is not opened for it.
    clic(d->DataList1(), QStringLiteral("2"));
    clic(d->DataList2(), QStringLiteral("Dit"));
    pulsar(d.get(), "CMD_EliminarSen");
    EXPECT_EQ(CPU_Grafico::actual(), nullptr);
    // An empty current period: its mark is deleted without a redraw.
    estado().PeriodoActual = 3;
    clic(d->DataList1(), QStringLiteral("3"));
    pulsar(d.get(), "CMD_EliminarSec");
    EXPECT_EQ(CPU_Grafico::actual(), nullptr);
    // The current period: the removed signal's part is drawn in the colour value 4.
    estado().PeriodoActual = 1;
    // This step comes last because it opens the diagram, and the two null checks above need it
    // closed. Deleting "Dit", the only signal of its period, also removes the last row of the
    // instruction.
    clic(d->DataList1(), QStringLiteral("1"));
    clic(d->DataList2(), QStringLiteral("Dit"));
    pulsar(d.get(), "CMD_EliminarSen");
    EXPECT_GT(pixelesRetirada(), 0);
    EXPECT_TRUE(guardadas().isEmpty());
}

TEST_F(Editor, DeletingTheCurrentPeriodRedrawsEachOfItsSignals) {
    estado().PeriodoActual = 2;
    fila(2, 2, QStringLiteral("1"));
    delete CPU_Grafico::actual();
    auto d = abrir();
    // The same redraw reached through the sequence command instead of the signal command. The
    // diagram is closed beforehand, so finding pixels also shows that the deletion opened it.
    clic(d->DataList1(), QStringLiteral("2"));
    pulsar(d.get(), "CMD_EliminarSec");
    EXPECT_GT(pixelesRetirada(), 0);
    EXPECT_TRUE(guardadas().isEmpty());
}

// ---------------------------------------------------------------------------------------
// Keys and closing

TEST_F(Editor, EnterOnAButtonRunsItsCommandAndTheValueBoxIgnoresEnterAndEsc) {
    auto d = abrir();
    QTest::keyClick(boton(d.get(), "CMD_AnadirSec"), Qt::Key_Return);
    EXPECT_EQ(guardadas(), QStringList{"1/0/∅"});
    // A QDialog closes on Esc by default and may click its default button on Enter. The value box
    // has to keep both keys from doing so, hence the check that the window is still visible.
    QTest::keyClick(d->TXT_ValorSenal(), Qt::Key_Escape);
    QTest::keyClick(d->TXT_ValorSenal(), Qt::Key_Return);
    EXPECT_TRUE(d->isVisible());
    // Key_Enter is the keypad's key and Key_Return, used above, the main one; both must press the
    // button that has the focus. The sequence just created is still chosen, so the deletion has
    // its target.
    QTest::keyClick(boton(d.get(), "CMD_EliminarSec"), Qt::Key_Enter);
    EXPECT_TRUE(guardadas().isEmpty());
    EXPECT_TRUE(d->isVisible());
}

// An old modification date, so that a save shows as today's date.
QDate fechaModificada(int n) {
    // value(0) gives an empty row or value when the instruction isn't found, and so an invalid
    // date, which equals neither today nor the old date the tests set.
    return ConexionBD().Tutorial().Consultar(
        QStringLiteral("SELECT ULTIMO_DIA_MODIFICADO FROM TB_Instrucciones WHERE "
                       "INSTRUCCION_NUMERO = ?"), {n}).filas.value(0).value(0).toDate();
}

// Esc runs "Finalizar" from every control of both tabs and from the window itself, but the
// value box and the grid, which have no keys of their own.
TEST_F(Editor, EscInEveryControlButTheValueBoxAndTheGridRunsFinalizarWhichSavesAndReturns) {
    // Controls are noted by tab and position, not by pointer, because each case below builds its
    // own dialog and the pointers of the first would be gone.
    struct Caso {
        int pestana;
        int indice;  // in the tab's focusable controls; -1 the window itself
        QString nombre;
    };
    QVector<Caso> casos;
    {
        // This dialog serves only to list the controls, one tab at a time, and is destroyed at the
        // end of the block.
        ASI_Modificar d;
        d.show();
        for (int pestana : {0, 1}) {
            d.SSTab1()->setCurrentIndex(pestana);
            const QList<QWidget*> controles = controlesEnfocables(&d);
            for (int i = 0; i < controles.size(); ++i)
                casos.append({pestana, i, QString::fromStdString(nombreControl(controles[i]))});
        }
    }
    casos.append({1, -1, QStringLiteral("ASI_Modificar")});
    QStringList nombres;
    for (const Caso& c : casos) nombres << c.nombre;
    // Guards the list itself: if a control dropped out of it, the loop below would pass without
    // having tried that control.
    for (const char* nombre : {"CMD_AnadirSec", "CMD_EliminarSec", "CMD_AnadirSen", "CMD_EliminarSen",
                               "CMD_Atras", "CMD_Seguir", "DataList1", "DataList2",
                               "TXT_ValorSenal", "DataGrid1", "QTabBar:"})
        EXPECT_FALSE(nombres.filter(QString::fromLatin1(nombre)).isEmpty()) << nombre;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre.toStdString());
        // Put back for each case, so that today's date can come only from the save made in that
        // case.
        sql(QStringLiteral("UPDATE TB_Instrucciones SET ULTIMO_DIA_MODIFICADO = '2001-01-01'"));
        const bool sinTeclas = c.nombre.endsWith(QLatin1String(":TXT_ValorSenal")) ||
                               c.nombre.endsWith(QLatin1String(":DataGrid1"));
        ASI_Modificar d;
        d.SSTab1()->setCurrentIndex(c.pestana);
        bool abierto = false;
        // Registered before exec(), which does not return until the dialog closes; the action runs
        // once the dialog is up. The position is looked up again in this dialog's own controls.
        alAparecerModal([&](QWidget*) {
            QWidget* w = c.indice < 0 ? &d : controlesEnfocables(&d).value(c.indice);
            ASSERT_NE(w, nullptr);
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Escape);
            abierto = d.isVisible();
            // In the value box and the grid Esc leaves the editor open. reject() then closes it
            // without saving, so exec() returns and the date stays in 2001.
            if (abierto) d.reject();
        });
        d.exec();
        EXPECT_EQ(abierto, sinTeclas);
        // Closing and saving go together: where Esc closed the editor the date is today's, and
        // where it was ignored the date is the old one.
        EXPECT_EQ(fechaModificada(n) == QDate::currentDate(), !sinTeclas);
    }
    EXPECT_TRUE(guardadas().isEmpty());
}

TEST_F(Editor, EnterOnAListAndClickOnFinalizarSaveAsWell) {
    for (bool intro : {true, false}) {
        sql(QStringLiteral("UPDATE TB_Instrucciones SET ULTIMO_DIA_MODIFICADO = '2001-01-01'"));
        ASI_Modificar d;
        // The timer has to be set before exec() blocks and fires once the dialog's event loop
        // runs. Enter on a list means "Finalizar", whereas on a button it runs that button's
        // command.
        QTimer::singleShot(0, &d, [&d, intro] {
            if (intro)
                QTest::keyClick(d.DataList1(), Qt::Key_Return);
            else
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CMD_Seguir")),
                                  Qt::LeftButton);
        });
        EXPECT_EQ(d.exec(), QDialog::Accepted);
        EXPECT_EQ(fechaModificada(n), QDate::currentDate());
    }
}

TEST_F(Editor, FinalizarShowsTheTimingDiagramAgainInItsPlace) {
    MDIForm1 principal;
    principal.show();
    MostrarVentanaCronograma();
    // A QPointer turns null when its window is destroyed, which is how the test tells a fresh
    // diagram from the old one brought to the front.
    QPointer<CPU_Cronograma> antes = CPU_Cronograma::actual();
    ASSERT_NE(antes, nullptr);
    QWidget* marco = antes->parentWidget();
    const QRect sitio = marco->geometry();
    // The frame is moved away from where it first opened. The fresh window must appear at the
    // first place, not where the old one was left.
    marco->move(sitio.topLeft() + QPoint(-200, 40));
    // Declared after its parent and so destroyed before it. In the other order the parent would
    // delete a child that lives on the stack.
    ASI_Modificar d(&principal);
    QTimer::singleShot(0, &d, [&d] { pulsar(&d, "CMD_Seguir"); });
    d.exec();
    CPU_Cronograma* despues = CPU_Cronograma::actual();
    ASSERT_NE(despues, nullptr);
    EXPECT_TRUE(antes.isNull());  // closed, and a fresh window shown
    EXPECT_EQ(despues->parentWidget()->geometry(), sitio);
    EXPECT_FALSE(principal.botonHabilitado(kBotonCronograma));
}

// A full disk: every write refused, or only those of the timing diagram's rebuild (the
// editor's rows and the instruction are stored already). One command, one message, saying
// what was not written in the program's words.
TEST_F(Editor, FinalizarOnAFullDiskSaysOnceWhatWasNotWritten) {
    fila(1, 2, QStringLiteral("1"));
    fila(2, 5, QStringLiteral("CP"));
    // `lleno` returns a SQLite result code for each write, 0 letting it through. The second case
    // refuses just the statements that name SenalesTemp, in whatever case the name is written, so
    // the instruction is saved and the rebuild of the diagram fails.
    const struct {
        const char* caso;
        std::function<int(const QString&)> lleno;
    } casos[] = {
        {"every write", [](const QString&) { return SQLITE_FULL; }},
        {"the timing rows",
         [](const QString& s) { return s.contains(QLatin1String("SenalesTemp"), Qt::CaseInsensitive) ? SQLITE_FULL : 0; }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        mensajes.vistos.clear();
        MDIForm1 principal;
        principal.show();
        // Shown while writes still work, so the diagram has rows to fall back on when its rebuild
        // is refused.
        MostrarVentanaCronograma();
        const QStringList antes = guardadas();
        ASI_Modificar d(&principal);
        ConexionBD().Tutorial().fallarEscritura = c.lleno;
        QTimer::singleShot(0, &d, [&d] { pulsar(&d, "CMD_Seguir"); });
        d.exec();
        ConexionBD().Tutorial().fallarEscritura = nullptr;
        EXPECT_EQ(guardadas(), antes);
        // Several writes may fail within one "Finalizar", but the user gets a single message,
        // which must name both the diagram that was not rebuilt and the full disk.
        ASSERT_EQ(mensajes.vistos.size(), 1);
        EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
        EXPECT_TRUE(mensajes.vistos[0].texto.contains(QStringLiteral("El cronograma no se ha reconstruido")))
            << mensajes.vistos[0].texto.toStdString();
        EXPECT_TRUE(mensajes.vistos[0].texto.contains(QStringLiteral("el disco está lleno")))
            << mensajes.vistos[0].texto.toStdString();
        EXPECT_NE(CPU_Cronograma::actual(), nullptr);  // the rows it had are shown
        // Both views are closed at the end of each pass, so the next case opens its own and the
        // main window is destroyed without them.
        delete CPU_Cronograma::actual();
        delete CPU_Grafico::actual();
    }
}

TEST_F(Editor, FinalizarStoresAPendingValueFirst) {
    fila(1, 5, QStringLiteral("CP"));
    ASI_Modificar d;
    QTimer::singleShot(0, &d, [&d] {
        // Calls the editor's methods directly. setText() doesn't move the focus, so no check on
        // leaving the box has run when the command starts, and "Acum" reaches the table only if
        // "Finalizar" stores the pending value itself.
        d.elegirSecuencia(1);
        d.elegirSenal(5);
        d.TXT_ValorSenal()->setText(QStringLiteral("Acum"));
        d.CMD_Seguir_Click();
    });
    d.exec();
    EXPECT_EQ(guardadas(), QStringList{"1/5/Acum"});
}

// A click on "Finalizar" or "<< Atras" with a refused value in the box: the value's message,
// then the command. A real message box is modal, so the release of the button goes to it; the
// responder lets the button go while the message is up, as the user does.
TEST_F(Editor, FinalizarAndAtrasGoOnAfterTheMessageOfARefusedPendingValue) {
    for (const char* nombre : {"CMD_Seguir", "CMD_Atras"}) {
        SCOPED_TRACE(nombre);
        // Both passes start from the same row and the same old date, since the one for
        // "CMD_Seguir" saves the instruction.
        sql(QStringLiteral("DELETE FROM TB_Instrucciones_Secuencias WHERE INSTRUCCION_NUMERO = ?"), {n});
        fila(1, 2, QStringLiteral("1"));
        sql(QStringLiteral("UPDATE TB_Instrucciones SET ULTIMO_DIA_MODIFICADO = '2001-01-01'"));
        auto d = abrir();
        clic(d->DataList1(), QStringLiteral("1"));
        clic(d->DataList2(), QStringLiteral("Dit"));
        d->TXT_ValorSenal()->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(d->TXT_ValorSenal(), QStringLiteral("x"));
        QPushButton* b = boton(d.get(), nombre);
        bool soltado = false;
        QStringList vistos;
        // Takes the place of the fixture's recorder for this pass. `soltado` is set before the
        // release is sent, so a message that appears during that release doesn't send a second
        // one.
        plat::setRespondedor([&](const plat::Mensaje& m) {
            vistos << m.texto;
            if (!soltado) soltado = true, QTest::mouseRelease(b, Qt::LeftButton);
            return plat::Respuesta::Ok;
        });
        GuionModal g({terminarSinCambios});  // the chooser that "<< Atras" shows
        QTest::mousePress(b, Qt::LeftButton);
        // If the message came up during the press, the responder has already let the button go.
        // Otherwise the release happens here and completes the click.
        if (!soltado) soltado = true, QTest::mouseRelease(b, Qt::LeftButton);
        // The responder refers to local variables of this pass, so the fixture's recorder is put
        // back before they go out of scope.
        mensajes.instalar();
        EXPECT_EQ(vistos, QStringList{kValorIncorrecto + "1"});
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(guardadas(), QStringList{"1/2/1"});
        const bool atras = QByteArray(nombre) == "CMD_Atras";
        EXPECT_EQ(g.vistos(), atras ? QStringList{"OPC_SeleccionarIns"} : QStringList{});
        // Both commands go on after the message, but only "Finalizar" saves: "<< Atras" leaves the
        // date in 2001 and shows the chooser instead.
        EXPECT_EQ(fechaModificada(n), atras ? QDate(2001, 1, 1) : QDate::currentDate());
    }
}

TEST_F(Editor, AValueLeftForFinalizarWithoutItsClickIsCheckedWhenTheFocusMovesOn) {
    fila(1, 2, QStringLiteral("1"));
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    clic(d->DataList2(), QStringLiteral("Dit"));
    d->TXT_ValorSenal()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(d->TXT_ValorSenal(), QStringLiteral("x"));
    boton(d.get(), "CMD_Seguir")->setFocus(Qt::MouseFocusReason);  // pressed, then dragged off
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    // Moving the focus onto "Finalizar" puts the check off, because the click itself would run it.
    // Once the focus goes on to another control without a click, the check is due: one message,
    // and the stored "1" returns to the box.
    d->DataList1()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(textosMensajes(), QStringList{kValorIncorrecto + "1"});
    EXPECT_EQ(d->TXT_ValorSenal()->text(), QStringLiteral("1"));
    EXPECT_EQ(guardadas(), QStringList{"1/2/1"});
}

TEST_F(Editor, TheCloseBoxChecksThePendingValueButSavesNothingElse) {
    fila(1, 2, QStringLiteral("1"));
    sql(QStringLiteral("UPDATE TB_Instrucciones SET ULTIMO_DIA_MODIFICADO = '2001-01-01'"));
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    clic(d->DataList2(), QStringLiteral("Dit"));
    d->TXT_ValorSenal()->setFocus();
    QTest::keyClicks(d->TXT_ValorSenal(), QStringLiteral("x"));
    // Closing the window runs the check on the pending text, which is refused with its message.
    // The window closes all the same, the stored value stays and the instruction's date is not
    // touched.
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(textosMensajes(), QStringList{kValorIncorrecto + "1"});
    EXPECT_EQ(guardadas(), QStringList{"1/2/1"});
    EXPECT_EQ(fechaModificada(n), QDate(2001, 1, 1));
}

TEST_F(Editor, AtrasClosesTheEditorAndShowsTheChooserWithoutSaving) {
    sql(QStringLiteral("UPDATE TB_Instrucciones SET ULTIMO_DIA_MODIFICADO = '2001-01-01'"));
    ASI_Modificar d;
    bool editorCerrado = false;
    // The script gets one step for the one modal window expected. The step notes, at the moment
    // the chooser is up, whether the editor has already gone; after exec() returns it would be too
    // late to tell.
    GuionModal g({[&](QWidget* m) {
        editorCerrado = !d.isVisible();
        terminarSinCambios(m);
    }});
    QTimer::singleShot(0, &d, [&d] { pulsar(&d, "CMD_Atras"); });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_EQ(g.vistos(), QStringList{"OPC_SeleccionarIns"});
    EXPECT_TRUE(editorCerrado);
    EXPECT_EQ(fechaModificada(n), QDate(2001, 1, 1));
}

// ---------------------------------------------------------------------------------------
// Adding a signal

class AnadirSenal : public Editor {
protected:
    // Runs `accion` on the add-signal dialog once it is shown, then closes it if it is still
    // open; returns after the dialog has gone.
    void enDialogo(ASI_Modificar& editor, std::function<void(ASI_Modificar_AnadirSenal&)> accion) {
        // The handler is registered before the click because the click does not return until the
        // dialog has closed. `visto` stays false if no window appears or if it is not the
        // add-signal dialog, and the test then fails.
        bool visto = false;
        alAparecerModal([&](QWidget* m) {
            auto* d = qobject_cast<ASI_Modificar_AnadirSenal*>(m);
            visto = d != nullptr;
            if (!d) return;
            accion(*d);
            if (d->isVisible()) abiertoTrasAccion = true, d->reject();
        });
        pulsar(&editor, "CMD_AnadirSen");
        EXPECT_TRUE(visto);
    }
    // Types key by key into the combo's own line edit and the value box, so the filters on typed
    // keys apply. Nothing is cleared first: it expects a dialog just opened.
    static void llenar(ASI_Modificar_AnadirSenal& d, const QString& senal, const QString& valor) {
        QTest::keyClicks(d.DCMB_Senal()->lineEdit(), senal);
        QTest::keyClicks(d.TXT_Valor(), valor);
    }
    static void aceptar(ASI_Modificar_AnadirSenal& d) {
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CMD_Aceptar")), Qt::LeftButton);
    }
    // Whether the dialog was still open after the action, which is how tests tell a refusal from
    // an acceptance. enDialogo() only ever sets it to true, so a test that opens several dialogs
    // and expects some to stay open resets it before each.
    bool abiertoTrasAccion = false;
};

TEST_F(AnadirSenal, EveryTextShowsWholeAndTheFocusedButtonShowsItsFocus) {
    fila(1, 0);
    auto editor = abrir();
    clic(editor->DataList1(), QStringLiteral("1"));
    enDialogo(*editor, [](ASI_Modificar_AnadirSenal& d) {
        // Keyboard focus belongs to the active window, so the focus marks are measured once the
        // dialog is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(textosCortados(&d), QStringList{});
        auto* aceptar = d.findChild<QPushButton*>(QStringLiteral("CMD_Aceptar"));
        auto* cancelar = d.findChild<QPushButton*>(QStringLiteral("CMD_Cancelar"));
        EXPECT_GE(pixelesDelFoco(aceptar, cancelar), 20);
        EXPECT_GE(pixelesDelFoco(cancelar, aceptar), 20);
    });
}

TEST_F(AnadirSenal, OffersTheSignalsOfTheComputerOnScreen) {
    fila(1, 0);
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    QStringList ofrecidas;
    QString titulo;
    enDialogo(*d, [&](ASI_Modificar_AnadirSenal& a) {
        titulo = a.windowTitle();
        for (int i = 0; i < a.DCMB_Senal()->count(); ++i) ofrecidas << a.DCMB_Senal()->itemText(i);
    });
    EXPECT_EQ(titulo, QStringLiteral("Añadir señal."));
    // Sorted by name, not by number: these are signals 2, 1, 9 and 5. "Dir_A", number 12, is
    // missing because SenalesTemp has no column for it.
    EXPECT_EQ(ofrecidas, (QStringList{"Dit", "Li", "Tac", "X"}));
}

TEST_F(AnadirSenal, TheFirstSignalOfAnEmptyPeriodReplacesItsMarkAndTheEditorListsIt) {
    fila(1, 0);
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    enDialogo(*d, [&](ASI_Modificar_AnadirSenal& a) {
        llenar(a, QStringLiteral("Li"), QStringLiteral("2"));
        aceptar(a);
    });
    EXPECT_FALSE(abiertoTrasAccion);
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    // The new row takes the place of the mark. With both stored, the period would count as empty
    // and hold a signal at once.
    EXPECT_EQ(guardadas(), QStringList{"1/1/2"});
    EXPECT_EQ(textos(d->DataList2()), QStringList{"Li"});
    EXPECT_EQ(rejilla(*d), QStringList{"1/1/2/Li"});
}

TEST_F(AnadirSenal, KeyboardAloneAddsASignalValueStoredAsTyped) {
    fila(1, 0);
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    enDialogo(*d, [&](ASI_Modificar_AnadirSenal& a) {
        a.DCMB_Senal()->setFocus();
        QTest::keyClicks(a.DCMB_Senal()->lineEdit(), QStringLiteral("Dit"));
        // Enter in the combo moves on to the value box; Enter there accepts. A dialog that
        // accepted on the first Enter would refuse for lack of a value.
        QTest::keyClick(a.DCMB_Senal()->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(tieneFoco(a.TXT_Valor()));
        QTest::keyClicks(a.TXT_Valor(), QStringLiteral(" 01"));
        QTest::keyClick(a.TXT_Valor(), Qt::Key_Return);
    });
    EXPECT_FALSE(abiertoTrasAccion);
    EXPECT_EQ(guardadas(), QStringList{"1/2/ 01"});
}

// One refused entry: what is typed as name and value, and the whole message expected.
struct Rechazo {
    const char* senal;
    const char* valor;
    QString mensaje;
};

TEST_F(AnadirSenal, EveryRefusalLeavesTheDialogOpenAndTheEmptyPeriodWithItsMark) {
    // "Dir_A" is in the catalog but not on this computer, so it gets the same message as the
    // invented "Nada". "Li" with 1 is refused here because a new signal of type 2 takes 0 or 2.
    const Rechazo casos[] = {
        {"", "1", QStringLiteral("Error: Debe indicar el tipo de señal y su valor.")},
        {"Dit", "", QStringLiteral("Error: Debe indicar el tipo de señal y su valor.")},
        {"Nada", "1", QStringLiteral("Error: Debe indicar un nombre de señal seleccionado de la lista")},
        {"Dir_A", "AX", QStringLiteral("Error: Debe indicar un nombre de señal seleccionado de la lista")},
        {"Li", "1", kValorIncorrecto + "2"},
        {"Li", "abc", kValorIncorrecto + "2"},
        {"Dit", "2", kValorIncorrecto + "1"},
        {"Tac", "1,0", kValorIncorrecto + "1"},
    };
    fila(1, 0);
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    for (const Rechazo& c : casos) {
        SCOPED_TRACE(std::string(c.senal) + " '" + c.valor + "'");
        mensajes.vistos.clear();
        abiertoTrasAccion = false;
        // The two refusals about the name must also return the focus to the combo. It is read
        // inside the action, since the dialog is closed right after it.
        const bool alCombo = c.mensaje.contains(QStringLiteral("de la lista"));
        bool focoEnCombo = false;
        enDialogo(*d, [&](ASI_Modificar_AnadirSenal& a) {
            llenar(a, QString::fromUtf8(c.senal), QString::fromUtf8(c.valor));
            aceptar(a);
            if (alCombo) focoEnCombo = tieneFoco(a.DCMB_Senal());
        });
        EXPECT_TRUE(abiertoTrasAccion);
        EXPECT_EQ(textosMensajes(), QStringList{c.mensaje});
        if (alCombo) EXPECT_TRUE(focoEnCombo);
        // The mark may be removed only together with the insertion of a signal. A refusal that
        // dropped it first would leave no row, and period 1 would vanish from the list.
        EXPECT_EQ(guardadas(), QStringList{"1/0/∅"});
        EXPECT_EQ(textos(d->DataList1()), QStringList{"1"});
    }
}

TEST_F(AnadirSenal, ASignalThePeriodHoldsIsRefusedWithTheDuplicateMessage) {
    fila(1, 2, QStringLiteral("1"));
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    enDialogo(*d, [&](ASI_Modificar_AnadirSenal& a) {
        // The value differs from the stored one, so the refusal depends on the signal alone, and
        // adding cannot overwrite: the row keeps its 1.
        llenar(a, QStringLiteral("Dit"), QStringLiteral("0"));
        aceptar(a);
    });
    EXPECT_TRUE(abiertoTrasAccion);
    EXPECT_EQ(textosMensajes(), QStringList{kDuplicada});
    EXPECT_EQ(guardadas(), QStringList{"1/2/1"});
}

TEST_F(AnadirSenal, AnEdgeSignalTakesZeroOrTwoAndASelectorAnyTextAsTyped) {
    fila(1, 0);
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    const QString raro = QStringLiteral("'; DROP TABLE TB_Senales; -- 50%");
    for (const auto& [senal, valor] : {std::pair{"Li", QStringLiteral("0")},
                                       std::pair{"X", raro}}) {
        // The sequence stays chosen after the first addition, so the second dialog opens without
        // another click. "Li" replaces the mark and "X" joins it in the same period.
        enDialogo(*d, [&](ASI_Modificar_AnadirSenal& a) {
            llenar(a, QString::fromUtf8(senal), valor);
            aceptar(a);
        });
        EXPECT_FALSE(abiertoTrasAccion);
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    EXPECT_EQ(guardadas(), (QStringList{"1/1/0", QStringLiteral("1/5/") + raro}));
    EXPECT_EQ(textos(d->DataList2()), (QStringList{"Li", "X"}));
}

// Keys that type an ampersand or a double quote have no effect, in the combo and in its box.
TEST_F(AnadirSenal, TypedAmpersandsAndDoubleQuotesNeverReachTheSignalText) {
    fila(1, 0);
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    QString enCaja, enCombo;
    enDialogo(*d, [&](ASI_Modificar_AnadirSenal& a) {
        // Keys sent to the line edit and keys sent to the combo itself arrive by different
        // widgets, so both ways are tried, with the box cleared in between: L&i" must give Li, and
        // "D&it must give Dit.
        QTest::keyClicks(a.DCMB_Senal()->lineEdit(), QStringLiteral("L&i\""));
        enCaja = a.DCMB_Senal()->Text();
        a.DCMB_Senal()->lineEdit()->clear();
        QTest::keyClicks(a.DCMB_Senal(), QStringLiteral("\"D&it"));
        enCombo = a.DCMB_Senal()->Text();
        QTest::keyClicks(a.TXT_Valor(), QStringLiteral("1"));
        aceptar(a);
    });
    EXPECT_EQ(enCaja, QStringLiteral("Li"));
    EXPECT_EQ(enCombo, QStringLiteral("Dit"));
    EXPECT_EQ(guardadas(), QStringList{"1/2/1"});
}

// A signal whose name holds a double quote or an ampersand, as the catalog stores it, keeps
// its name when it is chosen from the list (with the mouse or the arrow keys) or pasted, and
// is added to the sequence.
TEST_F(AnadirSenal, ASignalNamedWithADoubleQuoteOrAnAmpersandIsAddedWhenChosen) {
    // How the name gets into the combo. None of the three types the special characters as keys, so
    // the filter on typed keys must not alter the name.
    enum Forma { Raton, Flechas, Pegado };
    const struct {
        int numero;
        const char* nombre;
        const char* valor;
        Forma forma;
    } casos[] = {
        {2, "Dit \"A\"", "1", Raton},
        {1, "L&i", "2", Raton},
        {5, "X&\"Y\"", "AX", Flechas},
        {9, "T&ac", "0", Pegado},
    };
    for (const auto& c : casos)
        sql(QStringLiteral("UPDATE TB_Señales SET SEÑAL_NOMBRE = ? WHERE SEÑAL_NUMERO = ?"),
            {QString::fromUtf8(c.nombre), c.numero});
    // The names were changed directly in the catalog, so the record sets are refreshed before the
    // editor and its dialog read them.
    RefrescarRecordsets();
    fila(1, 0);
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    QStringList esperadas;
    for (const auto& c : casos) {
        const QString nombre = QString::fromUtf8(c.nombre);
        SCOPED_TRACE(c.nombre);
        abiertoTrasAccion = false;
        mensajes.vistos.clear();
        QString elegida;
        enDialogo(*d, [&](ASI_Modificar_AnadirSenal& a) {
            plat::DataCombo* combo = a.DCMB_Senal();
            if (c.forma == Raton) {
                elegirDeLaLista(combo, nombre);
            } else if (c.forma == Flechas) {
                combo->setFocus();
                // Down is pressed until the entry with this name is the current one, so the test
                // doesn't depend on where the sorted list puts it.
                const int fila = combo->findText(nombre);
                while (combo->currentIndex() < fila) QTest::keyClick(combo, Qt::Key_Down);
            } else {
                QApplication::clipboard()->setText(nombre);
                combo->lineEdit()->paste();
            }
            elegida = combo->Text();
            QTest::keyClicks(a.TXT_Valor(), QString::fromUtf8(c.valor));
            aceptar(a);
        });
        EXPECT_EQ(elegida, nombre);
        EXPECT_FALSE(abiertoTrasAccion);
        EXPECT_EQ(textosMensajes(), QStringList{});
        esperadas << QStringLiteral("1/%1/%2").arg(c.numero).arg(QString::fromUtf8(c.valor));
    }
    // The signals are added in the order 2, 1, 5, 9, while guardadas() sorts by number. Sorting as
    // text gives the same order because these numbers have one digit.
    esperadas.sort();
    EXPECT_EQ(guardadas(), esperadas);
}

TEST_F(AnadirSenal, EscapeInEveryControlCancelsAndWritesNothing) {
    fila(1, 0);
    auto editor = abrir();
    clic(editor->DataList1(), QStringLiteral("1"));
    qsizetype casos = -1;
    // The first dialog tells how many controls there are, and one more pass sends the key to the
    // window itself. With 4 controls, i runs from 0 to 4 and five dialogs are opened.
    for (qsizetype i = 0; casos < 0 || i <= casos; ++i) {
        enDialogo(*editor, [&](ASI_Modificar_AnadirSenal& d) {
            const QList<QWidget*> controles = controlesEnfocables(&d);
            if (casos < 0) casos = controles.size();
            QWidget* w = i < casos ? controles.at(i) : &d;
            SCOPED_TRACE(nombreControl(w));
            // The entry is valid, so an Esc that accepted instead of cancelling would replace the
            // mark with "1/2/1" and show up in the rows below.
            d.DCMB_Senal()->setEditText(QStringLiteral("Dit"));
            d.TXT_Valor()->setText(QStringLiteral("1"));
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_FALSE(abiertoTrasAccion);
        EXPECT_GE(casos, 4);  // the combo with its box, the value box, two buttons
        EXPECT_TRUE(mensajes.vistos.isEmpty());
        EXPECT_EQ(guardadas(), QStringList{"1/0/∅"});
    }
}

TEST_F(AnadirSenal, CancelWritesNothing) {
    fila(1, 0);
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    enDialogo(*d, [&](ASI_Modificar_AnadirSenal& a) {
        llenar(a, QStringLiteral("Li"), QStringLiteral("2"));
        // Esc goes to the "Cancelar" button after a complete and valid entry, so only the
        // cancelling keeps it out of the table.
        QTest::keyClick(a.findChild<QPushButton*>(QStringLiteral("CMD_Cancelar")), Qt::Key_Escape);
    });
    EXPECT_FALSE(abiertoTrasAccion);
    EXPECT_EQ(guardadas(), QStringList{"1/0/∅"});
}

TEST_F(AnadirSenal, AFailedWriteKeepsTheMarkAndTellsTheUser) {
    fila(1, 0);
    auto d = abrir();
    clic(d->DataList1(), QStringLiteral("1"));
    // INSERT alone fails, and the removal of the mark is let through. The mark must still be there
    // afterwards, so the addition has to be undone as a whole; otherwise the period would end up
    // without rows.
    ConexionBD().Tutorial().fallarEscritura = [](const QString& s) { return s.startsWith("INSERT"); };
    enDialogo(*d, [&](ASI_Modificar_AnadirSenal& a) {
        llenar(a, QStringLiteral("Li"), QStringLiteral("2"));
        aceptar(a);
    });
    ConexionBD().Tutorial().fallarEscritura = nullptr;
    EXPECT_TRUE(abiertoTrasAccion);
    EXPECT_EQ(guardadas(), QStringList{"1/0/∅"});
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_TRUE(mensajes.vistos[0].texto.startsWith(QStringLiteral("Error: No se ha podido añadir")));
}

}  // namespace
