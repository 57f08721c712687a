#pragma once
// The timing diagram's rows and strokes, apart from its window: the instruction rows of the
// work table SenalesTemp rebuilt from the stored sequence, the number of periods, and the
// drawing of the grid and of one period column on any canvas. Geometry comes from the timing
// settings of the shared state; signal rows follow SenalesMaquina.
#include "platform/ui/Lienzo.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <functional>

namespace plat {
class Conexion;
class Recordset;
}  // namespace plat

// How a row of the work table SenalesTemp is made from stored (signal, value) pairs: the
// cells of its signal columns, with the filler of each signal looked up once ("-" for a
// selector signal or a signal missing from the catalogue, "0" otherwise).
class ModeloFilaTrabajo {
public:
    explicit ModeloFilaTrabajo(const QStringList& columnas);
    // False when the columns have no Secuencia.
    bool valido() const { return secuencia_ >= 0; }
    const QStringList& columnas() const { return columnas_; }
    QVariantList nueva() const { return QVariantList(columnas_.size()); }
    // Signal 0 marks a period without signals, and a signal that is no column is not this
    // computer's: both are skipped. A later value of one signal overwrites an earlier one.
    void poner(QVariantList& fila, const QVariant& senal, const QVariant& valor) const;
    // The fillers into the cells still empty, and the row's Secuencia.
    void completar(QVariantList& fila, qint64 secuencia) const;

private:
    QStringList columnas_;
    int secuencia_ = -1;
    QHash<int, QString> relleno_;
    QHash<qint64, int> columnaDe_;
};

// Writes `filas` (every column of `columnas`, in that order) into SenalesTemp, in statements
// of at most 999 values, inside the caller's transaction.
bool InsertarFilasTrabajo(plat::Conexion& c, const QStringList& columnas,
                          const QVector<QVariantList>& filas, QString* motivo);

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

// Column `l` drawn again from its instruction row alone, as if no other row had ever been
// drawn in it: the band of the column and of the arrowheads on its borders is erased, then
// the grid's part of it and the instruction rows l - 1, l and l + 1 in ColorNormal are drawn
// inside the band only. `filas` holds the work table's rows l - 2 to l + 2 (the neighbours'
// neighbours decide their merged edges); `columnasRejilla` is how many columns the grid has.
bool RedibujarColumnaCronograma(plat::Recordset& filas, int l, int columnasRejilla,
                                plat::Lienzo& lienzo);
