#pragma once
// The computer on the diagram: unit origins, the registration of its signals and the whole
// drawing in registration order.
#include "platform/ui/Lienzo.h"

#include <QString>
#include <cstdint>
#include <initializer_list>

// Loads the five unit origins from the rows of TB_Elementos ("UC", "ALU", "BR", "CP",
// "Mem", compared exactly). With a shared bus the register bank lies 500 twips below its
// row, so OpcionBus must be set first. A unit without a row keeps its origin.
void CargarPosicionesElementos();

// Appends the signal that plays `rol` (0 when none) to SenalesMaquina.
void RegistrarSenal(const QString& rol);

// A unit's part routine: part word, colour, origin, canvas.
using DibujoParte = void (*)(const QString& parte, int32_t color, double x, double y, plat::Lienzo& w);
// Registers each role in turn and draws its part in ColorNormal at (x, y).
void RegistrarYDibujar(std::initializer_list<const char*> roles, DibujoParte dibujar, double x,
                       double y, plat::Lienzo& w);

// Empties SenalesMaquina, then draws every unit in ColorNormal at its origin and registers
// its signals: control unit with buses and memory, ALU, register bank, program counter,
// then the data paths into the ALU, which register X and Y last.
void DibujarComputadora(plat::Lienzo& w);

// Asks every unit to draw the part named `nombre` in `color`: control unit, program counter,
// register bank, memory, ALU. Names that are no unit's word draw nothing.
void DibujarSenalEnUnidades(const QString& nombre, int32_t color, plat::Lienzo& w);
