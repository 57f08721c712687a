#pragma once
// Client-side static result set with the cursor vocabulary the program is written in.
//
// `Open` takes a static snapshot of every row of the source and stands on the first row. The
// rows are read on first use; a write to one of the source's tables before that reads them
// first, or, for a snapshot of a whole table, tells it the rows it changes as they were, so the
// snapshot is always that of the opening (see Conexion::esperarCarga). The filter
// hides rows: moves, `Find`, `RecordCount` and deletion loops see only the visible rows.
// Writes go through to the database at once, by rowid, with bound parameters, and only to a row
// that still holds what was read: `Update` checks the columns it changes and the key (every
// column on a table without a declared key), `Delete` every column; a write that finds no
// such row fails. A move (`Move*`, `Find`, `setFilter`, `setSort`) stores a pending edit first. Every
// operation on a closed result set fails (returns false / reads nothing); `EOF` is true then,
// so loops over it end at once.
#include "platform/db/Conexion.h"
#include "platform/db/Criterio.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace plat {

class Conexion;

class Recordset {
public:
    // `fuente` is a table name (for table commands) or an SQL text; `params` are bound to the
    // SQL text's `?` placeholders in order.
    Recordset(Conexion* conexion, QString nombre, QString fuente, bool esTabla, bool soloLectura);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    const QString& nombre() const { return nombre_; }

    // The source: setting it does not reopen; `Open` uses the last source given.
    void setSource(const QString& sql, const QVariantList& params = {});
    void setTableSource(const QString& tabla);
    const QString& Source() const { return fuente_; }
    const QVariantList& SourceParams() const { return params_; }

    bool Open();  // fails (and changes nothing) when already open
    bool Close();  // fails when closed; keeps the source
    bool Requery();  // reloads from the source; keeps filter and sort; stands on the first row
    bool isOpen() const { return abierto_; }

    // Filter: an empty criterion clears it. Setting it moves to the first visible row.
    bool setFilter(const Criterio& c);
    bool clearFilter() { return setFilter(Criterio()); }
    const Criterio& Filter() const { return filtro_; }
    // Sort: "COL [ASC|DESC][, COL2 ...]" evaluated in C++; empty text clears it. The sort is
    // kept by column names: after a Requery a name no longer among the columns drops out.
    bool setSort(const QString& orden);

    bool MoveFirst();
    bool MoveNext();
    bool MovePrevious();
    bool MoveLast();
    bool EOF_() const;
    bool BOF_() const;
    int RecordCount() const;  // -1 when closed
    int AbsolutePosition() const;

    // Searches forward from the current row (the current row included). A miss leaves the
    // cursor at EOF.
    bool Find(const Criterio& c);

    // Field access by name, case-insensitive with Unicode folding. A NULL value is an invalid
    // QVariant; a missing column or no current row also reads as a null QVariant, with
    // `ok` false.
    QVariant Fields(const QString& columna, bool* ok = nullptr) const;
    QString Texto(const QString& columna) const { return Fields(columna).toString(); }
    bool tieneColumna(const QString& columna) const;
    QStringList columnas() const { return columnas_; }
    int indiceColumna(const QString& columna) const;

    // Edit the current row (or the new row after AddNew); `Update` writes it.
    bool setField(const QString& columna, const QVariant& valor);
    bool AddNew();
    bool Update();
    void CancelUpdate();
    bool Delete();  // the current row; the cursor stays on the gap until the next move

    const QString& ultimoError() const { return error_; }

    // Visible rows as values, for models and copies.
    QVector<QVariant> filaVisible(int i) const;

    // Loads the rows of an opened result set that has not been used yet (see Conexion).
    void cargarPendiente();
    // For an opened, still unread snapshot of a whole table: the table's folded name (empty
    // otherwise). A write to that table tells it, with recordarFila, each row it changes as the
    // row was before (no value: the row did not exist); the first word on a rowid holds.
    QString tablaDeInstantanea() const;
    // A result set of which the program uses only the text (it opens its own queries over
    // it) takes its snapshot at its first reading rather than at its opening: a write to its
    // tables does not read its rows first, and a reading after it shows the write, as a
    // Requery right after the write would. A changed table definition still reads them first.
    void setInstantaneaAlLeer(bool si) { instantaneaAlLeer_ = si; }
    bool instantaneaAlLeer() const { return instantaneaAlLeer_; }
    void recordarFila(qint64 rowid, std::optional<QVector<QVariant>> fila);

private:
    enum class Modo { Ninguno, Edicion, Nuevo };

    bool preparar();  // compiles the source: columns, and the tables that will be read
    void asegurarCarga() const;
    bool guardarPendiente();  // stores a pending edit before the cursor moves
    void resolverOrden();
    void leerClaves();
    // "WHERE rowid = ? AND col IS ? ..." over the given columns of row `f`, with its values.
    QString condicionFila(int f, const QList<int>& columnas, QVariantList* valores) const;
    bool escribirFila(const QString& sql, const QVariantList& valores);
    void recalcularVisibles();
    void deshacerCambiosPosteriores();
    int filaActual() const;  // index into filas_, -1 when none
    QString tablaEditable() const;
    bool fallar(const QString& e);

    Conexion* c_;
    QString nombre_;
    QString fuente_;
    QVariantList params_;
    bool esTabla_;
    bool soloLectura_;
    bool instantaneaAlLeer_ = false;

    bool abierto_ = false;
    bool cargado_ = false;
    QString sqlCarga_;
    bool conRowid_ = false;
    Sentencia sentencia_;  // compiled at the opening, run at the first use
    QStringList columnas_;
    QHash<QString, int> indice_;  // folded name -> column
    QVector<QVector<QVariant>> filas_;
    QVector<qint64> rowids_;
    QHash<qint64, std::optional<QVector<QVariant>>> antes_;  // see recordarFila
    QString tabla_;  // table the rows can be written back to, empty when read-only
    bool clavesLeidas_ = false;
    QList<int> clave_;  // columns of the table's declared primary key
    int alias_ = -1;  // the INTEGER PRIMARY KEY column, which is the rowid itself

    Criterio filtro_;
    QVector<QPair<QString, bool>> ordenNombres_;  // column name, ascending
    QVector<QPair<int, bool>> orden_;  // the names resolved against the columns
    QVector<int> visibles_;  // indices into filas_
    int pos_ = 0;  // position in visibles_
    bool huecoBorrado_ = false;  // current row was deleted; next MoveNext stays put

    Modo modo_ = Modo::Ninguno;
    QHash<int, QVariant> pendientes_;
    QString error_;
};

// Folds a column name for comparison: Unicode case folding, so "SEÑAL_NUMERO" and
// "señal_numero" are one name.
QString plegarNombre(const QString& s);

}  // namespace plat
