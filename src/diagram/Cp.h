#pragma once
// The program counter: load from the data bus, output buffer to the address bus and, for a
// self-incrementing counter, its increment input.
#include "platform/ui/Lienzo.h"

#include <QString>
#include <cstdint>

// Draws the part `parte` ("CP", "Lcp", "Tcp", "Inc") in `color` at (x, y).
void DibujarCp(const QString& parte, int32_t color, double x, double y, plat::Lienzo& w);

// Registers and draws "Lcp", "Tcp" and, for a self-incrementing counter, "Inc".
void CargarSenalesCp(double x, double y, plat::Lienzo& w);
