#pragma once
// The operations window: the machine operations (TB_Operaciones).
#include "admin/VentanaCatalogo.h"

class SYS_Operaciones : public VentanaCatalogo {
    Q_OBJECT
public:
    explicit SYS_Operaciones(QWidget* parent = nullptr);

protected:
    VentanaBusqueda* abrirBusqueda() override;
};
