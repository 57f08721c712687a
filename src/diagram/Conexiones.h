#pragma once
// The data paths into the ALU inputs X and Y: one route from every wired source, an input
// multiplexer over an input with more than one source, and the selectors X and Y.
#include "platform/ui/Lienzo.h"

#include <QString>
#include <cstdint>

// Sources wired to input X and to input Y, recounted by every DibujarConexiones and read by
// the lighting of the data paths and the collision checks.
extern int16_t FuentesEntradaX;
extern int16_t FuentesEntradaY;

// Draws the selector arrows, the multiplexers and every route in `color`, and registers X
// and Y as the last two signals of the computer.
void DibujarConexiones(plat::Lienzo& w, int32_t color);

// Adds the sources wired to each input to the two counters.
void ContarFuentesEntradaAlu(int16_t& fuentesX, int16_t& fuentesY);

// "Mux X" or "Mux Y"; any other name draws nothing. Leaves the text colour at ColorNormal.
void DibujarMultiplexorAlu(const QString& nombre, int32_t color, plat::Lienzo& w);

// The routes of one kind of source for the current configuration; the counters decide where
// each route ends (on its input's multiplexer, or on the ALU's top edge).
void DibujarConexionCpAlu(int16_t fuentesX, int16_t fuentesY, plat::Lienzo& w, int32_t color);
void DibujarConexionBdAlu(int16_t fuentesX, int16_t fuentesY, plat::Lienzo& w, int32_t color);
void DibujarConexionAcumAlu(int16_t fuentesX, int16_t fuentesY, plat::Lienzo& w, int32_t color);
void DibujarConexionBancoRegistroAlu(int16_t fuentesX, int16_t fuentesY, plat::Lienzo& w,
                                     int32_t color);

// Heights of the register-bank routes, as offsets from the bank's origin.
struct NivelesBancoRegistro {
    double troncoSalida1;  // run of the single output or of output 1
    double troncoSalida2;  // run of output 2
    double entradaX;       // arrival into X
    double entradaY;       // arrival into Y
};
NivelesBancoRegistro CalcularNivelesBancoRegistro(int16_t fuentesX, int16_t fuentesY);

// One read output's route: riser from its port, run at its level, a drop into each input.
struct RutaSalidaBancoRegistro {
    double xSubida;   // column of the riser, from the bank's origin
    double tronco;    // level of the run
    double xEntradaX;  // column of the drop into X
    double xEntradaY;  // column of the drop into Y
};
// `salida` 1 (or the single output) or 2.
RutaSalidaBancoRegistro RutaSalida(int salida, int16_t fuentesX, int16_t fuentesY);
void DibujarSubidaSalida(const RutaSalidaBancoRegistro& r, plat::Lienzo& w, int32_t color);
// The run and drops of an output wired to X (0), Y (1) or both (2).
void DibujarRutaSalida(const RutaSalidaBancoRegistro& r, int cableado, int16_t fuentesX,
                       int16_t fuentesY, plat::Lienzo& w, int32_t color);
