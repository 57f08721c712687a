#pragma once
// The five solution commands of the toolbar (images 25 to 29): the automatic solution shown
// beside the user's sequence, one period or all, as the work table's solution rows (Secuencia
// 10000 + p); cleared; or stored into the instruction, whole or for one period. They act only
// on an editable instruction, and each first works the solution out again, so that what is
// shown or stored is always the open instruction's. Each ends by reopening every shared
// result set.
#include "views/Solucion.h"

#include <QString>
#include <cstdint>

// Image 25: the solution row of the current period, built again and drawn over it.
void SolucionDeUnPeriodo();
// Image 26: a solution row for every period of the solution; navigation reaches its last.
void SolucionTotal();
// Image 27: every solution row removed; when there was one, both diagrams are drawn again
// from scratch and the work goes back to period 1.
void BorrarSolucion();
// Image 28: the solution replaces the stored sequence and the instruction is complete (read
// only, shown from period 1). All or nothing: on failure one message says nothing was stored.
void GuardarSolucionEnInstruccion();
// Image 29: the solution of the current period replaces the stored rows of that period.
void GuardarPeriodoSolucionEnInstruccion();

// Works the automatic solution out; when its rows differ from those SolucionTemp held, the
// solution rows shown are another solution's and go as "Borrar la solución" removes them,
// both diagrams drawn again; then the work goes back to period 1 unless not
// `alPrimerPeriodo` (the commands above, which act on the period the user is on).
// "Finalizar", reopening a completed instruction and the commands above run it.
ResultadoSolucion ResolverYRetirarSolucionVieja(bool alPrimerPeriodo = true);

// The data side, apart from the drawing. `periodo` is one period, or every period.
inline constexpr int kTodosLosPeriodos = -1;
// The solution rows of the work table for period `periodo`, built from
// SolucionTemp in place of the ones there, in one transaction. `ultimo` gets the last
// solution period (0 when SolucionTemp has none), `hayActual` whether the period `actual`
// got a row.
bool EscribirFilasSolucion(int periodo, int16_t actual, int* ultimo, bool* hayActual,
                           QString* error);
// Removes every solution row of the work table; `habia` tells whether there was one.
bool QuitarFilasSolucion(bool* habia, QString* error);
// Copies SolucionTemp (of period `periodo`, or all of it) over the stored sequence of
// `instruccion`, and with `completar` marks the instruction "A", in one transaction.
bool CopiarSolucionAInstruccion(int16_t instruccion, int periodo, bool completar, QString* error);

