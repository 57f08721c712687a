/*
 * Feeds Qt item views from a query, either from a result set or in batches of kLote rows.
 * DataControl owns the result set and one of the two models; setRecordSource only stores the query
 * and Refresh runs it. In batch mode a LIMIT/OFFSET query supplies the rows while the result set
 * is opened beside it, so that later batches can come from its snapshot once the database has
 * changed.
 */
#include "platform/db/DataControl.h"

#include "platform/db/Conexion.h"

#include <sqlcipher/sqlite3.h>

namespace plat {

void RecordsetModel::setRecordset(Recordset* rs) {
    beginResetModel();
    rs_ = rs;
    endResetModel();
}

void RecordsetModel::recargar() {
    // The result set changed outside the model, so an empty reset is enough to make views ask
    // again for counts, headers and data.
    beginResetModel();
    endResetModel();
}

QStringList RecordsetModel::columnas() const {
    return rs_ && rs_->isOpen() ? rs_->columnas() : QStringList();
}

int RecordsetModel::indiceColumna(const QString& nombre) const {
    const QString buscado = plegarNombre(nombre);
    const QStringList nombres = columnas();
    for (int c = 0; c < nombres.size(); ++c)
        if (plegarNombre(nombres[c]) == buscado) return c;
    return -1;
}

QVariant RecordsetModel::valor(int fila, const QString& columna) const {
    const int c = indiceColumna(columna);
    if (c < 0 || fila < 0 || fila >= rowCount()) return {};
    return data(index(fila, c));
}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no child rows.
    if (parent.isValid() || !rs_ || !rs_->isOpen()) return 0;
    return rs_->RecordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columnas().size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!rs_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const QVector<QVariant> fila = rs_->filaVisible(index.row());
    return index.column() < fila.size() ? fila[index.column()] : QVariant();
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole || o != Qt::Horizontal) return {};
    // Captions go by column position, not by name, and win over the name the query gives.
    if (titulos_.contains(section)) return titulos_.value(section);
    return columnas().value(section);
}

void RecordsetModel::setCaption(int columna, const QString& titulo) {
    titulos_.insert(columna, titulo);
    Q_EMIT headerDataChanged(Qt::Horizontal, columna, columna);
}

}  // namespace plat

namespace plat {

bool ModeloPorPartes::refrescar(const QString& sql, const QVariantList& params) {
    // The query becomes a subquery, where a closing semicolon would be a syntax error, so "SELECT
    // 1; ;" is cut down to "SELECT 1". The line break before the parenthesis keeps a final "--"
    // comment from swallowing it.
    QString fuente = sql.trimmed();
    while (fuente.endsWith(';')) fuente = fuente.chopped(1).trimmed();
    // The engine skips the rows before the offset without working out their columns, so a
    // batch costs little more than its own rows wherever it starts.
    const QString porLotes = QStringLiteral("SELECT * FROM (%1\n) LIMIT ? OFFSET ?").arg(fuente);
    Filas primeras;
    // Reading the first batch before anything is closed means a query that fails here leaves the
    // result set and the rows on show as they were.
    if (!leerLote(porLotes, params, 0, &primeras)) return false;
    if (rs_->isOpen()) rs_->Close();
    // The result set gets the query without LIMIT, since it must be able to supply any later row.
    rs_->setSource(sql, params);
    // It compiles what the batch just ran; its rows are read only if they are wanted.
    if (!rs_->Open()) return false;

    beginResetModel();
    sql_ = porLotes;
    params_ = params;
    columnas_ = rs_->columnas();
    // A short batch is the last one. A result of exactly kLote rows is found complete only by the
    // next fetch, which comes back empty. The size is taken before the rows are moved away.
    completa_ = primeras.size() < kLote;
    filas_ = std::move(primeras);
    marca_ = marcaDeCambios();
    endResetModel();
    return true;
}

bool ModeloPorPartes::leerLote(const QString& sql, const QVariantList& params, int desde,
                               Filas* filas) const {
    // The limit and offset placeholders stand at the end of the text, so their values follow the
    // query's own parameters.
    ResultadoConsulta r = c_.Consultar(sql, QVariantList(params) << kLote << desde);
    if (!r.ok) return false;
    *filas = std::move(r.filas);
    return true;
}

// Every write of the connection counts in its total of changed rows; a table dropped or
// created changes the schema version.
QVector<qint64> ModeloPorPartes::marcaDeCambios() const {
    if (!c_.handle()) return {};
    return {sqlite3_total_changes(c_.handle()),
            c_.Consultar(QStringLiteral("PRAGMA schema_version")).filas.value(0).value(0).toLongLong()};
}

int ModeloPorPartes::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(filas_.size());
}

QVariant ModeloPorPartes::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= filas_.size() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVector<QVariant>& fila = filas_[index.row()];
    return index.column() < fila.size() ? fila[index.column()] : QVariant();
}

bool ModeloPorPartes::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !completa_;
}

void ModeloPorPartes::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    const int desde = int(filas_.size());
    Filas lote;
    // An offset holds only while the rows before it stay put: with 100 rows shown and one of them
    // deleted, OFFSET 100 would skip a row. The mark is compared first, and is not renewed here,
    // so after a change later batches also come from the result set. A batch that fails to read
    // takes the same way.
    if (marcaDeCambios() != marca_ || !leerLote(sql_, params_, desde, &lote)) {
        // The database changed: the result set holds the rows as they were.
        lote.clear();
        const int total = rs_->RecordCount();
        for (int i = desde; i < total && lote.size() < kLote; ++i) lote.append(rs_->filaVisible(i));
    }
    // Set before the empty return, so that an empty batch also stops views from asking for more.
    completa_ = lote.size() < kLote;
    if (lote.isEmpty()) return;
    // The last row is inclusive: 20 rows added after 100 are announced as 100 to 119.
    beginInsertRows({}, desde, desde + int(lote.size()) - 1);
    filas_ += lote;
    endInsertRows();
}

}  // namespace plat

namespace plat {

DataControl::DataControl(Conexion& conexion, QObject* parent, Lectura lectura)
    : QObject(parent),
      rs_(std::make_unique<Recordset>(&conexion, QStringLiteral("DataControl"), QString(), false,
                                      false)) {
    if (lectura == Lectura::PorPartes) {
        auto m = std::make_unique<ModeloPorPartes>(conexion);
        // Points at the object model_ owns; testing it later tells the two reading modes apart.
        porPartes_ = m.get();
        model_ = std::move(m);
    } else {
        model_ = std::make_unique<RecordsetModel>();
    }
    model_->setRecordset(rs_.get());
}

void DataControl::setRecordSource(const QString& sql, const QVariantList& params) {
    sql_ = sql;
    params_ = params;
}

bool DataControl::Refresh() {
    bool ok = false;
    if (porPartes_) {
        ok = porPartes_->refrescar(sql_, params_);
    } else {
        if (rs_->isOpen()) rs_->Close();
        rs_->setSource(sql_, params_);
        ok = rs_->Open();
        // Runs even when Open fails, so views drop the rows of the earlier query.
        model_->recargar();
    }
    // Emitted after a failure too; only the returned value tells the outcome.
    Q_EMIT refrescado();
    return ok;
}

void DataControl::Close() {
    // Closed before the model is told, so that a reload finds no rows or columns.
    if (rs_->isOpen()) rs_->Close();
    if (porPartes_)
        porPartes_->dejarDeLeer();
    else
        model_->recargar();
}

}  // namespace plat
