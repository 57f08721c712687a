#pragma once
// The signal search window (TB_Señales).
#include "admin/VentanaBusqueda.h"

class SYS_Senales_Buscar : public VentanaBusqueda {
    Q_OBJECT
public:
    explicit SYS_Senales_Buscar(QWidget* parent = nullptr);
};
