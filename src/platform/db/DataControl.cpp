#include "platform/db/DataControl.h"

#include "platform/db/Conexion.h"

namespace plat {

void RecordsetModel::setRecordset(Recordset* rs) {
    beginResetModel();
    rs_ = rs;
    endResetModel();
}

void RecordsetModel::recargar() {
    beginResetModel();
    endResetModel();
}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !rs_ || !rs_->isOpen()) return 0;
    return rs_->RecordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !rs_ || !rs_->isOpen()) return 0;
    return int(rs_->columnas().size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!rs_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const QVector<QVariant> fila = rs_->filaVisible(index.row());
    return index.column() < fila.size() ? fila[index.column()] : QVariant();
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole || o != Qt::Horizontal || !rs_) return {};
    if (titulos_.contains(section)) return titulos_.value(section);
    return rs_->columnas().value(section);
}

void RecordsetModel::setCaption(int columna, const QString& titulo) {
    titulos_.insert(columna, titulo);
    Q_EMIT headerDataChanged(Qt::Horizontal, columna, columna);
}

}  // namespace plat

namespace plat {

DataControl::DataControl(Conexion& conexion, QObject* parent)
    : QObject(parent),
      rs_(std::make_unique<Recordset>(&conexion, QStringLiteral("DataControl"), QString(), false,
                                      false)) {
    model_.setRecordset(rs_.get());
}

void DataControl::setRecordSource(const QString& sql, const QVariantList& params) {
    sql_ = sql;
    params_ = params;
}

bool DataControl::Refresh() {
    if (rs_->isOpen()) rs_->Close();
    rs_->setSource(sql_, params_);
    const bool ok = rs_->Open();
    model_.recargar();
    Q_EMIT refrescado();
    return ok;
}

}  // namespace plat
