#pragma once
// LIKE that ignores letter case for every letter. The engine's own LIKE folds ASCII only, so
// "ñ" would not match "Ñ" nor "ó" match "Ó"; this one compares Unicode case-folded text.
// The wildcards stay those of the engine: "%" any characters, "_" one character, and the
// optional ESCAPE character.
#include <QString>

struct sqlite3;

namespace plat {

// Whether `texto` matches `patron` (both compared case-folded). `escape` 0: none.
bool CoincideLike(const QString& patron, const QString& texto, uint escape = 0);

// Replaces LIKE (two and three arguments) on the connection.
bool InstalarLikeSinMayusculas(sqlite3* db);

}  // namespace plat
