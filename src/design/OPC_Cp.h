/*
 * Holds a choice between two exclusive options and a figure that follows it, storing the choice
 * only when the user moves forward.
 */
#pragma once
// Wizard step 3: the program counter, incremented through the ALU or by itself.
#include "design/PasoAsistente.h"

class IlustracionAsistente;
class QRadioButton;

class OPC_Cp : public PasoAsistente {
    Q_OBJECT
public:
    explicit OPC_Cp(QWidget* parent = nullptr);

    QRadioButton* OPT_CPNormal() const { return normal_; }
    QRadioButton* OPT_CPAutoincremento() const { return auto_; }
    IlustracionAsistente* ilustracion() const { return ilustracion_; }

    void CMD_Seguir_Click() override;
    void CMD_Atras_Click() override;

private:
    // Checked at the start; CMD_Seguir_Click reads this button alone to tell the options apart.
    QRadioButton* normal_ = nullptr;
    QRadioButton* auto_ = nullptr;
    IlustracionAsistente* ilustracion_ = nullptr;
};
