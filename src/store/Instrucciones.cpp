/*
 * Moves one instruction between the shared Estado and its rows in the database: it loads it, saves
 * it and deletes it. Loading and deleting run their own queries on scratch result sets, while
 * saving edits the shared table result sets, which it refreshes first and closes on the way out.
 * InstruccionActual selects the kind of save: 0 takes a number from the counter and adds new rows,
 * another value updates the rows of that number. The rows of a save, like those of a deletion, are
 * written in one transaction, and only the counter is committed apart. A function that returns
 * false has already told the user why.
 */
#include "store/Instrucciones.h"

#include "platform/db/Conexion.h"
#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"
#include "store/Contadores.h"
#include "store/Estado.h"

#include <QDate>
#include <limits>
#include <optional>

using plat::Criterio;
using plat::Recordset;

namespace {

// ---- reading ----

// Replaces the scratch result set's query and opens it.
bool consultar(Recordset& r, const QString& sql, const QVariantList& params) {
    // The scratch result sets are shared by name, so this discards the rows of the previous query;
    // whatever is still needed from them must be copied out before the next call.
    r.Close();
    r.setSource(sql, params);
    return r.Open();
}

// A stored whole number as a 16-bit value; no value, or one out of range, reads as nothing.
std::optional<int16_t> entero16(const Recordset& r, const QString& columna) {
    bool hay = false;
    const QVariant v = r.Fields(columna, &hay);
    if (!hay || v.isNull()) return std::nullopt;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // The range is checked before narrowing: a stored 40000 reads as nothing, where a bare cast
    // would give -25536.
    if (!ok || n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(n);
}

// A column without a usable value leaves the destination as it was. If OpcionTipoCp holds 2 and
// the column is null, it is still 2 afterwards.
void asignar(int16_t& destino, const Recordset& r, const char* columna) {
    if (auto v = entero16(r, QString::fromLatin1(columna))) destino = *v;
}

void leerCaracteristicas(const Recordset& r, Estado& e) {
    ConfiguracionMaquina& c = e.Configuracion;
    asignar(c.OpcionBus, r, "Opc_bus");
    asignar(c.OpcionEntradasBancoRegistro, r, "Opc_BR_Entradas");
    asignar(c.OpcionSalidasBancoRegistro, r, "Opc_BR_Salidas");
    asignar(c.OpcionSalidasBancoRegistroAlu[1], r, "Opc_BR_Salidas_ALU1");
    asignar(c.OpcionSalidasBancoRegistroAlu[2], r, "Opc_BR_Salidas_ALU2");
    asignar(c.OpcionTipoCp, r, "OPC_TipoCP");
    asignar(c.OpcionNumeroAlu, r, "Opc_Numero_ALU");
    bool hay = false;
    const QVariant modo = r.Fields(QStringLiteral("TipoDireccionamiento"), &hay);
    // The mode is kept as text in Estado ("1" to "8"), so it does not go through asignar, but a
    // null is treated the same way: the current mode stays.
    if (hay && !modo.isNull()) e.ModoDireccionamientoActual = modo.toString();
    asignar(c.OpcionConexionBuses, r, "Opc_Conexion_Buses");
    asignar(c.OpcionConexionCpAlu, r, "opc_conexion_cp_alu");
    asignar(c.OpcionConexionBdAlu, r, "opc_conexion_bd_alu");
}

// ---- saving ----

const QStringList& tablasGuardado() {
    // The counter table belongs here because TomarNuevoNumero uses the result set as it finds it
    // when it is already open; the refresh at the start of a save is what gives it the current
    // Codigo.
    static const QStringList t = {
        QStringLiteral("TB_Sistema_Tipo"), QStringLiteral("TB_Instrucciones_Elementos"),
        QStringLiteral("TB_Instrucciones_Caracteristicas"), QStringLiteral("TB_Operaciones"),
        QStringLiteral("TB_Instrucciones")};
    return t;
}

// Moves to the first row that meets `c`; a miss leaves the cursor at the end.
bool buscar(Recordset& r, const Criterio& c) { return r.MoveFirst() && r.Find(c); }

QVariant hoy() { return QDate::currentDate(); }

// The operation number of the mnemonic, compared as a value; nothing when no operation has it.
QVariant numeroOperacion(const QString& mnemonico) {
    // Moves the cursor of TB_Operaciones. On a miss the result is an invalid QVariant, which both
    // callers take as a reason to leave OPERACION_NUMERO alone: an update keeps the stored
    // operation and a new row is added without one.
    Recordset& r = rs(QStringLiteral("TB_Operaciones"));
    return buscar(r, Criterio::igual(QStringLiteral("DESCRIPCION"), mnemonico))
               ? r.Fields(QStringLiteral("OPERACION_NUMERO"))
               : QVariant();
}

// SinFila is kept apart from Fallo because a row that is not found is no database error: there is
// no engine reason to show, so GuardarInstruccion words that message itself.
enum class Resultado { Guardado, Fallo, SinFila };

// One operand position of an existing instruction: update, delete or add its row.
bool guardarOperando(int16_t numero, int posicion, const QString& texto) {
    // An operand exists as a row only while it has text. If instruction 7 has rows for positions 1
    // and 2 and is saved with "R1" and an empty text, row 1 is updated and row 2 is deleted.
    Recordset& r = rs(QStringLiteral("TB_Instrucciones_Elementos"));
    if (buscar(r, Criterio::igual(QStringLiteral("INSTRUCCION_NUMERO"), numero) &&
                      Criterio::igual(QStringLiteral("ELEMENTO_ORDEN"), posicion))) {
        if (texto.isEmpty()) return r.Delete();
        return r.setField(QStringLiteral("DESCRIPCION"), texto) && r.Update();
    }
    // No row stored and no text to store: the position already is as it should be.
    if (texto.isEmpty()) return true;
    return r.AddNew() && r.setField(QStringLiteral("INSTRUCCION_NUMERO"), numero) &&
           r.setField(QStringLiteral("ELEMENTO_ORDEN"), posicion) &&
           r.setField(QStringLiteral("DESCRIPCION"), texto) && r.Update();
}

// Of the characteristics only the addressing mode is written again; the machine options keep the
// values crear stored. The instruction's row is looked up before the first write, so SinFila means
// that nothing was changed.
Resultado actualizar(const Estado& e) {
    const int16_t n = e.InstruccionActual;
    Recordset& ins = rs(QStringLiteral("TB_Instrucciones"));
    if (!buscar(ins, Criterio::igual(QStringLiteral("INSTRUCCION_NUMERO"), n)))
        return Resultado::SinFila;
    const QVariant op = numeroOperacion(e.OperacionActual);
    if (!(ins.setField(QStringLiteral("ULTIMO_DIA_MODIFICADO"), hoy()) &&
          (!op.isValid() || ins.setField(QStringLiteral("OPERACION_NUMERO"), op)) && ins.Update()))
        return Resultado::Fallo;
    // Positions count from 1 in the table and from 0 in OperandosActuales.
    for (int p = 1; p <= 2; ++p) {
        if (!guardarOperando(n, p, e.OperandosActuales[p - 1])) return Resultado::Fallo;
    }
    // The addressing mode may have been changed in the chooser; it must come back on reload.
    Recordset& car = rs(QStringLiteral("TB_Instrucciones_Caracteristicas"));
    if (buscar(car, Criterio::igual(QStringLiteral("INSTRUCCION_NUMERO"), n)) &&
        !(car.setField(QStringLiteral("tipodireccionamiento"), e.ModoDireccionamientoActual) &&
          car.Update()))
        return Resultado::Fallo;
    return Resultado::Guardado;
}

// Must run inside the caller's transaction: a failure halfway returns at once and leaves the rows
// already added for the rollback to remove.
Resultado crear(Estado& e, int16_t n) {
    Recordset& ins = rs(QStringLiteral("TB_Instrucciones"));
    const QVariant op = numeroOperacion(e.OperacionActual);
    if (!(ins.AddNew() && ins.setField(QStringLiteral("INSTRUCCION_NUMERO"), n) &&
          ins.setField(QStringLiteral("ESTADO_FLAG"), QStringLiteral("I")) &&
          ins.setField(QStringLiteral("DIA_CREADO"), hoy()) &&
          ins.setField(QStringLiteral("ULTIMO_DIA_MODIFICADO"), hoy()) &&
          (!op.isValid() || ins.setField(QStringLiteral("OPERACION_NUMERO"), op)) && ins.Update()))
        return Resultado::Fallo;

    Recordset& ele = rs(QStringLiteral("TB_Instrucciones_Elementos"));
    for (int p = 1; p <= 2; ++p) {
        const QString& texto = e.OperandosActuales[p - 1];
        if (texto.isEmpty()) continue;
        if (!(ele.AddNew() && ele.setField(QStringLiteral("INSTRUCCION_NUMERO"), n) &&
              ele.setField(QStringLiteral("ELEMENTO_ORDEN"), p) &&
              ele.setField(QStringLiteral("DESCRIPCION"), texto) && ele.Update()))
            return Resultado::Fallo;
    }

    const ConfiguracionMaquina& c = e.Configuracion;
    Recordset& car = rs(QStringLiteral("TB_Instrucciones_Caracteristicas"));
    // These are the same options that leerCaracteristicas reads back, plus the key. A new machine
    // option needs an entry in both places, or it is lost on reload.
    const QList<QPair<const char*, QVariant>> columnas = {
        {"INSTRUCCION_NUMERO", n},
        {"opc_bus", c.OpcionBus},
        {"opc_br_entradas", c.OpcionEntradasBancoRegistro},
        {"opc_br_salidas", c.OpcionSalidasBancoRegistro},
        {"opc_br_salidas_alu1", c.OpcionSalidasBancoRegistroAlu[1]},
        {"opc_br_salidas_alu2", c.OpcionSalidasBancoRegistroAlu[2]},
        {"opc_tipocp", c.OpcionTipoCp},
        {"opc_numero_alu", c.OpcionNumeroAlu},
        {"tipodireccionamiento", e.ModoDireccionamientoActual},
        {"opc_conexion_buses", c.OpcionConexionBuses},
        {"opc_conexion_cp_alu", c.OpcionConexionCpAlu},
        {"opc_conexion_bd_alu", c.OpcionConexionBdAlu},
    };
    if (!car.AddNew()) return Resultado::Fallo;
    for (const auto& [col, valor] : columnas) {
        if (!car.setField(QString::fromLatin1(col), valor)) return Resultado::Fallo;
    }
    if (!car.Update()) return Resultado::Fallo;
    // Set before the commit, which can still fail; GuardarInstruccion then puts the old value
    // back.
    e.InstruccionActual = n;
    return Resultado::Guardado;
}

// `numeroGastado`: the number the save took in a commit of its own, which stays spent.
void noGuardada(const QString& motivo, std::optional<int> numeroGastado = std::nullopt) {
    const QString queda =
        numeroGastado ? QStringLiteral("Solo ha cambiado el contador de instrucciones: el número "
                                       "%1 no se volverá a dar.")
                            .arg(*numeroGastado)
                      : QStringLiteral("No se ha cambiado nada.");
    // Both texts go in through one arg call, so a percent sign followed by a digit inside the
    // database's reason is not taken for a placeholder.
    plat::MsgBox(QStringLiteral("La instrucción no se ha guardado: %1. %2").arg(motivo, queda),
                 plat::Icono::Critico);
}

// Called on each way out of GuardarInstruccion, so these result sets end closed and whoever uses
// one next has to open it.
void cerrarTablasGuardado() {
    rs(QStringLiteral("TB_Instrucciones")).Requery();
    for (const QString& t : tablasGuardado()) rs(t).Close();
}

}  // namespace

// The caller sets InstruccionActual first. Only the characteristics row is required: an
// instruction without an operation or operands still loads and returns true.
bool LeerInstruccion() {
    Estado& e = estado();
    Recordset& aux = rs(QStringLiteral("Aux2"));
    const QVariantList numero = {e.InstruccionActual};

    consultar(aux,
              QStringLiteral("SELECT * FROM TB_Instrucciones_Caracteristicas WHERE "
                             "INSTRUCCION_NUMERO = ?"),
              numero);
    if (aux.RecordCount() <= 0) {
        plat::MsgBox(QStringLiteral("Error al cargar la instrucción. Los datos necesarios para la "
                                    "carga no están disponibles. Por favor, seleccione una "
                                    "instrucción y en caso de estar seleccionada proceda a "
                                    "borrarla."),
                     plat::Icono::Critico);
        // Nothing was loaded: no command may act on this instruction.
        e.ModoApertura = 0;
        e.InstruccionActual = 0;
        return false;
    }
    aux.MoveFirst();
    leerCaracteristicas(aux, e);

    if (consultar(aux,
                  QStringLiteral("SELECT TB_Operaciones.DESCRIPCION FROM TB_Instrucciones INNER "
                                 "JOIN TB_Operaciones ON TB_Instrucciones.OPERACION_NUMERO = "
                                 "TB_Operaciones.OPERACION_NUMERO WHERE "
                                 "TB_Instrucciones.INSTRUCCION_NUMERO = ?"),
                  numero) &&
        !aux.EOF_()) {
        e.OperacionActual = aux.Texto(QStringLiteral("DESCRIPCION"));
    }

    if (consultar(aux,
                  QStringLiteral("SELECT * FROM TB_Instrucciones_Elementos WHERE "
                                 "INSTRUCCION_NUMERO = ? ORDER BY ELEMENTO_ORDEN"),
                  numero)) {
        for (int p = 0; p < 2 && !aux.EOF_(); ++p) {
            e.OperandosActuales[p] = aux.Texto(QStringLiteral("DESCRIPCION"));
            aux.MoveNext();
        }
    }
    return true;
}

bool GuardarInstruccion() {
    Estado& e = estado();
    // Every lookup of the save sees the rows the database holds now, whatever filter another
    // window left or however old an open snapshot is; the result sets are closed at the end
    // in any case.
    for (const QString& t : tablasGuardado()) {
        // Requery serves a result set that is already open; if it fails, Open is tried. The filter
        // is cleared afterwards, since buscar must be able to reach every row.
        if (!rs(t).Requery()) rs(t).Open();
        rs(t).clearFilter();
    }
    // A complete instruction is read only, so there is nothing to write and the save counts as
    // done. The tables were opened above and still have to be closed.
    if (e.ModoApertura == 3) {
        cerrarTablasGuardado();
        return true;
    }

    const int16_t antes = e.InstruccionActual;
    // A new instruction's number is taken in its own commit: should the save fail, the number
    // stays spent and is never given again.
    std::optional<int> numero;
    if (antes == 0) {
        QString motivo;
        // Has to come before the transaction below, whose rollback would otherwise take the
        // counter back too. With Codigo at 41 the instruction gets 42; if its rows then fail, the
        // next attempt gets 43.
        numero = TomarNuevoNumero(QStringLiteral("INS"), &motivo);
        if (!numero) {
            cerrarTablasGuardado();
            noGuardada(motivo.isEmpty() ? QStringLiteral("no se le puede dar un número (el contador "
                                                         "de instrucciones falta o ha llegado a "
                                                         "32767)")
                                        : motivo);
            return false;
        }
    }
    plat::Conexion& c = ConexionBD().Tutorial();
    Resultado r;
    {
        plat::Transaccion t(c);
        // The cast loses nothing, since TomarNuevoNumero gives numbers from 1 to 32767 only. When
        // antes is 0, numero is known to hold a value here.
        r = t.activa() ? (antes != 0 ? actualizar(e) : crear(e, static_cast<int16_t>(*numero)))
                       : Resultado::Fallo;
        // The rows count as saved only once the commit succeeds. The transaction object ends with
        // this block, before the tables are closed and before a message box waits for the user.
        if (r == Resultado::Guardado && !t.commit()) r = Resultado::Fallo;
    }
    const QString motivo = c.motivoFallo();  // read before the closing steps run statements
    cerrarTablasGuardado();
    if (r == Resultado::Guardado) return true;

    // After a failed commit crear has already set the new number. Going back to 0 makes the next
    // save create the instruction again instead of looking for a row that was never stored.
    e.InstruccionActual = antes;
    noGuardada(r == Resultado::SinFila
                   ? QStringLiteral("la instrucción %1 ya no está en la base de datos").arg(antes)
                   : motivo,
               numero);
    return false;
}

// Leaves Estado alone: if the deleted instruction is the open one, InstruccionActual still holds
// its number afterwards.
bool EliminarInstruccion(int32_t& numero) {
    static const char* const kTablas[] = {"TB_Instrucciones_Caracteristicas",
                                          "TB_Instrucciones_Elementos",
                                          "TB_Instrucciones_Secuencias", "TB_Instrucciones"};
    Recordset& aux = rs(QStringLiteral("Aux"));
    bool ok = true;
    {
        plat::Transaccion t(ConexionBD().Tutorial());
        ok = t.activa();
        for (const char* tabla : kTablas) {
            if (!ok) break;
            // A table name cannot be a bound parameter, so it is put into the text from the fixed
            // list above; the number is bound.
            ok = consultar(aux,
                           QStringLiteral("SELECT * FROM %1 WHERE INSTRUCCION_NUMERO = ?")
                               .arg(QString::fromLatin1(tabla)),
                           {numero});
            // A table with no rows for this instruction counts as emptied, so an instruction
            // without a stored sequence is deleted like the others.
            if (ok) ok = VaciarRecordset(aux);
        }
        ok = ok && t.commit();
    }
    if (!ok) {
        plat::MsgBox(QStringLiteral("La instrucción no se ha borrado: %1. No se ha borrado "
                                    "ningún dato.")
                         .arg(ConexionBD().Tutorial().motivoFallo()),
                     plat::Icono::Critico);
        return false;
    }
    plat::MsgBox(QStringLiteral("Instrucción totalmente borrada."));
    return true;
}
