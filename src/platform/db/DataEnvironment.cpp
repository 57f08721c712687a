/*
 * Keeps the named commands in declaration order and hands out one shared result set for each that
 * returns rows, found by a case-insensitive search.
 */
#include "platform/db/DataEnvironment.h"

namespace plat {

void DataEnvironment::declarar(const QString& nombre, const QString& fuente, bool esTabla,
                               bool soloLectura, bool devuelveFilas) {
    comandos_ << nombre;
    // A command without rows is listed by comandos() but adds nothing to count().
    if (devuelveFilas)
        rs_.push_back(std::make_unique<Recordset>(&conexion_, nombre, fuente, esTabla, soloLectura));
}

Recordset& DataEnvironment::rs(const QString& comando) {
    for (auto& r : rs_)
        if (r->nombre().compare(comando, Qt::CaseInsensitive) == 0) return *r;
    Q_ASSERT_X(false, "DataEnvironment::rs", qPrintable(comando));
    if (!vacio_) vacio_ = std::make_unique<Recordset>(&conexion_, QString(), QString(), false, true);
    return *vacio_;
}

QStringList DataEnvironment::comandos() const { return comandos_; }

bool DataEnvironment::reiniciar() {
    // Closed result sets are skipped because Close fails on them.
    for (auto& r : rs_)
        if (r->isOpen()) r->Close();
    return conexion_.Cerrar();
}

}  // namespace plat
