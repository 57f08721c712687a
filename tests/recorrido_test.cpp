// A new instruction from start-up through the real windows: the start dialog, the four
// wizard steps, the confirmation, the mounted computer, the chooser, "Siguiente >>" and the
// sequence editor with its add-signal dialog; the same walk abandoned along the way; and
// after "Finalizar", the toolbar stepping through the periods with their collisions and
// signal list, closed views coming back, and an edit from the toolbar.
#include "design/ASI_Modificar.h"
#include "platform/ui/DataCombo.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "support/Espera.h"
#include "support/Fixtures.h"
#include "support/Guion.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/CPU_Historial.h"
#include "views/MDIForm1.h"
#include "views/Cronograma.h"
#include "views/Montaje.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <algorithm>

namespace {

using Walk = BaseDatosSembrada;

QVector<QVector<QVariant>> filas(const QString& sql) {
    return ConexionBD().Tutorial().Consultar(sql).filas;
}

AccionModal elegirYSeguir(const char* opcion) {
    return [opcion](QWidget* m) {
        m->findChild<QRadioButton*>(QString::fromLatin1(opcion))->setChecked(true);
        pulsar(m, "CMD_Seguir");
    };
}

// The chooser worked from the keyboard: the mode typed, Enter, the operation typed, Enter to
// reach "Siguiente >>", and Enter to press it unless `aceptar` is false.
void elegirInstruccion(QWidget* m, const QString& modo, const QString& operacion,
                       bool aceptar = true) {
    auto* cmbModo = m->findChild<plat::DataCombo*>(QStringLiteral("INS_CMB_Modo"));
    auto* cmbOp = m->findChild<plat::DataCombo*>(QStringLiteral("DCMB_CodigoOperacion"));
    cmbModo->setFocus();
    QTest::keyClicks(cmbModo->lineEdit(), modo);
    QTest::keyClick(cmbModo, Qt::Key_Return);
    QTest::keyClicks(cmbOp->lineEdit(), operacion);
    QTest::keyClick(cmbOp, Qt::Key_Return);
    if (!aceptar) return;
    QWidget* foco = widgetConFoco();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, Qt::Key_Return);
}

// The add-signal dialog from the keyboard: the signal typed, Enter, the value, Enter.
AccionModal anadirConTeclado(const char* senal, const char* valor) {
    return [senal, valor](QWidget* m) {
        auto* cmb = m->findChild<plat::DataCombo*>(QStringLiteral("DCMB_Senal"));
        cmb->setFocus();
        QTest::keyClicks(cmb->lineEdit(), QString::fromLatin1(senal));
        QTest::keyClick(cmb->lineEdit(), Qt::Key_Return);
        QWidget* foco = widgetConFoco();
        ASSERT_NE(foco, nullptr);
        QTest::keyClicks(foco, QString::fromLatin1(valor));
        QTest::keyClick(foco, Qt::Key_Return);
    };
}

// Clicks the entry of a list view that shows `texto`.
void clicEnEntrada(QAbstractItemView* v, const QString& texto) {
    const auto* lista = qobject_cast<QListView*>(v);
    const int columna = lista ? lista->modelColumn() : 0;
    const QModelIndexList i = v->model()->match(v->model()->index(0, columna),
                                                 Qt::DisplayRole, texto, 1, Qt::MatchExactly);
    ASSERT_FALSE(i.isEmpty()) << texto.toStdString();
    v->scrollTo(i[0]);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i[0]).center());
}

// The add-signal dialog with the mouse: the signal picked from the combo's list, the value
// typed into its box, "Aceptar" clicked.
AccionModal anadirConRaton(const char* senal, const char* valor) {
    return [senal, valor](QWidget* m) {
        auto* cmb = m->findChild<plat::DataCombo*>(QStringLiteral("DCMB_Senal"));
        cmb->showPopup();
        clicEnEntrada(cmb->view(), QString::fromLatin1(senal));
        auto* valorBox = m->findChild<QLineEdit*>(QStringLiteral("TXT_Valor"));
        QTest::mouseClick(valorBox, Qt::LeftButton);
        QTest::keyClicks(valorBox, QString::fromLatin1(valor));
        pulsar(m, "CMD_Aceptar");
    };
}

// The sequence editor: period 1 from the keyboard, period 2 with the mouse, a value changed,
// then "Finalizar". The add-signal dialogs it opens are the next steps of the walk.
void escribirSecuencia(QWidget* m) {
    auto* editor = qobject_cast<ASI_Modificar*>(m);
    ASSERT_NE(editor, nullptr);
    auto* anadirSec = m->findChild<QPushButton*>(QStringLiteral("CMD_AnadirSec"));
    auto* anadirSen = m->findChild<QPushButton*>(QStringLiteral("CMD_AnadirSen"));
    anadirSec->setFocus();
    QTest::keyClick(anadirSec, Qt::Key_Return);
    anadirSen->setFocus();
    QTest::keyClick(anadirSen, Qt::Key_Return);  // Tcp 1
    pulsar(m, "CMD_AnadirSec");
    pulsar(m, "CMD_AnadirSen");  // Ldir 2
    pulsar(m, "CMD_AnadirSen");  // Selop +
    clicEnEntrada(editor->DataList1(), QStringLiteral("1"));
    clicEnEntrada(editor->DataList2(), QStringLiteral("Tcp"));
    QTest::mouseClick(editor->TXT_ValorSenal(), Qt::LeftButton);
    editor->TXT_ValorSenal()->selectAll();
    QTest::keyClicks(editor->TXT_ValorSenal(), QStringLiteral("0"));
    QTest::keyClick(editor->TXT_ValorSenal(), Qt::Key_Tab);
    pulsar(m, "CMD_Seguir");
}

QString fotoDelEstado() {
    const Estado& e = estado();
    const ConfiguracionMaquina& c = e.Configuracion;
    return QStringLiteral("modo %1 ins %2 bus %3 cp %4 links %5,%6 op '%7'")
        .arg(e.ModoApertura)
        .arg(e.InstruccionActual)
        .arg(c.OpcionBus)
        .arg(c.OpcionTipoCp)
        .arg(c.OpcionConexionCpAlu)
        .arg(c.OpcionConexionBdAlu)
        .arg(e.OperacionActual);
}

const QString kFresco = QStringLiteral("modo 0 ins 0 bus 0 cp 0 links -1,-1 op ''");

TEST_F(Walk, ANewComputerAndInstructionAreStoredAsIncomplete) {
    MDIForm1 w;
    bool vistasMontadas = false;
    GuionModal g({pulsando("CMD_Aceptar"),  // the wizard option is selected on opening
                  elegirYSeguir("OPT_Separado"), elegirYSeguir("Opt_UnaEntradaDosSalidas"),
                  elegirYSeguir("OPT_CPAutoincremento"), pulsando("CMD_Seguir"),
                  [&](QWidget* m) {
                      vistasMontadas = CPU_Grafico::actual() && CPU_Cronograma::actual() &&
                                       CPU_Historial::actual() && !w.botonHabilitado(20);
                      elegirInstruccion(m, QStringLiteral("Registro"), QStringLiteral("ADD"));
                  },
                  escribirSecuencia, anadirConTeclado("Tcp", "1"), anadirConRaton("Ldir", "2"),
                  anadirConRaton("Selop", "+")});
    w.Arrancar();

    EXPECT_EQ(g.vistos(), (QStringList{"INI_Abrir", "OPC_Uc", "OPC_BancoRegistro", "OPC_Cp",
                                       "OPC_Opciones", "OPC_SeleccionarIns", "ASI_Modificar",
                                       "ASI_Modificar_AnadirSenal", "ASI_Modificar_AnadirSenal",
                                       "ASI_Modificar_AnadirSenal"}));
    EXPECT_EQ(g.sobrantes(), 0);
    EXPECT_TRUE(vistasMontadas);
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].titulo, QStringLiteral("Fin configuración de la computadora."));

    const Estado& e = estado();
    ASSERT_EQ(e.InstruccionActual, 1);  // the seed's counter stands at 0
    EXPECT_EQ(e.ModoApertura, 1);
    EXPECT_EQ(e.PeriodoActual, 1);
    EXPECT_EQ(w.caption(), QStringLiteral("MELDORA ADD AX,BX"));
    EXPECT_EQ(w.area()->subWindowList().size(), 3);

    const auto ins = filas(QStringLiteral(
        "SELECT i.ESTADO_FLAG, o.DESCRIPCION FROM TB_Instrucciones i JOIN TB_Operaciones o ON "
        "o.OPERACION_NUMERO = i.OPERACION_NUMERO WHERE i.INSTRUCCION_NUMERO = 1"));
    ASSERT_EQ(ins.size(), 1);
    EXPECT_EQ(ins[0][0].toString(), QStringLiteral("I"));
    EXPECT_EQ(ins[0][1].toString(), QStringLiteral("ADD"));
    const auto ops = filas(QStringLiteral("SELECT ELEMENTO_ORDEN, DESCRIPCION FROM "
                                          "TB_Instrucciones_Elementos WHERE INSTRUCCION_NUMERO = 1 "
                                          "ORDER BY ELEMENTO_ORDEN"));
    ASSERT_EQ(ops.size(), 2);
    EXPECT_EQ(ops[0][1].toString(), QStringLiteral("AX"));
    EXPECT_EQ(ops[1][1].toString(), QStringLiteral("BX"));
    const auto car = filas(QStringLiteral(
        "SELECT Opc_bus, Opc_Conexion_Buses, Opc_Numero_ALU, Opc_BR_Entradas, Opc_BR_Salidas, "
        "Opc_BR_Salidas_ALU1, Opc_BR_Salidas_ALU2, OPC_TipoCP, opc_conexion_cp_alu, "
        "opc_conexion_bd_alu, TipoDireccionamiento FROM TB_Instrucciones_Caracteristicas WHERE "
        "INSTRUCCION_NUMERO = 1"));
    ASSERT_EQ(car.size(), 1);
    // Separate linked buses, one ALU, two ports that both opened on X and so became X and Y,
    // a self-incrementing counter with no CP link, the data bus on Y, mode 2.
    const QVector<int> esperado = {2, 1, 1, 1, 2, 0, 1, 2, 0, 2};
    for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(car[0][i].toInt(), esperado[i]) << i;
    EXPECT_EQ(car[0][10].toString(), QStringLiteral("2"));

    // The sequence as the editor stored it: Tcp (16) in period 1, changed to 0; Ldir (17) and
    // Selop (7) in period 2; no empty-period mark left.
    const auto sec = filas(QStringLiteral(
        "SELECT SECUENCIA_NUMERO, SEÑAL_NUMERO, VALOR FROM TB_Instrucciones_Secuencias WHERE "
        "INSTRUCCION_NUMERO = 1 ORDER BY SECUENCIA_NUMERO, SEÑAL_NUMERO"));
    QStringList guardadas;
    for (const auto& f : sec)
        guardadas << QStringLiteral("%1/%2/%3").arg(f[0].toString(), f[1].toString(), f[2].toString());
    EXPECT_EQ(guardadas, (QStringList{"1/16/0", "2/7/+", "2/17/2"}));
}

TEST_F(Walk, AbandoningTheWizardOrTheChooserStartsAgainFromAFreshStartDialog) {
    MDIForm1 w;
    QStringList estados;
    bool sinVistas = true;
    // The start dialogs met; each later one is a new dialog while the earlier ones still live.
    QVector<QPointer<QWidget>> inicios;
    QVector<bool> nuevos;
    const auto anotarY = [&](const char* boton) {
        return [&, boton](QWidget* m) {
            const bool vivos = std::all_of(inicios.cbegin(), inicios.cend(),
                                           [](const QPointer<QWidget>& p) { return !p.isNull(); });
            nuevos << (vivos && !inicios.contains(QPointer<QWidget>(m)));
            inicios << m;
            estados << fotoDelEstado();
            sinVistas = sinVistas && w.area()->subWindowList().isEmpty();
            pulsar(m, boton);
        };
    };
    GuionModal g({[&](QWidget* m) {
                      inicios << m;
                      pulsar(m, "CMD_Aceptar");
                  },
                  elegirYSeguir("OPT_Separado"), pulsando("CMD_Seguir"),
                  pulsando("CMD_Cancelar"),  // step 3 abandoned
                  anotarY("CMD_Aceptar"), pulsando("CMD_Seguir"), pulsando("CMD_Seguir"),
                  pulsando("CMD_Seguir"), pulsando("CMD_Seguir"),
                  [](QWidget* m) {  // the chooser: an instruction chosen, then abandoned
                      elegirInstruccion(m, QStringLiteral("Pila"), QStringLiteral("PUSH"), false);
                      pulsar(m, "CMD_Cancelar");
                  },
                  anotarY("CMD_Cancelar")});
    w.Arrancar();
    EXPECT_EQ(g.hechos(), 11);
    EXPECT_EQ(g.sobrantes(), 0);
    EXPECT_EQ(estados, (QStringList{kFresco, kFresco}));
    // Each reset ran a start dialog of its own while the earlier ones still waited further up
    // the chain, so none was shown twice.
    ASSERT_EQ(inicios.size(), 3);
    EXPECT_EQ(nuevos, (QVector<bool>{true, true}));
    EXPECT_TRUE(sinVistas);
    EXPECT_TRUE(w.area()->subWindowList().isEmpty());
    EXPECT_EQ(w.caption(), QStringLiteral("MELDORA"));
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM TB_Instrucciones")).isEmpty());
}

TEST_F(Walk, NuevoAfterAStoredInstructionClosesItsViewsAndStartsAgain) {
    MDIForm1 w;
    {
        GuionModal g({pulsando("CMD_Aceptar"), pulsando("CMD_Seguir"), pulsando("CMD_Seguir"),
                      pulsando("CMD_Seguir"), pulsando("CMD_Seguir"), [](QWidget* m) {
                          elegirInstruccion(m, QStringLiteral("Pila"), QStringLiteral("PUSH"));
                      },
                      pulsando("CMD_Seguir")});  // the sequence editor's "Finalizar"
        w.Arrancar();
        ASSERT_EQ(g.hechos(), 7);
        EXPECT_EQ(g.sobrantes(), 0);
    }
    EXPECT_EQ(w.caption(), QStringLiteral("MELDORA PUSH SP,AX"));
    EXPECT_EQ(w.area()->subWindowList().size(), 3);

    QString estadoEnInicio;
    bool sinVistas = false;
    GuionModal nuevo({[&](QWidget* m) {
        estadoEnInicio = fotoDelEstado();
        sinVistas = w.area()->subWindowList().isEmpty() && w.botonHabilitado(18) &&
                    w.botonHabilitado(19) && w.botonHabilitado(20);
        pulsar(m, "CMD_Cancelar");
    }});
    w.EjecutarImagen(5);
    EXPECT_EQ(nuevo.vistos(), QStringList{"INI_Abrir"});
    EXPECT_EQ(estadoEnInicio, kFresco);
    EXPECT_TRUE(sinVistas);
    EXPECT_EQ(w.caption(), QStringLiteral("MELDORA"));
    EXPECT_EQ(filas(QStringLiteral("SELECT * FROM TB_Instrucciones")).size(), 1);
}

// The editor writes five periods: Tac with Talu (both drive the data bus), Lr with X = CP (the
// bank written while X reads), Lcp with X = CP (the counter loaded while it feeds X), Rd
// alone (a read without a cycle before it) and Li alone, which collides with nothing; then
// "Finalizar". Each signal is added in a dialog of its own, the next steps of the walk.
// An add-signal step that must close its dialog; one left open fails and is closed.
AccionModal anadir(const char* senal, const char* valor) {
    return [senal, valor](QWidget* m) {
        anadirConRaton(senal, valor)(m);
        if (m->isVisible()) {
            ADD_FAILURE() << senal << " = " << valor << " was not added";
            qobject_cast<QDialog*>(m)->reject();
        }
    };
}

void escribirPeriodosConColisiones(QWidget* m) {
    auto* anadirSec = m->findChild<QPushButton*>(QStringLiteral("CMD_AnadirSec"));
    auto* anadirSen = m->findChild<QPushButton*>(QStringLiteral("CMD_AnadirSen"));
    for (int senales : {2, 2, 2, 1, 1}) {
        anadirSec->setFocus();
        QTest::keyClick(anadirSec, Qt::Key_Return);
        for (int i = 0; i < senales; ++i) {
            anadirSen->setFocus();
            QTest::keyClick(anadirSen, Qt::Key_Return);
        }
    }
    pulsar(m, "CMD_Seguir");
}

// Pixels of `imagen` in `color`.
int pixelesEn(const QImage& imagen, int32_t color) {
    const QRgb buscado = plat::colorDesdeValor(color).rgb() & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) n += (imagen.pixel(x, y) & 0xFFFFFF) == buscado;
    return n;
}

// Pixels of the computer diagram in `color`.
int pixelesGrafico(int32_t color) {
    CPU_Grafico* g = CPU_Grafico::actual();
    return g ? pixelesEn(g->imagen(), color) : 0;
}

// "Secuencia: signal numbers" of HistorialTemp, numbers ascending; and the same built from
// roles.
QString historialTemp() {
    QStringList senales;
    QSet<QString> secuencias;
    for (const auto& f : filas(QStringLiteral(
             "SELECT SECUENCIA_NUMERO, SEÑAL_NUMERO FROM HistorialTemp ORDER BY SEÑAL_NUMERO"))) {
        secuencias << f[0].toString();
        senales << f[1].toString();
    }
    return QStringList(secuencias.values()).join(u',') + QStringLiteral(": ") + senales.join(u' ');
}
QString listaDe(int secuencia, QStringList roles) {
    QList<int> n;
    for (const QString& r : roles) n << ObtenerNumeroSenalMaquina(r);
    std::sort(n.begin(), n.end());
    QStringList t;
    for (int i : n) t << QString::number(i);
    return QString::number(secuencia) + QStringLiteral(": ") + t.join(u' ');
}

void cerrarVista(QWidget* vista) {
    ASSERT_NE(vista, nullptr);
    vista->parentWidget()->close();
}

TEST_F(Walk, AfterFinalizarTheToolbarStepsThroughThePeriodsTheirCollisionsAndTheirSignals) {
    MDIForm1 w;
    {
        GuionModal g({pulsando("CMD_Aceptar"), elegirYSeguir("OPT_Separado"),
                      elegirYSeguir("Opt_UnaEntradaDosSalidas"),
                      elegirYSeguir("OPT_CPNormal"),  // through the ALU: CP linked to X, BD to Y
                      pulsando("CMD_Seguir"),
                      [](QWidget* m) { elegirInstruccion(m, QStringLiteral("Registro"), QStringLiteral("ADD")); },
                      escribirPeriodosConColisiones, anadir("Tac", "1"),
                      anadir("Talu", "1"), anadir("Lr", "2"),
                      anadir("X", "CP"), anadir("Lcp", "2"),
                      anadir("X", "CP"), anadir("Rd", "1"),
                      anadir("Li", "2")});
        w.Arrancar();
        ASSERT_EQ(g.hechos(), 15);
        ASSERT_EQ(g.sobrantes(), 0);
    }
    ASSERT_EQ(mensajes.vistos.size(), 1);  // the wizard's closing note only
    const Estado& e = estado();
    const ConfiguracionMaquina& c = e.Configuracion;
    ASSERT_EQ(c.OpcionBus, 2);
    ASSERT_EQ(c.OpcionConexionBuses, 1);
    ASSERT_EQ(c.OpcionSalidasBancoRegistro, 2);
    ASSERT_EQ(c.OpcionTipoCp, 1);
    ASSERT_EQ(c.OpcionConexionCpAlu, 1);
    ASSERT_EQ(e.TotalPeriodos, 5);

    // "Finalizar" leaves period 1 lit with its collision marked and its signals listed.
    EXPECT_EQ(e.PeriodoActual, 1);
    EXPECT_GT(pixelesGrafico(e.ColorActivacion), 0);
    const QStringList roles[] = {{"Tac", "Talu"}, {"Lr", "X"}, {"Lcp", "X"}, {"Rd"}, {"Li"}};
    EXPECT_EQ(historialTemp(), listaDe(1, roles[0]));

    // Next, last, previous, first.
    const std::pair<int, int16_t> pasos[] = {{3, 2}, {4, 5}, {2, 4}, {1, 1}};
    for (const auto& [imagen, periodo] : pasos) {
        w.EjecutarImagen(imagen);
        EXPECT_EQ(e.PeriodoActual, periodo) << imagen;
        EXPECT_EQ(historialTemp(), listaDe(periodo, roles[periodo - 1])) << imagen;
    }

    // Every period from the first: the first four collide, the last does not, and no mark is
    // left behind by the period before.
    QVector<QImage> vistos;
    for (int16_t p = 1; p <= 5; ++p) {
        if (p > 1) w.EjecutarImagen(3);
        ASSERT_EQ(e.PeriodoActual, p);
        if (p < 5) EXPECT_GT(pixelesGrafico(e.ColorColision), 0) << p;
        else EXPECT_EQ(pixelesGrafico(e.ColorColision), 0);
        EXPECT_EQ(historialTemp(), listaDe(p, roles[p - 1])) << p;
        vistos << CPU_Grafico::actual()->imagen().copy();
    }

    // At period 3, the diagram and the timing diagram closed; "Mostrar cronograma" brings back
    // only the timing diagram; "Mover al siguiente" the diagram, drawn whole, at period 4.
    w.EjecutarImagen(1);
    w.EjecutarImagen(3);
    w.EjecutarImagen(3);
    ASSERT_EQ(e.PeriodoActual, 3);
    cerrarVista(CPU_Grafico::actual());
    cerrarVista(CPU_Cronograma::actual());
    w.EjecutarImagen(19);
    ASSERT_NE(CPU_Cronograma::actual(), nullptr);
    EXPECT_EQ(CPU_Grafico::actual(), nullptr);
    w.EjecutarImagen(3);
    ASSERT_NE(CPU_Grafico::actual(), nullptr);
    EXPECT_EQ(e.PeriodoActual, 4);
    EXPECT_EQ(CPU_Grafico::actual()->imagen(), vistos[3]);

    // A closed signal list comes back with "Mover al siguiente", listing the new period.
    cerrarVista(CPU_Historial::actual());
    w.EjecutarImagen(3);
    ASSERT_NE(CPU_Historial::actual(), nullptr);
    EXPECT_EQ(w.area()->subWindowList().size(), 3);
    EXPECT_EQ(historialTemp(), listaDe(5, roles[4]));
    EXPECT_EQ(CPU_Grafico::actual()->imagen(), vistos[4]);

    // Back at period 1, Tac removed in the editor from the toolbar: the data bus loses its mark.
    w.EjecutarImagen(1);
    ASSERT_GT(pixelesGrafico(e.ColorColision), 0);
    GuionModal edicion({[](QWidget* m) {
        auto* editor = qobject_cast<ASI_Modificar*>(m);
        ASSERT_NE(editor, nullptr);
        clicEnEntrada(editor->DataList1(), QStringLiteral("1"));
        clicEnEntrada(editor->DataList2(), QStringLiteral("Tac"));
        pulsar(m, "CMD_EliminarSen");
        pulsar(m, "CMD_Seguir");
    }});
    w.EjecutarImagen(17);
    ASSERT_EQ(edicion.vistos(), QStringList{"ASI_Modificar"});
    EXPECT_EQ(e.PeriodoActual, 1);
    EXPECT_EQ(pixelesGrafico(e.ColorColision), 0);
    EXPECT_GT(pixelesGrafico(e.ColorActivacion), 0);
    EXPECT_EQ(historialTemp(), listaDe(1, {"Talu"}));
}

}  // namespace

namespace {

// The toolbar entry that carries picture `imagen`, clicked.
void clicEnImagen(MDIForm1& w, int imagen) {
    for (int p = 1; p <= MDIForm1::kEntradasBarra; ++p) {
        if (w.imagenDe(p) == imagen) {
            w.Toolbar1(p)->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no entry carries picture " << imagen;
}

QStringList guardadasDe1() {
    QStringList r;
    for (const auto& f : filas(QStringLiteral("SELECT SECUENCIA_NUMERO, SEÑAL_NUMERO, VALOR FROM "
                                              "TB_Instrucciones_Secuencias WHERE INSTRUCCION_NUMERO = 1 "
                                              "ORDER BY SECUENCIA_NUMERO, rowid")))
        r << QStringLiteral("%1/%2/%3").arg(f[0].toString(), f[1].toString(), f[2].toString());
    return r;
}

// MOV AX, BX on separate buses, two read ports and a self-incrementing counter, designed
// from start-up; its sequence: Tcp 0 in period 1, Ldir 2 and Selop + in period 2.
void disenarMov(MDIForm1& w) {
    GuionModal g({pulsando("CMD_Aceptar"), elegirYSeguir("OPT_Separado"),
                  elegirYSeguir("Opt_UnaEntradaDosSalidas"), elegirYSeguir("OPT_CPAutoincremento"),
                  pulsando("CMD_Seguir"),
                  [](QWidget* m) { elegirInstruccion(m, QStringLiteral("Registro"), QStringLiteral("MOV")); },
                  escribirSecuencia, anadirConTeclado("Tcp", "1"), anadirConRaton("Ldir", "2"),
                  anadirConRaton("Selop", "+")});
    w.Arrancar();
    ASSERT_EQ(g.sobrantes(), 0);
}

// "Nuevo", then the first completed instruction of the start dialog reopened.
void reabrirCompletada(MDIForm1& w) {
    GuionModal g({[](QWidget* m) {
        QTest::mouseClick(m->findChild<QRadioButton*>(QStringLiteral("OPT_Completa")), Qt::LeftButton, {},
                          QPoint(5, 5));
        pulsar(m, "CMD_Aceptar");
    }});
    clicEnImagen(w, 5);
    ASSERT_EQ(g.sobrantes(), 0);
}

}  // namespace

// MOV AX, BX designed from scratch, its solution shown, one period of it and then the whole
// stored; reopened among the completed instructions, where no solution command acts.
TEST_F(Walk, TheSolutionIsShownStoredByPeriodThenWholeAndTheInstructionReopensCompleted) {
    MDIForm1 w;
    disenarMov(w);
    ASSERT_FALSE(HasFatalFailure());
    Estado& e = estado();
    ASSERT_EQ(e.InstruccionActual, 1);
    ASSERT_EQ(e.ModoDireccionamientoActual, QStringLiteral("2"));
    ASSERT_EQ(e.OperacionActual, QStringLiteral("MOV"));
    const QStringList propias = {"1/16/0", "2/17/2", "2/7/+"};
    ASSERT_EQ(guardadasDe1(), propias);
    ASSERT_EQ(e.TotalPeriodos, 2);
    const QString cuentaSolucion = QStringLiteral("SELECT COUNT(*) FROM SolucionTemp");
    EXPECT_EQ(filas(cuentaSolucion).value(0).value(0).toInt(), 16);  // worked out by "Finalizar"

    // The solution has six periods (fetch 1-3, decode 4, the counter and MOV's read in 5, its
    // write in 6): navigation reaches the sixth.
    clicEnImagen(w, 26);
    EXPECT_EQ(e.TotalPeriodos, 6);
    for (int i = 0; i < 5; ++i) clicEnImagen(w, 3);
    EXPECT_EQ(e.PeriodoActual, 6);
    clicEnImagen(w, 2);
    ASSERT_EQ(e.PeriodoActual, 5);
    const QImage cronograma = CPU_Cronograma::actual()->Picture1().imagen().copy();
    const QImage grafico = CPU_Grafico::actual()->grab().toImage();
    EXPECT_GT(pixelesEn(cronograma, e.ColorSolucion), 0);
    EXPECT_GT(pixelesGrafico(e.ColorSolucion), 0);
    const QString dir = qEnvironmentVariable("MELDORA_CAPTURAS");
    if (!dir.isEmpty()) {
        CPU_Cronograma& v = *CPU_Cronograma::actual();
        ASSERT_TRUE(cronograma.copy(0, 0, v.Picture1().aPixeles(AnchoHastaColumna(6)) + 2,
                                    v.Picture1().aPixeles(AltoCronograma()))
                        .save(QDir(dir).filePath(QStringLiteral("solucion-cronograma.png"))));
        ASSERT_TRUE(grafico.save(QDir(dir).filePath(QStringLiteral("solucion-grafico.png"))));
    }

    // Period 5 of the solution: Inc (15), Lcp (14), Dir_A (12) "BX", X (5) "Dir_A", Talu (10).
    clicEnImagen(w, 29);
    const QStringList periodo5 = {"5/15/2", "5/14/2", "5/12/BX", "5/5/Dir_A", "5/10/1"};
    EXPECT_EQ(guardadasDe1(), propias + periodo5);
    EXPECT_EQ(e.PeriodoActual, 5);
    EXPECT_EQ(e.ModoApertura, 1);

    clicEnImagen(w, 28);
    const QStringList solucion = {"1/16/1", "1/17/2", "2/18/1", "2/19/1", "3/19/1", "3/21/1",
                                  "3/1/2",  "4/0/--", "5/15/2", "5/14/2", "5/12/BX", "5/5/Dir_A",
                                  "5/10/1", "6/12/AX", "6/11/2", "6/3/2"};
    EXPECT_EQ(guardadasDe1(), solucion);
    EXPECT_EQ(filas(QStringLiteral("SELECT ESTADO_FLAG FROM TB_Instrucciones WHERE INSTRUCCION_NUMERO = 1"))
                  .value(0)
                  .value(0)
                  .toString(),
              QStringLiteral("A"));
    EXPECT_EQ(e.ModoApertura, 3);
    EXPECT_EQ(e.PeriodoActual, 1);

    // Reopening works the solution out again.
    ConexionBD().Tutorial().Execute(QStringLiteral("DELETE FROM SolucionTemp"));
    reabrirCompletada(w);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(e.InstruccionActual, 1);
    ASSERT_EQ(e.ModoApertura, 3);
    EXPECT_EQ(e.TotalPeriodos, 6);
    EXPECT_EQ(filas(cuentaSolucion).value(0).value(0).toInt(), 16);
    const auto solucionTemp = [] { return filas(QStringLiteral("SELECT * FROM SolucionTemp")); };
    const auto trabajo = [] { return filas(QStringLiteral("SELECT * FROM SenalesTemp ORDER BY Secuencia")); };
    const auto antes = trabajo();
    const auto temp = solucionTemp();
    const int16_t periodo = e.PeriodoActual;
    for (int imagen : {25, 26, 27, 28, 29}) clicEnImagen(w, imagen);
    EXPECT_EQ(trabajo(), antes);
    EXPECT_EQ(solucionTemp(), temp);
    EXPECT_EQ(guardadasDe1(), solucion);
    EXPECT_EQ(e.PeriodoActual, periodo);
    EXPECT_EQ(e.ModoApertura, 3);
}

namespace {

// MOV AX, BX designed from scratch, the whole solution shown; then the operation changed to
// ADD through the editor's "<< Atrás" and the chooser, the editor closed by its close box.
// "Guardar un periodo" on period 3 works the changed solution out and stores its period 3,
// staying there; "Guardar solución" from period 3, where a read without its memory cycle is
// marked, leaves the computer diagram the instruction shows when it is reopened completed.
TEST_F(Walk, AChangedSolutionIsStoredOnThePeriodShownAndTheStoredPictureIsTheReopenedOne) {
    MDIForm1 w;
    disenarMov(w);
    ASSERT_FALSE(HasFatalFailure());
    Estado& e = estado();
    ASSERT_EQ(e.InstruccionActual, 1);
    const QStringList propias = {"1/16/0", "2/17/2", "2/7/+"};
    ASSERT_EQ(guardadasDe1(), propias);

    clicEnImagen(w, 26);
    ASSERT_EQ(e.TotalPeriodos, 6);
    clicEnImagen(w, 3);
    clicEnImagen(w, 3);
    ASSERT_EQ(e.PeriodoActual, 3);
    {
        GuionModal g({pulsando("CMD_Atras"),
                      [](QWidget* m) {
                          auto* op = m->findChild<plat::DataCombo*>(QStringLiteral("DCMB_CodigoOperacion"));
                          op->setFocus();
                          op->lineEdit()->selectAll();
                          QTest::keyClicks(op->lineEdit(), QStringLiteral("ADD"));
                          QTest::keyClick(op, Qt::Key_Return);
                          pulsar(m, "CMD_Aceptar");
                      },
                      [](QWidget* m) { m->close(); }});
        clicEnImagen(w, 17);
        ASSERT_EQ(g.vistos(), (QStringList{"ASI_Modificar", "OPC_SeleccionarIns", "ASI_Modificar"}));
    }
    ASSERT_EQ(e.OperacionActual, QStringLiteral("ADD"));
    ASSERT_EQ(e.PeriodoActual, 3);

    clicEnImagen(w, 29);
    const QStringList periodo3 = {"3/19/1", "3/21/1", "3/1/2"};
    EXPECT_EQ(guardadasDe1(), propias + periodo3);
    EXPECT_EQ(e.PeriodoActual, 3);
    EXPECT_EQ(e.ModoApertura, 1);
    // Rd without the cycle in period 2 is marked.
    ASSERT_GT(pixelesGrafico(e.ColorColision), 0);

    clicEnImagen(w, 28);
    ASSERT_EQ(e.ModoApertura, 3);
    EXPECT_EQ(e.PeriodoActual, 1);
    const QImage guardado = CPU_Grafico::actual()->imagen().copy();
    EXPECT_EQ(pixelesEn(guardado, e.ColorColision), 0);
    reabrirCompletada(w);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(e.ModoApertura, 3);
    ASSERT_EQ(e.PeriodoActual, 1);
    EXPECT_EQ(CPU_Grafico::actual()->imagen(), guardado);
    EXPECT_EQ(mensajes.vistos.size(), 1);  // the wizard's confirmation only
}

}  // namespace
