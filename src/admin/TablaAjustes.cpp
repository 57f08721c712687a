/*
 * Reads and writes a settings table by walking its shared recordset, matching each row's
 * Descripcion against the keys of a hash. Both functions reopen the recordset if it was closed,
 * and both move its current row.
 */
#include "admin/TablaAjustes.h"

#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"

namespace {

const QString kClave = QStringLiteral("Descripcion");
const QString kValor = QStringLiteral("Valor");

// The shared result set is open from start-up on; one that something closed is opened again.
bool abierta(plat::Recordset& tabla) { return tabla.isOpen() || tabla.Open(); }

}  // namespace

QHash<QString, QVariant> LeerAjustes(plat::Recordset& tabla) {
    QHash<QString, QVariant> valores;
    if (!abierta(tabla) || !tabla.MoveFirst()) return valores;
    for (; !tabla.EOF_(); tabla.MoveNext()) valores.insert(tabla.Texto(kClave), tabla.Fields(kValor));
    return valores;
}

// The first step that fails clears `ok`, which ends the walk and skips the commit.
bool GuardarAjustes(plat::Recordset& tabla, const QHash<QString, QVariant>& valores,
                    const QString& que) {
    plat::Conexion& c = ConexionBD().Tutorial();
    bool ok = abierta(tabla);
    if (ok) {
        plat::Transaccion t(c);
        ok = t.activa() && tabla.MoveFirst();
        while (ok && !tabla.EOF_()) {
            const auto v = valores.constFind(tabla.Texto(kClave));
            // A row whose key was not asked for stops at the first test and is not written.
            if (v != valores.cend() && !(tabla.setField(kValor, *v) && tabla.Update())) {
                tabla.CancelUpdate();
                ok = false;
                break;
            }
            ok = tabla.MoveNext();
        }
        // Commits only once the walk has reached the end without a failure; a commit that fails is
        // reported like any other.
        ok = ok && t.commit();
    }
    if (ok) return true;
    plat::MsgBox(QStringLiteral("%1 no se han guardado: %2. No se ha guardado ningún valor.")
                     .arg(que, c.motivoFallo()),
                 plat::Icono::Critico);
    return false;
}
