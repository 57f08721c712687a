/*
 * Draws the control unit, its clock and outputs, and the buses, measured from the unit's origin.
 * DibujarUc picks a part by its word; some parts joined to a bus call DibujarBus, which chooses
 * the bus word for the current OpcionBus and calls DibujarUc again with it. That second call takes
 * a bus branch, which does not call DibujarBus, so the recursion ends there. CargarSenalesUc makes
 * the first drawing, registers the signals through RegistrarYDibujar and ends with the memory, so
 * it needs the origins and the configuration in Estado.
 */
#include "diagram/Uc.h"

#include "diagram/Memoria.h"
#include "diagram/Registro.h"
#include "diagram/Trazos.h"
#include "store/Estado.h"

namespace {

// Height of the data bus the unit's taps reach: the shared bus, or the separate data bus.
double nivelBusDatos() { return estado().Configuracion.OpcionBus == 1 ? -1000 : -1500; }
bool hayBus() {
    const int16_t b = estado().Configuracion.OpcionBus;
    return b == 1 || b == 2;
}

void dibujarLi(plat::Lienzo& w, double x, double y, int32_t c) {
    DibujarFigura(w,
                  {Texto(0, 0, "R. Ins", 5), Caja(0, 0, 700, 225),
                   Linea(0, 0, 113, 113), Linea(0, 225, 113, 112)},
                  x, y, c);
    if (hayBus()) {
        // The level is negative because y grows downwards and the buses lie above the unit: with
        // separate buses the tap runs from y - 1500 down to the top edge of the box at y.
        const double l = nivelBusDatos();
        DibujarFigura(w, {Linea(400, l, 400, 0), Linea(350, -50, 400, 0), Linea(400, 0, 450, -50)},
                      x, y, c);
    }
    DibujarFigura(w,
                  {Linea(-300, 112, 0, 112), Linea(-65, 50, 20, 113), Linea(-65, 163, 0, 112),
                   Rotulo(-300, -100, "Li")},
                  x, y, c);
}

void dibujarDit(plat::Lienzo& w, double x, double y, int32_t c) {
    DibujarFigura(w, {Texto(0, 0, "Desp./Dl.", 19), Caja(700, 0, 1800, 225)}, x, y, c);
    // Without a bus there is nothing to reach, so the upper line is left out; the triangle and its
    // label below are drawn in either case.
    if (hayBus()) {
        const double l = nivelBusDatos();
        DibujarFigura(w,
                      {Linea(1250, l, 1250, -500), Linea(1200, l + 50, 1250, l),
                       Linea(1250, l, 1300, l + 50)},
                      x, y, c);
    }
    DibujarFigura(w,
                  {Linea(1250, -300, 1250, 0), Linea(1250, -500, 1400, -300),
                   Linea(1100, -300, 1250, -500), Linea(1100, -300, 1400, -300),
                   Linea(750, -400, 1200, -400), Rotulo(800, -400, "Dit")},
                  x, y, c);
    // Comes last, since DibujarBus resets the text colour and both texts above must come out in
    // the part's colour.
    DibujarBus(QStringLiteral("BD"), c, w);
}

// A bus is a band of one-twip lines from x desde to 5000 just above its level.
void dibujarBanda(plat::Lienzo& w, double x, double y, int32_t c, double desde, int primera,
                  int ultima) {
    // Both ends are included: 1 to 10 gives ten lines from y - 1001 up to y - 1010, and 500 to 510
    // gives eleven from y - 1500 up to y - 1510, the first of which meets the taps of the separate
    // data bus.
    for (int i = primera; i <= ultima; ++i) w.Line(x + desde, y - 1000 - i, x + 5000, y - 1000 - i, c);
}

// The 58 leading blanks push the text from x 0 towards the box at x 2500, so the distance depends
// on the width of a blank in the canvas font.
const Figura kReset = {
    Texto(0, 0, "C. fases  ", 58), Caja(2500, 0, 3500, 225),
    Linea(3500, 0, 3387, 113), Linea(3500, 225, 3387, 112),
    Linea(3500, 112, 3800, 112), Linea(3500, 112, 3585, 25), Linea(3500, 112, 3585, 165),
    Rotulo(3600, -100, "Reset"),
};

const Figura kLflags = {
    Linea(1200, 800, 1500, 800), Linea(1435, 750, 1500, 785), Linea(1435, 850, 1500, 801),
    Caja(1500, 700, 3000, 900),
    Linea(1500, 700, 1600, 805), Linea(1500, 900, 1600, 800),
    Rotulo(900, 550, "Lflags"), Texto(1700, 700, "Registro Estado"),
};

const Figura kTadbd = {
    Linea(2100, -1000, 2100, -1200),
    Linea(2000, -1200, 2200, -1200), Linea(2000, -1200, 2100, -1350), Linea(2100, -1350, 2200, -1200),
    Linea(2100, -1350, 2100, -1500),
    Linea(2050, -1450, 2100, -1500), Linea(2100, -1500, 2150, -1450),
    Linea(1700, -1275, 2075, -1275), Rotulo(1500, -1275, "Tadbd"),
};

const Figura kTbdad = {
    Linea(100, -1000, 100, -1200),
    Linea(0, -1350, 200, -1350), Linea(0, -1350, 100, -1200), Linea(100, -1200, 200, -1350),
    Linea(100, -1350, 100, -1500),
    Linea(50, -1050, 100, -1000), Linea(100, -1000, 150, -1050),
    Linea(-300, -1275, 75, -1275), Rotulo(-500, -1275, "Tbdad"),
};

const Figura kCuerpo = {Caja(0, 225, 3500, 1000), Texto(1100, 300, "Unidad de Control")};

const Figura kReloj = {
    Linea(3300, 0, 3300, -500), Linea(3300, -500, 3900, -500), Caja(3900, -700, 4700, -300),
    Texto(3950, -600, "Oscilador"), Texto(3500, -750, "Reloj"),
    Linea(3235, -50, 3305, 0), Linea(3301, 0, 3365, -65),
};

// Seventeen control-signal outputs below the body.
void dibujarSalidas(plat::Lienzo& w, double x, double y, int32_t c) {
    for (int i = 1; i <= 17; ++i) {
        // The outputs stand 200 apart, from x 200 to x 3400, inside the body's width of 3500.
        const double s = 200.0 * i;
        DibujarFigura(w, {Linea(s, 1000, s, 1250), Linea(s - 65, 1200, s, 1250), Linea(s, 1250, s + 67, 1190)},
                      x, y, c);
    }
    DibujarFigura(w, {Texto(1000, 1350, "Señales de control")}, x, y, c);
}

}  // namespace

void DibujarUc(const QString& parte, int32_t color, double x, double y, plat::Lienzo& w) {
    w.setForeColor(color);
    bool cuerpo = true;
    if (parte == QLatin1String("UC")) {
    } else if (parte == QLatin1String("Li")) {
        dibujarLi(w, x, y, color);
    } else if (parte == QLatin1String("Reset")) {
        DibujarFigura(w, kReset, x, y, color);
    } else if (parte == QLatin1String("Lflags")) {
        DibujarFigura(w, kLflags, x, y, color);
    } else if (parte == QLatin1String("Dit")) {
        dibujarDit(w, x, y, color);
    } else {
        // The buses and the two links between them are drawn without the body; a word that no
        // branch knows also ends here and draws nothing.
        cuerpo = false;
        if (parte == QLatin1String("BD/BDir")) {
            dibujarBanda(w, x, y, color, -5500, 1, 10);
            DibujarFigura(w, {Texto(3000, -1000, "Bus de datos / direcciones")}, x, y, color);
        } else if (parte == QLatin1String("BD")) {
            dibujarBanda(w, x, y, color, -5500, 500, 510);
            DibujarFigura(w, {Texto(4000, -1500, "Bus de datos")}, x, y, color);
        } else if (parte == QLatin1String("BDir")) {
            dibujarBanda(w, x, y, color, -2000, 1, 10);
            DibujarFigura(w, {Texto(3600, -1000, "Bus de direcciones")}, x, y, color);
        } else if (parte == QLatin1String("Tadbd")) {
            // The link lights both buses it joins. Its figure goes first because the bus calls
            // reset the text colour, and its label must come out lit.
            DibujarFigura(w, kTadbd, x, y, color);
            DibujarBus(QStringLiteral("BDir"), color, w);
            DibujarBus(QStringLiteral("BD"), color, w);
        } else if (parte == QLatin1String("Tbdad")) {
            DibujarFigura(w, kTbdad, x, y, color);
            DibujarBus(QStringLiteral("BD"), color, w);
            DibujarBus(QStringLiteral("BDir"), color, w);
        }
    }
    // No new text colour for the body: after a bus it writes in ColorNormal.
    if (cuerpo) DibujarFigura(w, kCuerpo, x, y, color);
    // Figures drawn without DibujarUc, such as the clock, print in the current text colour, so a
    // lit colour must not stay behind.
    w.setForeColor(estado().ColorNormal);
}

void DibujarBus(const QString& bus, int32_t color, plat::Lienzo& w) {
    const Estado& e = estado();
    const QString parte = e.Configuracion.OpcionBus == 1 ? QStringLiteral("BD/BDir")
                          : bus == QLatin1String("BD")   ? QStringLiteral("BD")
                                                         : QStringLiteral("BDir");
    // The origin comes from Estado because a caller such as the memory's Tmem holds the
    // coordinates of its own unit.
    DibujarUc(parte, color, e.PosicionUcX, e.PosicionUcY, w);
}

void CargarSenalesUc(double x, double y, plat::Lienzo& w) {
    Estado& e = estado();
    DibujarFigura(w, kReloj, x, y, e.ColorNormal);
    dibujarSalidas(w, x, y, e.ColorNormal);
    // Starting from an empty list these take slots 1 to 4. Tadbd and Tbdad take 5 and 6 when the
    // buses are joined, so the memory's five begin at 7, otherwise at 5.
    RegistrarYDibujar({"Li", "Reset", "Lflags", "Dit"}, DibujarUc, x, y, w);
    if (e.Configuracion.OpcionBus == 1) {
        // The buses are drawn without being registered, so they take no slot.
        DibujarUc(QStringLiteral("BD/BDir"), e.ColorNormal, x, y, w);
    } else if (e.Configuracion.OpcionBus == 2) {
        DibujarUc(QStringLiteral("BD"), e.ColorNormal, x, y, w);
        DibujarUc(QStringLiteral("BDir"), e.ColorNormal, x, y, w);
        if (e.Configuracion.OpcionConexionBuses == 1) {
            RegistrarYDibujar({"Tadbd", "Tbdad"}, DibujarUc, x, y, w);
        }
    }
    CargarSenalesMemoria(e.PosicionMemoriaX, e.PosicionMemoriaY, w);
}
