#pragma once
// The one database connection of the process (SQLCipher, plain SQLite without a key).
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

class Recordset;

// A compiled statement kept for later; finalized when dropped.
struct FinalizarSentencia {
    void operator()(sqlite3_stmt* st) const;
};
using Sentencia = std::unique_ptr<sqlite3_stmt, FinalizarSentencia>;

// Rows of one query, loaded in full. Column names are unique: a name that the query returns
// twice comes out qualified by its table ("TB_INSTRUCCIONES.INSTRUCCION_NUMERO").
struct ResultadoConsulta {
    QStringList columnas;
    QVector<QVector<QVariant>> filas;
    QVector<qint64> rowids;  // filled when the query was run with a rowid column
    bool ok = false;
    QString error;
};

class Conexion {
public:
    Conexion() = default;
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    // An existing file is first checked, on a connection that cannot write, for everything
    // that would refuse it: a file this user may not write (refused as SQLITE_READONLY before
    // any connection touches it), the password, a file that is not a database or is damaged
    // anywhere (every page is read), a lock held by another program. A file with neither log
    // nor journal beside it is read as immutable for that, so a refused file gains no -wal or
    // -shm. A hot journal (a writer that crashed) is rolled back by one read-write opening,
    // as the engine does for any program, and the check runs again. Only then is the file
    // opened for writing, with a write-ahead log (one sync per commit). A new file (`Nueva`)
    // starts with a rollback journal, so that what is written before PasarARegistroWal is in
    // the file itself. A non-empty password is handed to the engine with sqlite3_key. A
    // missing file is created empty. `error` gets the reason in the user's words
    // (MotivoFallo).
    enum class Modo { Existente, Nueva };
    bool Abrir(const QString& ruta, const QString& clave, QString* error,
               Modo modo = Modo::Existente);
    // Switches the file to a write-ahead log, which the file's header then records; false
    // when the engine keeps another mode (inside a transaction it does so silently).
    bool PasarARegistroWal();
    // Folds the log into the file (a truncating checkpoint), then closes the connection and
    // every statement it compiled. False when the checkpoint failed (a full disk: the log,
    // which holds the work, stays beside the file) or the engine could not close the
    // connection; codigoError() then says why.
    bool Cerrar();
    bool abierta() const { return db_ != nullptr; }
    // Engine result code of the last statement run (SQLITE_OK when it succeeded, SQLITE_BUSY,
    // SQLITE_READONLY, ...; after Abrir, that of the opening). A rollback keeps the code of the
    // failure that led to it. A write through a result set whose row had changed meanwhile
    // leaves kFilaCambiada.
    int codigoError() const { return codigo_; }
    static constexpr int kFilaCambiada = -1;
    void anotarFilaCambiada() { codigo_ = kFilaCambiada; }
    // The reason of the last failure, in the words the user is told (see MotivoFallo).
    QString motivoFallo() const;
    QString ruta() const { return ruta_; }

    // One statement with bound values.
    bool Execute(const QString& sql, const QVariantList& params = {}, QString* error = nullptr);
    bool ExecuteScript(const QString& guion, QString* error = nullptr);
    // `conRowid`: the first result column is the rowid and is returned apart.
    ResultadoConsulta Consultar(const QString& sql, const QVariantList& params = {},
                                bool conRowid = false);
    // Compiles a query without running it: its column names (as Consultar gives them) and
    // the tables it reads. False when the engine refuses it (a missing table, bad SQL).
    // With `guardar`, the compiled statement is handed over to be run later with Leer.
    bool Preparar(const QString& sql, const QVariantList& params, QStringList* columnas,
                  QSet<QString>* tablasLeidas, QString* error, bool conRowid = false,
                  Sentencia* guardar = nullptr);
    // Runs a statement kept by Preparar and reads all its rows (columns as Preparar gave them).
    ResultadoConsulta Leer(Sentencia st, bool conRowid);
    qint64 UltimoRowid() const;
    // Rows changed by the last write statement.
    int FilasCambiadas() const;

    bool Begin();
    bool Commit();
    bool Rollback();
    bool enTransaccion() const;

    // Tests force write failures through this hook: when it returns a result code for a
    // statement (true is SQLITE_ERROR, SQLITE_FULL a full disk), the statement fails with it
    // as the engine would refuse it.
    std::function<int(const QString& sql)> fallarEscritura;
    // Tests open the file through this hook: the name handed to the engine, read as a URI
    // ("file:...?mode=ro" opens it read-only).
    std::function<QByteArray(const QString& ruta)> nombreParaAbrir;

    sqlite3* handle() const { return db_; }

    // Result sets that read or wrote inside the open transaction reload when it is rolled
    // back, so their snapshots never show rows the database no longer holds.
    void anotarEnTransaccion(Recordset* r);
    void olvidar(Recordset* r);
    // An opened result set loads its rows on first use. Until then it waits here with the
    // tables it reads; a write to one of them loads it first, or, for a snapshot of a whole
    // table, tells it the rows the write changes as they were, so either way it still holds
    // the rows as they were when it was opened.
    void esperarCarga(Recordset* r, const QSet<QString>& tablas);
    void cargaHecha(Recordset* r);

private:
    bool comprobarExistente(const QString& ruta, const QByteArray& nombre, const QString& clave,
                            int comunes);
    // `tocadas` (optional) collects the tables the statement reads and writes.
    bool preparar(const QString& sql, const QVariantList& params, sqlite3_stmt** st,
                  QString* error, struct TablasTocadas* tocadas = nullptr);
    QStringList nombresColumnas(sqlite3_stmt* st, const QString& sql,
                                const QVariantList& params, int desde);
    void leerFilas(sqlite3_stmt* st, bool conRowid, ResultadoConsulta& r);

    sqlite3* db_ = nullptr;
    QString ruta_;
    int codigo_ = 0;
    TablasTocadas* tocando_ = nullptr;  // collector of the statement being compiled
    int profundidad_ = 0;  // nested Transaccion objects join the outer one
    // An inner Transaccion ended without commit and rolled the whole transaction back: until
    // the outermost one ends, writes are refused and its commit fails.
    bool deshecha_ = false;
    std::vector<Recordset*> atenderLectores(const TablasTocadas& tocadas, const QString& sql);
    bool hayReemplazos();
    Sentencia reemplazos_;  // the question hayReemplazos asks, compiled once
    int pasos(sqlite3_stmt* st, QString* mensaje);
    bool ejecutarSiguiendo(sqlite3_stmt* st, const std::vector<Recordset*>& seguidos,
                           QString* mensaje);
    void cargarTodos();

    // Writes (INSERT, UPDATE, DELETE) compiled by Execute, kept by their SQL text with the
    // tables they touch and reset for the next run: the same write (a row of the work table,
    // a batch of them) is compiled once. Any other statement Execute or ExecuteScript runs may
    // change the schema, which changes what a write touches (a new trigger), so it empties
    // them. One the engine compiled again during its run (another program changed the
    // schema; a flag pragma expired every statement) keeps the tables the authorizer named
    // then.
    struct Guardada;
    QHash<QString, std::shared_ptr<Guardada>> guardadas_;
    std::shared_ptr<Guardada> tomarGuardada(const QString& sql);
    // Column names qualified by their table, by SQL text: the plain names they were read for
    // and the names given. Emptied with the kept writes.
    QHash<QString, QPair<QStringList, QStringList>> nombresCompletos_;
    void olvidarCompiladas();
    void devolverGuardada(const QString& sql, std::shared_ptr<Guardada> g);

    std::vector<Recordset*> enTransaccion_;
    QHash<Recordset*, QSet<QString>> esperando_;
    friend class Transaccion;
};

// Commits on `commit()`, rolls back when destroyed without it. Nests: an inner transaction
// joins the outer one.
class Transaccion {
public:
    explicit Transaccion(Conexion& c);
    ~Transaccion();
    bool commit();
    bool activa() const { return propia_ || unida_; }

private:
    Conexion& c_;
    bool propia_ = false;
    bool unida_ = false;
    bool hecha_ = false;
};

// The reason of a failure, in Spanish, named after the engine's result code: not a
// database or the wrong password, damaged, locked or busy, cannot be opened, read-only, full,
// a disk error, the row changed meanwhile, or else refused. Never the engine's own text.
// `al` says what failed: the reasons of an opening speak of the file.
enum class Fallo { AlEscribir, AlLeer, AlAbrir };
QString MotivoFallo(int codigo, Fallo al = Fallo::AlEscribir);

}  // namespace plat
