/*
 * Holds a query or table as an in-memory snapshot and writes edits back row by row. preparar
 * compiles the source at Open or Requery; the first call that needs rows goes through
 * asegurarCarga to cargarPendiente, which fills filas_ and, in parallel, rowids_.
 * recalcularVisibles then filters and sorts indices into visibles_, and pos_ walks those indices,
 * so filtering and sorting leave filas_ in place. Edits collect in pendientes_ under modo_ until
 * Update sends them and refreshes the stored row.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Conexion.h"

#include <QRegularExpression>
#include <algorithm>

namespace plat {
namespace {

// Quotes a name for SQL, doubling inner quotes: a"b becomes "a""b".
QString comillas(const QString& identificador) {
    QString s = identificador;
    s.replace('"', QStringLiteral("\"\""));
    return '"' + s + '"';
}

// "select * from T [where ...|order by ...]": the only shape of SQL source whose rows can be
// written back, by the rowid that is read along with them.
bool fuenteDeUnaTabla(const QString& sql, QString* tabla, QString* resto) {
    // For "select * from T where A=1" the first capture is T and the second is " where A=1". A
    // comma after the table name stops the match, so a list of tables is refused here.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*select\s+\*\s+from\s+("[^"]+"|[^\s;,()]+)(\s.*)?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql);
    if (!m.hasMatch()) return false;
    const QString r = m.captured(2);
    // What follows the table may be blank, a lone semicolon, or start with where or order. An
    // alias or a join fails this test, and the source is then read without rowids.
    static const QRegularExpression sigue(
        QStringLiteral(R"(^\s*(;\s*)?$|^\s*(where|order)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    if (!r.isEmpty() && !sigue.match(r).hasMatch()) return false;
    *tabla = m.captured(1);
    // The quotes come off because the callers' SQL quotes the name again with comillas.
    if (tabla->startsWith('"')) *tabla = tabla->mid(1, tabla->size() - 2);
    *resto = r;
    return true;
}

}  // namespace

// Trims as well as folds. The index and every lookup in it go through this function, so both sides
// agree.
QString plegarNombre(const QString& s) { return s.trimmed().toCaseFolded(); }

Recordset::Recordset(Conexion* conexion, QString nombre, QString fuente, bool esTabla,
                     bool soloLectura)
    : c_(conexion), nombre_(std::move(nombre)), fuente_(std::move(fuente)), esTabla_(esTabla),
      soloLectura_(soloLectura) {}

Recordset::~Recordset() {
    // The connection was handed this object's pointer in preparar and must not keep it past this
    // point.
    if (c_) c_->olvidar(this);
}

// Records the reason and returns false, so a caller can fail in one statement. A later success
// does not clear the text: it is meaningful only right after a failure.
bool Recordset::fallar(const QString& e) {
    error_ = e;
    return false;
}

// Rows already opened are unaffected, even if still unread: they load from sqlCarga_, which only
// preparar changes.
void Recordset::setSource(const QString& sql, const QVariantList& params) {
    fuente_ = sql;
    params_ = params;
    esTabla_ = false;
}

void Recordset::setTableSource(const QString& tabla) {
    fuente_ = tabla;
    params_.clear();
    esTabla_ = true;
}

// Shared by Open and Requery. It chooses the SQL to run, compiles it and resets the snapshot, but
// reads no rows. On failure it returns before the columns and rows are replaced.
bool Recordset::preparar() {
    QString tabla, resto;
    conRowid_ = false;
    if (esTabla_) {
        tabla = fuente_;
        // In rowid order, so the rows a write changed before the reading merge back in.
        sqlCarga_ = QStringLiteral("SELECT rowid, * FROM ") + comillas(tabla) +
                    QStringLiteral(" ORDER BY rowid");
        conRowid_ = true;
    } else if (!soloLectura_ && fuenteDeUnaTabla(fuente_, &tabla, &resto)) {
        // The text after the table name is kept, so "select * from T where A=1" runs as SELECT
        // rowid, * FROM "T" where A=1, with the same parameters in the same order.
        sqlCarga_ = QStringLiteral("SELECT rowid, * FROM ") + comillas(tabla) + resto;
        conRowid_ = true;
    } else {
        sqlCarga_ = fuente_;
    }
    QStringList columnas;
    QSet<QString> leidas;
    QString error;
    bool ok = c_->Preparar(sqlCarga_, params_, &columnas, &leidas, &error, conRowid_, &sentencia_);
    if (!ok && conRowid_ && !esTabla_) {  // a view or a statement without rowid
        // The source text is tried again as given. Without rowids tabla_ ends up empty, so the
        // result set can be read but not edited.
        conRowid_ = false;
        sqlCarga_ = fuente_;
        ok = c_->Preparar(sqlCarga_, params_, &columnas, &leidas, &error, false, &sentencia_);
    }
    if (!ok) return fallar(error);
    columnas_ = columnas;
    indice_.clear();
    // Going backwards lets the first of several equal names win: for columns A, B, a the entry for
    // "a" is set to 2 and then overwritten with 0.
    for (int i = columnas_.size() - 1; i >= 0; --i) indice_.insert(plegarNombre(columnas_[i]), i);
    // A non-empty tabla_ is what setField, AddNew and Delete take as permission to write. A
    // read-only table command has rowids too, yet leaves it empty.
    tabla_ = (conRowid_ && !soloLectura_) ? tabla : QString();
    clavesLeidas_ = false;
    // Column positions may differ after a Requery, so the sort names are resolved against the new
    // columns before any row is sorted.
    resolverOrden();
    filas_.clear();
    rowids_.clear();
    antes_.clear();
    visibles_.clear();
    cargado_ = false;
    c_->esperarCarga(this, leidas);
    return true;
}

void Recordset::cargarPendiente() {
    if (!abierto_ || cargado_) return;
    // Set before the reading, so a call that comes back here meanwhile returns at once. A failed
    // reading is not tried again: the result set stays open with no rows and the reason in error_.
    cargado_ = true;
    c_->cargaHecha(this);
    // The compiled statement is given away here and serves one reading; without one, the same SQL
    // and parameters are run through Consultar.
    ResultadoConsulta r = sentencia_ ? c_->Leer(std::move(sentencia_), conRowid_)
                                     : c_->Consultar(sqlCarga_, params_, conRowid_);
    sentencia_.reset();
    c_->anotarEnTransaccion(this);
    if (r.ok) {
        filas_ = std::move(r.filas);
        rowids_ = std::move(r.rowids);
        // Must come before recalcularVisibles, whose indices point into the merged filas_.
        deshacerCambiosPosteriores();
    } else {
        error_ = r.error;
    }
    antes_.clear();
    recalcularVisibles();
}

QString Recordset::tablaDeInstantanea() const {
    return esTabla_ && conRowid_ && abierto_ && !cargado_ ? plegarNombre(fuente_) : QString();
}

void Recordset::recordarFila(qint64 rowid, std::optional<QVector<QVariant>> fila) {
    // If row 7 goes from "a" to "b" to "c" before the reading, the first call brings "a" and the
    // second, with "b", is ignored. The snapshot needs "a".
    if (!antes_.contains(rowid)) antes_.insert(rowid, std::move(fila));
}

// The rows read now, in rowid order, with every row written since the opening put back as it
// was then: a merge by rowid.
void Recordset::deshacerCambiosPosteriores() {
    if (antes_.isEmpty()) return;
    QList<qint64> cambiados = antes_.keys();
    std::sort(cambiados.begin(), cambiados.end());
    QVector<QVector<QVariant>> filas;
    QVector<qint64> rowids;
    filas.reserve(filas_.size() + cambiados.size());
    rowids.reserve(filas.capacity());
    int i = 0, j = 0;
    // Both sides must be in ascending rowid order. With rows 1, 2, 4 read and old states for 2
    // (changed), 3 (deleted) and 4 (no value, inserted later), the result is 1 as read, 2 and 3 as
    // they were, and no 4.
    while (i < filas_.size() || j < cambiados.size()) {
        if (j == cambiados.size() || (i < filas_.size() && rowids_[i] < cambiados[j])) {
            filas.append(std::move(filas_[i]));
            rowids.append(rowids_[i++]);
            continue;
        }
        if (i < filas_.size() && rowids_[i] == cambiados[j]) ++i;  // replaced by its old self
        const auto& antes = antes_[cambiados[j]];
        if (antes) {
            filas.append(*antes);
            rowids.append(cambiados[j]);
        }
        ++j;
    }
    filas_ = std::move(filas);
    rowids_ = std::move(rowids);
}

// Lets const readers trigger the delayed reading. The public methods call it before they look at
// or move the cursor, because loading puts pos_ back to 0.
void Recordset::asegurarCarga() const {
    if (abierto_ && !cargado_) const_cast<Recordset*>(this)->cargarPendiente();
}

bool Recordset::Open() {
    if (abierto_) return fallar(QStringLiteral("el conjunto de registros ya está abierto"));
    if (!c_ || !c_->abierta()) return fallar(QStringLiteral("sin conexión"));
    // Runs before abierto_ is set, so a source that does not compile leaves the result set closed.
    if (!preparar()) return false;
    abierto_ = true;
    filtro_ = Criterio();
    ordenNombres_.clear();
    orden_.clear();
    modo_ = Modo::Ninguno;
    pendientes_.clear();
    pos_ = 0;
    huecoBorrado_ = false;
    return true;
}

// Drops a pending edit without storing it. The source and its parameters remain for another Open.
bool Recordset::Close() {
    if (!abierto_) return fallar(QStringLiteral("el conjunto de registros está cerrado"));
    abierto_ = false;
    cargado_ = false;
    sentencia_.reset();
    filas_.clear();
    rowids_.clear();
    antes_.clear();
    visibles_.clear();
    columnas_.clear();
    indice_.clear();
    filtro_ = Criterio();
    ordenNombres_.clear();
    orden_.clear();
    modo_ = Modo::Ninguno;
    pendientes_.clear();
    if (c_) c_->olvidar(this);
    return true;
}

bool Recordset::Requery() {
    if (!abierto_) return fallar(QStringLiteral("el conjunto de registros está cerrado"));
    modo_ = Modo::Ninguno;
    pendientes_.clear();
    if (!preparar()) {
        // The old rows no longer stand for the source, so the set closes. Close succeeds here and
        // leaves the error text from preparar in place.
        Close();
        return false;
    }
    return true;
}

int Recordset::AbsolutePosition() const {
    asegurarCarga();
    return pos_;
}

// Rebuilds visibles_ from scratch and returns the cursor to the first visible row. The filter asks
// for values by column name, and an unknown name gives a null value.
void Recordset::recalcularVisibles() {
    visibles_.clear();
    for (int i = 0; i < filas_.size(); ++i) {
        const auto& fila = filas_[i];
        const bool pasa = filtro_.cumple([&](const QString& col) {
            const int c = indice_.value(plegarNombre(col), -1);
            return c < 0 ? QVariant() : fila[c];
        });
        if (pasa) visibles_.append(i);
    }
    if (!orden_.isEmpty()) {
        // Values 3, NULL, 1 in rows 0, 1, 2 give the order 1, 2, 0 ascending and 0, 2, 1
        // descending. Rows equal in every sort column keep the order they were read in.
        std::stable_sort(visibles_.begin(), visibles_.end(), [&](int a, int b) {
            for (const auto& [col, asc] : orden_) {
                const QVariant& va = filas_[a][col];
                const QVariant& vb = filas_[b][col];
                // Equal values must be passed over before the comparison below: in a descending
                // sort !menor would put each of two equal rows before the other, which
                // std::stable_sort does not allow.
                if (Criterio::compara(va, Op::Igual, vb) || (va.isNull() && vb.isNull())) continue;
                // NULL sorts first, as in the engine.
                const bool menor = va.isNull() ? true
                                   : vb.isNull() ? false
                                                 : Criterio::compara(va, Op::Menor, vb);
                return asc ? menor : !menor;
            }
            return false;
        });
    }
    pos_ = 0;
    huecoBorrado_ = false;
}

// False means the write failed and the caller must not move. Update has dropped the edit by then,
// so repeating the move goes through without it.
bool Recordset::guardarPendiente() { return modo_ == Modo::Ninguno || Update(); }

bool Recordset::setFilter(const Criterio& c) {
    if (!abierto_) return fallar(QStringLiteral("el conjunto de registros está cerrado"));
    if (!guardarPendiente()) return false;
    filtro_ = c;
    recalcularVisibles();  // rows not loaded yet: they are filtered when they are
    return true;
}

bool Recordset::setSort(const QString& orden) {
    if (!abierto_) return fallar(QStringLiteral("el conjunto de registros está cerrado"));
    // Built aside, so an unknown column or a failed pending write leaves the present sort
    // untouched.
    QVector<QPair<QString, bool>> nuevo;
    for (const QString& parte : orden.split(',', Qt::SkipEmptyParts)) {
        const QStringList w = parte.simplified().split(' ');
        if (!tieneColumna(w.value(0)))
            return fallar(QStringLiteral("columna desconocida: ") + w.value(0));
        // "NOMBRE desc, NUMERO" gives NOMBRE descending and NUMERO ascending. Any second word
        // other than DESC counts as ascending.
        nuevo.append({w.value(0), w.value(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) != 0});
    }
    if (!guardarPendiente()) return false;
    ordenNombres_ = nuevo;
    resolverOrden();
    recalcularVisibles();
    return true;
}

void Recordset::resolverOrden() {
    orden_.clear();
    for (const auto& [nombre, asc] : ordenNombres_) {
        const int c = indiceColumna(nombre);
        if (c >= 0) orden_.append({c, asc});
    }
}

// There is no current row when closed, on the gap of a deleted row, before the first row (pos_ is
// -1) or past the last (pos_ equals the visible count).
int Recordset::filaActual() const {
    if (!abierto_ || huecoBorrado_ || pos_ < 0 || pos_ >= visibles_.size()) return -1;
    return visibles_[pos_];
}

bool Recordset::MoveFirst() {
    asegurarCarga();
    if (!abierto_) return fallar(QStringLiteral("el conjunto de registros está cerrado"));
    if (!guardarPendiente()) return false;
    pos_ = 0;
    huecoBorrado_ = false;
    return true;
}

bool Recordset::MoveLast() {
    asegurarCarga();
    if (!abierto_) return fallar(QStringLiteral("el conjunto de registros está cerrado"));
    if (!guardarPendiente()) return false;
    // Keeps the position at 0, not -1, when no row is visible; EOF_ and BOF_ are then both true.
    pos_ = std::max(0, int(visibles_.size()) - 1);
    huecoBorrado_ = false;
    return true;
}

bool Recordset::MoveNext() {
    asegurarCarga();
    if (!abierto_) return fallar(QStringLiteral("el conjunto de registros está cerrado"));
    if (!guardarPendiente()) return false;
    if (huecoBorrado_) {  // the row after the deleted one already stands here
        huecoBorrado_ = false;
        return true;
    }
    // Stepping onto the end is allowed, stepping past it is not: with 3 rows the move from 2 to 3
    // succeeds and the next one fails.
    if (pos_ >= visibles_.size()) return fallar(QStringLiteral("fin del conjunto de registros"));
    ++pos_;
    return true;
}

bool Recordset::MovePrevious() {
    asegurarCarga();
    if (!abierto_) return fallar(QStringLiteral("el conjunto de registros está cerrado"));
    if (!guardarPendiente()) return false;
    // After a deletion the following row stands at pos_, so the decrement below lands on the row
    // before the gap.
    huecoBorrado_ = false;
    // Position -1, before the first row, can be reached once; only a further step back fails.
    if (pos_ < 0) return fallar(QStringLiteral("principio del conjunto de registros"));
    --pos_;
    return true;
}

bool Recordset::EOF_() const {
    asegurarCarga();
    return !abierto_ || pos_ >= visibles_.size();
}

bool Recordset::BOF_() const {
    asegurarCarga();
    return !abierto_ || pos_ < 0 || visibles_.isEmpty();
}

int Recordset::RecordCount() const {
    asegurarCarga();
    return abierto_ ? int(visibles_.size()) : -1;
}

bool Recordset::Find(const Criterio& c) {
    asegurarCarga();
    if (!abierto_) return fallar(QStringLiteral("el conjunto de registros está cerrado"));
    if (!guardarPendiente()) return false;
    // Starts on the current row, so a loop over several matches must call MoveNext between
    // searches. From before the first row it starts at 0.
    for (int p = std::max(0, pos_); p < visibles_.size(); ++p) {
        const auto& fila = filas_[visibles_[p]];
        const bool pasa = c.cumple([&](const QString& col) {
            const int i = indice_.value(plegarNombre(col), -1);
            return i < 0 ? QVariant() : fila[i];
        });
        if (pasa) {
            pos_ = p;
            huecoBorrado_ = false;
            return true;
        }
    }
    pos_ = int(visibles_.size());
    huecoBorrado_ = false;
    return false;
}

int Recordset::indiceColumna(const QString& columna) const {
    return indice_.value(plegarNombre(columna), -1);
}

bool Recordset::tieneColumna(const QString& columna) const { return indiceColumna(columna) >= 0; }

QVariant Recordset::Fields(const QString& columna, bool* ok) const {
    asegurarCarga();
    if (ok) *ok = false;
    const int c = indiceColumna(columna);
    if (c < 0) return {};
    // Comes before the current-row check because a new row needs none. A column not yet set reads
    // as null with ok true.
    if (modo_ == Modo::Nuevo) {
        if (ok) *ok = true;
        return pendientes_.value(c);
    }
    const int f = filaActual();
    if (f < 0) return {};
    if (ok) *ok = true;
    if (modo_ == Modo::Edicion && pendientes_.contains(c)) return pendientes_.value(c);
    return filas_[f][c];
}

// Gives the stored values without any pending edit, and an empty vector for an index out of range.
QVector<QVariant> Recordset::filaVisible(int i) const {
    asegurarCarga();
    if (!abierto_ || i < 0 || i >= visibles_.size()) return {};
    return filas_[visibles_[i]];
}

bool Recordset::setField(const QString& columna, const QVariant& valor) {
    asegurarCarga();
    if (!abierto_) return fallar(QStringLiteral("el conjunto de registros está cerrado"));
    if (tabla_.isEmpty()) return fallar(QStringLiteral("el conjunto de registros es de sólo lectura"));
    const int c = indiceColumna(columna);
    if (c < 0) return fallar(QStringLiteral("columna desconocida: ") + columna);
    // The first field set on an existing row starts the edit; after AddNew the values go to the
    // new row instead. Nothing reaches the database until Update.
    if (modo_ == Modo::Ninguno) {
        if (filaActual() < 0) return fallar(QStringLiteral("no hay registro actual"));
        modo_ = Modo::Edicion;
    }
    pendientes_.insert(c, valor);
    return true;
}

bool Recordset::AddNew() {
    asegurarCarga();
    if (!abierto_) return fallar(QStringLiteral("el conjunto de registros está cerrado"));
    if (tabla_.isEmpty()) return fallar(QStringLiteral("el conjunto de registros es de sólo lectura"));
    // Stores an earlier edit or new row first; its values would otherwise be lost in the clear
    // below.
    if (!guardarPendiente()) return false;
    modo_ = Modo::Nuevo;
    pendientes_.clear();
    return true;
}

// AddNew does not move the cursor, so cancelling it leaves the previous current row current.
void Recordset::CancelUpdate() {
    modo_ = Modo::Ninguno;
    pendientes_.clear();
}

// The table's declared key, read once per opening at the first write.
void Recordset::leerClaves() {
    if (clavesLeidas_) return;
    clavesLeidas_ = true;
    clave_.clear();
    alias_ = -1;
    const ResultadoConsulta info =
        c_->Consultar(QStringLiteral("PRAGMA table_info(%1)").arg(comillas(tabla_)));
    QString tipoClave;
    for (const auto& f : info.filas) {  // cid, name, type, notnull, dflt_value, pk
        // pk is 0 for a column outside the key and counts from 1 for those in it.
        if (f.value(5).toInt() <= 0) continue;
        const int c = indiceColumna(f.value(1).toString());
        if (c >= 0) clave_.append(c);
        tipoClave = f.value(2).toString();
    }
    // A single INTEGER PRIMARY KEY column is the rowid under another name.
    if (clave_.size() == 1 && tipoClave.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
        alias_ = clave_.first();
}

QString Recordset::condicionFila(int f, const QList<int>& columnas, QVariantList* valores) const {
    // IS is used for the columns because "= NULL" matches nothing, while IS lets a NULL that was
    // read match a NULL still stored.
    QString sql = QStringLiteral(" WHERE rowid = ?");
    *valores << rowids_[f];
    for (int c : columnas) {
        sql += QStringLiteral(" AND ") + comillas(columnas_[c]) + QStringLiteral(" IS ?");
        *valores << filas_[f][c];
    }
    return sql;
}

// Runs a write of the current row; one that changes no row found it changed or deleted.
bool Recordset::escribirFila(const QString& sql, const QVariantList& valores) {
    QString error;
    if (!c_->Execute(sql, valores, &error)) return fallar(error);
    if (c_->FilasCambiadas() == 0) {
        c_->anotarFilaCambiada();
        return fallar(c_->motivoFallo());
    }
    return true;
}

bool Recordset::Update() {
    asegurarCarga();
    if (!abierto_) return fallar(QStringLiteral("el conjunto de registros está cerrado"));
    if (modo_ == Modo::Ninguno) return true;
    QStringList cols;
    QVariantList valores;
    // One pass fills both lists, so each value lines up with its column's placeholder whatever
    // order the hash gives.
    for (auto it = pendientes_.cbegin(); it != pendientes_.cend(); ++it) {
        cols << comillas(columnas_[it.key()]);
        valores << it.value();
    }
    const QString t = comillas(tabla_);
    qint64 rowid = 0;
    const int f = modo_ == Modo::Nuevo ? -1 : filaActual();
    if (modo_ == Modo::Nuevo) {
        QStringList marcas;
        for (int i = 0; i < cols.size(); ++i) marcas << QStringLiteral("?");
        // With no field set there are no columns to list, and SQLite does not accept an empty
        // column list.
        const QString sql = cols.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t)
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(t, cols.join(", "), marcas.join(", "));
        QString error;
        if (!c_->Execute(sql, valores, &error)) {
            CancelUpdate();
            return fallar(error);
        }
        // Taken before any other statement runs on the connection, as another insert would change
        // it.
        rowid = c_->UltimoRowid();
    } else {
        if (f < 0) {
            CancelUpdate();
            return fallar(QStringLiteral("no hay registro actual"));
        }
        leerClaves();
        // The changed columns and the key must still hold what was read; without a declared
        // key, so must every column, so that a rowid the engine gave again never names another
        // row.
        QList<int> comprobar = pendientes_.keys();
        for (int c : clave_)
            if (!comprobar.contains(c)) comprobar << c;
        if (clave_.isEmpty()) {
            comprobar.clear();
            for (int c = 0; c < columnas_.size(); ++c) comprobar << c;
        }
        QStringList asignaciones;
        for (const QString& c : cols) asignaciones << c + QStringLiteral(" = ?");
        // The values to set are already in valores and condicionFila appends its own, matching the
        // placeholder order. Changing NOMBRE from "a" to "b" where the key ID is 7 and is the
        // rowid binds b, 7, a, 7.
        const QString sql = QStringLiteral("UPDATE %1 SET %2").arg(t, asignaciones.join(", ")) +
                            condicionFila(f, comprobar, &valores);
        if (!escribirFila(sql, valores)) {
            CancelUpdate();
            return false;
        }
        rowid = rowids_[f];
        // A new value of the INTEGER PRIMARY KEY moves the row to that rowid.
        if (alias_ >= 0 && pendientes_.contains(alias_)) rowid = pendientes_.value(alias_).toLongLong();
    }
    c_->anotarEnTransaccion(this);
    // Read the row back so the snapshot holds what the engine stored.
    const ResultadoConsulta r = c_->Consultar(
        QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(t), {rowid});
    // Sized to the columns first, so later access by column index stays in range even when the
    // read-back brings no row.
    QVector<QVariant> fila(columnas_.size());
    if (r.ok && !r.filas.isEmpty()) {
        for (int i = 0; i < fila.size() && i < r.filas[0].size(); ++i) fila[i] = r.filas[0][i];
    }
    // Saved now because CancelUpdate resets modo_.
    const bool nuevo = modo_ == Modo::Nuevo;
    CancelUpdate();
    if (nuevo) {
        filas_.append(fila);
        rowids_.append(rowid);
        const int indice = int(filas_.size()) - 1;
        const bool pasa = filtro_.cumple([&](const QString& col) {
            const int i = indiceColumna(col);
            return i < 0 ? QVariant() : fila[i];
        });
        // A new row the filter hides is kept in filas_ but the cursor does not move to it. A
        // visible one goes last, whatever the sort, until recalcularVisibles runs again.
        if (pasa) {
            visibles_.append(indice);
            pos_ = int(visibles_.size()) - 1;
        }
        huecoBorrado_ = false;
    } else {
        // The edited row keeps its place even if it no longer passes the filter or fits the sort.
        filas_[f] = fila;
        rowids_[f] = rowid;
    }
    return true;
}

bool Recordset::Delete() {
    asegurarCarga();
    if (!abierto_) return fallar(QStringLiteral("el conjunto de registros está cerrado"));
    if (tabla_.isEmpty()) return fallar(QStringLiteral("el conjunto de registros es de sólo lectura"));
    // An unsaved edit is dropped, not stored, before the row goes.
    CancelUpdate();
    const int f = filaActual();
    if (f < 0) return fallar(QStringLiteral("no hay registro actual"));
    QList<int> todas;
    for (int c = 0; c < columnas_.size(); ++c) todas << c;
    QVariantList valores;
    const QString sql = QStringLiteral("DELETE FROM %1").arg(comillas(tabla_)) +
                        condicionFila(f, todas, &valores);
    // The snapshot is changed only once the database has deleted the row, so after a failure both
    // rows and cursor are as before.
    if (!escribirFila(sql, valores)) return false;
    c_->anotarEnTransaccion(this);
    filas_.remove(f);
    rowids_.remove(f);
    visibles_.remove(pos_);
    // Indices above the removed row move down by one: deleting row 1 from 4, 1, 3 leaves 4, 3,
    // which become 3, 2.
    for (int& v : visibles_)
        if (v > f) --v;
    huecoBorrado_ = true;
    return true;
}

}  // namespace plat
