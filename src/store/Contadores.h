#pragma once
// Number counters of TB_Sistema_Tipo: a new row of a kind takes Codigo + 1, written back at
// once, so numbers are never given twice.
#include <QString>
#include <optional>

// The next number of `tipo` ("ELE", "OPE", "SEN", "INS"), already written back into the
// counter row. Empty when it cannot be given: no counter row, the number would pass 32767, or
// the write was refused (then `motivo`, if given, names the database's reason; it stays empty
// otherwise); nothing was written then.
std::optional<int> TomarNuevoNumero(const QString& tipo, QString* motivo = nullptr);
