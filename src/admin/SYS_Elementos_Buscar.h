#pragma once
// The element search window (TB_Elementos).
#include "admin/VentanaBusqueda.h"

class SYS_Elementos_Buscar : public VentanaBusqueda {
    Q_OBJECT
public:
    explicit SYS_Elementos_Buscar(QWidget* parent = nullptr);
};
