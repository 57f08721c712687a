#include "views/CPU_Grafico.h"

#include "diagram/Iluminacion.h"
#include "diagram/Registro.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataControl.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"

#include <QScopeGuard>

CPU_Grafico::CPU_Grafico() {
    setWindowTitle(QStringLiteral("Gráfico de la computadora."));
    setWindowFlags(banderas());
    setTamanoTwips(11000, 7500);
    adodc_ = new plat::DataControl(ConexionBD().Tutorial(), this);
}

void CPU_Grafico::closeEvent(QCloseEvent* e) {
    VistaUnica::closeEvent(e);
    emit cerrada();
}

Qt::WindowFlags CPU_Grafico::banderas() {
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

void DibujarSenalEnUnidades(const QString& nombre, int32_t color) {
    DibujarSenalEnUnidades(nombre, color, CPU_Grafico::abrir().lienzo());
}

bool DibujarPeriodoGrafico(const int32_t& color) {
    CPU_Grafico& g = CPU_Grafico::abrir();
    // Every read of one lighting in one read transaction: one snapshot, one lock. It never
    // ends in a rollback, which would undo the writes of a caller's transaction it joined.
    plat::Transaccion lectura(ConexionBD().Tutorial());
    const auto fin = qScopeGuard([&lectura] { lectura.commit(); });
    plat::DataControl& filas = g.Adodc1();
    // Read afresh, but only the period's row, not the whole table.
    filas.setRecordSource(QStringLiteral("SELECT * FROM SENALESTEMP WHERE SECUENCIA = ? ORDER BY SECUENCIA"),
                          {estado().PeriodoActual});
    if (!filas.Refresh()) return false;
    // One painter for the whole lighting, and one repaint of the view at its end; the signals
    // and the connections it lights are named from one reading of the roles.
    plat::LoteTrazos lote(g.lienzo());
    const LecturaRoles roles;
    DibujarSenalesPeriodo(filas.Recordset_(), estado().PeriodoActual, color, g.lienzo());
    ResaltarConexionesPeriodo(color, g.lienzo());
    return true;
}
