/*
 * Builds the step that chooses between a shared and a separate pair of buses, and keeps the choice
 * in the configuration held by the global state. The constructor restores the stored choice into
 * the option buttons, and CMD_Seguir_Click writes it back before handing over to the register bank
 * step.
 */
#include "design/OPC_Uc.h"

#include "design/Controles.h"
#include "design/IlustracionAsistente.h"
#include "design/OPC_BancoRegistro.h"
#include "platform/ui/Colocacion.h"
#include "store/Estado.h"
#include "views/Montaje.h"

#include <QGroupBox>
#include <QRadioButton>

OPC_Uc::OPC_Uc(QWidget* parent) : PasoAsistente(1, parent) {
    setObjectName(QStringLiteral("OPC_Uc"));
    ilustracion_ = new IlustracionAsistente(this);
    ilustracion_->setGeometry(twips(0, 0, 5010, 2535));

    QGroupBox* marco =
        crearMarco(this, "FRM_Uc", QStringLiteral("Opciones de la unidad de control "),
                   twips(120, 2640, 4815, 1695));
    compartido_ = crearOpcion(marco, "OPT_Compartido",
                              QStringLiteral("Bus de direcciones y bus de datos compartido."),
                              twips(360, 360, 4095, 375));
    separado_ = crearOpcion(marco, "OPT_Separado",
                            QStringLiteral("Bus de direcciones y bus de datos separados."),
                            twips(360, 960, 4095, 495));
    // Listening to separado_ alone is enough, because the two buttons share a frame and exclude
    // each other. It is connected before the choice is restored below, so restoring separate buses
    // also changes the picture.
    connect(separado_, &QRadioButton::toggled, this, [this](bool separado) {
        ilustracion_->setFigura(separado ? IlustracionAsistente::Figura::BusesSeparados
                                         : IlustracionAsistente::Figura::BusCompartido);
    });

    // Loading: the choice of the last "Seguir >>"; a shared bus has no link between buses.
    plat::CentrarFormulario(this);
    ConfiguracionMaquina& c = estado().Configuracion;
    if (c.OpcionBus == 2) {
        separado_->setChecked(true);
    } else {
        // Any value but 2 loads as shared.
        compartido_->setChecked(true);
        c.OpcionConexionBuses = 0;
    }
}

void OPC_Uc::CMD_Seguir_Click() {
    ConfiguracionMaquina& c = estado().Configuracion;
    if (compartido_->isChecked()) {
        c.OpcionBus = 1;
        c.OpcionConexionBuses = 0;
    } else {
        c.OpcionBus = 2;
    }
    // DibujarAlu and CargarSenalesAlu test for this 1 before drawing the body or registering
    // signals.
    c.OpcionNumeroAlu = 1;
    cerrarYMostrar<OPC_BancoRegistro>();
}

void MostrarOPC_Uc() {
    OPC_Uc paso(VentanaPrincipal());
    paso.exec();
}
