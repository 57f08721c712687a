#pragma once
// The collision marks of a period: transfers that compete for one bus, and signals the
// register bank, the program counter and the memory cannot carry out together. Marking is
// redrawing the parts concerned in the colour given (ColorColision to mark the period shown,
// ColorNormal to take the marks off the period left); nothing is said and nothing stored.
#include "platform/ui/Lienzo.h"

#include <QString>
#include <QVector>
#include <cstdint>

// One signal stored in the period, with the first of its rows whose value takes part: a
// value that reads as 0, is "-" or has none takes part in nothing, and a signal stored twice
// is one signal. `parametros` tells whether SYS_Parametros_Señales has a row for it, which
// gives what its transfer reads from and writes to and its role word.
struct SenalColision {
    int32_t senal = 0;
    QString valor;
    bool parametros = false;
    QString desde, hasta, rol;
};
using SenalesColision = QVector<SenalColision>;

// The stored signals of period PeriodoActual of InstruccionActual, in the order stored.
// False when the period cannot be read.
bool LeerSenalesColision(SenalesColision& senales);

// Marks the collisions of period PeriodoActual (a period of the instruction, never a solution
// row) in `color` on the diagram's canvas: program counter, memory, register bank, buses, in
// that order. A check whose look-up fails keeps the marks it drew and the next one runs.
void MarcarColisionesPeriodo(int32_t color, plat::Lienzo& w);

// The four checks over the period's signals.
// Reads against writes of the counter; loading it while its route feeds an ALU input.
void MarcarColisionesCp(const SenalesColision& senales, int32_t color, plat::Lienzo& w);
// Reading, writing and the memory's bus buffer against its cycle. False when the look-back
// at the previous period fails.
bool MarcarColisionesMemoria(const SenalesColision& senales, int32_t color, plat::Lienzo& w);
// Writing the bank while an ALU input reads a source: the read ports the machine has.
void MarcarColisionesBancoRegistro(const SenalesColision& senales, int32_t color, plat::Lienzo& w);
// Two or more drivers of one bus.
void MarcarColisionesBus(const SenalesColision& senales, int32_t color, plat::Lienzo& w);
