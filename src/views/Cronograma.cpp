/*
 * Turns stored signal values into rows of SenalesTemp and draws those rows as a timing diagram.
 * Stored rows are gathered per period, laid out by ModeloFilaTrabajo and inserted in batches; the
 * drawing functions then read an open result set over the table and trace one column per period.
 * Secuencia below 10000 is the instruction's own series, and 10000 + p is the solution row of
 * period p, drawn in the same column as p. Geometry, colours and registered signals come from the
 * shared state, so they must be set before anything is drawn. The signal catalogue is one shared
 * result set whose current row moves with each lookup.
 */
#include "views/Cronograma.h"

#include "platform/db/Recordset.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/ValorSenal.h"

#include <QHash>
#include <algorithm>
#include <cmath>

using plat::Criterio;
using plat::Lienzo;
using plat::Op;
using plat::Pluma;
using plat::Recordset;

namespace {

const QString kSecuencia = QStringLiteral("Secuencia");

bool fallar(QString* error, const QString& motivo) {
    if (error) *error = motivo;
    return false;
}

// The catalogue, unfiltered: the signal-name lookup leaves it filtered on its last signal.
Recordset& catalogoSenales() {
    // The set is opened on first use and then reused. Its cursor is shared too, so fields must be
    // read right after a lookup, before another one moves it.
    Recordset& r = rs(QStringLiteral("TB_Señales"));
    if (!r.isOpen()) r.Open();
    r.clearFilter();
    return r;
}

// Stands the catalogue on the signal numbered `numero` (a column name or a slot's text).
bool buscarSenal(Recordset& catalogo, const QString& numero) {
    bool ok = false;
    const qint64 n = numero.trimmed().toLongLong(&ok);
    // The search starts from the first row because the cursor stands wherever the previous lookup
    // left it. Text that is no number fails before the cursor is touched.
    return ok && catalogo.MoveFirst() && catalogo.Find(Criterio::igual(QStringLiteral("SEÑAL_NUMERO"), n));
}

// The column of that name, matched as the result sets match names.
int indiceDe(const QStringList& columnas, const QString& nombre) {
    for (int c = 0; c < columnas.size(); ++c)
        if (plat::plegarNombre(columnas[c]) == plat::plegarNombre(nombre)) return c;
    return -1;
}

// The signal columns are named by numbers, and a bare 12 would be a numeric literal in SQL;
// quoted, it is an identifier. A quote inside the name is doubled.
QString comillas(const QString& identificador) {
    return QLatin1Char('"') + QString(identificador).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

}  // namespace

// Prepares two maps from the column list: signal number to column, and column to the text that
// fills it when no value is given. Secuencia is left out of both, since completar() writes it.
// Building this moves the shared catalogue's cursor.
ModeloFilaTrabajo::ModeloFilaTrabajo(const QStringList& columnas)
    : columnas_(columnas), secuencia_(indiceDe(columnas, kSecuencia)) {
    Recordset& catalogo = catalogoSenales();
    for (int c = 0; c < columnas.size(); ++c) {
        if (c == secuencia_) continue;
        bool ok = false;
        const qint64 n = columnas[c].trimmed().toLongLong(&ok);
        if (ok) columnaDe_.insert(n, c);
        // A column without a catalogue row, or with TIPO 3, rests at "-"; the others rest at "0".
        // The order of the test matters: TIPO is read only when the lookup has stood the catalogue
        // on the signal.
        const bool selector = !buscarSenal(catalogo, columnas[c]) ||
                              LeeComo(catalogo.Fields(QStringLiteral("TIPO")), 3);
        relleno_.insert(c, selector ? QStringLiteral("-") : QStringLiteral("0"));
    }
}

// Signal 0, text that is no number and signals without a column are ignored. When a signal comes
// twice in one period, the later value stays.
void ModeloFilaTrabajo::poner(QVariantList& fila, const QVariant& senal, const QVariant& valor) const {
    bool ok = false;
    const qint64 n = senal.toString().trimmed().toLongLong(&ok);
    const int c = ok && n != 0 ? columnaDe_.value(n, -1) : -1;
    if (c >= 0) fila[c] = valor;
}

// Call it after the last poner(), as only cells still null get the filler; a value stored as null
// is therefore filled too. The model must be valid, because the period is written at the index of
// Secuencia without a check.
void ModeloFilaTrabajo::completar(QVariantList& fila, qint64 secuencia) const {
    for (auto it = relleno_.cbegin(); it != relleno_.cend(); ++it)
        if (fila[it.key()].isNull()) fila[it.key()] = *it;
    fila[secuencia_] = secuencia;
}

// Each row must hold one value per column, in the order of `columnas`. No transaction is opened
// here: a failure can leave earlier batches written, so callers run it inside their own. An empty
// `filas` succeeds without a statement.
bool InsertarFilasTrabajo(plat::Conexion& c, const QStringList& columnas,
                          const QVector<QVariantList>& filas, QString* motivo) {
    QStringList nombres, marcas;
    for (const QString& col : columnas) {
        nombres << comillas(col);
        marcas << QStringLiteral("?");
    }
    const QString cabecera = QStringLiteral("INSERT INTO SenalesTemp (%1) VALUES ").arg(nombres.join(QStringLiteral(", ")));
    const QString valores = QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    // Rows per statement are limited so that the bound values stay within 999: 40 columns give 24
    // rows and 960 values. The inner minimum avoids a division by zero, the outer one a step of 0
    // that would never end the loop.
    const int porSentencia = std::max<int>(1, 999 / std::max<int>(1, columnas.size()));
    for (int i = 0; i < filas.size(); i += porSentencia) {
        const int n = std::min<int>(porSentencia, filas.size() - i);
        QStringList grupos;
        QVariantList params;
        for (int k = 0; k < n; ++k) {
            grupos << valores;
            params += filas[i + k];
        }
        if (!c.Execute(cabecera + grupos.join(QStringLiteral(", ")), params, motivo)) return false;
    }
    return true;
}

// Replaces the instruction's rows and leaves those above 10000 alone. `fuente` must come ordered
// by period, since it is walked once, forwards: a row found after a higher period has been filled
// is skipped.
bool EscribirFilasCronograma(Recordset& fuente, const QStringList& columnas, QString* error) {
    const ModeloFilaTrabajo modelo(columnas);
    if (!modelo.valido()) return fallar(error, QStringLiteral("la tabla de trabajo SenalesTemp no existe"));
    const int fPeriodo = fuente.indiceColumna(QStringLiteral("SECUENCIA_NUMERO"));
    const int fSenal = fuente.indiceColumna(QStringLiteral("SEÑAL_NUMERO"));
    const int fValor = fuente.indiceColumna(QStringLiteral("VALOR"));
    if (!fuente.isOpen() || fPeriodo < 0 || fSenal < 0 || fValor < 0)
        return fallar(error, fuente.ultimoError().isEmpty() ? QStringLiteral("la secuencia guardada no se puede leer")
                                                             : fuente.ultimoError());

    // The rows are gathered first, then written in one transaction.
    const int total = fuente.RecordCount();
    // A row whose period is no number never matches.
    const auto periodo = [&](int i) {
        return NumeroDeValor(fuente.filaVisible(i).value(fPeriodo)).value_or(-1);
    };
    QVector<QVariantList> filas;
    int i = 0;
    // Periods are numbered without gaps up to the last one stored. Source periods 1, 1, 3 give
    // three rows: 1 with both values, 2 with fillers only, and 3. An empty source gives none, and
    // the old rows are still deleted.
    for (int p = 1; i < total; ++p) {
        // Rows numbered below the period being filled (0, negative) never match: skipped.
        while (i < total && periodo(i) < p) ++i;
        // From 10000 up the numbering is the solution's.
        if (i >= total || periodo(i) >= 10000) break;
        QVariantList fila = modelo.nueva();
        for (; i < total && periodo(i) == double(p); ++i) {
            const QVector<QVariant> f = fuente.filaVisible(i);
            modelo.poner(fila, f.value(fSenal), f.value(fValor));
        }
        modelo.completar(fila, p);
        filas.append(fila);
    }

    plat::Conexion& c = ConexionBD().Tutorial();
    QString motivo;
    plat::Transaccion t(c);
    // The chain stops at the first step that fails. Deleting and inserting share the transaction,
    // so the table is never committed emptied but not refilled.
    const bool ok = t.activa() &&
                    c.Execute(QStringLiteral("DELETE FROM SenalesTemp WHERE Secuencia < 10000"), {}, &motivo) &&
                    InsertarFilasTrabajo(c, columnas, filas, &motivo);
    if (!ok) return fallar(error, motivo.isEmpty() ? c.motivoFallo() : motivo);
    if (!t.commit()) return fallar(error, c.motivoFallo());
    // Cleared only after the commit: on a failure the mark must keep its value, since the table
    // still has its former rows.
    estado().FilasTrabajoDesfasadas = false;
    return true;
}

// The two series are measured differently: the instruction by how many rows it has, the solution
// by its highest period. Rows 1, 2, 3 and 10005 give max(3, 5) = 5. A Secuencia of exactly 10000
// counts for neither. The filter is removed first so that hidden rows count, and it stays removed.
int16_t ContarPeriodosCronograma(Recordset& tabla) {
    tabla.clearFilter();
    const int c = tabla.indiceColumna(kSecuencia);
    if (c < 0) return 0;
    qint64 instruccion = 0, solucion = 0;
    for (int i = 0, n = tabla.RecordCount(); i < n; ++i) {
        bool ok = false;
        const qint64 s = tabla.filaVisible(i).value(c).toLongLong(&ok);
        if (!ok) continue;  // a row without a number is neither series'
        if (s < 10000)
            ++instruccion;
        else if (s > 10000)
            solucion = std::max(solucion, s - 10000);
    }
    return int16_t(std::clamp<qint64>(std::max(instruccion, solucion), 0, 32767));
}

// Row 10003 shares column 3 with row 3, which is how a solution is drawn over its period. 10000
// itself is returned unchanged.
int ColumnaDeFila(int a) { return a <= 10000 ? a : a - 10000; }

// The right border of a column lies one period past its left one, and the last 50 are for the half
// of the arrowhead beyond that border. With a start of 1000 and periods of 600, column 3 needs
// 1000 + 4 * 600 + 50 = 3450.
double AnchoHastaColumna(int columna) {
    const Estado& e = estado();
    return double(e.InicioCronograma) + (double(columna) + 1) * double(e.TamanoPeriodo) + 50;
}

double AltoCronograma() {
    const Estado& e = estado();
    // The last name's text ends about a line below its signal's low level.
    return std::max({double(e.FinSeparacionPeriodo), double(e.AlturaPeriodo),
                     double(e.IntervaloSenal) * e.NumeroSenalesMaquina + 450});
}

// Counts whole period widths between the start and `anchoMaximo`, held between 0 and the number of
// periods. From 1000 to 5000 at 600 each there are 6, but a diagram of 4 periods gives 4. A period
// size of 0 or less skips the division.
int ColumnasRejilla(double anchoMaximo) {
    const Estado& e = estado();
    const int n = std::max<int>(0, e.NumeroPeriodosCronograma);
    if (e.TamanoPeriodo <= 0) return n;
    const double caben = std::floor((anchoMaximo - e.InicioCronograma) / e.TamanoPeriodo);
    return int(std::clamp<double>(caben, 0, n));
}

namespace {

// The grid's part of column k: the dotted separator, the clock and its arrowhead.
void dibujarRejillaColumna(Lienzo& lienzo, int k) {
    const Estado& e = estado();
    const double I = e.InicioCronograma, T = e.TamanoPeriodo, H = e.AlturaPeriodo,
                 M = e.MedioPeriodo, S = e.InicioSeparacionPeriodo, F = e.FinSeparacionPeriodo;
    const int32_t c = e.ColorNormal;
    // Column k starts k widths after the origin. As callers count from 1, the width of column 0
    // stays free of grid.
    const double x0 = I + k * T, x1 = x0 + T;
    lienzo.Line(x0, S, x0, F, c, Pluma::Punteada1);
    const auto linea = [&](double a, double b, double x, double y) {
        lienzo.Line(a, b, x, y, c, Pluma::Solida2);
    };
    linea(x0, H, x0 + M, H);
    linea(x0 + M, H, x0 + M, S);
    linea(x0 + M, S, x1, S);
    linea(x1, S, x1, H);
    // The arrowhead is centred on the right border, so it reaches 50 into the next column.
    // Redrawing one column therefore has to repaint its neighbours' strokes as well.
    linea(x1 - 50, H - 60, x1, H - 10);
    linea(x1, H - 10, x1 + 50, H - 60);
    linea(x1 + 50, H - 60, x1 - 50, H - 60);
    // A short stroke inside the triangle: at that height it is 40 wide, and the line covers the
    // middle 20.
    linea(x1 + 10, H - 30, x1 - 10, H - 30);
}

}  // namespace

void DibujarRejillaCronograma(Lienzo& lienzo, int columnas) {
    const Estado& e = estado();
    plat::LoteTrazos lote(lienzo);
    for (int k = 1; k <= columnas; ++k) dibujarRejillaColumna(lienzo, k);
    Recordset& catalogo = catalogoSenales();
    // Slots start at 1. The size of the array limits the loop as well as the count, so a count
    // ahead of the array reads nothing past its end.
    for (int m = 1; m <= e.NumeroSenalesMaquina && m < int(e.SenalesMaquina.size()); ++m) {
        // A signal missing from the catalogue gets no name, but its line on the diagram stays
        // reserved.
        if (buscarSenal(catalogo, e.SenalesMaquina[size_t(m)]))
            lienzo.Print(100, double(e.IntervaloSenal) * m + 200,
                         catalogo.Texto(QStringLiteral("SEÑAL_NOMBRE")));
    }
}

namespace {

// The work-table column of each registered signal (slot m at index m), -1 when it has none.
QVector<int> columnasSenales(const Recordset& filas) {
    const Estado& e = estado();
    // Index 0 is a placeholder, so that the slot number can be used directly as an index.
    QVector<int> c(1, -1);
    for (int m = 1; m <= e.NumeroSenalesMaquina && m < int(e.SenalesMaquina.size()); ++m)
        c.append(filas.indiceColumna(e.SenalesMaquina[size_t(m)].trimmed()));
    return c;
}

// The rows of the work table by their Secuencia.
QHash<qint64, QVector<QVariant>> filasPorSecuencia(const Recordset& filas, int cs) {
    // Rows whose Secuencia is no number are left out; if a number were repeated, the later row
    // would win.
    QHash<qint64, QVector<QVariant>> r;
    for (int i = 0, n = filas.RecordCount(); i < n; ++i) {
        const QVector<QVariant> f = filas.filaVisible(i);
        bool ok = false;
        const qint64 s = f.value(cs).toLongLong(&ok);
        if (ok) r.insert(s, f);
    }
    return r;
}

// The waveforms of one row in column `l`. A 1 merges with a 1 of the row before or after.
void dibujarColumna(Lienzo& lienzo, int l, int32_t color, const QVector<int>& columnas,
                    const QVector<QVariant>& fila, const QVector<QVariant>& anterior,
                    const QVector<QVariant>& siguiente) {
    const Estado& e = estado();
    const double I = e.InicioCronograma, T = e.TamanoPeriodo, H = e.AlturaPeriodo,
                 G = e.IntervaloSenal;
    const double x0 = I + l * T, x1 = I + (l + 1.0) * T, xm = I + (l + 0.5) * T;
    // A neighbour that does not exist arrives as an empty vector; value() then gives an invalid
    // QVariant instead of reading out of range.
    const auto uno = [](const QVector<QVariant>& f, int c) { return c >= 0 && LeeComo(f.value(c), 1); };
    const auto linea = [&](double a1, double b1, double a2, double b2) {
        lienzo.Line(a1, b1, a2, b2, color, Pluma::Solida2);
    };
    plat::LoteTrazos lote(lienzo);
    for (int m = 1; m < columnas.size(); ++m) {
        const int c = columnas[m];
        const QVariant v = c >= 0 ? fila.value(c) : QVariant();
        // `y` is the low level and `yh` the high one, which is smaller because y grows downwards.
        // With an interval of 300 and a height of 200, signal 2 has y = 950, yh = 750 and ym =
        // 850.
        const double y = G * m + 350, yh = y - H, ym = y - H / 2.0;
        // Text that is no number leaves `n` empty, and an empty optional equals none of 0, 1 or 2,
        // so such cells fall through to the last two branches.
        const std::optional<double> n = NumeroDeValor(v);
        if (n == 0.0) {
            linea(x0, y, x1, y);
        } else if (n == 1.0) {
            // The vertical edge is left out when the neighbour is also 1, so consecutive ones form
            // a single pulse. Periods 2 and 3 at 1 give one rise at the start of 2 and one fall at
            // the end of 3.
            if (!uno(anterior, c)) linea(x0, y, x0, yh);
            linea(x0, yh, x1, yh);
            if (!uno(siguiente, c)) linea(x1, yh, x1, y);
        } else if (n == 2.0) {
            // A 2 is low for the first half of the period and high for the second, and its falling
            // edge carries an arrowhead at the end of the period.
            linea(x0, y, xm, y);
            linea(xm, y, xm, yh);
            linea(xm, yh, x1, yh);
            linea(x1, yh, x1, y);
            linea(x1 + 50, y - 50, x1, y);
            linea(x1 - 50, y - 50, x1, y);
        } else if (!v.isValid() || v.isNull() || CeldaEs(v, QLatin1String("-"))) {
            // No value is inactive, as "-" is.
            linea(x0, y, x1, y);
        } else {
            // Any other value is drawn as a six-sided box with its points at mid-height on both
            // borders, and the value is written inside. The strokes at the borders join the points
            // to the low level.
            linea(x0, y, x0, ym);
            linea(x0 + 50, y, x0, ym);
            linea(x0 + 50, yh, x0, ym);
            linea(x0 + 50, y, x1 - 50, y);
            linea(x0 + 50, yh, x1 - 50, yh);
            linea(x1 - 50, y, x1, ym);
            linea(x1 - 50, yh, x1, ym);
            linea(x1, y, x1, ym);
            // The value as read, its surrounding blanks removed.
            const QString t = v.toString().trimmed();
            // Print takes no colour, so the canvas colour is changed for this text and then put
            // back to ColorNormal for whatever is printed next.
            lienzo.setForeColor(color);
            // A cell holding "--" shows a single "-"; other texts are cut to five characters.
            lienzo.Print(x0 + 50, G * m + 150, t == QLatin1String("--") ? QStringLiteral("-") : t.left(5));
            lienzo.setForeColor(e.ColorNormal);
        }
    }
}

}  // namespace

// `a` is a Secuencia, not a column: 10003 draws the solution of period 3 and looks for its
// neighbours in 10002 and 10004. False means the set cannot be read; a row that does not exist is
// no failure and draws nothing.
bool DibujarPeriodoCronograma(Recordset& filas, int a, int32_t color, Lienzo& lienzo,
                              const std::function<void(double)>& ensanchar) {
    const int cs = filas.indiceColumna(kSecuencia);
    if (!filas.isOpen() || cs < 0) return false;
    // The drawn row and its neighbours of the same series, rows a - 1 and a + 1.
    QVector<QVariant> fila, anterior, siguiente;
    bool hay = false;
    for (int i = 0, n = filas.RecordCount(); i < n; ++i) {
        const QVector<QVariant> f = filas.filaVisible(i);
        bool ok = false;
        const qint64 s = f.value(cs).toLongLong(&ok);
        if (!ok) continue;
        if (s == a) {
            fila = f;
            hay = true;
        } else if (s == qint64(a) - 1) {
            anterior = f;
        } else if (s == qint64(a) + 1) {
            siguiente = f;
        }
    }
    if (!hay) return true;
    const int l = ColumnaDeFila(a);
    // Called before the first stroke, with the width this column needs, so the canvas can grow in
    // time. An empty function means the caller wants no widening.
    if (ensanchar) ensanchar(AnchoHastaColumna(l));
    dibujarColumna(lienzo, l, color, columnasSenales(filas), fila, anterior, siguiente);
    return true;
}

// Indexes the rows once instead of searching the whole set for each period. It visits numbers from
// 1 up to the row count, which relies on the gapless numbering EscribirFilasCronograma writes.
// Solution rows raise that count, but the numbers they add are simply not found.
bool DibujarFilasCronograma(Recordset& filas, int32_t color, Lienzo& lienzo) {
    const int cs = filas.indiceColumna(kSecuencia);
    if (!filas.isOpen() || cs < 0) return false;
    const QHash<qint64, QVector<QVariant>> porSecuencia = filasPorSecuencia(filas, cs);
    const QVector<int> columnas = columnasSenales(filas);
    plat::LoteTrazos lote(lienzo);
    for (int a = 1, n = filas.RecordCount(); a <= n && a < 10000; ++a) {
        const auto f = porSecuencia.constFind(a);
        if (f == porSecuencia.cend()) continue;
        dibujarColumna(lienzo, a, color, columnas, *f, porSecuencia.value(a - 1),
                       porSecuencia.value(a + 1));
    }
    return true;
}

// Puts one column back to its plain look without redrawing the diagram. For l = 3 it clears that
// column's strip and repaints grid columns and rows 2 to 4, as far as they exist. The result set
// is checked before anything is cleared, so a false leaves the picture untouched.
bool RedibujarColumnaCronograma(Recordset& filas, int l, int columnasRejilla, Lienzo& lienzo) {
    if (!filas.isOpen() || filas.indiceColumna(kSecuencia) < 0) return false;
    const Estado& e = estado();
    const double x0 = double(e.InicioCronograma) + double(l) * e.TamanoPeriodo;
    const double x1 = x0 + e.TamanoPeriodo;
    plat::LoteTrazos lote(lienzo);
    // The column and the arrowheads on its two borders; a neighbour reaches in no further.
    plat::FranjaBorrada franja(lienzo, x0 - 50, x1 + 50);
    // The grid goes first and the waveforms over it. Column 0 and those beyond the drawn grid are
    // left out, so no new grid appears at the edges.
    for (int k = std::max(1, l - 1); k <= std::min(columnasRejilla, l + 1); ++k)
        dibujarRejillaColumna(lienzo, k);
    // Its own row and the strokes of the rows beside it that cross the borders.
    for (int a = std::max(1, l - 1); a <= l + 1 && a < 10000; ++a)
        DibujarPeriodoCronograma(filas, a, e.ColorNormal, lienzo);
    return true;
}
