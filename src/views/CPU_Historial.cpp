#include "views/CPU_Historial.h"

#include <QPalette>

CPU_Historial::CPU_Historial() {
    setObjectName(QStringLiteral("CPU_Historial"));
    setWindowTitle(QStringLiteral("Historial."));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));  // the system's menu colour
    setPalette(p);
}

Qt::WindowFlags CPU_Historial::banderas() {
    return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}
