#pragma once
// The elements window: the drawable elements of the computer diagram (TB_Elementos).
#include "admin/VentanaCatalogo.h"

class SYS_Elementos : public VentanaCatalogo {
    Q_OBJECT
public:
    explicit SYS_Elementos(QWidget* parent = nullptr);

protected:
    VentanaBusqueda* abrirBusqueda() override;
};
