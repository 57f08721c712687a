#pragma once
// The window that lists the active signals of the current period.
#include "views/VistaUnica.h"

class CPU_Historial : public VistaUnica<CPU_Historial> {
    Q_OBJECT
public:
    CPU_Historial();
    // Border buttons: no maximize, no minimize.
    static Qt::WindowFlags banderas();
};
