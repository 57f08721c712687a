#pragma once
// A data control: an SQL text bound to grids, lists and combos. `Refresh` loads its rows in
// full on the one connection, so no statement stays open afterwards. It exposes the rows as a
// Qt item model and its own (unshared) result set.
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
    Recordset* recordset() const { return rs_; }
    void recargar();  // call after the result set changed

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    // Caption shown for a column (defaults to its name).
    void setCaption(int columna, const QString& titulo);

private:
    Recordset* rs_ = nullptr;
    QHash<int, QString> titulos_;
};

class DataControl : public QObject {
    Q_OBJECT
public:
    // Runs on the program's one connection (ConexionBD().Tutorial()).
    explicit DataControl(Conexion& conexion, QObject* parent = nullptr);
    // The four binding steps: connection, command type, record source, refresh.
    void setRecordSource(const QString& sql, const QVariantList& params = {});
    const QString& RecordSource() const { return sql_; }
    bool Refresh();
    Recordset& Recordset_() { return *rs_; }
    RecordsetModel* model() { return &model_; }

Q_SIGNALS:
    void refrescado();

private:
    QString sql_;
    QVariantList params_;
    std::unique_ptr<Recordset> rs_;
    RecordsetModel model_;
};

}  // namespace plat
