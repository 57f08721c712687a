/*
 * Keeps two options, their combos and a figure consistent while the user chooses, and passes the
 * result to the shared configuration only on "Seguir >>".
 */
#pragma once
// Wizard step 2: the register bank, one or two read ports and the ALU input each one feeds.
#include "design/PasoAsistente.h"

class IlustracionAsistente;
class QComboBox;
class QRadioButton;

class OPC_BancoRegistro : public PasoAsistente {
    Q_OBJECT
public:
    explicit OPC_BancoRegistro(QWidget* parent = nullptr);

    // These return the live controls, so a change made through them runs the same slots as one by
    // the user.
    QRadioButton* OPT_UnaEntradaUnaSalida() const { return unaSalida_; }
    QRadioButton* Opt_UnaEntradaDosSalidas() const { return dosSalidas_; }
    QComboBox* CMB_ConexionALU1() const { return alu1_; }
    QComboBox* CMB_ConexionALU2_1() const { return alu2_1_; }
    QComboBox* CMB_ConexionALU2_2() const { return alu2_2_; }
    IlustracionAsistente* ilustracion() const { return ilustracion_; }

    void CMD_Seguir_Click() override;
    void CMD_Atras_Click() override;

private:
    // Enables the combos of the chosen option, then calls redibujar.
    void opcionElegida();
    void redibujar();

    QRadioButton* unaSalida_ = nullptr;
    QRadioButton* dosSalidas_ = nullptr;
    QComboBox* alu1_ = nullptr;
    QComboBox* alu2_1_ = nullptr;
    QComboBox* alu2_2_ = nullptr;
    IlustracionAsistente* ilustracion_ = nullptr;
};
