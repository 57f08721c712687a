#pragma once
// Stepping through the periods of the open work. Each move repaints the three period views
// so that exactly the current period looks highlighted: the old period (and its solution row)
// back in ColorNormal, then the new period in ColorActivacion with its collisions marked, and
// its solution row, when the automatic solution has one, in ColorSolucion last.
//
// A completed instruction (ModoApertura 3) is repainted read-only: no collision marks, no
// solution rows. With nothing open, or outside its bound, a move does nothing.
#include <cstdint>

// To period 1, while the current period is above 1. The signal list shows the instruction
// row of period 1 even when it has a solution row.
void IrPrimerPeriodo();
// To period n, whatever it is: with the current period it brings every view in line.
void IrAPeriodo(int16_t n);
// One period back, while above 1; one forward, or to the last, while below TotalPeriodos.
void IrPeriodoAnterior();
void IrPeriodoSiguiente();
void IrUltimoPeriodo();

// The current period of the work being designed back to its plain look on both diagrams, as a
// move away from it leaves it: rows, collision marks and solution row. For a command that is
// about to replace the rows those drawings read, and lights the period again afterwards.
void ApagarPeriodoActual();
