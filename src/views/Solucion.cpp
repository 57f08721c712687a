#include "views/Solucion.h"

#include "platform/db/Conexion.h"
#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "store/ValorSenal.h"

#include <cmath>
#include <optional>

namespace {

// Found by the instruction's own number: no row found is no kind, never whatever operation
// another lookup left current.
const char* const kTipoOperacion =
    "SELECT TB_Operaciones.TIPO FROM TB_Instrucciones INNER JOIN TB_Operaciones ON "
    "TB_Operaciones.OPERACION_NUMERO = TB_Instrucciones.OPERACION_NUMERO WHERE "
    "TB_Instrucciones.INSTRUCCION_NUMERO = ?";

const char* const kVaciar = "DELETE FROM SolucionTemp";
const char* const kAnadir =
    "INSERT INTO SolucionTemp (SECUENCIA_NUMERO, SEÑAL_NUMERO, VALOR) VALUES (?, ?, ?)";

int tipoDeOperacion(int16_t instruccion) {
    const plat::ResultadoConsulta r =
        ConexionBD().Tutorial().Consultar(QString::fromUtf8(kTipoOperacion), {instruccion});
    if (!r.ok || r.filas.isEmpty()) return 0;
    const std::optional<double> n = NumeroDeValor(r.filas.first().value(0));
    if (!n || *n != std::trunc(*n) || std::abs(*n) > 1000) return 0;
    return static_cast<int>(*n);
}

// What SolucionTemp holds, in generation order; nothing when it cannot be read or holds a row
// this program does not write (a value missing or of another type), which no run equals.
std::optional<FilasSolucion> leerSolucionTemp() {
    const plat::ResultadoConsulta r = ConsultarSolucionTemp();
    if (!r.ok) return std::nullopt;
    FilasSolucion filas;
    filas.reserve(r.filas.size());
    for (const QVector<QVariant>& f : r.filas) {
        if (f.value(0).typeId() != QMetaType::LongLong || f.value(1).typeId() != QMetaType::LongLong ||
            f.value(2).typeId() != QMetaType::QString)
            return std::nullopt;
        filas.append({f[0].toInt(), f[1].toInt(), f[2].toString()});
    }
    return filas;
}

// Empties the table and writes `filas`, all or nothing.
ResultadoSolucion escribirSolucionTemp(const FilasSolucion& filas) {
    plat::Conexion& c = ConexionBD().Tutorial();
    // A shared result set over the table that has not read its rows would have to read them
    // before the write; no one reads it before the reopening that ends the run.
    rs(QStringLiteral("SolucionTemp")).Close();
    ResultadoSolucion r;
    plat::Transaccion t(c);
    if (!t.activa()) {
        r.motivo = QStringLiteral("no se ha podido empezar la escritura");
        return r;
    }
    r.ok = c.Execute(QString::fromUtf8(kVaciar), {}, &r.motivo);
    const QString anadir = QString::fromUtf8(kAnadir);
    for (const FilaSolucion& f : filas) {
        if (!r.ok) break;
        r.ok = c.Execute(anadir, {f.periodo, f.senal, f.valor}, &r.motivo);
    }
    if (r.ok && !t.commit()) {
        r.ok = false;
        r.motivo = c.motivoFallo();
    }
    if (r.ok) r.motivo.clear();
    return r;
}

}  // namespace

DatosSolucion LeerDatosSolucion() {
    const Estado& e = estado();
    DatosSolucion d;
    d.configuracion = e.Configuracion;
    d.modo = e.ModoDireccionamientoActual;
    d.operandos = e.OperandosActuales;
    d.mnemonico = e.OperacionActual;
    d.tipo = tipoDeOperacion(e.InstruccionActual);
    const QStringList& roles = RolesSolucion();
    const QVector<int32_t> numeros = ObtenerNumerosSenalesMaquina(roles);
    for (qsizetype i = 0; i < roles.size(); ++i) d.roles.insert(roles[i], numeros.value(i));
    return d;
}

ResultadoSolucion ResolverInstruccionParalela() {
    const FilasSolucion filas = GenerarSolucion(LeerDatosSolucion());
    ResultadoSolucion r;
    const std::optional<FilasSolucion> antes = leerSolucionTemp();
    if (antes && *antes == filas) {
        r.ok = true;
    } else {
        r = escribirSolucionTemp(filas);
        r.cambiada = r.ok;
    }
    RefrescarRecordsets();
    if (!r.ok) {
        plat::MsgBox(QStringLiteral("La solución automática no se ha escrito: la base de datos ha "
                                    "rechazado la escritura (%1). Se conserva la solución "
                                    "anterior.")
                         .arg(r.motivo),
                     plat::Icono::Critico);
    }
    return r;
}

plat::ResultadoConsulta ConsultarSolucionTemp(std::optional<int> periodo) {
    QString sql = QStringLiteral("SELECT SECUENCIA_NUMERO, SEÑAL_NUMERO, VALOR FROM SolucionTemp");
    QVariantList params;
    if (periodo) {
        sql += QStringLiteral(" WHERE SECUENCIA_NUMERO = ?");
        params << *periodo;
    }
    // ORDER BY on the period alone does not keep the order written within a period.
    return ConexionBD().Tutorial().Consultar(sql + QStringLiteral(" ORDER BY SECUENCIA_NUMERO, rowid"),
                                             params);
}
