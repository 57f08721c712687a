#pragma once
// The control unit with its clock and outputs, and the buses.
#include "platform/ui/Lienzo.h"

#include <QString>
#include <cstdint>

// Draws the part `parte` of the control unit ("UC", "Li", "Reset", "Lflags", "Dit",
// "BD/BDir", "BD", "BDir", "Tadbd", "Tbdad") in `color` at the origin (x, y).
void DibujarUc(const QString& parte, int32_t color, double x, double y, plat::Lienzo& w);

// Draws the bus that carries `bus` in the current configuration, at the control unit's
// origin: the shared bus for any word with a shared bus, otherwise the data bus for "BD"
// and the address bus for any other word.
void DibujarBus(const QString& bus, int32_t color, plat::Lienzo& w);

// Draws the clock, the outputs, the buses and the unit, registers its signals, then runs
// the memory's registration at the memory's origin.
void CargarSenalesUc(double x, double y, plat::Lienzo& w);
