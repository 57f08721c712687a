/*
 * Lets the user give the register bank one or two outputs and choose the ALU input each one feeds,
 * with the figure redrawn at every change. The constructor builds the controls, connects them and
 * then loads the shared configuration; opcionElegida and redibujar keep combos and figure in step
 * with the chosen option. Nothing is written back until CMD_Seguir_Click, which stores the choice
 * before the next step opens.
 */
#include "design/OPC_BancoRegistro.h"

#include "design/Controles.h"
#include "design/IlustracionAsistente.h"
#include "design/OPC_Cp.h"
#include "design/OPC_Uc.h"
#include "platform/ui/Colocacion.h"
#include "store/Estado.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

namespace {

// The ALU inputs a read port can feed; a combo's position in this list is what is stored.
const QStringList kEntradas = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("X-Y")};

}  // namespace

OPC_BancoRegistro::OPC_BancoRegistro(QWidget* parent) : PasoAsistente(2, parent) {
    setObjectName(QStringLiteral("OPC_BancoRegistro"));
    ilustracion_ = new IlustracionAsistente(this);
    ilustracion_->setGeometry(twips(0, 0, 5055, 2535));
    ilustracion_->setFigura(IlustracionAsistente::Figura::BancoRegistros);

    QGroupBox* marco =
        crearMarco(this, "Frm_BancoRegistros", QStringLiteral("Opciones del banco de registros "),
                   twips(120, 2640, 4815, 1695));
    const QString conectadas = QStringLiteral("Conectadas a la entrada de la ALU:");
    unaSalida_ =
        crearOpcion(marco, "OPT_UnaEntradaUnaSalida", QStringLiteral("Una entrada y una salida."),
                    twips(240, 360, 2175, 255));
    crearEtiqueta(marco, "LBL_Opcion1", conectadas, twips(480, 600, 2655, 255));
    crearEtiqueta(marco, "LBL_UnaSalida", QStringLiteral("Salida"), twips(3240, 240, 615, 255));
    alu1_ = crearLista(marco, "CMB_ConexionALU1", kEntradas, twips(3240, 480, 615, 315));
    dosSalidas_ =
        crearOpcion(marco, "Opt_UnaEntradaDosSalidas", QStringLiteral("Una entrada y dos salidas."),
                    twips(240, 960, 2295, 255));
    crearEtiqueta(marco, "LBL_Opcion2", conectadas, twips(480, 1320, 2655, 255));
    crearEtiqueta(marco, "LBL_DosSalidas1", QStringLiteral("Salida 1"), twips(3240, 960, 615, 255));
    crearEtiqueta(marco, "LBL_DosSalidas2", QStringLiteral("Salida 2"), twips(3960, 960, 615, 255));
    alu2_1_ = crearLista(marco, "CMB_ConexionALU2_1", kEntradas, twips(3240, 1200, 615, 315));
    alu2_2_ = crearLista(marco, "CMB_ConexionALU2_2", kEntradas, twips(3960, 1200, 615, 315));
    alu2_1_->setCurrentText(QStringLiteral("X-Y"));
    alu2_2_->setCurrentText(QStringLiteral("X-Y"));
    alu2_1_->setEnabled(false);
    alu2_2_->setEnabled(false);
    unaSalida_->setChecked(true);

    // Checking one option unchecks the other, so the signal of this button alone reports both
    // directions.
    connect(unaSalida_, &QRadioButton::toggled, this, &OPC_BancoRegistro::opcionElegida);
    for (QComboBox* c : {alu1_, alu2_1_, alu2_2_})
        connect(c, &QComboBox::currentIndexChanged, this, &OPC_BancoRegistro::redibujar);

    // Loading: the ports and inputs of the last "Seguir >>".
    plat::CentrarFormulario(this);
    const ConfiguracionMaquina& c = estado().Configuracion;
    // The stored numbers are positions in kEntradas: 0 is X, 1 is Y and 2 is both. They sit at
    // index 1 and 2 of the array, by output number. The combos of the option not chosen go back to
    // X.
    if (c.OpcionSalidasBancoRegistro == 2) {
        dosSalidas_->setChecked(true);
        alu1_->setCurrentText(QStringLiteral("X"));
        alu2_1_->setCurrentIndex(c.OpcionSalidasBancoRegistroAlu[1]);
        alu2_2_->setCurrentIndex(c.OpcionSalidasBancoRegistroAlu[2]);
    } else {
        unaSalida_->setChecked(true);
        alu1_->setCurrentIndex(c.OpcionSalidasBancoRegistroAlu[1]);
        alu2_1_->setCurrentText(QStringLiteral("X"));
        alu2_2_->setCurrentText(QStringLiteral("X"));
    }
    // A control that is set to the value it already has sends no signal, so the enabling and the
    // figure are brought up to date directly.
    opcionElegida();
}

// Only the combos of the chosen option can be changed.
void OPC_BancoRegistro::opcionElegida() {
    const bool una = unaSalida_->isChecked();
    alu1_->setEnabled(una);
    alu2_1_->setEnabled(!una);
    alu2_2_->setEnabled(!una);
    redibujar();
}

// The combo positions are the same codes setPuertos expects, so they pass through unchanged.
void OPC_BancoRegistro::redibujar() {
    if (unaSalida_->isChecked())
        ilustracion_->setPuertos(1, alu1_->currentIndex(), -1);
    else
        ilustracion_->setPuertos(2, alu2_1_->currentIndex(), alu2_2_->currentIndex());
}

void OPC_BancoRegistro::CMD_Seguir_Click() {
    ConfiguracionMaquina& c = estado().Configuracion;
    c.OpcionEntradasBancoRegistro = 1;
    // With one output, index 2 keeps its earlier value, so a reader must check
    // OpcionSalidasBancoRegistro before using it. The last step does so when it compares both
    // ports, and it also uses index 1 to settle the input of the data bus.
    if (unaSalida_->isChecked()) {
        c.OpcionSalidasBancoRegistro = 1;
        c.OpcionSalidasBancoRegistroAlu[1] = int16_t(alu1_->currentIndex());
    } else {
        c.OpcionSalidasBancoRegistro = 2;
        c.OpcionSalidasBancoRegistroAlu[1] = int16_t(alu2_1_->currentIndex());
        c.OpcionSalidasBancoRegistroAlu[2] = int16_t(alu2_2_->currentIndex());
    }
    cerrarYMostrar<OPC_Cp>();
}

// Going back stores nothing: changes made since the last "Seguir >>" do not reach the
// configuration.
void OPC_BancoRegistro::CMD_Atras_Click() { cerrarYMostrar<OPC_Uc>(); }
