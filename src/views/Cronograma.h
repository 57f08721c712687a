#pragma once
// The timing diagram's rows and strokes, apart from its window: the instruction rows of the
// work table SenalesTemp rebuilt from the stored sequence, the number of periods, and the
// drawing of the grid and of one period column on any canvas. Geometry comes from the timing
// settings of the shared state; signal rows follow SenalesMaquina.
#include "platform/ui/Lienzo.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace plat {
class Recordset;
}

// Rebuilds the instruction rows (Secuencia 1 to the highest stored period) of the work table
// SenalesTemp, whose columns are `columnas`, from the stored rows `fuente` (ordered by
// SECUENCIA_NUMERO), in one transaction: every signal column gets the stored value or its
// filler ("-" for a selector signal or a signal missing from the catalogue, "0" otherwise).
// Stored rows numbered below 1 or from 10000 up, and rows whose signal is no column, are
// skipped; solution rows stay as they are. On failure nothing changes and `error` holds the
// database's reason.
bool EscribirFilasCronograma(plat::Recordset& fuente, const QStringList& columnas, QString* error);

// The last period navigation reaches: the larger of the number of instruction rows and the
// highest period that has a solution row. Leaves `tabla` unfiltered.
int16_t ContarPeriodosCronograma(plat::Recordset& tabla);

// The column of row `a` (a period, or 10000 + p for the solution of period p).
int ColumnaDeFila(int a);
// Right edge, in twips, of what the diagram draws up to period column `columna`, arrowheads
// included; and the bottom of the diagram for the registered signals.
double AnchoHastaColumna(int columna);
double AltoCronograma();
// How many grid columns of "Numero periodos" lie left of `anchoMaximo` twips.
int ColumnasRejilla(double anchoMaximo);

// The grid: for k = 1 to `columnas` the dotted period separator and the clock with its
// arrowhead, then the name of each registered signal (nothing for a signal missing from the
// catalogue), in the canvas's text colour.
void DibujarRejillaCronograma(plat::Lienzo& lienzo, int columnas);

// The waveform of every registered signal in the column of row `a` of `filas` (the work
// table ordered by Secuencia), in `color`. A 1 merges with a 1 of the neighbouring rows a - 1
// and a + 1 of the same series. A row number without a row draws nothing. Returns false when
// `filas` cannot be read (closed, no Secuencia column). `ensanchar`, when given, is called
// before anything is drawn with the right edge (twips) the column reaches.
bool DibujarPeriodoCronograma(plat::Recordset& filas, int a, int32_t color, plat::Lienzo& lienzo,
                              const std::function<void(double)>& ensanchar = {});

// Every instruction row of `filas`, each in its period's column, as DibujarPeriodoCronograma
// draws it, the rows read once.
bool DibujarFilasCronograma(plat::Recordset& filas, int32_t color, plat::Lienzo& lienzo);
