// Times the collision marks of a period on the diagram window, as a step between periods runs
// them: the period left in ColorNormal, then the new one in ColorColision. The largest computer
// (23 signals) is mounted over a seeded database holding 10,000 stored instructions; the open
// one has 200 periods, each storing every signal of the computer, so that every check draws.
#include "Escenario.h"
#include "diagram/Colisiones.h"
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

namespace {

constexpr int kPeriodos = 200;

// Instruction 1: every period stores every signal of the computer, the selectors naming the
// counter, except the memory cycle in even periods, whose read then looks back at the period
// before. Instructions 2 to 10,000: five periods of four signals each.
bool guardarInstrucciones(const Estado& e) {
    plat::Conexion& c = ConexionBD().Tutorial();
    const int32_t x = ObtenerNumeroSenalMaquina(QStringLiteral("X"));
    const int32_t y = ObtenerNumeroSenalMaquina(QStringLiteral("Y"));
    const int32_t mem = ObtenerNumeroSenalMaquina(QStringLiteral("Mem"));
    bool ok = c.Begin();
    for (int p = 1; p <= kPeriodos && ok; ++p)
        for (int s = 1; s <= e.NumeroSenalesMaquina && ok; ++s) {
            const int32_t senal = e.SenalesMaquina[static_cast<size_t>(s)].toInt();
            if (senal == mem && p % 2 == 0) continue;
            const QString valor = senal == x || senal == y ? QStringLiteral("CP") : QStringLiteral("1");
            ok = c.Execute(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (1, ?, ?, ?)"),
                           {p, senal, valor});
        }
    ok = ok && guardarSecuenciasDeRelleno(2);
    return c.Commit() && ok;
}

void informar(const char* que, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%s (23 senales, %d periodos): mediana %.3f ms, peor %.3f ms\n", que, kPeriodos,
                ms[ms.size() / 2], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBanco dir;
    if (!abrirBaseSembrada(dir)) return 1;
    Estado& e = estado();
    configurarMayor(e, 2, 0);
    CargarPosicionesElementos();
    CPU_Grafico& g = CPU_Grafico::abrir();
    g.show();
    DibujarComputadora(g.lienzo());
    if (!guardarInstrucciones(e)) {
        std::fprintf(stderr, "no se pudieron guardar las instrucciones\n");
        return 1;
    }
    e.InstruccionActual = 1;

    std::vector<double> lectura, grabado, marcar, desmarcar, paso;
    QElapsedTimer t;
    for (int p = 1; p <= kPeriodos; ++p) {
        e.PeriodoActual = static_cast<int16_t>(p);
        // The share of reading the period, and of the checks without the pixels.
        SenalesColision senales;
        t.start();
        LeerSenalesColision(senales);
        lectura.push_back(t.nsecsElapsed() / 1e6);
        plat::LienzoGrabador grabador;
        t.restart();
        MarcarColisionesPeriodo(e.ColorColision, grabador);
        grabado.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        MarcarColisionesPeriodo(e.ColorColision, g.lienzo());
        marcar.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        MarcarColisionesPeriodo(e.ColorNormal, g.lienzo());
        desmarcar.push_back(t.nsecsElapsed() / 1e6);
        paso.push_back(marcar.back() + desmarcar.back());
        app.processEvents();  // the repaints the marks asked for
    }
    informar("LeerSenalesColision", lectura);
    informar("MarcarColisionesPeriodo sobre un lienzo que graba", grabado);
    informar("MarcarColisionesPeriodo en ColorColision", marcar);
    informar("MarcarColisionesPeriodo en ColorNormal", desmarcar);
    informar("Un paso: el periodo dejado y el nuevo", paso);
    return 0;
}
