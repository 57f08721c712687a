#include "store/Contadores.h"

#include "store/ConexionBD.h"

std::optional<int> TomarNuevoNumero(const QString& tipo, QString* motivo) {
    plat::Recordset& c = rs(QStringLiteral("TB_Sistema_Tipo"));
    c.Open();  // already open: the open one serves
    if (!c.isOpen()) return std::nullopt;
    // The counter is looked up among all rows, whatever filter another window left; that
    // filter is put back afterwards.
    const plat::Criterio filtro = c.Filter();
    if (!c.clearFilter()) {  // an edit left on another counter row could not be stored
        if (motivo) *motivo = ConexionBD().Tutorial().motivoFallo();
        return std::nullopt;
    }
    std::optional<int> numero;
    if (c.Find(plat::Criterio::igual(QStringLiteral("TIPO"), tipo))) {
        bool ok = false;
        const qlonglong siguiente = c.Fields(QStringLiteral("Codigo")).toLongLong(&ok) + 1;
        if (ok && siguiente >= 1 && siguiente <= 32767) {
            if (c.setField(QStringLiteral("Codigo"), siguiente) && c.Update())
                numero = int(siguiente);
            else if (motivo)
                *motivo = ConexionBD().Tutorial().motivoFallo();
        }
        c.CancelUpdate();
    }
    c.setFilter(filtro);
    return numero;
}
