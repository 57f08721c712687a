// A new instruction from start-up through the real windows: the start dialog, the four
// wizard steps, the confirmation, the mounted computer, the chooser, "Siguiente >>" and the
// sequence editor with its add-signal dialog; and the same walk abandoned along the way.
#include "design/ASI_Modificar.h"
#include "platform/ui/DataCombo.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "support/Espera.h"
#include "support/Fixtures.h"
#include "support/Guion.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/CPU_Historial.h"
#include "views/MDIForm1.h"
#include "views/Montaje.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QPointer>
#include <QRadioButton>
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

}  // namespace
