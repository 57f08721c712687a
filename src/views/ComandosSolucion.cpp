#include "views/ComandosSolucion.h"

#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/CPU_Historial.h"
#include "views/Cronograma.h"
#include "views/Montaje.h"
#include "views/Navegacion.h"
#include "views/Solucion.h"

#include <QSet>
#include <algorithm>
#include <climits>

namespace {

plat::Conexion& conexion() { return ConexionBD().Tutorial(); }

// Closes the shared result sets over the tables about to be written: one left open and
// unread would have to load its rows first. The closing RefrescarRecordsets reopens them.
void cerrarLectores(std::initializer_list<const char*> comandos) {
    for (const char* c : comandos) rs(QString::fromUtf8(c)).Close();
}

// Runs `escribir` in one transaction: all of it or nothing.
template <class Escribir>
bool enTransaccion(QString* error, Escribir escribir) {
    plat::Transaccion t(conexion());
    QString motivo;
    bool ok = t.activa() && escribir(motivo);
    if (ok && !t.commit()) {
        ok = false;
        motivo = conexion().motivoFallo();
    }
    if (!ok && error) *error = motivo.isEmpty() ? conexion().motivoFallo() : motivo;
    return ok;
}

void avisar(const QString& texto) { plat::MsgBox(texto, plat::Icono::Critico); }

void avisarSinMostrar(const QString& error) {
    avisar(QStringLiteral("La solución no se ha podido mostrar: %1.").arg(error));
}

void avisarSinGuardar(const QString& error) {
    avisar(QStringLiteral("No se ha guardado nada en la instrucción: %1. La secuencia guardada "
                          "sigue como estaba.")
               .arg(error));
}

// The solution row of the current period drawn over it on both diagrams and listed.
void dibujarSolucionActual(bool refrescar) {
    const Estado& e = estado();
    if (e.PeriodoActual < 1 || e.PeriodoActual > kUltimoPeriodoConSolucion) return;
    {
        EnFilaSolucion enSolucion;
        if (refrescar) RefrescarRecordsets();
        // Each drawing is a step of its own: one that fails leaves its view as it was.
        DibujarPeriodoActualCronograma(e.ColorSolucion);
        DibujarPeriodoGrafico(e.ColorSolucion);
        ActualizarHistorial();
    }
    if (refrescar) RefrescarRecordsets();
}

// Removes the solution rows; when there were some, both diagrams are drawn again from
// scratch on the current period, and with `alPrimerPeriodo` the work goes back to period 1.
bool retirarSolucionMostrada(bool alPrimerPeriodo) {
    bool habia = false;
    QString error;
    if (!QuitarFilasSolucion(&habia, &error)) {
        avisar(QStringLiteral("La solución mostrada no se ha podido borrar: %1.").arg(error));
        return false;
    }
    if (habia) {
        CerrarVentanaCronograma();
        MostrarVentanaCronograma();
        CerrarVentanaGrafico();
        MostrarVentanaGrafico();
        if (alPrimerPeriodo) IrPrimerPeriodo();
    }
    return true;
}

// The solution worked out again; false when it could not be written (the run said so) or
// when it holds no rows, which is never shown nor stored. The work stays on the period it was
// on: the command acts on that one, even when the old solution's rows had to go.
bool solucionAlDia() {
    if (!ResolverYRetirarSolucionVieja(false).ok) return false;
    const plat::ResultadoConsulta r =
        conexion().Consultar(QStringLiteral("SELECT COUNT(*) FROM SolucionTemp"));
    if (r.ok && r.filas.value(0).value(0).toLongLong() > 0) return true;
    avisar(r.ok ? QStringLiteral("La solución automática de esta instrucción está vacía: no hay "
                                 "nada que mostrar ni que guardar.")
                : QStringLiteral("La solución automática no se puede leer: %1.").arg(r.error));
    RefrescarRecordsets();
    return false;
}

// After a store: the solution again, the timing diagram rebuilt from the stored sequence and
// shown from scratch. Showing the window rebuilds its rows and recounts the periods itself,
// so no rebuild runs before it only to be thrown away with the closed window.
void redibujarTrasGuardar() {
    RefrescarRecordsets();
    ResolverYRetirarSolucionVieja();
    CerrarVentanaCronograma();
    MostrarVentanaCronograma();
}

}  // namespace

bool QuitarFilasSolucion(bool* habia, QString* error) {
    cerrarLectores({"SenalesTemp"});
    int quitadas = 0;
    const bool ok = enTransaccion(error, [&](QString& motivo) {
        if (!conexion().Execute(QStringLiteral("DELETE FROM SenalesTemp WHERE Secuencia > 10000"), {},
                                &motivo))
            return false;
        quitadas = conexion().FilasCambiadas();
        return true;
    });
    if (habia) *habia = ok && quitadas > 0;
    return ok;
}

bool EscribirFilasSolucion(int periodo, int16_t actual, int* ultimo, bool* hayActual, QString* error) {
    const plat::ResultadoConsulta solucion =
        ConsultarSolucionTemp(periodo == kTodosLosPeriodos ? std::nullopt : std::optional<int>(periodo));
    if (!solucion.ok) {
        if (error) *error = solucion.error;
        return false;
    }
    QStringList columnas;
    QString motivo;
    if (!conexion().Preparar(QStringLiteral("SELECT * FROM SenalesTemp"), {}, &columnas, nullptr,
                             &motivo)) {
        if (error) *error = motivo;
        return false;
    }
    const ModeloFilaTrabajo modelo(columnas);
    if (!modelo.valido()) {
        if (error) *error = QStringLiteral("la tabla de trabajo SenalesTemp no tiene Secuencia");
        return false;
    }

    // One row per run of rows of one period; a period PeriodoActual could never reach (below
    // 1, or too high to be raised into the solution's numbering) gets none.
    QVector<QVariantList> filas;
    int ultimoPeriodo = 0;
    bool conActual = false;
    for (int i = 0, n = int(solucion.filas.size()); i < n;) {
        const int k = solucion.filas[i].value(0).toInt();
        QVariantList fila = modelo.nueva();
        for (; i < n && solucion.filas[i].value(0).toInt() == k; ++i)
            modelo.poner(fila, solucion.filas[i].value(1), solucion.filas[i].value(2));
        if (k < 1 || k > kUltimoPeriodoConSolucion) continue;
        modelo.completar(fila, kSerieSolucion + k);
        filas.append(fila);
        ultimoPeriodo = k;
        conActual = conActual || k == actual;
    }

    cerrarLectores({"SenalesTemp", "SolucionTemp"});
    const bool ok = enTransaccion(error, [&](QString& m) {
        const bool quitadas =
            periodo == kTodosLosPeriodos
                ? conexion().Execute(QStringLiteral("DELETE FROM SenalesTemp WHERE Secuencia > 10000"), {}, &m)
                : conexion().Execute(QStringLiteral("DELETE FROM SenalesTemp WHERE Secuencia = ?"),
                                     {kSerieSolucion + periodo}, &m);
        return quitadas && InsertarFilasTrabajo(conexion(), modelo.columnas(), filas, &m);
    });
    if (!ok) return false;
    if (ultimo) *ultimo = ultimoPeriodo;
    if (hayActual) *hayActual = conActual;
    return true;
}

bool CopiarSolucionAInstruccion(int16_t instruccion, int periodo, bool completar, QString* error) {
    cerrarLectores({"TB_Instrucciones_Secuencias", "TB_Instrucciones", "SolucionTemp"});
    const bool uno = periodo != kTodosLosPeriodos;
    const QString dePeriodo = uno ? QStringLiteral(" AND SECUENCIA_NUMERO = ?") : QString();
    QVariantList params{instruccion};
    if (uno) params << periodo;
    return enTransaccion(error, [&](QString& m) {
        plat::Conexion& c = conexion();
        if (!c.Execute(QStringLiteral("DELETE FROM TB_Instrucciones_Secuencias WHERE INSTRUCCION_NUMERO = ?") +
                           dePeriodo,
                       params, &m))
            return false;
        // Row by row in the solution's order, signal 0 and duplicated signals included.
        if (!c.Execute(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias (INSTRUCCION_NUMERO, "
                                      "SECUENCIA_NUMERO, SEÑAL_NUMERO, VALOR) SELECT ?, SECUENCIA_NUMERO, "
                                      "SEÑAL_NUMERO, VALOR FROM SolucionTemp WHERE 1") +
                           dePeriodo + QStringLiteral(" ORDER BY SECUENCIA_NUMERO, rowid"),
                       params, &m))
            return false;
        if (!completar) return true;
        if (!c.Execute(QStringLiteral("UPDATE TB_Instrucciones SET ESTADO_FLAG = 'A' WHERE "
                                      "INSTRUCCION_NUMERO = ?"),
                       {instruccion}, &m))
            return false;
        if (c.FilasCambiadas() == 1) return true;
        m = QStringLiteral("la instrucción no está entre las guardadas");
        return false;
    });
}

ResultadoSolucion ResolverYRetirarSolucionVieja(bool alPrimerPeriodo) {
    ResultadoSolucion r = ResolverInstruccionParalela();
    if (r.cambiada) {
        // Rows of the old solution left on show would mix with the new one's: a command stops.
        if (!retirarSolucionMostrada(alPrimerPeriodo)) r.ok = false;
        RefrescarRecordsets();
    }
    return r;
}

void SolucionDeUnPeriodo() {
    if (!solucionAlDia()) return;
    const int16_t p = estado().PeriodoActual;
    bool hay = false;
    QString error;
    if (!EscribirFilasSolucion(p, p, nullptr, &hay, &error)) avisarSinMostrar(error);
    // A period the solution does not reach only loses its old row: nothing is redrawn.
    if (hay) dibujarSolucionActual(true);
    RefrescarRecordsets();
}

void SolucionTotal() {
    if (!solucionAlDia()) return;
    Estado& e = estado();
    int ultimo = 0;
    bool hay = false;
    QString error;
    if (!EscribirFilasSolucion(kTodosLosPeriodos, e.PeriodoActual, &ultimo, &hay, &error)) {
        avisarSinMostrar(error);
    } else {
        if (hay) dibujarSolucionActual(false);
        // Navigation reaches the solution's last period.
        if (ultimo > e.TotalPeriodos) e.TotalPeriodos = int16_t(ultimo);
    }
    RefrescarRecordsets();
}

void BorrarSolucion() {
    retirarSolucionMostrada(true);
    RefrescarRecordsets();
}

// The stored rows are what the diagram's marks and data paths read: the current period is
// put back to its plain look while they still are the ones it was drawn from.
void GuardarSolucionEnInstruccion() {
    if (!solucionAlDia()) return;
    Estado& e = estado();
    ApagarPeriodoActual();
    QString error;
    if (!CopiarSolucionAInstruccion(e.InstruccionActual, kTodosLosPeriodos, true, &error)) {
        IrAPeriodo(e.PeriodoActual);
        avisarSinGuardar(error);
        RefrescarRecordsets();
        return;
    }
    e.ModoApertura = 3;
    redibujarTrasGuardar();
    if (e.PeriodoActual == 0) e.PeriodoActual = 2;
    IrPrimerPeriodo();
    RefrescarRecordsets();
}

void GuardarPeriodoSolucionEnInstruccion() {
    if (!solucionAlDia()) return;
    const Estado& e = estado();
    const int16_t p = e.PeriodoActual;
    ApagarPeriodoActual();
    QString error;
    if (!CopiarSolucionAInstruccion(e.InstruccionActual, p, false, &error)) {
        IrAPeriodo(p);
        avisarSinGuardar(error);
        RefrescarRecordsets();
        return;
    }
    redibujarTrasGuardar();
    IrAPeriodo(p);
    RefrescarRecordsets();
}
