/*
 * Draws the program counter from fixed figures placed relative to (x, y), and registers its
 * signals through the same drawing function. A signal part draws its own lines and any bus it uses
 * first, then the shared body on top, so the body takes the colour of the part drawn last.
 */
#include "diagram/Cp.h"

#include "diagram/Registro.h"
#include "diagram/Trazos.h"
#include "diagram/Uc.h"
#include "store/Estado.h"

namespace {

const Figura kLcp = {
    Linea(0, 50, 400, 50), Linea(350, 0, 400, 50), Linea(350, 100, 400, 50),
    Rotulo(50, -150, "Lcp"),
};
const Figura kTcp = {
    Linea(650, 200, 650, 900),
    Linea(500, 900, 800, 900), Linea(500, 900, 650, 1050), Linea(650, 1050, 800, 900),
    Linea(725, 975, 1200, 975), Rotulo(900, 750, "Tcp"),
    Linea(650, 1050, 650, 4000), Linea(600, 3950, 650, 4000), Linea(650, 4000, 700, 3950),
};
const Figura kInc = {
    Linea(0, 150, 400, 150), Linea(350, 100, 400, 150), Linea(350, 200, 400, 150),
    Rotulo(50, 150, "Inc"),
};
const Figura kCuerpo = {
    Caja(400, 0, 900, 200), Linea(400, 0, 450, 100), Linea(400, 200, 450, 100),
    Texto(500, 0, "CP"),
};

// The load input rising from the data bus into the register's bottom edge.
void dibujarEntradaCarga(plat::Lienzo& w, double x, double y, int32_t c) {
    // The bus end of the line moves with the bus level; with OpcionBus at 1 it is 4000, where the
    // Tcp line also ends.
    const double l = estado().Configuracion.OpcionBus == 1 ? 4000 : 3500;
    DibujarFigura(w, {Linea(450, l, 450, 200), Linea(400, 250, 450, 200), Linea(450, 200, 500, 250)},
                  x, y, c);
}

}  // namespace

void DibujarCp(const QString& parte, int32_t color, double x, double y, plat::Lienzo& w) {
    const Estado& e = estado();
    w.setForeColor(color);
    // Has no lines of its own; the branch exists so that the name reaches the body below instead
    // of the rejecting else.
    if (parte == QLatin1String("CP")) {
    } else if (parte == QLatin1String("Lcp")) {
        DibujarFigura(w, kLcp, x, y, color);
        // Only a counter incremented through the ALU is loaded from the bus.
        if (e.Configuracion.OpcionTipoCp == 1) DibujarBus(QStringLiteral("BD"), color, w);
        dibujarEntradaCarga(w, x, y, color);
    } else if (parte == QLatin1String("Tcp")) {
        DibujarFigura(w, kTcp, x, y, color);
        DibujarBus(QStringLiteral("BDir"), color, w);
    } else if (parte == QLatin1String("Inc")) {
        DibujarFigura(w, kInc, x, y, color);
        // Incrementing never loads the counter: its load input stays plain.
        dibujarEntradaCarga(w, x, y, e.ColorNormal);
    } else {
        // The text colour was already changed above, so an unknown name must restore it before
        // leaving.
        w.setForeColor(e.ColorNormal);
        return;
    }
    w.setForeColor(color);
    DibujarFigura(w, kCuerpo, x, y, color);
    w.setForeColor(e.ColorNormal);
}

void CargarSenalesCp(double x, double y, plat::Lienzo& w) {
    // These names must match the ones DibujarCp tests, or nothing is drawn for them.
    RegistrarYDibujar({"Lcp", "Tcp"}, DibujarCp, x, y, w);
    if (estado().Configuracion.OpcionTipoCp == 2) RegistrarYDibujar({"Inc"}, DibujarCp, x, y, w);
}
