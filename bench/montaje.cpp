// Times registering and drawing the largest computer (23 signals: separate linked buses, two
// read ports, self-incrementing counter) on the diagram window's canvas, over a fresh seeded
// database. Every drawing reads the role table and the signal names afresh, as mounting does.
#include "diagram/Registro.h"
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "views/CPU_Grafico.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const AperturaBD r = AbrirBaseDatos();
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(r.mensaje));
        return 1;
    }
    RefrescarRecordsets();
    Estado& e = estado();
    LeerColores(e.ColorActivacion, e.ColorColision, e.ColorNormal, e.ColorSolucion);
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

    std::vector<double> ms;
    for (int i = 0; i < 30; ++i) {
        // A fresh window each time, as a mounting after a reset draws on an empty canvas.
        delete CPU_Grafico::actual();
        plat::Lienzo& lienzo = CPU_Grafico::abrir().lienzo();
        QElapsedTimer t;
        t.start();
        CargarPosicionesElementos();
        DibujarComputadora(lienzo);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    if (e.NumeroSenalesMaquina != 23) {
        std::fprintf(stderr, "registradas %d senales, se esperaban 23\n", e.NumeroSenalesMaquina);
        return 1;
    }
    const double primero = ms.front();
    std::sort(ms.begin(), ms.end());
    std::printf("montaje del diagrama (23 senales): primero %.3f ms, mediana %.3f ms, peor %.3f ms (30 veces)\n",
                primero, ms[ms.size() / 2], ms.back());
    return 0;
}
