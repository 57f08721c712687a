#pragma once
// What the benchmark scenarios share: the largest computer and a seeded database of their own.
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// A scenario's working folder. The database is closed first, which releases its lock file,
// so that nothing of the folder is still held when the folder goes.
struct CarpetaBanco : QTemporaryDir {
    ~CarpetaBanco() { CerrarBaseDatos(); }
};

// 23 signals: separate linked buses, two read ports (port 2 on Y), a self-incrementing
// counter; the links of the counter and of the data bus are the scenario's.
inline void configurarMayor(Estado& e, int16_t cpAlu, int16_t bdAlu) {
    ConfiguracionMaquina& c = e.Configuracion;
    c.OpcionBus = 2;
    c.OpcionConexionBuses = 1;
    c.OpcionNumeroAlu = 1;
    c.OpcionEntradasBancoRegistro = 1;
    c.OpcionSalidasBancoRegistro = 2;
    c.OpcionSalidasBancoRegistroAlu = {0, 0, 1};
    c.OpcionTipoCp = 2;
    c.OpcionConexionCpAlu = cpAlu;
    c.OpcionConexionBdAlu = bdAlu;
}

// A new work on the largest computer, the counter linked to X and the data bus to Y.
inline void empezarMayor(Estado& e) {
    e.reiniciarTrabajo();
    e.ModoApertura = 1;
    e.PeriodoActual = 1;
    configurarMayor(e, 1, 2);
}

constexpr int kInstrucciones = 10000;

// Instructions `desde` to kInstrucciones store five periods of four signals each.
inline bool guardarSecuenciasDeRelleno(int desde) {
    return ConexionBD().Tutorial().Execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "INSERT INTO TB_Instrucciones_Secuencias SELECT i, p, s, '1' FROM n, "
                       "(SELECT 1 AS p UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5), "
                       "(SELECT 2 AS s UNION SELECT 9 UNION SELECT 14 UNION SELECT 19)"),
        {desde, kInstrucciones});
}

// A fresh seeded database in `dir`, its working directory; says why when it cannot be made.
inline bool crearBase(const QTemporaryDir& dir) {
    QDir::setCurrent(dir.path());
    const AperturaBD r = AbrirBaseDatos();
    if (!r.ok) std::fprintf(stderr, "%s\n", qPrintable(r.mensaje));
    return r.ok;
}

// A fresh seeded database in `dir`, every shared result set open, the colours and the timing
// settings read.
inline bool abrirBaseSembrada(const QTemporaryDir& dir) {
    if (!crearBase(dir)) return false;
    RefrescarRecordsets();
    Estado& e = estado();
    LeerColores(e.ColorActivacion, e.ColorColision, e.ColorNormal, e.ColorSolucion);
    LeerParametrosCronograma();
    return true;
}

// "que (detalle): primero, mediana, peor (veces)".
inline void informar(const QString& que, const QString& detalle, std::vector<double> ms) {
    const double primero = ms.front();
    std::sort(ms.begin(), ms.end());
    std::printf("%s (%s): primero %.3f ms, mediana %.3f ms, peor %.3f ms (%zu veces)\n",
                qPrintable(que), qPrintable(detalle), primero, ms[ms.size() / 2], ms.back(),
                ms.size());
}

// `veces` timings of `paso`, each after `antes` (not timed), with the events it posted handled
// between two runs.
inline std::vector<double> medir(const std::function<void()>& antes, const std::function<void()>& paso,
                                 int veces = 30) {
    std::vector<double> ms;
    for (int i = 0; i < veces; ++i) {
        antes();
        QElapsedTimer t;
        t.start();
        paso();
        ms.push_back(t.nsecsElapsed() / 1e6);
        QApplication::processEvents();
    }
    return ms;
}
