/*
 * Implements LIKE by hand and puts it in place of SQLite's own on a connection.
 * InstalarLikeSinMayusculas registers one callback for both argument counts; the callback deals
 * with NULL and the escape text, and CoincideLike does the matching on case-folded code points
 * without touching the database.
 */
#include "platform/db/ComoSinMayusculas.h"

#include <sqlcipher/sqlite3.h>

#include <QList>

namespace plat {

namespace {

// UCS-4 makes one element one code point, so _ takes a character outside the BMP whole and not
// half of a surrogate pair.
QList<uint> plegado(const QString& s) { return s.toCaseFolded().toUcs4(); }

QString textoDe(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

// like(patron, texto [, escape]): the engine passes the pattern first.
void like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return;  // NULL, as the engine gives
    uint escape = 0;
    if (argc == 3) {
        const QList<uint> e = textoDe(argv[2]).toUcs4();
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.first();
    }
    sqlite3_result_int(ctx, CoincideLike(textoDe(argv[0]), textoDe(argv[1]), escape) ? 1 : 0);
}

}  // namespace

bool CoincideLike(const QString& patronTexto, const QString& textoEntero, uint escape) {
    const QList<uint> p = plegado(patronTexto);
    const QList<uint> t = plegado(textoEntero);
    // Greedy matching with one back-track point: the last "%" seen.
    qsizetype i = 0, j = 0, comodin = -1, desde = 0;
    while (j < t.size()) {
        if (i < p.size() && p[i] == uint('%')) {
            comodin = ++i;
            desde = j;
            continue;
        }
        if (i < p.size()) {
            const bool escapado = escape && p[i] == escape && i + 1 < p.size();
            const uint c = escapado ? p[i + 1] : p[i];
            if ((!escapado && c == uint('_')) || c == t[j]) {
                i += escapado ? 2 : 1;
                ++j;
                continue;
            }
        }
        if (comodin < 0) return false;
        i = comodin;
        // The last % takes one character more and matching restarts behind it. With pattern %ab on
        // aab, b fails against the second a, desde becomes 1, and ab then matches from there.
        j = ++desde;
    }
    while (i < p.size() && p[i] == uint('%')) ++i;
    // The text is used up, so just trailing % may remain: a% matches a, while ab does not.
    return i == p.size();
}

bool InstalarLikeSinMayusculas(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function(db, "like", 2, flags, nullptr, like, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(db, "like", 3, flags, nullptr, like, nullptr, nullptr) ==
               SQLITE_OK;
}

}  // namespace plat
