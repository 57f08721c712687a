#pragma once
// The main memory with its address register, control inputs and bus buffer.
#include "platform/ui/Lienzo.h"

#include <QString>
#include <cstdint>

// Draws the part `parte` ("MEMORIA", "Ldir", "Mem", "Rd", "Wr", "Tmem") in `color` at (x, y).
void DibujarMemoria(const QString& parte, int32_t color, double x, double y, plat::Lienzo& w);

// Registers and draws the memory's five signals, then its data input from the data bus.
void CargarSenalesMemoria(double x, double y, plat::Lienzo& w);
