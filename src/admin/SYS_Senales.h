#pragma once
// The signals window: the control signals (TB_Señales).
#include "admin/VentanaCatalogo.h"

class SYS_Senales : public VentanaCatalogo {
    Q_OBJECT
public:
    explicit SYS_Senales(QWidget* parent = nullptr);

protected:
    VentanaBusqueda* abrirBusqueda() override;
};
