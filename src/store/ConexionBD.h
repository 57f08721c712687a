#pragma once
// The data environment of the program: connection "Tutorial" and its 26 named commands.
#include "platform/db/DataEnvironment.h"

// The process-wide data environment, its commands declared on first use.
plat::DataEnvironment& ConexionBD();
// Shorthand for ConexionBD().rs(name): the shared result set of a command.
plat::Recordset& rs(const QString& comando);

// Closes, reopens and unfilters every shared result set; each step that fails is skipped.
void RefrescarRecordsets();
// Deletes every row of an open result set, row by row. Returns false on the first refusal.
bool VaciarRecordset(plat::Recordset& r);
