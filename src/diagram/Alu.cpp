/*
 * Draws the ALU from constant line figures, one per named part, and registers those that stand for
 * signals. DibujarAlu picks the figures by part name, adds the tail that suits the bus
 * configuration and resets the text colour. CargarSenalesAlu passes DibujarAlu as the drawing
 * callback, so a signal's first drawing and its later repaints can share the same code.
 */
#include "diagram/Alu.h"

#include "diagram/Registro.h"
#include "diagram/Trazos.h"
#include "diagram/Uc.h"
#include "store/Estado.h"

namespace {

// Coordinates are offsets from the origin given to DibujarFigura. The first line starts at y 800,
// the lower edge of kContorno, so the buffer hangs from the body only when both are drawn at the
// same origin.
const Figura kTalu = {
    Linea(1000, 800, 1000, 1200),
    Linea(900, 1200, 1100, 1200), Linea(900, 1200, 1000, 1350), Linea(1100, 1200, 1000, 1350),
    Linea(1050, 1275, 1500, 1275), Rotulo(1200, 1050, "Talu"),
};
// Continues from the triangle's tip at y 1350 down to an arrowhead at 2200; with separate buses
// the tail stops at 1700. One of the two is drawn after kTalu.
const Figura kTaluBusCompartido = {
    Linea(1000, 1350, 1000, 2200), Linea(950, 2150, 1000, 2200), Linea(1050, 2150, 1000, 2200),
};
const Figura kTaluBusesSeparados = {
    Linea(1000, 1350, 1000, 1700), Linea(950, 1650, 1000, 1700), Linea(1050, 1650, 1000, 1700),
};
// The feed leaves kTalu's vertical line at (1000, 900) and drops into the top of the box at (300,
// 1100), so moving that line means moving this figure too.
const Figura kLac = {
    Caja(0, 1100, 500, 1300), Linea(0, 1100, 50, 1200), Linea(0, 1300, 50, 1200),
    Linea(300, 900, 1000, 900), Linea(300, 900, 300, 1100),
    Linea(250, 1050, 300, 1100), Linea(300, 1100, 350, 1050),
    Linea(-400, 1200, 0, 1200), Linea(-50, 1150, 0, 1200), Linea(-50, 1250, 0, 1200),
    Rotulo(-400, 1000, "Lac"), Texto(75, 1100, "Acum"),
};
const Figura kTac = {
    Linea(250, 1300, 250, 1400),
    Linea(150, 1400, 350, 1400), Linea(150, 1400, 250, 1500), Linea(350, 1400, 250, 1500),
    Linea(300, 1450, 600, 1450), Rotulo(375, 1300, "Tac"),
};
const Figura kTacBusCompartido = {
    Linea(250, 1500, 250, 2200), Linea(200, 2150, 250, 2200), Linea(300, 2150, 250, 2200),
};
const Figura kTacBusesSeparados = {
    Linea(250, 1500, 250, 1700), Linea(200, 1650, 250, 1700), Linea(300, 1650, 250, 1700),
};
const Figura kSelop = {
    Linea(-400, 400, 110, 400), Linea(60, 350, 110, 400), Linea(60, 450, 110, 400),
    Rotulo(-400, 200, "Selop"),
};
const Figura kMarcaX = {
    Linea(-300, -100, 0, -100), Linea(-50, -150, 0, -100), Linea(-50, -50, 0, -100),
    Rotulo(-200, -300, "X"),
};
const Figura kMarcaY = {
    Linea(1600, -100, 1300, -100), Linea(1350, -150, 1300, -100), Linea(1350, -50, 1300, -100),
    Rotulo(1400, -300, "Y"),
};
// A trapezoid with a V notch between the two inputs.
const Figura kContorno = {
    Linea(0, 0, 500, 0), Linea(800, 0, 1300, 0), Linea(0, 0, 200, 800), Linea(1300, 0, 1100, 800),
    Linea(200, 800, 1100, 800), Linea(500, 0, 650, 200), Linea(650, 200, 800, 0),
};
const Figura kTextosCuerpo = {Texto(500, 250, "ALU"), Texto(400, 450, "Entera")};

bool busCompartido() { return estado().Configuracion.OpcionBus == 1; }

// Sets the text colour itself because a caller may have drawn something else first. With any ALU
// option but 1 it draws nothing.
void dibujarCuerpo(plat::Lienzo& w, double x, double y, int32_t c) {
    const Estado& e = estado();
    if (e.Configuracion.OpcionNumeroAlu != 1) return;
    w.setForeColor(c);
    DibujarFigura(w, kContorno, e.PosicionAluX, e.PosicionAluY, c);
    DibujarFigura(w, kTextosCuerpo, x, y, c);
}

}  // namespace

void DibujarAlu(const QString& parte, int32_t color, double x, double y, plat::Lienzo& w) {
    const Estado& e = estado();
    w.setForeColor(color);
    if (parte == QLatin1String("Talu")) {
        DibujarFigura(w, kTalu, x, y, color);
        DibujarFigura(w, busCompartido() ? kTaluBusCompartido : kTaluBusesSeparados, x, y, color);
    } else if (parte == QLatin1String("Lac")) {
        DibujarFigura(w, kLac, x, y, color);
    } else if (parte == QLatin1String("Tac")) {
        DibujarFigura(w, kTac, x, y, color);
        DibujarFigura(w, busCompartido() ? kTacBusCompartido : kTacBusesSeparados, x, y, color);
        // The bus is repainted in the same colour, so it lights up together with the accumulator's
        // buffer; "Talu" leaves the bus as it is.
        DibujarBus(QStringLiteral("BD"), color, w);
    } else if (parte == QLatin1String("Selop")) {
        DibujarFigura(w, kSelop, x, y, color);
        dibujarCuerpo(w, x, y, color);
    } else if (parte == QLatin1String("X")) {
        DibujarFigura(w, kMarcaX, e.PosicionAluX, e.PosicionAluY, color);
    } else if (parte == QLatin1String("Y")) {
        DibujarFigura(w, kMarcaY, e.PosicionAluX, e.PosicionAluY, color);
    } else if (parte == QLatin1String("ALU")) {
        dibujarCuerpo(w, x, y, color);
    }
    // Reached for an unknown part too, which draws nothing but still resets the text colour.
    w.setForeColor(e.ColorNormal);
}

void CargarSenalesAlu(double x, double y, plat::Lienzo& w) {
    if (estado().Configuracion.OpcionNumeroAlu != 1) return;
    // The body needs no entry of its own, since "Selop" draws it. "X" and "Y" are not registered
    // here.
    RegistrarYDibujar({"Talu", "Lac", "Tac", "Selop"}, DibujarAlu, x, y, w);
}
