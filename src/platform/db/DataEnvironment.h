#pragma once
// The data environment: the connection and one shared result set per named command, for
// the whole process. Every window that asks for "TB_Señales" gets the same object, with the
// same filter, sort, position and open state.
#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"

#include <memory>
#include <vector>

namespace plat {

class DataEnvironment {
public:
    // Declares a command; `fuente` is a table name when `esTabla`, otherwise an SQL text.
    void declarar(const QString& nombre, const QString& fuente, bool esTabla, bool soloLectura,
                  bool devuelveFilas = true);

    Conexion& Tutorial() { return conexion_; }
    // The shared result set of a command ("TB_Señales", "Aux2", ...). Unknown names abort in
    // debug builds and return a closed, empty result set in release ones.
    Recordset& rs(const QString& comando);
    int count() const { return static_cast<int>(rs_.size()); }
    Recordset& item(int i) { return *rs_[static_cast<size_t>(i)]; }
    QStringList comandos() const;  // every declared command, in declaration order

    // Closes every result set and the connection (the end of the run, tests and reopening).
    // False when the engine could not close the connection.
    bool reiniciar();

private:
    Conexion conexion_;
    std::vector<std::unique_ptr<Recordset>> rs_;
    QStringList comandos_;
    std::unique_ptr<Recordset> vacio_;
};

}  // namespace plat
