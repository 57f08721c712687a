#pragma once
// The ALU with its accumulator, operation selector and the arrows of its input selectors.
#include "platform/ui/Lienzo.h"

#include <QString>
#include <cstdint>

// Draws the part `parte` ("Talu", "Lac", "Tac", "Selop", "X", "Y", "ALU") in `color`. The
// buffers, the accumulator, the selector and the body's texts go at (x, y); the markers "X"
// and "Y" and the body's outline always at the ALU's own origin.
void DibujarAlu(const QString& parte, int32_t color, double x, double y, plat::Lienzo& w);

// With one integer ALU, registers and draws "Talu", "Lac", "Tac" and "Selop".
void CargarSenalesAlu(double x, double y, plat::Lienzo& w);
