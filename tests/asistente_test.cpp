// The new-computer wizard: what each walk stores, going back and forth, the rules of step 4,
// the confirmation, the keys, and cancelling at every step.
#include "design/INI_Abrir.h"
#include "design/IlustracionAsistente.h"
#include "design/OPC_BancoRegistro.h"
#include "design/OPC_Cp.h"
#include "design/OPC_Opciones.h"
#include "design/OPC_SeleccionarIns.h"
#include "design/OPC_Uc.h"
#include "store/Estado.h"
#include "support/ConVentanaPrincipal.h"
#include "support/Enfocables.h"
#include "support/Espera.h"
#include "support/Guion.h"
#include "support/Textos.h"
#include "views/MDIForm1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Wizard = ConVentanaPrincipal;

// One walk's choices: buses 1 shared / 2 separate; ports 1 or 2 with the input of each
// (0 X, 1 Y, 2 X-Y); program counter 1 manual / 2 auto-increment.
struct Eleccion {
    int bus;
    int puertos;
    int entrada1;
    int entrada2;
    int cp;
};

// Builds the action for step 1, to be run later, when a script meets the window. Any bus other
// than 2 picks the shared one. A failed ASSERT inside an action ends only that action, not the
// test, so it is hechos() or vistos() that shows whether a walk got through.
AccionModal paso1(int bus) {
    return [bus](QWidget* m) {
        // The cast gives null for any other class, so a walk that arrives at the wrong step fails
        // here instead of setting controls that are not there.
        auto* w = qobject_cast<OPC_Uc*>(m);
        ASSERT_NE(w, nullptr);
        (bus == 2 ? w->OPT_Separado() : w->OPT_Compartido())->setChecked(true);
        pulsar(m, "CMD_Seguir");
    };
}

// Captures by value, because the action runs after this function has returned. With one port e2 is
// ignored: paso2(1, 1, 0) ticks the one-port option and puts its only list on Y. paso2(2, 1, 2)
// puts the first list on Y and the second on X-Y, the indexes being those of Eleccion.
AccionModal paso2(int puertos, int e1, int e2) {
    return [=](QWidget* m) {
        auto* w = qobject_cast<OPC_BancoRegistro*>(m);
        ASSERT_NE(w, nullptr);
        if (puertos == 1) {
            w->OPT_UnaEntradaUnaSalida()->setChecked(true);
            w->CMB_ConexionALU1()->setCurrentIndex(e1);
        } else {
            w->Opt_UnaEntradaDosSalidas()->setChecked(true);
            w->CMB_ConexionALU2_1()->setCurrentIndex(e1);
            w->CMB_ConexionALU2_2()->setCurrentIndex(e2);
        }
        pulsar(m, "CMD_Seguir");
    };
}

// Only 2 picks the auto-increment counter. The choice matters later on: it decides which link
// controls step 4 enables.
AccionModal paso3(int cp) {
    return [cp](QWidget* m) {
        auto* w = qobject_cast<OPC_Cp*>(m);
        ASSERT_NE(w, nullptr);
        (cp == 2 ? w->OPT_CPAutoincremento() : w->OPT_CPNormal())->setChecked(true);
        pulsar(m, "CMD_Seguir");
    };
}

// In the chooser that the mounting opens: keep the configuration, then cancel the work and
// the fresh start dialog.
std::vector<AccionModal> finDelRecorrido(ConfiguracionMaquina& guardada) {
    // Holds a reference to the caller's variable, which therefore has to outlive the script. It
    // stays untouched if the walk never gets to the chooser.
    return {[&guardada](QWidget* m) {
                ASSERT_NE(qobject_cast<OPC_SeleccionarIns*>(m), nullptr);
                // Copied before the press, so the caller gets what the wizard stored, whatever
                // cancelling does to the shared state.
                guardada = estado().Configuracion;
                pulsar(m, "CMD_Cancelar");
            },
            pulsando("CMD_Cancelar")};
}

// Six actions for a whole walk: the four steps, the chooser and the start dialog. The question
// that step 4 asks takes no action of its own, since message boxes are answered through
// `mensajes`.
std::vector<AccionModal> recorrido(const Eleccion& e, ConfiguracionMaquina& guardada) {
    std::vector<AccionModal> v = {paso1(e.bus), paso2(e.puertos, e.entrada1, e.entrada2),
                                  paso3(e.cp), pulsando("CMD_Seguir")};
    for (auto& a : finDelRecorrido(guardada)) v.push_back(a);
    return v;
}

// Compares field by field with EXPECT, so one run reports every field that differs, by name. Index
// 0 of the port inputs is not compared: the ports are numbered from 1.
void expectConfiguracion(const ConfiguracionMaquina& c, const ConfiguracionMaquina& esperada) {
    EXPECT_EQ(c.OpcionBus, esperada.OpcionBus);
    EXPECT_EQ(c.OpcionConexionBuses, esperada.OpcionConexionBuses);
    EXPECT_EQ(c.OpcionNumeroAlu, esperada.OpcionNumeroAlu);
    EXPECT_EQ(c.OpcionEntradasBancoRegistro, esperada.OpcionEntradasBancoRegistro);
    EXPECT_EQ(c.OpcionSalidasBancoRegistro, esperada.OpcionSalidasBancoRegistro);
    EXPECT_EQ(c.OpcionSalidasBancoRegistroAlu[1], esperada.OpcionSalidasBancoRegistroAlu[1]);
    EXPECT_EQ(c.OpcionSalidasBancoRegistroAlu[2], esperada.OpcionSalidasBancoRegistroAlu[2]);
    EXPECT_EQ(c.OpcionTipoCp, esperada.OpcionTipoCp);
    EXPECT_EQ(c.OpcionConexionCpAlu, esperada.OpcionConexionCpAlu);
    EXPECT_EQ(c.OpcionConexionBdAlu, esperada.OpcionConexionBdAlu);
}

// 48 walks: two buses times two counters times twelve port choices, three with one port and nine
// with two.
TEST_F(Wizard, EveryCombinationOfOptionsStoresItsConfiguration) {
    for (int bus : {1, 2})
        for (int cp : {1, 2})
            for (int puertos : {1, 2})
                for (int e1 : {0, 1, 2})
                    for (int e2 : {0, 1, 2}) {
                        // With one port the second input is never set, so only e2 = 0 is walked;
                        // the other two values would repeat the same walk.
                        if (puertos == 1 && e2 > 0) continue;
                        SCOPED_TRACE(QStringLiteral("bus %1 cp %2 puertos %3 entradas %4,%5")
                                         .arg(bus).arg(cp).arg(puertos).arg(e1).arg(e2)
                                         .toStdString());
                        // Every walk starts from a blank state. The wizard keeps port 2's input
                        // when one port is chosen, so a value left by an earlier two-port walk
                        // would break the 0 expected below.
                        estado() = Estado{};
                        ConfiguracionMaquina guardada;
                        {
                            // The script lives only in this block: it has to exist before the
                            // wizard opens, and it is gone before the stored configuration is
                            // compared.
                            GuionModal g(recorrido({bus, puertos, e1, e2, cp}, guardada));
                            MostrarOPC_Uc();
                            // ASSERT, because after a walk cut short `guardada` would hold nothing
                            // worth comparing.
                            ASSERT_EQ(g.hechos(), 6);
                            EXPECT_EQ(g.sobrantes(), 0);
                        }
                        ConfiguracionMaquina esperada;
                        esperada.OpcionBus = int16_t(bus);
                        // Nobody chooses this one in step 4: it follows from the buses of step 1,
                        // 1 when they are separate.
                        esperada.OpcionConexionBuses = bus == 2 ? 1 : 0;
                        esperada.OpcionNumeroAlu = 1;
                        esperada.OpcionEntradasBancoRegistro = 1;
                        esperada.OpcionSalidasBancoRegistro = int16_t(puertos);
                        // The plain case: inputs 2 and 0 give {0, 2, 0}. Inputs 1 and 1 give {0,
                        // 1, 1} here and become {0, 0, 1} just below, while 2 and 2 stay {0, 2,
                        // 2}, because X-Y is not a single input.
                        esperada.OpcionSalidasBancoRegistroAlu = {0, int16_t(e1), int16_t(puertos == 2 ? e2 : 0)};
                        // Two ports on one single input are stored as X and Y.
                        if (puertos == 2 && e1 == e2 && e1 != 2)
                            esperada.OpcionSalidasBancoRegistroAlu = {0, 0, 1};
                        esperada.OpcionTipoCp = int16_t(cp);
                        // A manual counter is linked to X; the data bus goes to Y either way.
                        esperada.OpcionConexionCpAlu = cp == 1 ? 1 : 0;
                        // Links count differently from port inputs: 1 is X and 2 is Y, where a
                        // port has 0 for X and 1 for Y. With an auto-increment counter step 4
                        // shows this list blank, and 2 is stored all the same.
                        esperada.OpcionConexionBdAlu = 2;
                        expectConfiguracion(guardada, esperada);
                    }
}

// Looks at step 4 as it opens, before anything in it is touched, for both buses with both
// counters.
TEST_F(Wizard, StepFourOpensOnTheBusesAndCounterChosenBefore) {
    struct Caso {
        int bus, cp;
        // In the order of the columns: the bus box ticked, the counter box ticked, the counter box
        // enabled, the counter's list enabled.
        bool busesMarcada, cpMarcada, cpHabilitada, cmbCpHabilitado;
        const char *textoCp, *textoBd;
    };
    // The counter's box and its list are enabled the opposite way round. A manual counter is
    // always linked, so its box is ticked and locked and only the input can be chosen; with
    // auto-increment the link is optional, so the box is open and the list waits for it. A blank
    // list shows one space, not an empty text.
    const Caso casos[] = {
        {1, 1, false, true, false, true, "X", "Y"},
        {2, 1, true, true, false, true, "X", "Y"},
        {1, 2, false, false, true, false, " ", " "},
        {2, 2, true, false, true, false, " ", " "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "bus " << c.bus << " cp " << c.cp);
        estado() = Estado{};
        ConfiguracionMaquina guardada;
        std::vector<AccionModal> v = {paso1(c.bus), paso2(1, 0, 0), paso3(c.cp),
                                      [&](QWidget* m) {
                                          auto* w = qobject_cast<OPC_Opciones*>(m);
                                          ASSERT_NE(w, nullptr);
                                          EXPECT_EQ(w->CHK_Buses()->isChecked(), c.busesMarcada);
                                          // Locked in all four cases: the buses were settled in
                                          // step 1, and this box only shows them.
                                          EXPECT_FALSE(w->CHK_Buses()->isEnabled());
                                          EXPECT_EQ(w->CHK_CPALU()->isChecked(), c.cpMarcada);
                                          EXPECT_EQ(w->CHK_CPALU()->isEnabled(), c.cpHabilitada);
                                          EXPECT_EQ(w->CMB_ConexionCPALU1()->isEnabled(), c.cmbCpHabilitado);
                                          // The data bus link cannot be taken off, whatever the
                                          // counter; only its input is open to choice.
                                          EXPECT_TRUE(w->CHKBDALU()->isChecked());
                                          EXPECT_FALSE(w->CHKBDALU()->isEnabled());
                                          EXPECT_TRUE(w->CMB_ConexionBDALU1()->isEnabled());
                                          EXPECT_EQ(w->CMB_ConexionCPALU1()->currentText(), QString::fromLatin1(c.textoCp));
                                          EXPECT_EQ(w->CMB_ConexionBDALU1()->currentText(), QString::fromLatin1(c.textoBd));
                                          // Already stored while step 4 is open, before its
                                          // "Seguir >>", unlike the data bus link, which waits for
                                          // the confirmation.
                                          EXPECT_EQ(estado().Configuracion.OpcionConexionBuses, c.bus == 2 ? 1 : 0);
                                          pulsar(m, "CMD_Cancelar");
                                      },
                                      pulsando("CMD_Cancelar")};
        GuionModal g(v);
        MostrarOPC_Uc();
        // Three steps, step 4 cancelled, and the start dialog that the cancel brings up.
        EXPECT_EQ(g.hechos(), 5);
    }
}

// The link combos of step 4 with a manual counter: what leaving each combo does, and what
// "Seguir >>" then stores for the two links.
TEST_F(Wizard, LeavingALinkComboKeepsTheTwoLinksOnDifferentInputs) {
    // Each case leaves one list showing `elegido`, then compares what both lists show with what is
    // stored, which need not agree.
    struct Caso {
        const char* nombre;
        int entrada1;        // port 1's input chosen in step 2
        bool dejaBd;         // which combo loses the focus
        const char* elegido;  // what it shows then
        const char *cpTras, *bdTras;
        // 1 for X and 2 for Y, the numbers of the links, while `entrada1` above uses the numbers
        // of the ports, 0 for X and 1 for Y.
        int cpGuardado, bdGuardado;
    };
    // First row, traced: port 1 is on Y and the lists open as CP X, BD Y. BD is set to X and left,
    // so CP gives way and moves to Y, and 2 and 1 are stored. In the last row the lists end up the
    // same, but port 1 is on X, and 2 and 2 are stored.
    const Caso casos[] = {
        {"BD on X moves CP to Y", 1, true, "X", "Y", "X", 2, 1},
        {"BD on Y puts CP back on X", 1, true, "Y", "X", "Y", 1, 2},
        {"BD blank puts CP on X and BD on Y", 1, true, " ", "X", "Y", 1, 2},
        {"CP on X puts BD on Y", 1, false, "X", "X", "Y", 1, 2},
        {"CP on Y with port 1 on Y puts BD on Y", 1, false, "Y", "Y", "Y", 2, 2},
        {"CP on Y with port 1 on X puts BD on X", 0, false, "Y", "Y", "X", 2, 2},
        {"port 1 on X stores BD on Y whatever its combo shows", 0, true, "X", "Y", "X", 2, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        estado() = Estado{};
        ConfiguracionMaquina guardada;
        // The manual counter is what enables the counter's list in step 4; the shared bus plays no
        // part in these rules.
        std::vector<AccionModal> v = {paso1(1), paso2(1, c.entrada1, 0), paso3(1),
                                      [&](QWidget* m) {
                                          auto* w = qobject_cast<OPC_Opciones*>(m);
                                          ASSERT_NE(w, nullptr);
                                          QComboBox* deja = c.dejaBd ? w->CMB_ConexionBDALU1() : w->CMB_ConexionCPALU1();
                                          // Setting the text moves no focus, so the rule has not
                                          // run yet; the handler is called directly on the next
                                          // lines. The following test covers the real change of
                                          // focus.
                                          deja->setCurrentText(QString::fromLatin1(c.elegido));
                                          if (c.dejaBd) w->CMB_ConexionBDALU1_LostFocus();
                                          else w->CMB_ConexionCPALU1_LostFocus();
                                          EXPECT_EQ(w->CMB_ConexionCPALU1()->currentText(), QString::fromLatin1(c.cpTras));
                                          EXPECT_EQ(w->CMB_ConexionBDALU1()->currentText(), QString::fromLatin1(c.bdTras));
                                          pulsar(m, "CMD_Seguir");
                                      }};
        for (auto& a : finDelRecorrido(guardada)) v.push_back(a);
        GuionModal g(v);
        MostrarOPC_Uc();
        // The links are read from the copy made in the chooser, so the walk has to have got there.
        ASSERT_EQ(g.hechos(), 6);
        EXPECT_EQ(guardada.OpcionConexionCpAlu, c.cpGuardado);
        EXPECT_EQ(guardada.OpcionConexionBdAlu, c.bdGuardado);
    }
}

// The same move as the first case of the table above, made this time with the real focus, to prove
// that the lists are connected to their handlers.
TEST_F(Wizard, MovingTheFocusOutOfAComboRunsItsRuleButOpeningNothingElseDoes) {
    estado() = Estado{};
    ConfiguracionMaquina guardada;
    std::vector<AccionModal> v = {paso1(1), paso2(1, 1, 0), paso3(1), [&](QWidget* m) {
                                      auto* w = qobject_cast<OPC_Opciones*>(m);
                                      ASSERT_NE(w, nullptr);
                                      // The list needs the focus first: without it there would be
                                      // no focus to lose and the rule would not run.
                                      w->CMB_ConexionBDALU1()->setFocus();
                                      w->CMB_ConexionBDALU1()->setCurrentText(QStringLiteral("X"));
                                      // Still X: choosing a text in one list does not touch the
                                      // other until the focus leaves.
                                      EXPECT_EQ(w->CMB_ConexionCPALU1()->currentText(), QStringLiteral("X"));
                                      w->CMD_Atras()->setFocus();  // the focus leaves the combo
                                      EXPECT_EQ(w->CMB_ConexionCPALU1()->currentText(), QStringLiteral("Y"));
                                      pulsar(m, "CMD_Cancelar");
                                  },
                                  pulsando("CMD_Cancelar")};
    GuionModal g(v);
    MostrarOPC_Uc();
    EXPECT_EQ(g.hechos(), 5);
}

// Goes 1, 2, 3, 4, back to 1, and forward again to the chooser. Two choices are changed on the way
// back and dropped by "<< Atrás"; neither may show on the second pass or reach the stored
// configuration.
TEST_F(Wizard, GoingBackShowsTheChoicesOfTheLastSeguirNotTheAbandonedOnes) {
    estado() = Estado{};
    ConfiguracionMaquina guardada;
    // Set inside the actions once their checks are past. They are needed because a failed ASSERT
    // leaves an action early without stopping this test.
    bool revisado2 = false, revisado3 = false, revisado1 = false;
    std::vector<AccionModal> v = {
        paso1(2), paso2(2, 1, 2), paso3(2),
        pulsando("CMD_Atras"),  // step 4 back to 3
        [](QWidget* m) {        // step 3: shows auto-increment; change it, then go back
            auto* w = qobject_cast<OPC_Cp*>(m);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->OPT_CPAutoincremento()->isChecked());
            EXPECT_EQ(w->ilustracion()->figura(), IlustracionAsistente::Figura::CpAutoincremento);
            // The picture was checked before this line, since it follows the option. "<< Atrás"
            // then drops the change, so step 3 must show auto-increment when it is reached again.
            w->OPT_CPNormal()->setChecked(true);
            pulsar(m, "CMD_Atras");
        },
        [&](QWidget* m) {  // step 2: two ports, Y and X-Y, the two-port combos enabled
            auto* w = qobject_cast<OPC_BancoRegistro*>(m);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->Opt_UnaEntradaDosSalidas()->isChecked());
            // The one-port list does not take over port 1's stored Y: with two ports the stored
            // inputs go to the two-port lists, and this one stays on X, disabled.
            EXPECT_EQ(w->CMB_ConexionALU1()->currentText(), QStringLiteral("X"));
            EXPECT_EQ(w->CMB_ConexionALU2_1()->currentText(), QStringLiteral("Y"));
            EXPECT_EQ(w->CMB_ConexionALU2_2()->currentText(), QStringLiteral("X-Y"));
            EXPECT_FALSE(w->CMB_ConexionALU1()->isEnabled());
            EXPECT_TRUE(w->CMB_ConexionALU2_1()->isEnabled());
            revisado2 = true;
            // Abandoned: switching to one port is not stored by going back.
            w->OPT_UnaEntradaUnaSalida()->setChecked(true);
            pulsar(m, "CMD_Atras");
        },
        [&](QWidget* m) {  // step 1: separate buses
            auto* w = qobject_cast<OPC_Uc*>(m);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->OPT_Separado()->isChecked());
            revisado1 = true;
            pulsar(m, "CMD_Seguir");
        },
        [&](QWidget* m) {  // step 2 again: still the two ports of the last "Seguir >>"
            auto* w = qobject_cast<OPC_BancoRegistro*>(m);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->Opt_UnaEntradaDosSalidas()->isChecked());
            EXPECT_EQ(w->CMB_ConexionALU2_1()->currentText(), QStringLiteral("Y"));
            // Pressed with nothing changed, so it stores again what the step shows: a step that
            // loaded the wrong values would spoil the configuration checked at the end.
            pulsar(m, "CMD_Seguir");
        },
        [&](QWidget* m) {  // step 3: the stored auto-increment, not the abandoned manual one
            auto* w = qobject_cast<OPC_Cp*>(m);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->OPT_CPAutoincremento()->isChecked());
            revisado3 = true;
            pulsar(m, "CMD_Seguir");
        },
        pulsando("CMD_Seguir")};
    for (auto& a : finDelRecorrido(guardada)) v.push_back(a);
    GuionModal g(v);
    MostrarOPC_Uc();
    // Ten step windows, counting each return to a step as a new one, then the chooser and the
    // start dialog.
    EXPECT_EQ(g.hechos(), 12);
    EXPECT_TRUE(revisado1 && revisado2 && revisado3);
    EXPECT_EQ(guardada.OpcionSalidasBancoRegistro, 2);
    EXPECT_EQ(guardada.OpcionSalidasBancoRegistroAlu[1], 1);
    EXPECT_EQ(guardada.OpcionSalidasBancoRegistroAlu[2], 2);
    EXPECT_EQ(guardada.OpcionTipoCp, 2);
}

// Port 2's input is only written by a two-port choice. The first pass stores 2 and 1 for the
// ports; the second chooses one port on Y, which replaces the 2 with 1 and leaves port 2 alone.
TEST_F(Wizard, OnePortKeepsWhatAnEarlierTwoPortChoiceStoredForPortTwo) {
    estado() = Estado{};
    ConfiguracionMaquina guardada;
    // After paso2 the wizard is on step 3, so two "<< Atrás" are needed to stand on step 1 again.
    std::vector<AccionModal> v = {paso1(1), paso2(2, 2, 1), pulsando("CMD_Atras"),
                                  pulsando("CMD_Atras"), paso1(1), paso2(1, 1, 0), paso3(1),
                                  pulsando("CMD_Seguir")};
    for (auto& a : finDelRecorrido(guardada)) v.push_back(a);
    GuionModal g(v);
    MostrarOPC_Uc();
    ASSERT_EQ(g.hechos(), 10);
    EXPECT_EQ(guardada.OpcionSalidasBancoRegistro, 1);
    EXPECT_EQ(guardada.OpcionSalidasBancoRegistroAlu[1], 1);
    // This 1 comes from the first pass. Code that reads port 2 therefore has to look at the number
    // of ports first, as a value here does not mean that the port exists.
    EXPECT_EQ(guardada.OpcionSalidasBancoRegistroAlu[2], 1);
}

TEST_F(Wizard, TheConfirmationAsksAndAnswerNoKeepsStepFourWithNothingMounted) {
    estado() = Estado{};
    // Queued before the walk, because the question is asked and answered while "Seguir >>" is
    // being pressed.
    mensajes.respuestas = {plat::Respuesta::No};
    std::vector<AccionModal> v = {paso1(1), paso2(1, 0, 0), paso3(1), [this](QWidget* m) {
                                      pulsar(m, "CMD_Seguir");
                                      // ASSERT, since the next line reads the first message and
                                      // there may be none.
                                      ASSERT_EQ(mensajes.vistos.size(), 1);
                                      const plat::Mensaje& p = mensajes.vistos[0];
                                      EXPECT_EQ(p.texto, QStringLiteral(
                                          "La computadora va a ser montada y no se adminitirán cambios sobre la "
                                          "configuración elegida. ¿Quiere continuar?"));
                                      EXPECT_EQ(p.titulo, QStringLiteral("Fin configuración de la computadora."));
                                      EXPECT_EQ(p.icono, plat::Icono::Informacion);
                                      EXPECT_EQ(p.botones, plat::Botones::YesNo);
                                      EXPECT_TRUE(m->isVisible());
                                      EXPECT_TRUE(principal().area()->subWindowList().isEmpty());
                                      // Tells three outcomes apart: a confirmed step 4 would have
                                      // stored 2, a reset would have left -1, and 0 means that the
                                      // refusal wrote nothing.
                                      EXPECT_EQ(estado().Configuracion.OpcionConexionBdAlu, 0);
                                      pulsar(m, "CMD_Cancelar");
                                  },
                                  pulsando("CMD_Cancelar")};
    GuionModal g(v);
    MostrarOPC_Uc();
    // Step 4 appears once: after the No the same window goes on, it is not opened again.
    EXPECT_EQ(g.vistos(), (QStringList{"OPC_Uc", "OPC_BancoRegistro", "OPC_Cp", "OPC_Opciones",
                                       "INI_Abrir"}));
}

// Cancelling at any step resets the work and shows a fresh start dialog.
TEST_F(Wizard, CancelAndEscapeAtEveryStepReturnToAFreshStartDialog) {
    for (int paso = 1; paso <= 4; ++paso)
        for (bool escape : {false, true}) {
            SCOPED_TRACE(testing::Message() << "paso " << paso << (escape ? " Esc" : " Cancelar"));
            estado() = Estado{};
            estado().ModoApertura = 1;
            // A value that the reset must leave alone: it is expected to be 7 still in the start
            // dialog, while the opening mode goes back to 0.
            estado().PeriodoActual = 7;
            std::vector<AccionModal> v = {paso1(2), paso2(2, 1, 1), paso3(2)};
            // Keeps the steps before the one under test: none for step 1, all three for step 4.
            v.resize(size_t(paso - 1));
            bool fresco = false;
            // Esc goes to the control that has the focus, as a real key would, or to the window
            // when nothing has it.
            v.push_back([escape](QWidget* m) {
                if (escape)
                    QTest::keyClick(m->focusWidget() ? m->focusWidget() : m, Qt::Key_Escape);
                else
                    pulsar(m, "CMD_Cancelar");
            });
            v.push_back([&](QWidget* m) {
                auto* d = qobject_cast<INI_Abrir*>(m);
                ASSERT_NE(d, nullptr);
                EXPECT_EQ(INI_Abrir::abierto(), d);
                const Estado& e = estado();
                const ConfiguracionMaquina& c = e.Configuracion;
                // Worked out while the start dialog is open, which is when the reset has to be
                // complete. The two links go to -1 rather than 0, so a reset can be told from a
                // blank state.
                fresco = e.ModoApertura == 0 && e.InstruccionActual == 0 && c.OpcionBus == 0 &&
                         c.OpcionSalidasBancoRegistro == 0 && c.OpcionSalidasBancoRegistroAlu[1] == 0 &&
                         c.OpcionSalidasBancoRegistroAlu[2] == 0 && c.OpcionTipoCp == 0 &&
                         c.OpcionNumeroAlu == 0 && c.OpcionEntradasBancoRegistro == 0 &&
                         c.OpcionConexionBuses == 0 && c.OpcionConexionCpAlu == -1 &&
                         c.OpcionConexionBdAlu == -1 && e.PeriodoActual == 7;
                EXPECT_EQ(principal().caption(), QStringLiteral("MELDORA Abrir Nuevo"));
                EXPECT_TRUE(principal().area()->subWindowList().isEmpty());
                pulsar(m, "CMD_Cancelar");
            });
            GuionModal g(v);
            MostrarOPC_Uc();
            // The steps walked, the cancelled one and the start dialog: for step 4, 3 + 1 + 1 = 5.
            EXPECT_EQ(g.hechos(), paso + 1);
            EXPECT_EQ(g.sobrantes(), 0);
            EXPECT_TRUE(fresco);
            EXPECT_EQ(principal().caption(), QStringLiteral("MELDORA"));
        }
}

// The second press of a double click begun on the step before lands on this step's
// "Seguir >>": it does not go on (nor ask, in step 4), while a plain click still does.
TEST_F(Wizard, TheSecondPressOfADoubleClickDoesNotGoOn) {
    for (int paso = 1; paso <= 4; ++paso) {
        SCOPED_TRACE(testing::Message() << "paso " << paso);
        estado() = Estado{};
        estado().ModoApertura = 1;
        std::vector<AccionModal> v = {paso1(2), paso2(2, 1, 1), paso3(2)};
        v.resize(size_t(paso - 1));
        bool sigue = false;
        v.push_back([&sigue](QWidget* m) {
            // Sends only the second press, as if the first had fallen on the window before and
            // closed it.
            segundaPulsacion(m, "CMD_Seguir");
            // Noted before the cancel closes the window. Being visible is not enough: if the next
            // step had opened on top, this one would still be visible but no longer the active
            // modal window.
            sigue = m->isVisible() && QApplication::activeModalWidget() == m;
            pulsar(m, "CMD_Cancelar");
        });
        v.push_back(pulsando("CMD_Cancelar"));  // the fresh start dialog
        GuionModal g(v);
        MostrarOPC_Uc();
        EXPECT_TRUE(sigue);
        EXPECT_EQ(g.vistos().size(), paso + 1);
        // The list counts from 0, so this is the last window: with paso 3 the three steps fill 0
        // to 2 and the start dialog is at 3.
        EXPECT_EQ(g.vistos().value(paso), QStringLiteral("INI_Abrir"));
        EXPECT_EQ(g.sobrantes(), 0);
        // No question was asked, which matters in step 4. It has to be checked before the plain
        // walk below, whose step 4 does ask.
        EXPECT_TRUE(mensajes.vistos.isEmpty());
    }
    // A plain click goes on at once.
    ConfiguracionMaquina guardada;
    GuionModal g(recorrido({2, 1, 0, 0, 2}, guardada));
    MostrarOPC_Uc();
    EXPECT_EQ(g.sobrantes(), 0);
    EXPECT_EQ(guardada.OpcionBus, 2);
}

// Esc in every control of every step, and on the window itself, cancels: the work is reset
// and a fresh start dialog shows. The configuration enables every control it can.
TEST_F(Wizard, EscapeInEveryControlOfEveryStepCancels) {
    using Fabrica = std::function<std::unique_ptr<PasoAsistente>()>;
    const std::pair<const char*, Fabrica> pasos[] = {
        {"1", [] { return std::make_unique<OPC_Uc>(); }},
        {"2", [] { return std::make_unique<OPC_BancoRegistro>(); }},
        {"3", [] { return std::make_unique<OPC_Cp>(); }},
        {"4", [] {
             // click() does nothing on a disabled box, so the auto-increment counter must already
             // be in the state when the step is created; with a manual one this box is locked.
             auto p = std::make_unique<OPC_Opciones>();
             p->CHK_CPALU()->click();  // its combo enabled too
             return p;
         }},
    };
    for (const auto& [paso, crear] : pasos) {
        const auto configurar = [] {
            // Two ports and auto-increment are what enable the two-port lists of step 2 and the
            // counter's box of step 4.
            estado() = Estado{};
            estado().Configuracion.OpcionSalidasBancoRegistro = 2;
            estado().Configuracion.OpcionTipoCp = 2;
        };
        configurar();
        // Counted on a window of its own, closed with the block, because each Esc below uses up
        // the window it is sent to.
        qsizetype casos = 0;
        {
            auto p = crear();
            p->show();
            casos = controlesEnfocables(p.get()).size();
        }
        EXPECT_GE(casos, 3) << paso;  // options, check boxes or combos, and the buttons
        // One pass more than there are controls: the last, with i equal to `casos`, sends the key
        // to the window itself.
        for (qsizetype i = 0; i <= casos; ++i) {
            // Needed on every pass, since the Esc of the pass before has reset the configuration.
            configurar();
            auto p = crear();
            ASSERT_TRUE(mostrarActiva(p.get()));
            // Looked up again in the new window: the controls counted above were destroyed with
            // theirs. It relies on the list coming in the same order each time.
            QWidget* w = i < casos ? controlesEnfocables(p.get()).at(i) : p.get();
            SCOPED_TRACE(std::string("paso ") + paso + " " + nombreControl(w));
            w->setFocus();
            // One action is enough: the step is shown directly and not by the wizard, so the start
            // dialog is the only window that the script meets.
            GuionModal g({pulsando("CMD_Cancelar")});
            QTest::keyClick(w, Qt::Key_Escape);
            EXPECT_EQ(g.vistos(), QStringList{"INI_Abrir"});
            EXPECT_FALSE(p->isVisible());
            EXPECT_EQ(estado().Configuracion.OpcionConexionCpAlu, -1);  // reset
        }
    }
}

// Every text of every step shows whole at the steps' sizes, "X-Y" in the 615-twip lists
// included, with one port and with two; the focused button shows its focus. With
// MELDORA_CAPTURAS set, step 2 with two ports is saved there.
TEST_F(Wizard, EveryStepShowsItsTextsWholeAndTheFocusedButton) {
    for (int puertos : {1, 2}) {
        estado() = Estado{};
        estado().Configuracion.OpcionSalidasBancoRegistro = int16_t(puertos);
        // Input 2 is X-Y, the longest text of the lists, set for both ports so that it shows in
        // whichever lists the number of ports enables.
        estado().Configuracion.OpcionSalidasBancoRegistroAlu[1] = 2;
        estado().Configuracion.OpcionSalidasBancoRegistroAlu[2] = 2;
        // Created after the state is filled in, as the steps take their choices from it.
        const std::unique_ptr<PasoAsistente> pasos[] = {
            std::make_unique<OPC_Uc>(), std::make_unique<OPC_BancoRegistro>(),
            std::make_unique<OPC_Cp>(), std::make_unique<OPC_Opciones>()};
        for (const auto& p : pasos) {
            SCOPED_TRACE(p->windowTitle().toStdString() + " puertos " + std::to_string(puertos));
            ASSERT_TRUE(mostrarActiva(p.get()));
            // Compared with an empty list rather than by its size, so a failure prints the texts
            // that are cut.
            EXPECT_EQ(textosCortados(p.get()), QStringList{});
            EXPECT_GE(pixelesDelFoco(p->CMD_Seguir(), p->CMD_Cancelar()), 20);
            if (puertos == 2 && qobject_cast<OPC_BancoRegistro*>(p.get()))
                EXPECT_TRUE(guardarCaptura(p.get(), QStringLiteral("asistente-paso2")));
            // All four windows live until the end of the pass, so each is hidden before the next
            // has to become the active one.
            p->hide();
        }
    }
}

TEST_F(Wizard, EnterInAnOptionOrComboGoesOnAndEnterOnAButtonPressesIt) {
    estado() = Estado{};
    ConfiguracionMaquina guardada;
    std::vector<AccionModal> v = {
        [](QWidget* m) {  // step 1: Enter on the window itself does nothing, on an option goes on
            auto* w = qobject_cast<OPC_Uc*>(m);
            ASSERT_NE(w, nullptr);
            w->setFocus();
            // The window itself has the focus here, not an option. Step 2 behaves otherwise: there
            // the same key goes on.
            QTest::keyClick(w, Qt::Key_Return);
            EXPECT_TRUE(w->isVisible());
            w->OPT_Separado()->setChecked(true);
            w->OPT_Separado()->setFocus();
            QTest::keyClick(w->OPT_Separado(), Qt::Key_Return);
            EXPECT_FALSE(w->isVisible());
        },
        [](QWidget* m) {  // step 2: Enter in a combo goes on
            auto* w = qobject_cast<OPC_BancoRegistro*>(m);
            ASSERT_NE(w, nullptr);
            w->CMB_ConexionALU1()->setCurrentIndex(1);
            w->CMB_ConexionALU1()->setFocus();
            // Key_Enter is the key of the numeric keypad and Key_Return the main one; both have to
            // work.
            QTest::keyClick(w->CMB_ConexionALU1(), Qt::Key_Enter);
        },
        [](QWidget* m) {  // step 3: Enter on "<< Atrás" goes back, once
            auto* w = qobject_cast<OPC_Cp*>(m);
            ASSERT_NE(w, nullptr);
            w->CMD_Atras()->setFocus();
            QTest::keyClick(w->CMD_Atras(), Qt::Key_Return);
        },
        [](QWidget* m) {  // step 2 again: the window itself focused, Enter goes on
            auto* w = qobject_cast<OPC_BancoRegistro*>(m);
            ASSERT_NE(w, nullptr);
            // Y is the choice that was sent on with Enter, so that key stores the step just as
            // "Seguir >>" does.
            EXPECT_EQ(w->CMB_ConexionALU1()->currentText(), QStringLiteral("Y"));
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
        },
        [](QWidget* m) {
            auto* w = qobject_cast<OPC_Cp*>(m);
            ASSERT_NE(w, nullptr);
            w->OPT_CPAutoincremento()->setChecked(true);
            w->OPT_CPAutoincremento()->setFocus();
            QTest::keyClick(w->OPT_CPAutoincremento(), Qt::Key_Return);
        },
        [](QWidget* m) {  // step 4: Enter in a check box asks and mounts (the CP link box is
                          // enabled with a self-incrementing counter)
            auto* w = qobject_cast<OPC_Opciones*>(m);
            ASSERT_NE(w, nullptr);
            w->CHK_CPALU()->setFocus();
            QTest::keyClick(w->CHK_CPALU(), Qt::Key_Return);
        }};
    for (auto& a : finDelRecorrido(guardada)) v.push_back(a);
    GuionModal g(v);
    MostrarOPC_Uc();
    // The order also shows that Enter on "<< Atrás" went back a single step and did not go on as
    // well.
    EXPECT_EQ(g.vistos(), (QStringList{"OPC_Uc", "OPC_BancoRegistro", "OPC_Cp", "OPC_BancoRegistro",
                                       "OPC_Cp", "OPC_Opciones", "OPC_SeleccionarIns", "INI_Abrir"}));
    // Counted by title, so that a message from the windows that come after the wizard does not
    // spoil the count.
    const auto confirmaciones = std::count_if(
        mensajes.vistos.cbegin(), mensajes.vistos.cend(), [](const plat::Mensaje& m) {
            return m.titulo == QStringLiteral("Fin configuración de la computadora.");
        });
    EXPECT_EQ(confirmaciones, 1);  // one key press, one confirmation
    EXPECT_EQ(guardada.OpcionBus, 2);
    EXPECT_EQ(guardada.OpcionSalidasBancoRegistroAlu[1], 1);
    EXPECT_EQ(guardada.OpcionTipoCp, 2);
}

TEST_F(Wizard, EachStepOpensFocusedOnAnOptionSoEnterGoesOnAndNeverCancels) {
    estado() = Estado{};
    ConfiguracionMaquina guardada;
    const auto enterEnElFoco = [](QWidget* m) {
        QWidget* foco = m->focusWidget();
        ASSERT_NE(foco, nullptr) << m->metaObject()->className();
        // Enter presses a focused button, so a step opening with the focus on "Cancelar" would
        // throw the work away at the first key. Options, boxes and lists are not push buttons and
        // pass.
        EXPECT_EQ(qobject_cast<QPushButton*>(foco), nullptr) << m->metaObject()->className();
        QTest::keyClick(foco, Qt::Key_Return);
    };
    std::vector<AccionModal> v = {enterEnElFoco, enterEnElFoco, enterEnElFoco, enterEnElFoco};
    for (auto& a : finDelRecorrido(guardada)) v.push_back(a);
    GuionModal g(v);
    MostrarOPC_Uc();
    // Only the first five: the start dialog that closes the walk is left out.
    EXPECT_EQ(g.vistos().mid(0, 5), (QStringList{"OPC_Uc", "OPC_BancoRegistro", "OPC_Cp",
                                                 "OPC_Opciones", "OPC_SeleccionarIns"}));
    EXPECT_EQ(guardada.OpcionBus, 1);  // the options chosen when the steps opened
}

TEST_F(Wizard, TheStepsCarryTheirCaptionsAndTheIllustrationFollowsTheOption) {
    estado() = Estado{};
    QStringList titulos;
    // The captions are gathered while each window is open, and compared in one go once the wizard
    // has ended.
    const auto titulo = [&](QWidget* m) { titulos << m->windowTitle(); };
    std::vector<AccionModal> v = {
        [&](QWidget* m) {
            titulo(m);
            auto* w = qobject_cast<OPC_Uc*>(m);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->ilustracion()->figura(), IlustracionAsistente::Figura::BusCompartido);
            w->OPT_Separado()->setChecked(true);
            // The picture changes as soon as the option is ticked, without waiting for "Seguir
            // >>".
            EXPECT_EQ(w->ilustracion()->figura(), IlustracionAsistente::Figura::BusesSeparados);
            // Step 1 has nothing to go back to, so its button is null; code shared by the steps
            // must check it before use.
            EXPECT_EQ(w->CMD_Atras(), nullptr);
            pulsar(m, "CMD_Seguir");
        },
        [&](QWidget* m) { titulo(m); pulsar(m, "CMD_Seguir"); },
        [&](QWidget* m) { titulo(m); pulsar(m, "CMD_Seguir"); },
        [&](QWidget* m) { titulo(m); pulsar(m, "CMD_Cancelar"); },
        pulsando("CMD_Cancelar")};
    GuionModal g(v);
    MostrarOPC_Uc();
    EXPECT_EQ(titulos, (QStringList{"Asistente de nueva computadora - Paso 1",
                                    "Asistente de nueva computadora - Paso 2",
                                    "Asistente de nueva computadora - Paso 3",
                                    "Asistente de nueva computadora - Paso 4"}));
}

}  // namespace
