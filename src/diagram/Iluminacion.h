#pragma once
// Lighting one period on the computer diagram: each active signal of the period's row of the
// work table in the units, then the data paths the period uses. Nothing is erased: the same
// calls in ColorNormal put the period back to its plain look.
#include "platform/db/Recordset.h"
#include "platform/ui/Lienzo.h"

#include <QString>
#include <QVariant>
#include <cstdint>

// Whether a cell of the work table lights its signal: it reads as 1 or 2, or it holds any
// other text than "-" that reads as no number ("AX", "BD", "+"). 0, "-" and no value are
// inactive; blanks around the text do not count.
bool CeldaActiva(const QVariant& celda);

// Lights in `color` every active cell of the row of `filas` (the work table) whose Secuencia
// is `periodo`: p, or 10000 + p for the solution row of p. A cell "BD" also lights the data
// bus, "BDir" the address bus. A period without a row lights nothing; a signal column the
// table lacks, or a signal the catalogue lacks, is skipped.
void DibujarSenalesPeriodo(plat::Recordset& filas, int16_t periodo, int32_t color, plat::Lienzo& w);

// Redraws in `color` the routes into the ALU inputs that the period PeriodoActual uses (the
// stored sequence of the instruction, or above 10000 the work table's solution row), the
// single read port's box "Salida" when it is read, and the multiplexers of the inputs
// concerned. Leaves rsTB_Señales without a filter.
void ResaltarConexionesPeriodo(int32_t color, plat::Lienzo& w);
