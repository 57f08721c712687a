#pragma once
// The timing-diagram window of the current period's work.
#include "views/VistaUnica.h"

class CPU_Cronograma : public VistaUnica<CPU_Cronograma> {
    Q_OBJECT
public:
    CPU_Cronograma();
    // Border buttons: no minimize button; the window can be resized and maximized.
    static Qt::WindowFlags banderas();
};
