/*
 * Offers the two ways of incrementing the program counter and shows the matching figure. The
 * stored choice is loaded when the dialog is built and written only by CMD_Seguir_Click.
 */
#include "design/OPC_Cp.h"

#include "design/Controles.h"
#include "design/IlustracionAsistente.h"
#include "design/OPC_BancoRegistro.h"
#include "design/OPC_Opciones.h"
#include "platform/ui/Colocacion.h"
#include "store/Estado.h"

#include <QGroupBox>
#include <QRadioButton>

OPC_Cp::OPC_Cp(QWidget* parent) : PasoAsistente(3, parent) {
    setObjectName(QStringLiteral("OPC_Cp"));
    ilustracion_ = new IlustracionAsistente(this);
    ilustracion_->setGeometry(twips(0, 0, 5055, 2535));
    ilustracion_->setFigura(IlustracionAsistente::Figura::CpManual);

    QGroupBox* marco =
        crearMarco(this, "FRM_Cp", QStringLiteral("Opciones del contador de programa "),
                   twips(120, 2640, 4815, 1695));
    normal_ = crearOpcion(marco, "OPT_CPNormal", QStringLiteral("CP con incremento manual"),
                          twips(480, 480, 2655, 255));
    auto_ = crearOpcion(marco, "OPT_CPAutoincremento", QStringLiteral("CP con autoincremento"),
                        twips(480, 1080, 2295, 255));
    normal_->setChecked(true);
    connect(auto_, &QRadioButton::toggled, this, [this](bool autoincremento) {
        ilustracion_->setFigura(autoincremento ? IlustracionAsistente::Figura::CpAutoincremento
                                               : IlustracionAsistente::Figura::CpManual);
    });

    // Loading: the choice of the last "Seguir >>".
    plat::CentrarFormulario(this);
    // Comes after the connection, so that checking the option also switches the figure. A stored
    // value other than 2 leaves the manual increment chosen.
    if (estado().Configuracion.OpcionTipoCp == 2) auto_->setChecked(true);
}

void OPC_Cp::CMD_Seguir_Click() {
    // Stored before the next step is built, because its constructor reads it: with 1 it ticks and
    // locks the links from the counter and the data bus to the ALU.
    estado().Configuracion.OpcionTipoCp = normal_->isChecked() ? 1 : 2;
    cerrarYMostrar<OPC_Opciones>();
}

void OPC_Cp::CMD_Atras_Click() { cerrarYMostrar<OPC_BancoRegistro>(); }
