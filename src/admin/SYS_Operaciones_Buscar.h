#pragma once
// The operation search window (TB_Operaciones).
#include "admin/VentanaBusqueda.h"

class SYS_Operaciones_Buscar : public VentanaBusqueda {
    Q_OBJECT
public:
    explicit SYS_Operaciones_Buscar(QWidget* parent = nullptr);
};
