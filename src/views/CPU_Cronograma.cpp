#include "views/CPU_Cronograma.h"

CPU_Cronograma::CPU_Cronograma() {
    setObjectName(QStringLiteral("CPU_Cronograma"));
    setWindowTitle(QStringLiteral("Cronograma."));
}

Qt::WindowFlags CPU_Cronograma::banderas() {
    return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
}
