#pragma once
// A data control: an SQL text bound to grids, lists and combos, on the program's one
// connection. It exposes its rows as a Qt item model and its own (unshared) result set.
//
// By default a control reads every row at once, when they are first used. One made
// `PorPartes` (the grids over the instruction list, thousands of rows) reads them in batches
// as its view shows them.
// Either way a statement is read to its end and finalized before control returns: none is
// left part-read to block a later `DROP TABLE`.
#include "platform/db/Recordset.h"

#include <QAbstractTableModel>
#include <memory>

namespace plat {

class Conexion;

// Item model over any result set's visible rows (shared or a data control's own).
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void setRecordset(Recordset* rs);  // resets the model
    void recargar();  // call after the result set changed

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    // Caption shown for a column (defaults to its name).
    void setCaption(int columna, const QString& titulo);

    // Column names as the query returns them; a name is found whatever its letter case.
    virtual QStringList columnas() const;
    int indiceColumna(const QString& nombre) const;
    // The value of a named column in a row; null when there is no such row or column.
    QVariant valor(int fila, const QString& columna) const;

protected:
    Recordset* rs_ = nullptr;

private:
    QHash<int, QString> titulos_;
};

// The rows of a data control's query read in batches, as its view asks for them
// (`canFetchMore`/`fetchMore`). They are the rows of the last refresh: a batch comes from
// the database while the connection has changed nothing since; after a change the rest comes
// from the control's result set, which the connection makes read its rows before writing to
// a table they come from. Filters and sorts of that result set do not apply here.
class ModeloPorPartes : public RecordsetModel {
    Q_OBJECT
public:
    static constexpr int kLote = 256;

    explicit ModeloPorPartes(Conexion& conexion, QObject* parent = nullptr)
        : RecordsetModel(parent), c_(conexion) {}
    // Reads the first batch and reopens the result set on the same query. When the query
    // fails to run, false, and the model and the result set stay as they were.
    bool refrescar(const QString& sql, const QVariantList& params);
    void dejarDeLeer() { completa_ = true; }  // keeps what it holds and reads no more

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QStringList columnas() const override { return columnas_; }

private:
    using Filas = QVector<QVector<QVariant>>;
    bool leerLote(const QString& sql, const QVariantList& params, int desde, Filas* filas) const;
    QVector<qint64> marcaDeCambios() const;

    Conexion& c_;
    QString sql_;
    QVariantList params_;
    QStringList columnas_;
    Filas filas_;
    bool completa_ = true;
    QVector<qint64> marca_;  // the connection's changes when the first batch was read
};

class DataControl : public QObject {
    Q_OBJECT
public:
    enum class Lectura { Completa, PorPartes };

    // Runs on the program's one connection (ConexionBD().Tutorial()).
    explicit DataControl(Conexion& conexion, QObject* parent = nullptr,
                         Lectura lectura = Lectura::Completa);
    // The four binding steps: connection, command type, record source, refresh.
    void setRecordSource(const QString& sql, const QVariantList& params = {});
    const QString& RecordSource() const { return sql_; }
    // Read in batches, a query that fails leaves the control as it was: its rows, its result
    // set, what its view shows.
    bool Refresh();
    // Closes the result set. Read in batches, the view keeps the rows it shows.
    void Close();
    Recordset& Recordset_() { return *rs_; }
    RecordsetModel* model() { return model_.get(); }

Q_SIGNALS:
    void refrescado();

private:
    QString sql_;
    QVariantList params_;
    std::unique_ptr<Recordset> rs_;
    std::unique_ptr<RecordsetModel> model_;
    ModeloPorPartes* porPartes_ = nullptr;  // model_, when read in batches
};

}  // namespace plat
