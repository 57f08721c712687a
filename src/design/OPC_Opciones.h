#pragma once
// Wizard step 4: the links between the buses, from the program counter and from the data bus
// to the ALU inputs; the rules that keep them consistent, the confirmation, and the mounting
// of the designed computer.
#include "design/PasoAsistente.h"

class QCheckBox;
class QComboBox;

class OPC_Opciones : public PasoAsistente {
    Q_OBJECT
public:
    explicit OPC_Opciones(QWidget* parent = nullptr);

    QCheckBox* CHK_Buses() const { return buses_; }
    QCheckBox* CHK_CPALU() const { return cpAlu_; }
    QCheckBox* CHKBDALU() const { return bdAlu_; }
    QComboBox* CMB_ConexionCPALU1() const { return cmbCp_; }
    QComboBox* CMB_ConexionBDALU1() const { return cmbBd_; }

    void CMD_Seguir_Click() override;
    void CMD_Atras_Click() override;

    // The rules run when a link combo loses the focus (public so that tests name them).
    void CMB_ConexionCPALU1_LostFocus();
    void CMB_ConexionBDALU1_LostFocus();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QCheckBox* buses_ = nullptr;
    QCheckBox* cpAlu_ = nullptr;
    QCheckBox* bdAlu_ = nullptr;
    QComboBox* cmbCp_ = nullptr;
    QComboBox* cmbBd_ = nullptr;
};
