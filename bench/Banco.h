#pragma once
// What the benchmark scenarios share: a seeded database in a temporary working directory with
// the settings read, the largest computer (23 signals: separate linked buses, two read ports,
// self-incrementing counter), and one line of figures per timed step.
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace banco {

// Opens a fresh seeded database in `dir` and reads the colours and the timing settings.
inline bool abrirBaseSembrada(const QTemporaryDir& dir) {
    QDir::setCurrent(dir.path());
    const AperturaBD r = AbrirBaseDatos();
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(r.mensaje));
        return false;
    }
    RefrescarRecordsets();
    Estado& e = estado();
    LeerColores(e.ColorActivacion, e.ColorColision, e.ColorNormal, e.ColorSolucion);
    LeerParametrosCronograma();
    return true;
}

// A new work on the largest computer.
inline void configurarMayor(Estado& e) {
    e.reiniciarTrabajo();
    e.ModoApertura = 1;
    e.PeriodoActual = 1;
    ConfiguracionMaquina& c = e.Configuracion;
    c.OpcionBus = 2;
    c.OpcionConexionBuses = 1;
    c.OpcionNumeroAlu = 1;
    c.OpcionEntradasBancoRegistro = 1;
    c.OpcionSalidasBancoRegistro = 2;
    c.OpcionSalidasBancoRegistroAlu = {0, 0, 1};
    c.OpcionTipoCp = 2;
    c.OpcionConexionCpAlu = 1;
    c.OpcionConexionBdAlu = 2;
}

// "que (detalle): primero, mediana, peor (veces)".
inline void informar(const char* que, const char* detalle, std::vector<double> ms) {
    const double primero = ms.front();
    std::sort(ms.begin(), ms.end());
    std::printf("%s (%s): primero %.3f ms, mediana %.3f ms, peor %.3f ms (%zu veces)\n", que, detalle,
                primero, ms[ms.size() / 2], ms.back(), ms.size());
}

}  // namespace banco
