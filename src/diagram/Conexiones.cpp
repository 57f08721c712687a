/*
 * Works out from the wiring options how many sources reach ALU inputs X and Y, then draws the
 * selectors, multiplexers and routes that follow from those counts. DibujarConexiones runs the
 * sequence, and counting has to come first because a route ends 200 units higher once its input
 * has a multiplexer. The counts stay in two globals after the drawing, so a route redrawn later in
 * another colour lands on the same end. Register-bank routes are split into geometry, riser and
 * run, which lets one part of an output be redrawn alone.
 */
#include "diagram/Conexiones.h"

#include "diagram/Alu.h"
#include "diagram/Registro.h"
#include "diagram/Trazos.h"
#include "store/Estado.h"

// Zero until the first DibujarConexiones; read before that, both inputs look as if they had no
// multiplexer.
int16_t FuentesEntradaX = 0;
int16_t FuentesEntradaY = 0;

namespace {

enum Entrada { EntradaX, EntradaY };

// Where a route into an input ends: the multiplexer's top, or the ALU's top edge.
double llegada(Entrada entrada, int16_t fuentesX, int16_t fuentesY) {
    const int16_t fuentes = entrada == EntradaX ? fuentesX : fuentesY;
    const double yA = estado().PosicionAluY;
    // The 200 is the height DibujarMultiplexorAlu draws, and the test is the one DibujarConexiones
    // uses to draw it; change them together or routes stop short of the multiplexer or run through
    // it.
    return fuentes > 1 ? yA - 200 : yA;
}

// Bank outputs use 0 for X, 1 for Y and 2 for both; any other value adds nothing. The CP and BD
// links are coded differently.
void sumar(int valor, int16_t& fuentesX, int16_t& fuentesY) {
    if (valor == 0 || valor == 2) ++fuentesX;
    if (valor == 1 || valor == 2) ++fuentesY;
}

// The input the accumulator's route enters, chosen by the wiring of output 1: Y for X or
// both, X for Y; -1 for no route.
int entradaAcumulador() {
    switch (estado().Configuracion.OpcionSalidasBancoRegistroAlu[1]) {
        case 0:
        case 2: return EntradaY;
        case 1: return EntradaX;
        default: return -1;
    }
}

// A vertical drop from (x, desde) to (x, hasta) with its arrowhead.
void bajada(plat::Lienzo& w, double x, double desde, double hasta, int32_t c) {
    w.Line(x, desde, x, hasta, c);
    DibujarPuntaFlecha(w, x, hasta, c);
}

}  // namespace

// Adds to what the counters already hold, so the caller zeroes them. With BD linked to X (1), CP
// to Y (2) and a single output wired to both (2), X gets 2 and Y gets 2; the accumulator then
// enters Y, giving 3, and both inputs need a multiplexer.
void ContarFuentesEntradaAlu(int16_t& fuentesX, int16_t& fuentesY) {
    const ConfiguracionMaquina& c = estado().Configuracion;
    for (int16_t enlace : {c.OpcionConexionBdAlu, c.OpcionConexionCpAlu}) {
        if (enlace == 1) ++fuentesX;
        if (enlace == 2) ++fuentesY;
    }
    sumar(c.OpcionSalidasBancoRegistroAlu[1], fuentesX, fuentesY);
    // With a single output, whatever wiring slot 2 holds is not counted, matching the routes
    // drawn.
    if (c.OpcionSalidasBancoRegistro == 2) sumar(c.OpcionSalidasBancoRegistroAlu[2], fuentesX, fuentesY);
    // The accumulator is a source of the input its route enters, so that input gets a
    // multiplexer whenever another route enters it too.
    switch (entradaAcumulador()) {
        case EntradaX: ++fuentesX; break;
        case EntradaY: ++fuentesY; break;
        default: break;
    }
}

void DibujarMultiplexorAlu(const QString& nombre, int32_t color, plat::Lienzo& w) {
    double izquierda = 0;
    if (nombre == QLatin1String("Mux X"))
        izquierda = 0;
    else if (nombre == QLatin1String("Mux Y"))
        izquierda = 800;
    else
        return;
    const Estado& e = estado();
    // Each multiplexer is 500 wide, so X covers offsets 0 to 500 from the ALU and Y 800 to 1300.
    // The drop columns of the CP, BD and accumulator routes must stay inside those spans.
    const double x = e.PosicionAluX + izquierda, y = e.PosicionAluY;
    w.setForeColor(color);
    w.Print(x + 25, y - 200, nombre);
    // Open at the bottom, where the ALU's top edge closes it.
    DibujarFigura(w, {Linea(0, 0, 0, -200), Linea(500, 0, 500, -200), Linea(0, -200, 500, -200)}, x, y,
                  color);
    w.setForeColor(e.ColorNormal);
}

void DibujarConexionCpAlu(int16_t fuentesX, int16_t fuentesY, plat::Lienzo& w, int32_t color) {
    const Estado& e = estado();
    const int16_t enlace = e.Configuracion.OpcionConexionCpAlu;
    if (enlace != 1 && enlace != 2) return;
    const Entrada entrada = enlace == 1 ? EntradaX : EntradaY;
    // Sources drop in separate columns so that routes into one input stay distinguishable: for X,
    // 275 accumulator, 300 BD, 350 CP; for Y, 875, 1200 and 1050.
    const double columna = e.PosicionAluX + (entrada == EntradaX ? 350 : 1050);
    const double nivel = e.PosicionCpY + 500;
    // Taps the counter's output line, which Cp.cpp draws at offset 650 from 200 down to 900, so
    // 500 falls on it.
    w.Line(e.PosicionCpX + 650, nivel, columna, nivel, color);
    bajada(w, columna, nivel, llegada(entrada, fuentesX, fuentesY), color);
}

void DibujarConexionBdAlu(int16_t fuentesX, int16_t fuentesY, plat::Lienzo& w, int32_t color) {
    const Estado& e = estado();
    const int16_t enlace = e.Configuracion.OpcionConexionBdAlu;
    if (enlace != 1 && enlace != 2) return;
    const Entrada entrada = enlace == 1 ? EntradaX : EntradaY;
    const double toma = e.PosicionUcX + (entrada == EntradaX ? -2500 : 1000);
    const double columna = e.PosicionAluX + (entrada == EntradaX ? 300 : 1200);
    // The bus lies 500 lower when OpcionBus is 1, the same shift the counter's load line follows.
    const double bus = e.PosicionUcY + (e.Configuracion.OpcionBus == 1 ? -1000 : -1500);
    const double nivel = e.PosicionUcY - 3700;
    w.Line(toma, bus, toma, nivel, color);
    w.Line(toma, nivel, columna, nivel, color);
    bajada(w, columna, nivel, llegada(entrada, fuentesX, fuentesY), color);
}

void DibujarConexionAcumAlu(int16_t fuentesX, int16_t fuentesY, plat::Lienzo& w, int32_t color) {
    const int entrada = entradaAcumulador();
    if (entrada < 0) return;
    const Estado& e = estado();
    const double xA = e.PosicionAluX, yA = e.PosicionAluY;
    const double columna = xA + (entrada == EntradaY ? 875 : 275);
    // From the accumulator's output line, around the ALU's left side.
    w.Line(xA - 500, yA + 1350, xA + 250, yA + 1350, color);
    w.Line(xA - 500, yA + 1350, xA - 500, yA - 500, color);
    w.Line(xA - 500, yA - 500, columna, yA - 500, color);
    // The early return has removed -1, so the cast gives X or Y. The last drop is 500 long, or 300
    // onto a multiplexer.
    bajada(w, columna, yA - 500, llegada(static_cast<Entrada>(entrada), fuentesX, fuentesY), color);
}

NivelesBancoRegistro CalcularNivelesBancoRegistro(int16_t fuentesX, int16_t fuentesY) {
    if (estado().Configuracion.OpcionBus == 1)
        return {-1200, -1500, fuentesX > 1 ? -600.0 : -400.0, fuentesY > 1 ? -600.0 : -400.0};
    // These offsets count from the bank, not the ALU, yet an input with a multiplexer must still
    // be reached 200 higher: 100 becomes -100 here, -400 becomes -600 above.
    return {-1000, -1500, fuentesX > 1 ? -100.0 : 100.0, fuentesY > 1 ? -100.0 : 100.0};
}

RutaSalidaBancoRegistro RutaSalida(int salida, int16_t fuentesX, int16_t fuentesY) {
    const NivelesBancoRegistro n = CalcularNivelesBancoRegistro(fuentesX, fuentesY);
    // Output 2 drops 100 to the right of output 1 in both inputs, so two outputs wired to the same
    // input do not overlap.
    if (salida == 2) return {800, n.troncoSalida2, 2900, 3700};
    const bool unica = estado().Configuracion.OpcionSalidasBancoRegistro == 1;
    return {unica ? 500.0 : 200.0, n.troncoSalida1, 2800, 3600};
}

void DibujarSubidaSalida(const RutaSalidaBancoRegistro& r, plat::Lienzo& w, int32_t color) {
    const Estado& e = estado();
    const double xB = e.PosicionBancoRegistroX, yB = e.PosicionBancoRegistroY;
    w.Line(xB + r.xSubida, yB - 200, xB + r.xSubida, yB + r.tronco, color);
}

void DibujarRutaSalida(const RutaSalidaBancoRegistro& r, int cableado, int16_t fuentesX,
                       int16_t fuentesY, plat::Lienzo& w, int32_t color) {
    // The wiring is a parameter so that a caller can pass 0 or 1 to redraw just one branch of an
    // output wired to both.
    if (cableado < 0 || cableado > 2) return;
    const Estado& e = estado();
    const double xB = e.PosicionBancoRegistroX, yB = e.PosicionBancoRegistroY;
    const NivelesBancoRegistro n = CalcularNivelesBancoRegistro(fuentesX, fuentesY);
    const double tronco = yB + r.tronco;
    // Wired to Y or to both, the run reaches Y's column, past X's.
    const double fin = cableado == 0 ? r.xEntradaX : r.xEntradaY;
    w.Line(xB + r.xSubida, tronco, xB + fin, tronco, color);
    if (cableado == 0 || cableado == 2) bajada(w, xB + r.xEntradaX, tronco, yB + n.entradaX, color);
    if (cableado == 1 || cableado == 2) bajada(w, xB + r.xEntradaY, tronco, yB + n.entradaY, color);
}

void DibujarConexionBancoRegistroAlu(int16_t fuentesX, int16_t fuentesY, plat::Lienzo& w,
                                     int32_t color) {
    const ConfiguracionMaquina& c = estado().Configuracion;
    const RutaSalidaBancoRegistro s1 = RutaSalida(1, fuentesX, fuentesY);
    if (c.OpcionSalidasBancoRegistro == 1) {
        DibujarSubidaSalida(s1, w, color);
        DibujarRutaSalida(s1, c.OpcionSalidasBancoRegistroAlu[1], fuentesX, fuentesY, w, color);
    } else if (c.OpcionSalidasBancoRegistro == 2) {
        const RutaSalidaBancoRegistro s2 = RutaSalida(2, fuentesX, fuentesY);
        // Both risers are drawn before the wiring is looked at, so an output wired to neither
        // input still shows its riser.
        DibujarSubidaSalida(s1, w, color);
        DibujarSubidaSalida(s2, w, color);
        for (int i = 1; i <= 2; ++i) {
            const int cableado = c.OpcionSalidasBancoRegistroAlu[static_cast<size_t>(i)];
            if (cableado < 0 || cableado > 2) continue;
            const RutaSalidaBancoRegistro& s = i == 1 ? s1 : s2;
            DibujarSubidaSalida(s, w, color);
            DibujarRutaSalida(s, cableado, fuentesX, fuentesY, w, color);
        }
    }
}

void DibujarConexiones(plat::Lienzo& w, int32_t color) {
    Estado& e = estado();
    // Without this reset each redraw would add to the last counts, and an input with one source
    // would gain a multiplexer.
    FuentesEntradaX = 0;
    FuentesEntradaY = 0;
    ContarFuentesEntradaAlu(FuentesEntradaX, FuentesEntradaY);
    DibujarAlu(QStringLiteral("X"), color, e.PosicionAluX, e.PosicionAluY, w);
    DibujarAlu(QStringLiteral("Y"), color, e.PosicionAluX, e.PosicionAluY, w);
    if (FuentesEntradaX > 1) DibujarMultiplexorAlu(QStringLiteral("Mux X"), color, w);
    if (FuentesEntradaY > 1) DibujarMultiplexorAlu(QStringLiteral("Mux Y"), color, w);
    RegistrarSenal(QStringLiteral("X"));
    RegistrarSenal(QStringLiteral("Y"));
    DibujarConexionCpAlu(FuentesEntradaX, FuentesEntradaY, w, color);
    DibujarConexionBdAlu(FuentesEntradaX, FuentesEntradaY, w, color);
    DibujarConexionAcumAlu(FuentesEntradaX, FuentesEntradaY, w, color);
    DibujarConexionBancoRegistroAlu(FuentesEntradaX, FuentesEntradaY, w, color);
}
