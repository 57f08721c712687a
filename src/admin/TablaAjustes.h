#pragma once
// The key/value settings tables (SYS_Colores, SYS_Cronograma) as their windows read and write
// them: through their shared result sets, which the settings readers read back, walked from
// the first row to the end, keys compared exactly, no row ever created.
#include <QHash>
#include <QString>
#include <QVariant>

namespace plat {
class Recordset;
}

// The Valor of every key the table holds; of two rows with one key, the later.
QHash<QString, QVariant> LeerAjustes(plat::Recordset& tabla);

// Sets Valor of every row whose key is in `valores`, row by row, in one transaction. Rows with
// other keys are left as they are. On a failure nothing is stored and the user is told that
// `que` (as in "Los colores") was not saved and why.
bool GuardarAjustes(plat::Recordset& tabla, const QHash<QString, QVariant>& valores,
                    const QString& que);
