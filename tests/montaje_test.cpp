// Mounting the computer: the views opened and tiled, the toolbar entries that record them,
// the work table, the chooser or the first period, reopening a view, and the reset.
#include "design/INI_Abrir.h"
#include "design/OPC_SeleccionarIns.h"
#include "platform/ui/Colocacion.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "support/ConVentanaPrincipal.h"
#include "support/Guion.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/CPU_Historial.h"
#include "views/MDIForm1.h"
#include "views/Montaje.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>

namespace {

// Each view with the toolbar entry that records it.
struct CasoVista {
    // Position of the entry in the toolbar, counted from 1.
    int boton;
    // Opens the view, or hands back the one already open. The result is a plain QWidget, so the
    // three different classes can share one loop.
    std::function<QWidget*()> abrir;
};
// The order matters: the tiling test pairs these rows by index with its own list of places.
const CasoVista kVistas[] = {
    {kBotonHistorial, [] { return static_cast<QWidget*>(&CPU_Historial::abrir()); }},
    {kBotonCronograma, [] { return static_cast<QWidget*>(&CPU_Cronograma::abrir()); }},
    {kBotonGrafico, [] { return static_cast<QWidget*>(&CPU_Grafico::abrir()); }},
};

// Common ground for the mounting tests: a main window from the base fixture, a machine already
// configured, and helpers that turn views, places and signals into values that can be compared.
class Mounting : public ConVentanaPrincipal {
protected:
    // The base part runs first, as the state is filled in on top of it. The machine set here
    // registers 23 signals; a test that needs another one changes the options before mounting.
    void SetUp() override {
        ConVentanaPrincipal::SetUp();
        Estado& e = estado();
        e.PeriodoActual = 1;
        e.ModoApertura = 1;
        ConfiguracionMaquina& c = e.Configuracion;
        // Value 2 here stands for separate buses and the next option links them, which is what
        // adds the signals Tadbd and Tbdad.
        c.OpcionBus = 2;
        c.OpcionConexionBuses = 1;
        c.OpcionNumeroAlu = 1;
        c.OpcionEntradasBancoRegistro = 1;
        // Two output ports, so Dir_B is registered besides Dir_A; with the value 1 it is not.
        c.OpcionSalidasBancoRegistro = 2;
        // Used from index 1, one element per port: port 1 holds 0 and port 2 holds 1.
        c.OpcionSalidasBancoRegistroAlu = {0, 0, 1};
        // A counter that increments by itself, which adds the signal Inc; value 1 stands for one
        // incremented through the ALU, without that signal.
        c.OpcionTipoCp = 2;
        c.OpcionConexionCpAlu = 0;
        c.OpcionConexionBdAlu = 2;
    }

    // Where a view's frame sits in the main window's inner area, in twips.
    QRect lugar(QWidget* vista) const {
        // The place belongs to the frame around the view, its parent. A view outside a frame gives
        // an empty rectangle, which matches none of the expected places.
        auto* marco = qobject_cast<QMdiSubWindow*>(vista->parentWidget());
        return marco ? marco->geometry() : QRect();
    }
    // Takes top, left, height and width, while rectTwips takes left, top, width and height. So
    // twips(7500, 0, 2550, 10995) is a box 7500 down at the left edge, 2550 high and 10995 wide.
    QRect twips(double arriba, double izquierda, double alto, double ancho) const {
        return plat::rectTwips(&principal(), izquierda, arriba, ancho, alto);
    }
    bool boton(int p) const { return principal().botonHabilitado(p); }

    // Signal numbers in the order they were registered. The array is used from index 1 up to and
    // including the count.
    static QStringList registrados() {
        const Estado& e = estado();
        QStringList l;
        for (int i = 1; i <= e.NumeroSenalesMaquina; ++i) l << e.SenalesMaquina[size_t(i)];
        return l;
    }
    // Turns role names into the machine's signal numbers, as text, because the work table names
    // its columns by those numbers.
    static QStringList numeros(std::initializer_list<const char*> roles) {
        QStringList l;
        for (const char* r : roles)
            l << QString::number(ObtenerNumeroSenalMaquina(QString::fromLatin1(r)));
        return l;
    }
};

// Mounting blocks on the chooser, so the views, the drawing and the work table are all checked
// inside the first handler. Closing the chooser cancels the work and brings up a new start dialog,
// which the second step cancels; after that no view may be left.
TEST_F(Mounting, OpensAndTilesTheViewsThenTheChooserForANewInstruction) {
    bool comprobado = false;
    GuionModal g({[&](QWidget* m) {
                      ASSERT_NE(qobject_cast<OPC_SeleccionarIns*>(m), nullptr);
                      ASSERT_NE(CPU_Grafico::actual(), nullptr);
                      ASSERT_NE(CPU_Cronograma::actual(), nullptr);
                      ASSERT_NE(CPU_Historial::actual(), nullptr);
                      // The three places fit together: the diagram's height of 7500 plus the
                      // list's 2550 make the 10050 of the chronogram, which starts at 11000, just
                      // right of the 10995 that the other two are wide.
                      EXPECT_EQ(lugar(CPU_Grafico::actual()), twips(0, 0, 7500, 10995));
                      EXPECT_EQ(CPU_Cronograma::actual()->windowTitle(), QStringLiteral("Cronograma."));
                      EXPECT_EQ(CPU_Historial::actual()->windowTitle(), QStringLiteral("Historial."));
                      EXPECT_EQ(lugar(CPU_Cronograma::actual()), twips(0, 11000, 10050, 4300));
                      EXPECT_EQ(lugar(CPU_Historial::actual()), twips(7500, 0, 2550, 10995));
                      EXPECT_FALSE(boton(kBotonHistorial));
                      EXPECT_FALSE(boton(kBotonCronograma));
                      EXPECT_FALSE(boton(kBotonGrafico));
                      // Drawn in the placed window, as the user sees it.
                      const Estado& e = estado();
                      CPU_Grafico* g = CPU_Grafico::actual();
                      const QImage visto = g->grab().toImage();
                      // Samples a point inside the memory unit; a pixel still in the background
                      // colour would mean that the view was placed but not drawn.
                      EXPECT_NE(visto.pixelColor(g->aPixeles(e.PosicionMemoriaX + 1300),
                                                 g->aPixeles(e.PosicionMemoriaY + 500)),
                                g->palette().color(QPalette::Base));
                      // The units registered in order, and the work table has those columns.
                      const QStringList orden = registrados();
                      EXPECT_EQ(orden, numeros({"Li", "Reset", "Lflags", "Dit", "Tadbd", "Tbdad", "Ldir",
                                                "Mem", "Rd", "Wr", "Tmem", "Talu", "Lac", "Tac",
                                                "Selop", "Lr", "Dir_A", "Dir_B", "Lcp", "Tcp", "Inc",
                                                "X", "Y"}));
                      const auto tabla = ConexionBD().Tutorial().Consultar(
                          QStringLiteral("SELECT * FROM SenalesTemp"));
                      // The columns must follow the order of registration, with Secuencia last,
                      // and the table starts without rows.
                      EXPECT_EQ(tabla.columnas, orden + QStringList{"Secuencia"});
                      EXPECT_TRUE(tabla.filas.isEmpty());
                      // Set at the very end, because a failed ASSERT leaves only this handler and
                      // the test goes on; the flag shows that every check above was reached.
                      comprobado = true;
                      m->close();  // the close box cancels the work
                  },
                  pulsando("CMD_Cancelar")});
    MostrarComputadora();
    EXPECT_TRUE(comprobado);
    EXPECT_EQ(g.vistos(), (QStringList{"OPC_SeleccionarIns", "INI_Abrir"}));
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    EXPECT_EQ(CPU_Grafico::actual(), nullptr);
    EXPECT_EQ(CPU_Cronograma::actual(), nullptr);
    EXPECT_EQ(CPU_Historial::actual(), nullptr);
    EXPECT_TRUE(principal().area()->subWindowList().isEmpty());
    for (int p : {kBotonHistorial, kBotonCronograma, kBotonGrafico}) EXPECT_TRUE(boton(p));
}

// A drawing that reaches a closed view (a solution command with both diagrams closed) opens
// it at its own place and size in the tiling, never as a bare title bar.
TEST_F(Mounting, AViewOpenedByADrawingTakesItsPlaceInTheTiling) {
    // In the order of kVistas: history list, chronogram, diagram.
    const QRect lugares[] = {twips(7500, 0, 2550, 10995), twips(0, 11000, 10050, 4300),
                             twips(0, 0, 7500, 10995)};
    for (size_t i = 0; i < std::size(kVistas); ++i) {
        SCOPED_TRACE(kVistas[i].boton);
        // The view is opened by its own function, with no mounting before it, so place, visibility
        // and the disabled entry must all come from opening it.
        QWidget* v = kVistas[i].abrir();
        EXPECT_EQ(lugar(v), lugares[i]);
        EXPECT_TRUE(v->isVisible());
        EXPECT_FALSE(boton(kVistas[i].boton));
    }
}

// Mode 2 opens the same chooser as a new instruction, but with its text built from the state:
// operation, a space, then the operands joined by a comma, giving "MOV AX,0015h".
TEST_F(Mounting, AnIncompleteInstructionOpensTheChooserPreFilled) {
    Estado& e = estado();
    e.ModoApertura = 2;
    e.InstruccionActual = 4;
    e.OperacionActual = QStringLiteral("MOV");
    e.ModoDireccionamientoActual = QStringLiteral("1");
    e.OperandosActuales = {QStringLiteral("AX"), QStringLiteral("0015h")};
    QString texto;
    GuionModal g({[&](QWidget* m) {
                      auto* d = qobject_cast<OPC_SeleccionarIns*>(m);
                      ASSERT_NE(d, nullptr);
                      // Copied before the cancel, since the dialog may be gone by the time the
                      // test checks the text.
                      texto = d->findChild<QLineEdit*>(QStringLiteral("TXT_Instruccion"))->text();
                      pulsar(m, "CMD_Cancelar");
                  },
                  pulsando("CMD_Cancelar")});
    MostrarComputadora();
    EXPECT_EQ(texto, QStringLiteral("MOV AX,0015h"));
}

// Mode 3 mounts the three views and registers the 23 signals of the fixture's machine, but stops
// short of any dialog.
TEST_F(Mounting, ACompletedInstructionOpensNoChooser) {
    Estado& e = estado();
    e.ModoApertura = 3;
    e.InstruccionActual = 4;
    // No steps are prepared, and the empty list of dialogs seen confirms that none was needed.
    GuionModal g({});
    MostrarComputadora();
    EXPECT_TRUE(g.vistos().isEmpty());
    EXPECT_NE(CPU_Grafico::actual(), nullptr);
    EXPECT_NE(CPU_Cronograma::actual(), nullptr);
    EXPECT_NE(CPU_Historial::actual(), nullptr);
    EXPECT_EQ(registrados().size(), 23);
}

// A reset inside the chooser runs a new start dialog; the second computer mounted from it
// gets fresh views and only its own signals, and the whole chain unwinds without a window.
TEST_F(Mounting, ASecondComputerAfterAResetHasOnlyItsOwnSignalsAndViews) {
    ConfiguracionMaquina& c = estado().Configuracion;
    c.OpcionSalidasBancoRegistro = 1;  // first computer: separate linked buses, one port,
    c.OpcionTipoCp = 1;                // a counter incremented through the ALU
    // A guarded pointer to the first diagram, so the test can tell both that the second one is a
    // different window and that the first was really deleted.
    QPointer<CPU_Grafico> primero;
    QStringList primeraTabla, segundaTabla, segundos;
    bool grafNuevoVisible = false;
    // Reads the column names from the table at the moment of the call. It runs once inside each
    // chooser, because the second mounting replaces the first table.
    const auto columnas = [] {
        return ConexionBD().Tutorial().Consultar(QStringLiteral("SELECT * FROM SenalesTemp")).columnas;
    };
    GuionModal g({
        [&](QWidget* m) {
            primero = CPU_Grafico::actual();
            primeraTabla = columnas();
            pulsar(m, "CMD_Cancelar");
        },
        [&](QWidget* m) {  // the new start dialog: the wizard
            // The dialog's preselected option is accepted as it stands, and it leads into the
            // wizard.
            pulsar(m, "CMD_Aceptar");
        },
        [](QWidget* m) { pulsar(m, "CMD_Seguir"); },  // shared bus
        [](QWidget* m) {                              // two ports
            m->findChild<QRadioButton*>(QStringLiteral("Opt_UnaEntradaDosSalidas"))->setChecked(true);
            pulsar(m, "CMD_Seguir");
        },
        [](QWidget* m) {
            m->findChild<QRadioButton*>(QStringLiteral("OPT_CPAutoincremento"))->setChecked(true);
            pulsar(m, "CMD_Seguir");
        },
        pulsando("CMD_Seguir"),
        [&](QWidget* m) {
            // Taken while the second chooser is open; cancelling it resets the session and closes
            // the views.
            segundos = registrados();
            segundaTabla = columnas();
            CPU_Grafico* g2 = CPU_Grafico::actual();
            grafNuevoVisible = g2 && g2 != primero.data() && g2->isVisible();
            pulsar(m, "CMD_Cancelar");
        },
        pulsando("CMD_Cancelar")});
    MostrarComputadora();
    // Eight dialogs in one nested chain: chooser, start dialog, four wizard steps, second chooser,
    // last start dialog. None may be missing, and no step may be left unused.
    EXPECT_EQ(g.hechos(), 8);
    EXPECT_EQ(g.sobrantes(), 0);
    const QStringList unoSeparado =
        numeros({"Li", "Reset", "Lflags", "Dit", "Tadbd", "Tbdad", "Ldir", "Mem", "Rd", "Wr",
                 "Tmem", "Talu", "Lac", "Tac", "Selop", "Lr", "Dir_A", "Lcp", "Tcp", "X", "Y"});
    // The shared bus drops Tadbd and Tbdad, while the second port and the counter that increments
    // itself add Dir_B and Inc. Both machines end up with 21 signals, so only comparing the names,
    // not the count, reveals leftovers of the first.
    const QStringList dosCompartido =
        numeros({"Li", "Reset", "Lflags", "Dit", "Ldir", "Mem", "Rd", "Wr", "Tmem", "Talu", "Lac",
                 "Tac", "Selop", "Lr", "Dir_A", "Dir_B", "Lcp", "Tcp", "Inc", "X", "Y"});
    EXPECT_EQ(primeraTabla, unoSeparado + QStringList{"Secuencia"});
    EXPECT_EQ(segundos, dosCompartido);
    EXPECT_EQ(segundaTabla, dosCompartido + QStringList{"Secuencia"});
    EXPECT_TRUE(grafNuevoVisible);
    EXPECT_TRUE(primero.isNull());
    EXPECT_TRUE(principal().area()->subWindowList().isEmpty());
    for (int p : {kBotonHistorial, kBotonCronograma, kBotonGrafico}) EXPECT_TRUE(boton(p));
    EXPECT_EQ(principal().caption(), QStringLiteral("MELDORA"));
}

// Closes the diagram and the list, then asks for the diagram alone. It must return to its place
// fully drawn, with the signals of the current period lit, and without registering the signals a
// second time or bringing the list back.
TEST_F(Mounting, ShowingTheDiagramAgainRedrawsItAndLeavesAClosedListClosed) {
    Estado& e = estado();
    e.ModoApertura = 3;
    e.InstruccionActual = 4;
    // The colours are loaded here because this test does not go through the program's start-up,
    // and the last pixel check needs the activation colour to differ from the normal one.
    LeerColores(e.ColorActivacion, e.ColorColision, e.ColorNormal, e.ColorSolucion);
    MostrarComputadora();
    // Kept for comparison: if reopening registered the units again, this list would grow.
    const QStringList antes = registrados();
    // The current period activates the counter's output; the diagram shown again lights it.
    sql(QStringLiteral("INSERT INTO SenalesTemp (\"%1\", Secuencia) VALUES ('1', ?)")
            .arg(ObtenerNumeroSenalMaquina(QStringLiteral("Tcp"))),
        {e.PeriodoActual});
    // The frame is closed, not the view inside it, as the user's close box does.
    qobject_cast<QMdiSubWindow*>(CPU_Grafico::actual()->parentWidget())->close();
    qobject_cast<QMdiSubWindow*>(CPU_Historial::actual()->parentWidget())->close();
    ASSERT_TRUE(boton(kBotonGrafico));
    principal().EjecutarImagen(20);
    CPU_Grafico* g = CPU_Grafico::actual();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(lugar(g), twips(0, 0, 7500, 10995));
    EXPECT_FALSE(boton(kBotonGrafico));
    EXPECT_EQ(registrados(), antes);
    EXPECT_NE(g->grab().toImage().pixelColor(g->aPixeles(e.PosicionMemoriaX + 1300),
                                             g->aPixeles(e.PosicionMemoriaY + 500)),
              g->palette().color(QPalette::Base));
    // If both colours were equal, the next check would pass even with the signal unlit.
    ASSERT_NE(e.ColorActivacion, e.ColorNormal);
    // A point on the counter's output line, measured from the unit's own position, so it follows
    // the unit if the layout moves it.
    EXPECT_EQ(g->imagen().pixelColor(g->aPixeles(e.PosicionCpX + 650), g->aPixeles(e.PosicionCpY + 2000)),
              plat::colorDesdeValor(e.ColorActivacion));
    EXPECT_EQ(CPU_Historial::actual(), nullptr);
    EXPECT_NE(CPU_Cronograma::actual(), nullptr);
}

// Fills the state with values that differ from the cleared ones, opens two views and leaves a
// filter on, then checks what the reset wipes and what it keeps. The two period fields, 3 and 5,
// must survive.
TEST_F(Mounting, TheResetClearsTheWorkButNotThePeriodAndRunsANewStartDialog) {
    Estado& e = estado();
    e.InstruccionActual = 9;
    e.ModoApertura = 2;
    e.OperacionActual = QStringLiteral("MOV");
    e.ModoDireccionamientoActual = QStringLiteral("1");
    e.OperandosActuales = {QStringLiteral("AX"), QStringLiteral("BX")};
    e.PeriodoActual = 3;
    e.TotalPeriodos = 5;
    CPU_Cronograma::abrir();
    MostrarVentanaHistorial();  // an instruction is open: the list opens
    ASSERT_NE(CPU_Historial::actual(), nullptr);
    // Left on purpose: the final count matches the unfiltered table only if the reset opened the
    // result sets again.
    rs(QStringLiteral("TB_Señales")).setFilter(plat::Criterio::igual(QStringLiteral("SEÑAL_NUMERO"), 3));

    bool visto = false;
    GuionModal g({[&](QWidget* m) {
        ASSERT_NE(qobject_cast<INI_Abrir*>(m), nullptr);
        EXPECT_EQ(principal().caption(), QStringLiteral("MELDORA Abrir Nuevo"));
        // Checked inside the handler: the views must be gone before the start dialog appears, not
        // merely by the end of the reset.
        EXPECT_EQ(CPU_Cronograma::actual(), nullptr);
        EXPECT_EQ(CPU_Historial::actual(), nullptr);
        visto = true;
        pulsar(m, "CMD_Cancelar");
    }});
    ReiniciarSesion();
    EXPECT_TRUE(visto);
    const ConfiguracionMaquina& c = e.Configuracion;
    EXPECT_EQ(e.InstruccionActual, 0);
    EXPECT_EQ(e.ModoApertura, 0);
    EXPECT_TRUE(e.OperacionActual.isEmpty());
    EXPECT_TRUE(e.ModoDireccionamientoActual.isEmpty());
    EXPECT_TRUE(e.OperandosActuales[0].isEmpty() && e.OperandosActuales[1].isEmpty());
    for (int16_t v : {c.OpcionBus, c.OpcionEntradasBancoRegistro, c.OpcionSalidasBancoRegistro,
                      c.OpcionSalidasBancoRegistroAlu[1], c.OpcionSalidasBancoRegistroAlu[2],
                      c.OpcionTipoCp, c.OpcionNumeroAlu, c.OpcionConexionBuses})
        EXPECT_EQ(v, 0);
    // These two go back to -1 rather than 0, because 0 is a real choice for them: the fixture
    // itself uses it for the counter's connection.
    EXPECT_EQ(c.OpcionConexionCpAlu, -1);
    EXPECT_EQ(c.OpcionConexionBdAlu, -1);
    EXPECT_EQ(e.PeriodoActual, 3);
    EXPECT_EQ(e.TotalPeriodos, 5);
    // The result sets were reopened: the filter left on the signals is gone.
    EXPECT_EQ(rs(QStringLiteral("TB_Señales")).RecordCount(),
              ConexionBD().Tutorial().Consultar(QStringLiteral("SELECT * FROM TB_Señales")).filas.size());
}

// Takes each view through open, close and open again. Only its own entry may change, and it must
// do so during the close itself, without waiting for the event loop.
TEST_F(Mounting, EachViewDisablesItsEntryWhileOpenAndClosingItEnablesItAtOnce) {
    for (const CasoVista& c : kVistas) {
        SCOPED_TRACE(c.boton);
        QWidget* v = c.abrir();
        EXPECT_FALSE(boton(c.boton));
        for (int otro : {kBotonHistorial, kBotonCronograma, kBotonGrafico})
            if (otro != c.boton) EXPECT_TRUE(boton(otro));
        auto* marco = qobject_cast<QMdiSubWindow*>(v->parentWidget());
        ASSERT_NE(marco, nullptr);
        marco->close();  // as the user's close box does
        EXPECT_TRUE(boton(c.boton));
        // This call also opens a new view, which is why the entry is disabled again on the next
        // line.
        EXPECT_EQ(c.abrir() == v, false);  // a closed view is never handed out again
        EXPECT_FALSE(boton(c.boton));
        // abrir() hands back the view that is already open, so this closes it and leaves all
        // entries enabled for the next pass.
        qobject_cast<QMdiSubWindow*>(c.abrir()->parentWidget())->close();
    }
}

// The user's close box deletes a view later, on the next turn of the event loop; by then the
// view may be open again as a new window, whose entry must stay disabled.
TEST_F(Mounting, AnOldViewDeletedLateNeverEnablesTheEntryOfItsReopenedView) {
    for (const CasoVista& c : kVistas) {
        SCOPED_TRACE(c.boton);
        // Guarded, so that the test can see the old view both alive after the close and gone after
        // the delayed deletion.
        QPointer<QWidget> viejo = c.abrir();
        qobject_cast<QMdiSubWindow*>(viejo->parentWidget())->close();
        ASSERT_FALSE(viejo.isNull());  // closed, not deleted yet
        QWidget* nuevo = c.abrir();
        ASSERT_NE(nuevo, viejo.data());
        EXPECT_FALSE(boton(c.boton));
        // Now the old view really dies, while its successor is open. Its destructor must leave the
        // entry alone, as the entry belongs to the new window by now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(viejo.isNull());
        EXPECT_FALSE(boton(c.boton));
        EXPECT_EQ(c.abrir(), nuevo);
        // Deleting the frame takes the view with it and skips the closing step, so here the
        // destruction itself has to enable the entry.
        delete nuevo->parentWidget();  // deleted without closing: the entry comes back all the same
        EXPECT_TRUE(boton(c.boton));
    }
}

// The work table cannot be created when its name is taken by something that is no table.
TEST_F(Mounting, AWorkTableThatCannotBeCreatedEndsTheMountingWithOneMessage) {
    // A view takes the name, so creating a table called SenalesTemp is bound to fail.
    sql(QStringLiteral("CREATE VIEW SenalesTemp AS SELECT 1 AS Secuencia"));
    GuionModal g({});
    MostrarComputadora();
    EXPECT_TRUE(g.vistos().isEmpty());  // no chooser
    // Exactly one message: the failure is reported once and not again further up. It also guards
    // the reads of the first element below.
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_TRUE(mensajes.vistos[0].texto.startsWith(
        QStringLiteral("Error: No se ha podido crear la tabla de trabajo de las señales")))
        << mensajes.vistos[0].texto.toStdString();
    EXPECT_TRUE(mensajes.vistos[0].texto.contains(QStringLiteral("la base de datos ha rechazado")))
        << mensajes.vistos[0].texto.toStdString();  // the reason, in the program's words
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
}

// Number 0 means that no instruction is stored: all three functions return without opening a
// window. With number 2 they open their views, each at its place in the tiling, though no computer
// was mounted before.
TEST_F(Mounting, ReopeningAViewNeedsAStoredInstruction) {
    estado().InstruccionActual = 0;
    MostrarVentanaHistorial();
    MostrarVentanaCronograma();
    MostrarVentanaGrafico();
    EXPECT_TRUE(principal().area()->subWindowList().isEmpty());
    estado().InstruccionActual = 2;
    MostrarVentanaCronograma();
    ASSERT_NE(CPU_Cronograma::actual(), nullptr);
    EXPECT_EQ(lugar(CPU_Cronograma::actual()), twips(0, 11000, 10050, 4300));
    EXPECT_FALSE(boton(kBotonCronograma));
    // Reached from the toolbar, the list opens under the diagram's place.
    principal().EjecutarImagen(18);
    ASSERT_NE(CPU_Historial::actual(), nullptr);
    EXPECT_EQ(lugar(CPU_Historial::actual()), twips(7500, 0, 2550, 10995));
}

}  // namespace
