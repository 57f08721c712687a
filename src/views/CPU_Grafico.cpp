#include "views/CPU_Grafico.h"

#include "diagram/Registro.h"

namespace {

CPU_Grafico* gInstancia = nullptr;

std::function<void(CPU_Grafico*)>& presentador() {
    static std::function<void(CPU_Grafico*)> p;
    return p;
}

}  // namespace

CPU_Grafico::CPU_Grafico(QWidget* parent) : plat::VistaImagen(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gráfico de la computadora."));
    setWindowFlags(banderas());
    setTamanoTwips(11000, 7500);
}

CPU_Grafico::~CPU_Grafico() { soltar(); }

void CPU_Grafico::closeEvent(QCloseEvent* e) {
    soltar();
    plat::VistaImagen::closeEvent(e);
}

void CPU_Grafico::soltar() {
    if (gInstancia != this) return;
    gInstancia = nullptr;
    emit cerrada();
}

CPU_Grafico* CPU_Grafico::actual() { return gInstancia; }

CPU_Grafico& CPU_Grafico::abrir() {
    if (gInstancia) return *gInstancia;
    gInstancia = new CPU_Grafico;
    if (presentador())
        presentador()(gInstancia);
    else
        gInstancia->show();
    emit gInstancia->abierta();
    return *gInstancia;
}

void CPU_Grafico::setPresentador(std::function<void(CPU_Grafico*)> p) {
    presentador() = std::move(p);
}

Qt::WindowFlags CPU_Grafico::banderas() {
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

void DibujarSenalEnUnidades(const QString& nombre, int32_t color) {
    DibujarSenalEnUnidades(nombre, color, CPU_Grafico::abrir().lienzo());
}
