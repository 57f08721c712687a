// The toolbar's commands: which image runs what with nothing open, an instruction being
// designed and a completed one; the navigation buttons reopening the closed views first; the
// entries that do nothing; the sequence editor from the toolbar and the period it leaves.
#include "support/Guion.h"
#include "support/TrabajoEnPeriodos.h"
#include "views/MDIForm1.h"
#include "views/Montaje.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

namespace {

// Period 1: Li; 2: Tac with Talu on the data bus; 3: Lr; 4: Mem with Rd; 5: Lcp.
class Barra : public TrabajoEnPeriodos {
protected:
    // The base class prepares the fixture first, then the rows are stored, and the instruction is
    // opened last so that its periods are worked out from them. The total of 5 is the highest
    // period stored, and the "last" button is later expected to land on it. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override {
        TrabajoEnPeriodos::SetUp();
        guardar(1, QStringLiteral("Li"), QStringLiteral("1"));
        guardar(2, QStringLiteral("Tac"), QStringLiteral("1"));
        guardar(2, QStringLiteral("Talu"), QStringLiteral("1"));
        guardar(3, QStringLiteral("Lr"), QStringLiteral("1"));
        guardar(4, QStringLiteral("Mem"), QStringLiteral("1"));
        guardar(4, QStringLiteral("Rd"), QStringLiteral("1"));
        guardar(5, QStringLiteral("Lcp"), QStringLiteral("1"));
        abrirEnPeriodo1();
        ASSERT_EQ(estado().TotalPeriodos, 5);
    }

    // Calls the command by its image number without going through the toolbar's action, so a
    // greyed button does not stop it. What decides whether anything happens is then the command's
    // own guard.
    void clic(int imagen) { principal().EjecutarImagen(imagen); }

    // The view's close box, as the user clicks it.
    template <class Vista>
    static void cerrar() {
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_NE(Vista::actual(), nullptr);
        // The view sits inside its MDI frame, and the frame is what the close box closes, so the
        // parent is closed and not the view.
        Vista::actual()->parentWidget()->close();
    }

    // The list comes in creation order. Two equal lists therefore mean the same frames, with none
    // closed, added or replaced in between.
    QList<QMdiSubWindow*> vistas() const { return principal().area()->subWindowList(); }

    // The stored sequence, the work table and the signal list, to tell that nothing changed.
    static QString volcado() {
        QString t;
        for (const char* tabla : {"TB_Instrucciones_Secuencias", "SenalesTemp", "HistorialTemp"}) {
            // Ordering by rowid makes two dumps of unchanged tables equal text. The bar after each
            // value keeps neighbours apart: 1 and 23 give "1|23|", while 12 and 3 give "12|3|".
            for (const auto& f : prueba::filas(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromUtf8(tabla)))) {
                for (const QVariant& v : f) t += v.toString() + u'|';
                t += u'\n';
            }
        }
        return t;
    }
};

enum class Abierto { Nada, Editable, Completa };

// Sets the shared state directly and opens nothing. Nothing open means instruction 0 and a null
// operation name, with the mode still 1 as for an editable one, so a guard that looked at the mode
// alone could not tell those two apart. Mode 3 marks the completed instruction.
void abrir(Abierto a) {
    Estado& e = estado();
    e.InstruccionActual = a == Abierto::Nada ? 0 : 1;
    e.OperacionActual = a == Abierto::Nada ? QString() : QStringLiteral("MOV");
    e.ModoApertura = a == Abierto::Completa ? 3 : 1;
}

struct CasoBarra {
    int imagen;
    Abierto abierto;
    int16_t periodo;  // after the click, from period 3
    // True when the click must bring up the sequence editor, seen by the modal script as
    // ASI_Modificar.
    bool editor;
};

TEST_F(Barra, EachImageRunsItsCommandOnlyWhenItsGuardHolds) {
    // Images 1 to 4 go to the first, previous, next and last period, which from period 3 of 5
    // gives 1, 2, 4 and 5, and they work for a completed instruction too. Image 17 opens the
    // editor for an editable instruction alone. Images 0, 6, 8 and 22 leave everything as it was.
    const CasoBarra casos[] = {
        {1, Abierto::Nada, 3, false},     {1, Abierto::Editable, 1, false},
        {1, Abierto::Completa, 1, false}, {2, Abierto::Nada, 3, false},
        {2, Abierto::Editable, 2, false}, {2, Abierto::Completa, 2, false},
        {3, Abierto::Nada, 3, false},     {3, Abierto::Editable, 4, false},
        {3, Abierto::Completa, 4, false}, {4, Abierto::Nada, 3, false},
        {4, Abierto::Editable, 5, false}, {4, Abierto::Completa, 5, false},
        {17, Abierto::Nada, 3, false},    {17, Abierto::Editable, 3, true},
        {17, Abierto::Completa, 3, false}, {22, Abierto::Nada, 3, false},
        {22, Abierto::Editable, 3, false}, {22, Abierto::Completa, 3, false},
        {8, Abierto::Nada, 3, false},     {8, Abierto::Editable, 3, false},
        {8, Abierto::Completa, 3, false},  {0, Abierto::Editable, 3, false},
        {6, Abierto::Editable, 3, false},
    };
    for (const CasoBarra& c : casos) {
        SCOPED_TRACE(QStringLiteral("imagen %1, abierto %2").arg(c.imagen).arg(int(c.abierto)).toStdString());
        // The case before may have left another period and another open state, so each one starts
        // from an editable instruction in period 3 and takes its own state afterwards.
        abrir(Abierto::Editable);
        IrAPeriodo(3);
        abrir(c.abierto);
        const QString antes = volcado();
        const auto ventanas = vistas();
        // The script must exist before the click: the dialog is answered while clic is still
        // running, and the lines below are reached once it has closed.
        GuionModal g({terminarSinCambios});
        clic(c.imagen);
        EXPECT_EQ(estado().PeriodoActual, c.periodo);
        EXPECT_EQ(g.vistos(), c.editor ? QStringList{"ASI_Modificar"} : QStringList{});
        EXPECT_EQ(vistas(), ventanas);
        // A move or the editor may rewrite the dumped tables, so they are compared just where the
        // click must do nothing.
        if (c.periodo == 3 && !c.editor) EXPECT_EQ(volcado(), antes);
        EXPECT_TRUE(mensajes.vistos.isEmpty());
    }
}

TEST_F(Barra, EliminarAndModificarDatosAreVisibleEnabledAndChangeNothing) {
    // This counter hides the fixture's vistas() inside the test.
    int vistas = 0;
    // Positions on the bar start at 1 and the last one counts. Looking each image up by position
    // keeps the test independent of the order of the entries.
    for (int posicion = 1; posicion <= MDIForm1::kEntradasBarra; ++posicion) {
        const int imagen = principal().imagenDe(posicion);
        if (imagen != 8 && imagen != 22) continue;
        ++vistas;
        QAction* a = principal().Toolbar1(posicion);
        EXPECT_TRUE(a->isVisible());
        EXPECT_TRUE(a->isEnabled());
        const QImage g = grafico(), t = cronograma();
        const QString antes = volcado();
        // A disabled action ignores trigger(), so the enabled check above is what gives this step
        // its meaning: the command really runs and still changes nothing.
        a->trigger();
        EXPECT_EQ(grafico(), g);
        EXPECT_EQ(cronograma(), t);
        EXPECT_EQ(volcado(), antes);
        EXPECT_TRUE(a->isEnabled());
    }
    EXPECT_EQ(vistas, 2);  // "Eliminar" and "Modificar datos" are both on the bar
}

TEST_F(Barra, WithNothingOpenTheMostrarCommandsOpenNoWindow) {
    cerrar<CPU_Grafico>();
    cerrar<CPU_Cronograma>();
    cerrar<CPU_Historial>();
    abrir(Abierto::Nada);
    // Images 18 to 20 would show the three views, and 1 to 4 would reopen closed views before
    // moving. With no instruction open both kinds must stop at their guard, or one of the views
    // just closed would exist again.
    for (int imagen : {18, 19, 20, 1, 2, 3, 4}) clic(imagen);
    EXPECT_EQ(CPU_Grafico::actual(), nullptr);
    EXPECT_EQ(CPU_Cronograma::actual(), nullptr);
    EXPECT_EQ(CPU_Historial::actual(), nullptr);
}

TEST_F(Barra, NextWithTheTimingDiagramClosedReopensItAndMovesAllThreeViews) {
    IrAPeriodo(3);
    cerrar<CPU_Cronograma>();
    // Taken after the close, so it holds the two frames left. The loop below then shows that those
    // same two survive and that the third frame is the reopened diagram.
    const auto ventanas = vistas();
    clic(3);
    ASSERT_NE(CPU_Cronograma::actual(), nullptr);
    EXPECT_EQ(vistas().size(), 3);
    for (QMdiSubWindow* s : ventanas) EXPECT_TRUE(vistas().contains(s));
    // The button that shows the diagram is greyed once the diagram is open again.
    EXPECT_FALSE(principal().botonHabilitado(kBotonCronograma));
    EXPECT_EQ(estado().PeriodoActual, 4);
    // Reopened with period 3 lit, then moved: only period 4 shows lit, the grid whole.
    EXPECT_EQ(pixelesPeriodo(3, kActivacion), 0);
    EXPECT_GT(pixelesPeriodo(4, kActivacion), 0);
    EXPECT_GT(pixelesPeriodo(1, kNormal), 0);
    EXPECT_EQ(historial(), lista(4, {QStringLiteral("Mem"), QStringLiteral("Rd")}));
}

TEST_F(Barra, NextWithAllThreeViewsClosedOpensThemDrawnAndMoves) {
    // Pictures of periods 1 and 2 are taken with the views open, to serve as references. Going
    // back to period 1 before closing makes the "next" click land on period 2.
    IrAPeriodo(1);
    const QImage montado = grafico();
    IrAPeriodo(2);
    const QImage enPeriodo2 = grafico();
    IrAPeriodo(1);
    cerrar<CPU_Grafico>();
    cerrar<CPU_Cronograma>();
    cerrar<CPU_Historial>();
    clic(3);
    ASSERT_NE(CPU_Grafico::actual(), nullptr);
    ASSERT_NE(CPU_Cronograma::actual(), nullptr);
    ASSERT_NE(CPU_Historial::actual(), nullptr);
    for (int b : {kBotonHistorial, kBotonCronograma, kBotonGrafico}) EXPECT_FALSE(principal().botonHabilitado(b));
    EXPECT_EQ(estado().PeriodoActual, 2);
    // The computer is drawn whole again, period 2 lit with its collision marked.
    EXPECT_EQ(grafico(), enPeriodo2);
    // Being equal to the period 2 picture would prove little if both periods looked alike, so the
    // picture must also differ from that of period 1.
    EXPECT_NE(grafico(), montado);
    // Period 2 has Tac and Talu on the data bus together, which is the collision that must be
    // marked.
    EXPECT_GT(pixeles(grafico(), kColision), 0);
    EXPECT_GT(pixelesPeriodo(2, kActivacion), 0);
    EXPECT_EQ(pixelesPeriodo(1, kActivacion), 0);
    EXPECT_EQ(historial(), lista(2, {QStringLiteral("Tac"), QStringLiteral("Talu")}));
}

TEST_F(Barra, WithAllViewsOpenANavigationButtonOnlyMoves) {
    const auto ventanas = vistas();
    QWidget* g = CPU_Grafico::actual();
    QWidget* c = CPU_Cronograma::actual();
    QWidget* h = CPU_Historial::actual();
    // The fixture opens in period 1, so "last" moves to 5. The unchanged frames and view pointers
    // show that no view was closed and built again on the way.
    clic(4);
    EXPECT_EQ(estado().PeriodoActual, 5);
    EXPECT_EQ(vistas(), ventanas);
    EXPECT_EQ(CPU_Grafico::actual(), g);
    EXPECT_EQ(CPU_Cronograma::actual(), c);
    EXPECT_EQ(CPU_Historial::actual(), h);
}

TEST_F(Barra, MostrarHistorialIsGreyedWhileTheListIsOpen) {
    int posicion = 0;
    // Toolbar1 takes a position and not an image, so the place of image 18 is looked up first.
    for (int p = 1; p <= MDIForm1::kEntradasBarra; ++p)
        if (principal().imagenDe(p) == 18) posicion = p;
    QAction* a = principal().Toolbar1(posicion);
    EXPECT_FALSE(a->isEnabled());
    cerrar<CPU_Historial>();
    // The action follows the view in both directions: closing the list enables it, and opening the
    // list through the action greys it again.
    EXPECT_TRUE(a->isEnabled());
    a->trigger();
    ASSERT_NE(CPU_Historial::actual(), nullptr);
    EXPECT_FALSE(a->isEnabled());
}

// The editor un-lights by the rows it leaves behind: a collision whose signal the edit
// removes would keep its mark; the toolbar puts the period back first and lights it again
// from the edited rows after.
TEST_F(Barra, AsistenteInstruccionesLeavesNoMarkOfARemovedSignal) {
    IrAPeriodo(2);
    ASSERT_GT(pixeles(grafico(), kColision), 0);
    // Plays the user's edit while the editor is open: Tac leaves the stored sequence and its
    // column in the work table's row for period 2 is set to 0. Then the dialog is closed.
    GuionModal g({[&](QWidget* m) {
        sql(QStringLiteral("DELETE FROM TB_Instrucciones_Secuencias WHERE SEÑAL_NUMERO = ?"),
            {numero(QStringLiteral("Tac"))});
        // The work table names its columns by signal number. A column name cannot be bound with a
        // question mark, so it is put into the text, in double quotes because a bare number is not
        // a valid column name.
        sql(QStringLiteral("UPDATE SenalesTemp SET \"%1\" = '0' WHERE Secuencia = 2").arg(numero(QStringLiteral("Tac"))));
        terminarSinCambios(m);
    }});
    clic(17);
    ASSERT_EQ(g.vistos(), QStringList{"ASI_Modificar"});
    EXPECT_EQ(estado().PeriodoActual, 2);
    // Talu is now alone on the bus, so no collision colour may remain, while the activation colour
    // must still show because period 2 is lit again.
    EXPECT_EQ(pixeles(grafico(), kColision), 0);
    EXPECT_GT(pixeles(grafico(), kActivacion), 0);
    EXPECT_EQ(historial(), lista(2, {QStringLiteral("Talu")}));
}

}  // namespace
