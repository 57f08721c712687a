/*
 * Draws the main memory as one body with separately lit parts around it, chosen by a part word.
 * CargarSenalesMemoria hands DibujarMemoria to RegistrarYDibujar as the routine that draws its
 * five roles, then adds the data input, which is not a signal. A single part can later be redrawn
 * in another colour through the same function. The layout below the body follows OpcionBus in the
 * shared configuration, so that must be set before drawing.
 */
#include "diagram/Memoria.h"

#include "diagram/Registro.h"
#include "diagram/Trazos.h"
#include "diagram/Uc.h"
#include "store/Estado.h"

namespace {

const Figura kLdir = {
    Caja(1000, 200, 1200, 800), Linea(1000, 800, 1100, 725), Linea(1100, 725, 1200, 800),
    Texto(900, 0, "R.Dir"),
    Linea(500, 500, 500, 2200), Linea(500, 500, 1000, 500),
    Linea(950, 450, 1000, 500), Linea(950, 550, 1000, 500),
    Linea(1100, 800, 1100, 1200), Linea(1050, 850, 1100, 800), Linea(1100, 800, 1150, 850),
    Rotulo(1000, 1200, "Ldir"),
};
const Figura kMem = {
    Linea(2200, 200, 2800, 200), Linea(2200, 200, 2250, 150), Linea(2200, 200, 2250, 250),
    Rotulo(2300, 0, "Mem"),
};
const Figura kRd = {
    Linea(2200, 500, 2800, 500), Linea(2200, 500, 2250, 450), Linea(2200, 500, 2250, 550),
    Rotulo(2300, 300, "Rd"),
};
const Figura kWr = {
    Linea(2200, 800, 2800, 800), Linea(2200, 800, 2250, 750), Linea(2200, 800, 2250, 850),
    Rotulo(2300, 600, "Wr"),
};
const Figura kTmem = {
    Linea(1975, 1375, 2500, 1375), Linea(1900, 900, 1900, 1300),
    Linea(1750, 1300, 2050, 1300), Linea(1750, 1300, 1900, 1450), Linea(1900, 1450, 2050, 1300),
    Rotulo(2100, 1100, "Tmem"),
};
// With one bus the tail runs down to y 2200; with two it stops at 1700. The data input ends at the
// same two depths.
const Figura kTmemBusCompartido = {
    Linea(1900, 1450, 1900, 2200), Linea(1850, 2150, 1900, 2200), Linea(1900, 2200, 1950, 2150),
};
const Figura kTmemBusesSeparados = {
    Linea(1900, 1450, 1900, 1700), Linea(1850, 1650, 1900, 1700), Linea(1900, 1700, 1950, 1630),
};
const Figura kCuerpo = {
    Caja(1300, 100, 2200, 900), Texto(1450, 250, "Memoria"), Texto(1450, 500, "Principal"),
};
const Figura kCabezaEntradaDatos = {Linea(1450, 950, 1500, 900), Linea(1500, 900, 1550, 950)};

void dibujarTmem(plat::Lienzo& w, double x, double y, int32_t c) {
    DibujarFigura(w, kTmem, x, y, c);
    const int16_t bus = estado().Configuracion.OpcionBus;
    if (bus == 1) DibujarFigura(w, kTmemBusCompartido, x, y, c);
    if (bus == 2) DibujarFigura(w, kTmemBusesSeparados, x, y, c);
    // Comes after the figure: DibujarBus leaves the text colour at ColorNormal, which would take
    // the colour from the label Tmem.
    DibujarBus(QStringLiteral("BD"), c, w);
}

// The fixed data input from the data bus into the body's bottom edge.
void dibujarEntradaDatos(plat::Lienzo& w, double x, double y, int32_t c) {
    const int16_t bus = estado().Configuracion.OpcionBus;
    if (bus != 1 && bus != 2) return;
    w.Line(x + 1500, y + 900, x + 1500, y + (bus == 1 ? 2200 : 1700), c);
    DibujarFigura(w, kCabezaEntradaDatos, x, y, c);
}

}  // namespace

void DibujarMemoria(const QString& parte, int32_t color, double x, double y, plat::Lienzo& w) {
    w.setForeColor(color);
    bool cuerpo = true;
    if (parte == QLatin1String("MEMORIA")) {
    } else if (parte == QLatin1String("Ldir")) {
        DibujarFigura(w, kLdir, x, y, color);
        cuerpo = false;
    } else if (parte == QLatin1String("Mem")) {
        DibujarFigura(w, kMem, x, y, color);
    } else if (parte == QLatin1String("Rd")) {
        DibujarFigura(w, kRd, x, y, color);
    } else if (parte == QLatin1String("Wr")) {
        DibujarFigura(w, kWr, x, y, color);
    } else if (parte == QLatin1String("Tmem")) {
        dibujarTmem(w, x, y, color);
    } else {
        // Words of other units end here and draw nothing. DibujarSenalEnUnidades relies on it,
        // since it passes one name to several units.
        cuerpo = false;
    }
    if (cuerpo) {
        // Needed again after Tmem, whose bus drawing has put the text colour back to ColorNormal.
        w.setForeColor(color);
        DibujarFigura(w, kCuerpo, x, y, color);
    }
    w.setForeColor(estado().ColorNormal);
}

void CargarSenalesMemoria(double x, double y, plat::Lienzo& w) {
    RegistrarYDibujar({"Ldir", "Mem", "Rd", "Wr", "Tmem"}, DibujarMemoria, x, y, w);
    dibujarEntradaDatos(w, x, y, estado().ColorNormal);
}
