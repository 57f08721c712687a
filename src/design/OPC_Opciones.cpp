#include "design/OPC_Opciones.h"

#include "design/Controles.h"
#include "design/OPC_Cp.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/Mensajes.h"
#include "store/Estado.h"
#include "views/Montaje.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

namespace {

const QString kX = QStringLiteral("X");
const QString kY = QStringLiteral("Y");

// The ALU input of a link: position 0 no link, 1 input X, 2 input Y.
QComboBox* comboEnlace(QWidget* marco, const char* nombre, QRect lugar) {
    QComboBox* c = crearLista(marco, nombre, {QStringLiteral(" "), kX, kY}, lugar);
    c->setEnabled(false);
    return c;
}

}  // namespace

OPC_Opciones::OPC_Opciones(QWidget* parent) : PasoAsistente(4, parent) {
    setObjectName(QStringLiteral("OPC_Opciones"));
    QGroupBox* marco =
        crearMarco(this, "FRM_Cp", QStringLiteral("Opciones adicionales de la máquina."),
                   twips(120, 120, 4815, 4215));
    buses_ = crearCasilla(marco, "CHK_Buses", QStringLiteral("Conexión entre los buses."),
                          twips(480, 360, 3255, 255));
    QLabel* nota = crearEtiqueta(
        marco, "Label1",
        QStringLiteral("* Incluyen dos señales: una que vuelca la información del BD al BDir y "
                       "otra que vuelca la información del BDir al BD."),
        twips(480, 600, 4215, 495), Qt::AlignLeft | Qt::AlignTop);
    nota->setWordWrap(true);
    // The note keeps its place; a wider font than the design's only makes it taller.
    nota->resize(nota->width(), std::max(nota->height(), nota->heightForWidth(nota->width())));
    cpAlu_ = crearCasilla(marco, "CHK_CPALU", QStringLiteral("Conexión del CP con la ALU."),
                          twips(480, 1320, 3255, 255));
    crearEtiqueta(marco, "Label2", QStringLiteral("Entrada ALU:"), twips(840, 1800, 1215, 255));
    cmbCp_ = comboEnlace(marco, "CMB_ConexionCPALU1", twips(2040, 1680, 615, 315));
    bdAlu_ = crearCasilla(marco, "CHKBDALU", QStringLiteral("Conexión del BD con la ALU."),
                          twips(480, 2280, 3255, 255));
    crearEtiqueta(marco, "Label3", QStringLiteral("Entrada ALU:"), twips(840, 2760, 1215, 255));
    cmbBd_ = comboEnlace(marco, "CMB_ConexionBDALU1", twips(2040, 2640, 615, 315));

    // Click rules: ticking or unticking a box, by the user or by the load below.
    ConfiguracionMaquina& c = estado().Configuracion;
    connect(buses_, &QCheckBox::toggled, this,
            [&c](bool marcada) { c.OpcionConexionBuses = marcada ? 1 : 0; });
    connect(cpAlu_, &QCheckBox::toggled, this, [this, &c](bool marcada) {
        cmbCp_->setEnabled(marcada);
        if (!marcada) c.OpcionConexionCpAlu = 0;
    });
    connect(bdAlu_, &QCheckBox::toggled, this, [this, &c](bool marcada) {
        cmbBd_->setEnabled(marcada);
        if (!marcada) c.OpcionConexionBdAlu = 0;
    });
    cmbCp_->installEventFilter(this);
    cmbBd_->installEventFilter(this);

    // Loading. The bus link follows the buses of step 1 and cannot be changed here.
    plat::CentrarFormulario(this);
    buses_->setEnabled(false);
    buses_->setChecked(c.OpcionBus == 2);
    // A counter incremented through the ALU needs both links: CP on X, data bus on Y.
    if (c.OpcionTipoCp == 1) {
        cpAlu_->setChecked(true);
        bdAlu_->setChecked(true);
        cpAlu_->setEnabled(false);
        bdAlu_->setEnabled(false);
        cmbCp_->setCurrentText(kX);
        cmbBd_->setCurrentText(kY);
    }
    // The data bus always reaches the ALU.
    bdAlu_->setChecked(true);
    bdAlu_->setEnabled(false);
}

bool OPC_Opciones::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        // Opening the combo's own list or leaving the window is no move to another control.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason) {
            if (o == cmbCp_) CMB_ConexionCPALU1_LostFocus();
            if (o == cmbBd_) CMB_ConexionBDALU1_LostFocus();
        }
    }
    return PasoAsistente::eventFilter(o, e);
}

// With a counter incremented through the ALU the two links must feed different inputs.
void OPC_Opciones::CMB_ConexionBDALU1_LostFocus() {
    if (estado().Configuracion.OpcionTipoCp != 1) return;
    if (cmbBd_->currentText() == kX) {
        cmbCp_->setCurrentText(kY);
    } else {
        cmbCp_->setCurrentText(kX);
        cmbBd_->setCurrentText(kY);
    }
}

void OPC_Opciones::CMB_ConexionCPALU1_LostFocus() {
    const ConfiguracionMaquina& c = estado().Configuracion;
    if (c.OpcionTipoCp != 1) return;
    if (cmbCp_->currentText() == kX) {
        cmbBd_->setCurrentText(kY);
    } else {
        cmbBd_->setCurrentText(c.OpcionSalidasBancoRegistroAlu[1] == 1 ? kY : kX);
        cmbCp_->setCurrentText(kY);
    }
}

void OPC_Opciones::CMD_Seguir_Click() {
    const plat::Respuesta r = plat::MsgBox(
        QStringLiteral("La computadora va a ser montada y no se adminitirán cambios sobre la "
                       "configuración elegida. ¿Quiere continuar?"),
        plat::Icono::Informacion, plat::Botones::YesNo, plat::Respuesta::Yes,
        QStringLiteral("Fin configuración de la computadora."));
    if (r != plat::Respuesta::Yes) return;

    ConfiguracionMaquina& c = estado().Configuracion;
    c.OpcionConexionBuses = buses_->isChecked() ? 1 : 0;
    c.OpcionConexionCpAlu = cpAlu_->isChecked() ? int16_t(cmbCp_->currentIndex()) : int16_t(0);
    if (bdAlu_->isChecked()) {
        // Port 1 on input X leaves the data bus input Y; so does a combo with no input chosen.
        const int elegida = cmbBd_->currentIndex();
        c.OpcionConexionBdAlu = (c.OpcionSalidasBancoRegistroAlu[1] == 0 || elegida <= 0)
                                    ? int16_t(2)
                                    : int16_t(elegida);
    } else {
        c.OpcionConexionBdAlu = 0;
    }
    // Two ports on the same single input would be one port twice: they become X and Y. This
    // comes after the data-bus rule, which must see port 1 as the user chose it.
    auto& alu = c.OpcionSalidasBancoRegistroAlu;
    if (c.OpcionSalidasBancoRegistro == 2 && alu[1] == alu[2] && alu[1] != 2) {
        alu[1] = 0;
        alu[2] = 1;
    }
    done(QDialog::Accepted);
    MostrarComputadora();
}

void OPC_Opciones::CMD_Atras_Click() { cerrarYMostrar<OPC_Cp>(); }
