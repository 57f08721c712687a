#include "views/CPU_Grafico.h"

#include "diagram/Registro.h"

CPU_Grafico::CPU_Grafico() {
    setWindowTitle(QStringLiteral("Gráfico de la computadora."));
    setWindowFlags(banderas());
    setTamanoTwips(11000, 7500);
}

void CPU_Grafico::closeEvent(QCloseEvent* e) {
    VistaUnica::closeEvent(e);
    emit cerrada();
}

Qt::WindowFlags CPU_Grafico::banderas() {
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

void DibujarSenalEnUnidades(const QString& nombre, int32_t color) {
    DibujarSenalEnUnidades(nombre, color, CPU_Grafico::abrir().lienzo());
}
