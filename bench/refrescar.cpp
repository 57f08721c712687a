// Opens a fresh seeded database and times RefrescarRecordsets, the reopening of every shared
// result set that start-up, resets and the solution commands run.
#include "Escenario.h"
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    CarpetaBanco dir;
    QDir::setCurrent(dir.path());
    QElapsedTimer t;
    t.start();
    const AperturaBD r = AbrirBaseDatos();
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(r.mensaje));
        return 1;
    }
    std::printf("crear base sembrada: %.2f ms\n", t.nsecsElapsed() / 1e6);

    std::vector<double> ms;
    for (int i = 0; i < 50; ++i) {
        t.restart();
        RefrescarRecordsets();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("RefrescarRecordsets: mediana %.3f ms, peor %.3f ms (50 veces)\n", ms[ms.size() / 2],
                ms.back());
    return 0;
}
