#pragma once
// Wizard step 1: the buses of the new computer, shared or separate address and data buses.
#include "design/PasoAsistente.h"

class IlustracionAsistente;
class QRadioButton;

class OPC_Uc : public PasoAsistente {
    Q_OBJECT
public:
    explicit OPC_Uc(QWidget* parent = nullptr);

    QRadioButton* OPT_Compartido() const { return compartido_; }
    QRadioButton* OPT_Separado() const { return separado_; }
    IlustracionAsistente* ilustracion() const { return ilustracion_; }

    void CMD_Seguir_Click() override;

private:
    QRadioButton* compartido_ = nullptr;
    QRadioButton* separado_ = nullptr;
    IlustracionAsistente* ilustracion_ = nullptr;
};

// Shows the first step of the wizard modally over the main window; returns when the whole
// walk (steps, mounting, and the work begun on the new computer) is over.
void MostrarOPC_Uc();
