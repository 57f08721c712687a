#include "platform/db/Conexion.h"

#include "platform/db/ComoSinMayusculas.h"
#include "platform/db/Recordset.h"

#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#include <unistd.h>

namespace plat {

// Collects, while a statement compiles, the tables it reads, the ones whose rows it writes
// and the ones whose definition it changes (dropped, altered).
struct TablasTocadas {
    QSet<QString> leidas, escritas, esquema;
};

struct Conexion::Guardada {
    Sentencia st;
    TablasTocadas tocadas;
};

namespace {

// The reason of the engine's last failure in the user's words. A trigger's RAISE carries a
// text of the schema's own, which is kept; the engine's own texts are English and never are.
QString mensajeMotor(sqlite3* db, Fallo al) {
    if (!db) return QStringLiteral("sin conexión");
    const int codigo = sqlite3_extended_errcode(db);
    if (codigo == SQLITE_CONSTRAINT_TRIGGER) return QString::fromUtf8(sqlite3_errmsg(db));
    return MotivoFallo(codigo, al);
}

// The writes Execute keeps compiled: they change rows, never the schema.
bool esEscrituraDeFilas(const QString& sql) {
    const QString s = sql.trimmed().left(8).toUpper();
    return s.startsWith("INSERT") || s.startsWith("UPDATE") || s.startsWith("DELETE");
}

bool esEscritura(const QString& sql) {
    const QString s = sql.trimmed().left(8).toUpper();
    return s.startsWith("INSERT") || s.startsWith("UPDATE") || s.startsWith("DELETE") ||
           s.startsWith("DROP") || s.startsWith("CREATE") || s.startsWith("ALTER");
}

void vincular(sqlite3_stmt* st, int i, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, i);
        return;
    }
    switch (v.typeId()) {
        case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt:
        case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UShort:
        case QMetaType::ULongLong:
            sqlite3_bind_int64(st, i, v.toLongLong());
            return;
        case QMetaType::Double: case QMetaType::Float:
            sqlite3_bind_double(st, i, v.toDouble());
            return;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            return;
        }
        case QMetaType::QDate:
            sqlite3_bind_text(st, i, v.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
            return;
        default: {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
}

QVariant leer(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                sqlite3_column_bytes(st, i)));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                       sqlite3_column_bytes(st, i)));
        default: return QVariant();
    }
}

// Installed once per connection: installing an authorizer expires every compiled statement,
// so the one callback reads the collector of the statement being compiled, if any.
int anotarTablas(void* p, int accion, const char* a1, const char* a2, const char*, const char*) {
    auto* t = *static_cast<TablasTocadas**>(p);
    if (!t) return SQLITE_OK;
    switch (accion) {
        case SQLITE_READ:
            if (a1) t->leidas.insert(QString::fromUtf8(a1).toCaseFolded());
            break;
        case SQLITE_INSERT: case SQLITE_UPDATE: case SQLITE_DELETE:
            if (a1) t->escritas.insert(QString::fromUtf8(a1).toCaseFolded());
            break;
        case SQLITE_DROP_TABLE: case SQLITE_DROP_VIEW: case SQLITE_DROP_TEMP_TABLE:
            if (a1) t->esquema.insert(QString::fromUtf8(a1).toCaseFolded());
            break;
        case SQLITE_ALTER_TABLE:
            if (a2) t->esquema.insert(QString::fromUtf8(a2).toCaseFolded());
            break;
        default:
            break;
    }
    return SQLITE_OK;
}

// The rows a statement changed, as the engine's update hook names them.
struct Cambios {
    struct Cambio {
        int accion;  // SQLITE_INSERT, SQLITE_UPDATE or SQLITE_DELETE
        QString tabla;  // folded
        QString nombre;  // as the schema spells it
        qint64 rowid;
    };
    QVector<Cambio> filas;
};

void anotarCambio(void* p, int accion, const char*, const char* tabla, sqlite3_int64 rowid) {
    const QString nombre = QString::fromUtf8(tabla);
    static_cast<Cambios*>(p)->filas.append({accion, nombre.toCaseFolded(), nombre, rowid});
}

bool controlDeTransaccion(const QString& guion) {
    const QString s = guion.trimmed().toUpper();
    return s == "BEGIN;" || s == "COMMIT;" || s == "ROLLBACK;" || s == "BEGIN EXCLUSIVE;";
}

}  // namespace

Conexion::~Conexion() { Cerrar(); }

namespace {

// Every page of the file read and checked (quick_check): SQLITE_OK when its first row says
// "ok", SQLITE_CORRUPT when it names damage, or the engine's failure.
int comprobarPaginas(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            rc = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0
                     ? SQLITE_OK
                     : SQLITE_CORRUPT;
    }
    sqlite3_finalize(st);
    return rc;
}

// A handle on the file whose key is set and whose schema could be read, which is what proves
// the key right and the file a database; null when that fails, with the engine's code. With
// `comprobar` every page is also checked: a file damaged past its schema, or cut short, is
// refused here instead of failing later at some reading or writing.
sqlite3* abrirLeyendo(const QByteArray& nombre, int flags, const QString& clave, int* codigo,
                      bool comprobar = false) {
    sqlite3* db = nullptr;
    *codigo = sqlite3_open_v2(nombre.constData(), &db, flags, nullptr);
    if (*codigo == SQLITE_OK) {
        if (!clave.isEmpty()) {
            const QByteArray k = clave.toUtf8();
            sqlite3_key(db, k.constData(), int(k.size()));
        }
        sqlite3_busy_timeout(db, 1000);
        *codigo = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    }
    if (*codigo == SQLITE_OK && comprobar) *codigo = comprobarPaginas(db);
    if (*codigo == SQLITE_OK) return db;
    // The extended code says more (SQLITE_READONLY_ROLLBACK: a hot journal).
    if (db && (sqlite3_extended_errcode(db) & 0xff) == (*codigo & 0xff))
        *codigo = sqlite3_extended_errcode(db);
    sqlite3_close(db);
    return nullptr;
}

bool existeJunto(const QString& ruta, const char* sufijo) {
    return QFileInfo::exists(ruta + QLatin1String(sufijo));
}

// The name for the check of an existing file. With neither a log nor a journal beside it, the
// file is read as immutable: the engine then takes no lock and makes no -wal or -shm, so a
// refused file gains no companion. With one of them, they are read as usual (the log holds
// committed work; a hot journal must be seen, to be rolled back).
QByteArray nombreDeComprobacion(const QString& ruta, const QByteArray& nombre) {
    if (existeJunto(ruta, "-wal") || existeJunto(ruta, "-journal")) return nombre;
    const QByteArray uri = nombre.startsWith("file:")
                               ? nombre
                               : QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath()).toEncoded();
    return uri + (uri.contains('?') ? "&immutable=1" : "?immutable=1");
}

// Whether this user may write the file and make its companions in its folder.
bool sePuedeEscribir(const QString& ruta) {
    const QFileInfo f(ruta);
    return ::access(QFile::encodeName(f.absoluteFilePath()).constData(), W_OK) == 0 &&
           ::access(QFile::encodeName(f.absolutePath()).constData(), W_OK) == 0;
}

}  // namespace

// An existing file is checked before anything may write to it: the user may write it, the key
// is right, the file is a database and whole. A hot journal beside it (a writer that crashed
// mid-transaction) cannot be rolled back by a reader; the engine does so on the first
// read-write open, as any program opening the file would, and the check then runs again.
bool Conexion::comprobarExistente(const QString& ruta, const QByteArray& nombre,
                                  const QString& clave, int comunes) {
    if (!sePuedeEscribir(ruta)) {
        codigo_ = SQLITE_READONLY;
        return false;
    }
    for (bool recuperado = false;; recuperado = true) {
        sqlite3* prueba = abrirLeyendo(nombreDeComprobacion(ruta, nombre),
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | comunes, clave,
                                       &codigo_, true);
        if (prueba) {
            sqlite3_close(prueba);
            return true;
        }
        if (codigo_ != SQLITE_READONLY_ROLLBACK || recuperado) return false;
        int codigo = SQLITE_OK;
        sqlite3_close(abrirLeyendo(nombre, SQLITE_OPEN_READWRITE | comunes, clave, &codigo));
    }
}

bool Conexion::Abrir(const QString& ruta, const QString& clave, QString* error, Modo modo) {
    Cerrar();
    const QByteArray nombre = nombreParaAbrir ? nombreParaAbrir(ruta) : QFile::encodeName(ruta);
    // One thread uses the connection: no engine mutex on every call.
    const int comunes = SQLITE_OPEN_NOMUTEX | (nombreParaAbrir ? SQLITE_OPEN_URI : 0);
    const bool existe = QFile::exists(ruta);
    const auto fallar = [&] {
        if (error) *error = MotivoFallo(codigo_, Fallo::AlAbrir);
        return false;
    };
    // The check runs on a connection that cannot write: closing it never folds the log into
    // the file, so a refused file keeps its bytes.
    if (existe && modo == Modo::Existente && !comprobarExistente(ruta, nombre, clave, comunes))
        return fallar();
    const int flags = SQLITE_OPEN_READWRITE | comunes | (existe ? 0 : SQLITE_OPEN_CREATE);
    sqlite3* db = abrirLeyendo(nombre, flags, clave, &codigo_);
    if (!db) return fallar();
    // The engine falls back to reading a file it may not write.
    if (sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close(db);
        codigo_ = SQLITE_READONLY;
        return fallar();
    }
    InstalarLikeSinMayusculas(db);
    sqlite3_set_authorizer(db, anotarTablas, &tocando_);
    db_ = db;
    ruta_ = ruta;
    // A write-ahead log: a commit appends to the log and syncs it once, instead of syncing a
    // rollback journal and the database file; readers and the writer do not block each other.
    // A new file keeps a rollback journal until it is complete (PasarARegistroWal). A file
    // made by the program is in that mode already, and its first opening writes nothing; one
    // that another program holds in another mode stays in it.
    sqlite3_exec(db, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    if (modo == Modo::Nueva)
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr);
    else
        PasarARegistroWal();
    codigo_ = SQLITE_OK;
    return true;
}

bool Conexion::PasarARegistroWal() {
    // Outside a transaction only: inside one the engine keeps its mode and answers "delete".
    const ResultadoConsulta r = Consultar(QStringLiteral("PRAGMA journal_mode=WAL;"));
    if (!r.ok) return false;
    if (r.filas.value(0).value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
        return true;
    codigo_ = SQLITE_CANTOPEN;
    return false;
}

bool Conexion::Cerrar() {
    if (!db_) return true;
    olvidarCompiladas();
    for (sqlite3_stmt* st = sqlite3_next_stmt(db_, nullptr); st; st = sqlite3_next_stmt(db_, st))
        sqlite3_reset(st);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    // The engine folds the log in when it closes, but says nothing when that fails (a full
    // disk): the checkpoint is asked for here, where its result is known. A failed one leaves
    // the log, which holds the work, beside the file.
    int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) rc = sqlite3_extended_errcode(db_);
    const int cierre = sqlite3_close(db_);
    // A statement still unfinished keeps it open: it then closes when that one is finalized.
    if (cierre != SQLITE_OK) sqlite3_close_v2(db_);
    db_ = nullptr;
    profundidad_ = 0;
    deshecha_ = false;
    enTransaccion_.clear();
    esperando_.clear();
    codigo_ = rc != SQLITE_OK ? rc : cierre;
    return codigo_ == SQLITE_OK;
}

bool Conexion::preparar(const QString& sql, const QVariantList& params, sqlite3_stmt** st,
                        QString* error, TablasTocadas* tocadas) {
    *st = nullptr;
    if (!db_) {
        if (error) *error = QStringLiteral("sin conexión");
        return false;
    }
    const QByteArray u = sql.toUtf8();
    TablasTocadas* fuera = std::exchange(tocando_, tocadas);
    const int rc = sqlite3_prepare_v2(db_, u.constData(), int(u.size()), st, nullptr);
    tocando_ = fuera;
    codigo_ = rc;
    if (rc != SQLITE_OK || !*st) {
        if (error) *error = mensajeMotor(db_, esEscritura(sql) ? Fallo::AlEscribir : Fallo::AlLeer);
        sqlite3_finalize(*st);
        *st = nullptr;
        return false;
    }
    for (int i = 0; i < params.size(); ++i) vincular(*st, i + 1, params[i]);
    return true;
}

bool Conexion::Execute(const QString& sql, const QVariantList& params, QString* error) {
    if (deshecha_ && esEscritura(sql)) {
        // codigo_ keeps the failure that undid the transaction.
        if (error) *error = QStringLiteral("la transacción ya se ha deshecho");
        return false;
    }
    if (fallarEscritura && esEscritura(sql)) {
        if (const int codigo = fallarEscritura(sql)) {
            codigo_ = codigo;
            if (error)
                *error = codigo == SQLITE_ERROR ? QStringLiteral("escritura rechazada")
                                                : MotivoFallo(codigo_);
            return false;
        }
    }
    const bool deFilas = esEscrituraDeFilas(sql);
    std::shared_ptr<Guardada> g = deFilas ? tomarGuardada(sql) : nullptr;
    if (g) {
        sqlite3_clear_bindings(g->st.get());
        for (int i = 0; i < params.size(); ++i) vincular(g->st.get(), i + 1, params[i]);
        codigo_ = SQLITE_OK;
    } else {
        g = std::make_shared<Guardada>();
        sqlite3_stmt* st = nullptr;
        if (!preparar(sql, params, &st, error, &g->tocadas)) return false;
        g->st.reset(st);
    }
    sqlite3_stmt* st = g->st.get();
    const std::vector<Recordset*> seguidos = atenderLectores(g->tocadas, sql);
    // The engine compiles a statement again when the schema changed under it; the authorizer
    // then reports its tables anew, here.
    TablasTocadas recompilada;
    tocando_ = &recompilada;
    QString mensaje;
    const bool ok = seguidos.empty() ? pasos(st, &mensaje) == SQLITE_DONE
                                     : ejecutarSiguiendo(st, seguidos, &mensaje);
    tocando_ = nullptr;
    if (!ok && error) *error = mensaje;
    sqlite3_reset(st);
    if (!deFilas || !g->tocadas.esquema.isEmpty()) {
        olvidarCompiladas();  // the schema may have changed
        return ok;
    }
    if (!recompilada.leidas.isEmpty() || !recompilada.escritas.isEmpty())
        g->tocadas = recompilada;  // what it touches as compiled now
    devolverGuardada(sql, std::move(g));
    return ok;
}

void Conexion::olvidarCompiladas() {
    guardadas_.clear();
    reemplazos_.reset();
    nombresCompletos_.clear();
}

std::shared_ptr<Conexion::Guardada> Conexion::tomarGuardada(const QString& sql) {
    return guardadas_.take(sql);  // taken while it runs: a write inside it compiles its own
}

void Conexion::devolverGuardada(const QString& sql, std::shared_ptr<Guardada> g) {
    constexpr int kMaximo = 64;
    if (guardadas_.size() >= kMaximo) guardadas_.clear();
    guardadas_.insert(sql, std::move(g));
}

int Conexion::pasos(sqlite3_stmt* st, QString* mensaje) {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    codigo_ = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
    if (rc != SQLITE_DONE) *mensaje = mensajeMotor(db_, Fallo::AlEscribir);
    return rc;
}

// The unread result sets that read a table the statement writes: a whole-table snapshot
// follows the write (it is told the rows as they were), one that takes its snapshot at its
// first reading is left for that reading, any other reads its rows now.
std::vector<Recordset*> Conexion::atenderLectores(const TablasTocadas& tocadas, const QString& sql) {
    std::vector<Recordset*> seguidos;
    const QSet<QString> tablas = tocadas.escritas | tocadas.esquema;
    if (tablas.isEmpty() || esperando_.isEmpty()) return seguidos;
    // Rows deleted by a REPLACE conflict (of the statement, a table or a trigger) are not
    // reported by the engine; a changed table definition leaves nothing to follow.
    const bool seguible = tocadas.esquema.isEmpty() &&
                          !sql.contains(QLatin1String("REPLACE"), Qt::CaseInsensitive) &&
                          !hayReemplazos();
    QVector<Recordset*> cargar;
    for (auto it = esperando_.cbegin(); it != esperando_.cend(); ++it) {
        if (!it.value().intersects(tablas)) continue;
        if (tocadas.esquema.isEmpty() && it.key()->instantaneaAlLeer()) continue;
        if (seguible && !it.key()->tablaDeInstantanea().isEmpty())
            seguidos.push_back(it.key());
        else
            cargar.append(it.key());
    }
    for (Recordset* r : cargar) r->cargarPendiente();
    return seguidos;
}

// The engine's own upper() and instr(), not the accent-folding LIKE of the connection: a
// keyword is plain ASCII. Compiled once and kept: every followed write asks, and the engine
// compiles it again by itself when the schema changes.
bool Conexion::hayReemplazos() {
    if (!reemplazos_) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_,
                               "SELECT 1 FROM sqlite_master WHERE type IN ('table', 'trigger') AND "
                               "instr(upper(sql), 'REPLACE') > 0 UNION ALL SELECT 1 FROM "
                               "sqlite_temp_master WHERE type IN ('table', 'trigger') AND "
                               "instr(upper(sql), 'REPLACE') > 0",
                               -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            return false;
        }
        reemplazos_.reset(st);
    }
    const bool hay = sqlite3_step(reemplazos_.get()) == SQLITE_ROW;
    sqlite3_reset(reemplazos_.get());  // leaves no read open
    return hay;
}

// Runs a write that unread whole-table snapshots follow. The statement first runs inside a
// savepoint only to learn which rows it changes, is undone, and the followers are told those
// rows as they are before it; then it runs for good. A change the engine does not report row
// by row (the count of changes tells) or a row moved to another rowid makes the followers
// read their rows instead, while the tables still hold them as they were.
bool Conexion::ejecutarSiguiendo(sqlite3_stmt* st, const std::vector<Recordset*>& seguidos,
                                 QString* mensaje) {
    if (sqlite3_exec(db_, "SAVEPOINT seguir_lectores", nullptr, nullptr, nullptr) != SQLITE_OK) {
        codigo_ = sqlite3_extended_errcode(db_);
        *mensaje = mensajeMotor(db_, Fallo::AlEscribir);
        return false;
    }
    Cambios cambios;
    const int antes = sqlite3_total_changes(db_);
    sqlite3_update_hook(db_, anotarCambio, &cambios);
    int rc = pasos(st, mensaje);
    sqlite3_update_hook(db_, nullptr, nullptr);
    bool completos = sqlite3_total_changes(db_) - antes == int(cambios.filas.size());
    sqlite3_exec(db_, "ROLLBACK TO seguir_lectores", nullptr, nullptr, nullptr);
    if (rc == SQLITE_DONE) {
        QVector<QPair<Recordset*, QPair<qint64, std::optional<QVector<QVariant>>>>> filas;
        for (const Cambios::Cambio& c : cambios.filas) {
            if (!completos) break;
            const ResultadoConsulta r = Consultar(
                QStringLiteral("SELECT * FROM \"%1\" WHERE rowid = ?")
                    .arg(QString(c.nombre).replace('"', QStringLiteral("\"\""))),
                {c.rowid});
            std::optional<QVector<QVariant>> fila;
            if (!r.filas.isEmpty()) fila = r.filas.first();
            completos = r.ok && (fila || c.accion == SQLITE_INSERT);  // else the rowid moved
            for (Recordset* l : seguidos)
                if (l->tablaDeInstantanea() == c.tabla) filas.append({l, {c.rowid, fila}});
        }
        if (completos) {
            for (const auto& [l, f] : filas) l->recordarFila(f.first, f.second);
        } else {
            for (Recordset* l : seguidos) l->cargarPendiente();
        }
        sqlite3_reset(st);
        rc = pasos(st, mensaje);
    }
    if (rc != SQLITE_DONE) sqlite3_exec(db_, "ROLLBACK TO seguir_lectores", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "RELEASE seguir_lectores", nullptr, nullptr, nullptr);
    if (!enTransaccion()) enTransaccion_.clear();  // the savepoint was the only transaction
    return rc == SQLITE_DONE;
}

bool Conexion::ExecuteScript(const QString& guion, QString* error) {
    if (!db_) {
        if (error) *error = QStringLiteral("sin conexión");
        return false;
    }
    if (!controlDeTransaccion(guion)) {
        cargarTodos();  // a script may write any table
        olvidarCompiladas();  // and change the schema
    }
    codigo_ = sqlite3_exec(db_, guion.toUtf8().constData(), nullptr, nullptr, nullptr);
    const bool ok = codigo_ == SQLITE_OK;
    if (!ok && error) *error = mensajeMotor(db_, Fallo::AlEscribir);
    return ok;
}

// Names the engine gives, with those that occur twice qualified by their table: the engine
// only qualifies them when asked for full column names, so the statement is prepared again
// that way to read them.
QStringList Conexion::nombresColumnas(sqlite3_stmt* st, const QString& sql,
                                      const QVariantList& params, int desde) {
    const int n = sqlite3_column_count(st);
    QStringList nombres;
    QHash<QString, int> veces;
    for (int i = desde; i < n; ++i) {
        nombres << QString::fromUtf8(sqlite3_column_name(st, i));
        ++veces[nombres.last().toCaseFolded()];
    }
    if (std::none_of(veces.cbegin(), veces.cend(), [](int v) { return v > 1; })) return nombres;
    // Setting the pragma expires every compiled statement: the names are kept for the next
    // opening of the same text while the plain names stay the same.
    const QString clave = sql + QChar(0) + QString::number(desde);
    const auto guardados = nombresCompletos_.constFind(clave);
    if (guardados != nombresCompletos_.cend() && guardados->first == nombres) return guardados->second;
    const QStringList cortos = nombres;

    sqlite3_exec(db_, "PRAGMA short_column_names=0; PRAGMA full_column_names=1;", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* completo = nullptr;
    if (preparar(sql, params, &completo, nullptr)) {
        for (int i = desde; i < n; ++i) {
            if (veces.value(nombres[i - desde].toCaseFolded()) > 1)
                nombres[i - desde] = QString::fromUtf8(sqlite3_column_name(completo, i));
        }
    }
    sqlite3_finalize(completo);
    sqlite3_exec(db_, "PRAGMA full_column_names=0; PRAGMA short_column_names=1;", nullptr,
                 nullptr, nullptr);
    if (nombresCompletos_.size() >= 64) nombresCompletos_.clear();
    nombresCompletos_.insert(clave, {cortos, nombres});
    return nombres;
}

ResultadoConsulta Conexion::Consultar(const QString& sql, const QVariantList& params,
                                      bool conRowid) {
    ResultadoConsulta r;
    sqlite3_stmt* st = nullptr;
    if (!preparar(sql, params, &st, &r.error)) return r;
    r.columnas = nombresColumnas(st, sql, params, conRowid ? 1 : 0);
    leerFilas(st, conRowid, r);
    sqlite3_finalize(st);
    return r;
}

void Conexion::leerFilas(sqlite3_stmt* st, bool conRowid, ResultadoConsulta& r) {
    const int desde = conRowid ? 1 : 0;
    const int n = sqlite3_column_count(st);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QVector<QVariant> fila;
        fila.reserve(n - desde);
        for (int i = desde; i < n; ++i) fila.append(leer(st, i));
        r.filas.append(std::move(fila));
        if (conRowid) r.rowids.append(sqlite3_column_int64(st, 0));
    }
    r.ok = rc == SQLITE_DONE;
    codigo_ = r.ok ? SQLITE_OK : sqlite3_extended_errcode(db_);
    if (!r.ok) r.error = mensajeMotor(db_, Fallo::AlLeer);
}

ResultadoConsulta Conexion::Leer(Sentencia st, bool conRowid) {
    ResultadoConsulta r;
    if (!st || !db_) {
        r.error = QStringLiteral("sin conexión");
        return r;
    }
    leerFilas(st.get(), conRowid, r);
    return r;
}

void FinalizarSentencia::operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }

bool Conexion::Preparar(const QString& sql, const QVariantList& params, QStringList* columnas,
                        QSet<QString>* tablasLeidas, QString* error, bool conRowid,
                        Sentencia* guardar) {
    TablasTocadas tocadas;
    sqlite3_stmt* st = nullptr;
    if (!preparar(sql, params, &st, error, &tocadas)) return false;
    if (columnas) *columnas = nombresColumnas(st, sql, params, conRowid ? 1 : 0);
    if (guardar)
        guardar->reset(st);
    else
        sqlite3_finalize(st);
    if (tablasLeidas) *tablasLeidas = tocadas.leidas;
    return true;
}

void Conexion::esperarCarga(Recordset* r, const QSet<QString>& tablas) { esperando_.insert(r, tablas); }

void Conexion::cargaHecha(Recordset* r) { esperando_.remove(r); }

void Conexion::cargarTodos() {
    const QList<Recordset*> todos = esperando_.keys();
    for (Recordset* r : todos) r->cargarPendiente();
}

qint64 Conexion::UltimoRowid() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

int Conexion::FilasCambiadas() const { return db_ ? sqlite3_changes(db_) : 0; }

QString Conexion::motivoFallo() const { return MotivoFallo(codigo_); }

QString MotivoFallo(int codigo, Fallo al) {
    const bool alAbrir = al == Fallo::AlAbrir;
    if (codigo == Conexion::kFilaCambiada)
        return QStringLiteral("otro usuario ha cambiado o borrado la fila mientras tanto");
    switch (codigo & 0xff) {
        case SQLITE_NOTADB:
            return QStringLiteral(
                "el archivo no es una base de datos válida, está dañado o la contraseña de la "
                "base de datos (MELDORA_DB_PASSWORD) no es la correcta");
        case SQLITE_CORRUPT:
            return QStringLiteral("el archivo está dañado");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return alAbrir ? QStringLiteral("el archivo está bloqueado por otro programa")
                           : QStringLiteral("la base de datos está bloqueada: otro programa la está usando");
        case SQLITE_READONLY:
            return alAbrir ? QStringLiteral("el archivo es de solo lectura")
                           : QStringLiteral("la base de datos es de sólo lectura");
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return QStringLiteral("no se puede abrir el archivo para lectura y escritura");
        case SQLITE_FULL:
            return QStringLiteral("el disco está lleno");
        case SQLITE_IOERR:
            return QStringLiteral("no se ha podido leer o escribir en el disco");
        default:
            switch (al) {
                case Fallo::AlAbrir: return QStringLiteral("la base de datos no se ha podido abrir");
                case Fallo::AlLeer: return QStringLiteral("la base de datos ha rechazado la consulta");
                default: return QStringLiteral("la base de datos ha rechazado la escritura");
            }
    }
}

bool Conexion::enTransaccion() const { return db_ && !sqlite3_get_autocommit(db_); }

bool Conexion::Begin() { return ExecuteScript(QStringLiteral("BEGIN;")); }

bool Conexion::Commit() {
    const bool ok = ExecuteScript(QStringLiteral("COMMIT;"));
    if (ok) enTransaccion_.clear();
    return ok;
}

bool Conexion::Rollback() {
    const int causa = codigo_;  // the user is told why, not that the rollback went well
    const bool ok = !enTransaccion() || ExecuteScript(QStringLiteral("ROLLBACK;"));
    auto sucios = std::move(enTransaccion_);
    enTransaccion_.clear();
    for (Recordset* r : sucios)
        if (r->isOpen()) r->Requery();
    if (ok) codigo_ = causa;
    return ok;
}

void Conexion::anotarEnTransaccion(Recordset* r) {
    if (enTransaccion() &&
        std::find(enTransaccion_.begin(), enTransaccion_.end(), r) == enTransaccion_.end())
        enTransaccion_.push_back(r);
}

void Conexion::olvidar(Recordset* r) {
    esperando_.remove(r);
    enTransaccion_.erase(std::remove(enTransaccion_.begin(), enTransaccion_.end(), r),
                         enTransaccion_.end());
}

Transaccion::Transaccion(Conexion& c) : c_(c) {
    if (c_.profundidad_ > 0 || c_.enTransaccion()) {
        unida_ = true;
    } else {
        propia_ = c_.Begin();
    }
    if (activa()) ++c_.profundidad_;
}

bool Transaccion::commit() {
    if (hecha_ || !activa()) return false;
    hecha_ = true;
    --c_.profundidad_;
    if (unida_) return !c_.deshecha_;
    if (c_.deshecha_) {
        c_.deshecha_ = false;
        return false;
    }
    if (c_.Commit()) return true;
    c_.Rollback();
    return false;
}

Transaccion::~Transaccion() {
    if (hecha_ || !activa()) return;
    --c_.profundidad_;
    if (propia_ && c_.deshecha_) {
        c_.deshecha_ = false;  // already rolled back by the inner one
        return;
    }
    // An inner failure undoes the whole outer transaction: nothing is half-written, and the
    // outer one must not go on writing as if it were still open.
    c_.Rollback();
    if (unida_ && c_.profundidad_ > 0) c_.deshecha_ = true;
}

}  // namespace plat
