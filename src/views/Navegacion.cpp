#include "views/Navegacion.h"

#include "diagram/Colisiones.h"
#include "platform/db/Criterio.h"
#include "platform/db/Recordset.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/CPU_Historial.h"

namespace {

// Where the signal list is rebuilt: IrPrimerPeriodo lists the instruction row before the
// solution row is looked at; the other moves list the solution row when there is one.
enum class Lista { InstruccionAntes, SolucionDespues };

void pintarPeriodo(int32_t color) {
    // Each drawing is a step of its own: one that fails leaves its view as it was.
    DibujarPeriodoActualCronograma(color);
    DibujarPeriodoGrafico(color);
}

void marcarColisiones(int32_t color) { MarcarColisionesPeriodo(color, CPU_Grafico::abrir().lienzo()); }

// Whether the work table has a solution row for period `p`; the filter stays set.
bool tieneFilaSolucion(plat::Recordset& senales, int p) {
    // A period whose solution row number PeriodoActual cannot hold has none to paint.
    if (p > kUltimoPeriodoConSolucion) return false;
    return senales.setFilter(plat::Criterio::igual(QStringLiteral("SECUENCIA"), p + kSerieSolucion)) &&
           senales.RecordCount() > 0;
}

// The shared result set of the work table opened again, so that it reads the table as the
// editor and the solution last wrote it; only the solution rows of `p` and `q` are read. It
// keeps that source when reopened elsewhere: the navigation is its only reader.
plat::Recordset& filasSolucion(int16_t p, int16_t q) {
    plat::Recordset& senales = rs(QStringLiteral("SenalesTemp"));
    senales.Close();
    senales.setSource(QStringLiteral("SELECT * FROM SenalesTemp WHERE Secuencia IN (?, ?)"),
                      {qint64(p) + kSerieSolucion, qint64(q) + kSerieSolucion});
    senales.Open();
    return senales;
}

void redibujarSoloLectura(int16_t destino) {
    Estado& e = estado();
    pintarPeriodo(e.ColorNormal);
    e.PeriodoActual = destino;
    pintarPeriodo(e.ColorActivacion);
    ActualizarHistorial();
}

// The current period back to its plain look: its rows, its collision marks and its solution
// row. On the timing diagram the waveforms are the picture itself: a solution row painted
// over in the normal colour would leave the union of both rows, so that column is drawn
// again from the instruction row alone. The plain repaint before it still serves there: it
// takes the activation colour off what the period drew past the restored band.
void apagar(plat::Recordset& senales) {
    const Estado& e = estado();
    const int16_t p = e.PeriodoActual;
    pintarPeriodo(e.ColorNormal);
    marcarColisiones(e.ColorNormal);
    if (tieneFilaSolucion(senales, p)) {
        RestaurarColumnaCronograma(p);
        EnFilaSolucion enSolucion;
        DibujarPeriodoGrafico(e.ColorNormal);
    }
}

void redibujarCompleto(int16_t destino, Lista lista) {
    Estado& e = estado();
    plat::Recordset& senales = filasSolucion(e.PeriodoActual, destino);
    apagar(senales);

    e.PeriodoActual = destino;
    pintarPeriodo(e.ColorActivacion);
    marcarColisiones(e.ColorColision);
    if (lista == Lista::InstruccionAntes) ActualizarHistorial();
    if (tieneFilaSolucion(senales, destino)) {
        EnFilaSolucion enSolucion;
        pintarPeriodo(e.ColorSolucion);
        if (lista == Lista::SolucionDespues) ActualizarHistorial();
    } else if (lista == Lista::SolucionDespues) {
        ActualizarHistorial();
    }
}

// The read-only case first, then the work being designed; otherwise nothing.
void mover(int16_t destino, bool dentroDelLimite, Lista lista = Lista::SolucionDespues) {
    const Estado& e = estado();
    if (!dentroDelLimite) return;
    // A move writes no role: every drawing of it names its signals from one reading.
    const LecturaRoles roles;
    if (e.ModoApertura == 3 && e.InstruccionActual > 0)
        redibujarSoloLectura(destino);
    else if (!e.OperacionActual.isEmpty())
        redibujarCompleto(destino, lista);
}

}  // namespace

void ApagarPeriodoActual() {
    const Estado& e = estado();
    if (e.OperacionActual.isEmpty() || (e.ModoApertura == 3 && e.InstruccionActual > 0)) return;
    const LecturaRoles roles;
    apagar(filasSolucion(e.PeriodoActual, e.PeriodoActual));
}

void IrPrimerPeriodo() { mover(1, estado().PeriodoActual > 1, Lista::InstruccionAntes); }

void IrAPeriodo(int16_t n) { mover(n, true); }

void IrPeriodoAnterior() {
    const int16_t p = estado().PeriodoActual;
    mover(int16_t(p - 1), p > 1);
}

void IrPeriodoSiguiente() {
    const Estado& e = estado();
    mover(int16_t(e.PeriodoActual + 1), e.PeriodoActual < e.TotalPeriodos);
}

void IrUltimoPeriodo() {
    const Estado& e = estado();
    mover(e.TotalPeriodos, e.PeriodoActual < e.TotalPeriodos);
}
