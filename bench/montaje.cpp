// Times mounting the largest computer (23 signals: separate linked buses, two read ports,
// self-incrementing counter) over a fresh seeded database: first registering and drawing it on
// the diagram window's canvas alone, then the whole of MostrarComputadora as the wizard's
// confirmation runs it, with the main window up, until the instruction chooser is on screen.
// Every drawing reads the role table and the signal names afresh, as mounting does.
#include "Banco.h"
#include "design/OPC_SeleccionarIns.h"
#include "diagram/Registro.h"
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "views/CPU_Grafico.h"
#include "views/MDIForm1.h"
#include "views/Montaje.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kVeces = 30;

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!banco::abrirBaseSembrada(dir)) return 1;
    Estado& e = estado();
    banco::configurarMayor(e);

    std::vector<double> dibujo;
    for (int i = 0; i < kVeces; ++i) {
        // A fresh window each time, as a mounting after a reset draws on an empty canvas.
        delete CPU_Grafico::actual();
        plat::Lienzo& lienzo = CPU_Grafico::abrir().lienzo();
        QElapsedTimer t;
        t.start();
        CargarPosicionesElementos();
        DibujarComputadora(lienzo);
        dibujo.push_back(t.nsecsElapsed() / 1e6);
    }
    delete CPU_Grafico::actual();
    if (e.NumeroSenalesMaquina != 23) {
        std::fprintf(stderr, "registradas %d senales, se esperaban 23\n", e.NumeroSenalesMaquina);
        return 1;
    }
    banco::informar("montaje del diagrama", "23 senales", dibujo);

    MDIForm1 principal;
    principal.showMaximized();
    QApplication::processEvents();
    std::vector<double> completo;
    for (int i = 0; i < kVeces; ++i) {
        banco::configurarMayor(e);
        QElapsedTimer t;
        // The chooser is on screen once its modal loop runs: take the time there and close it
        // without its Cancelar, which would start a new session.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<OPC_SeleccionarIns*>(QApplication::activeModalWidget())) {
                completo.push_back(t.nsecsElapsed() / 1e6);
                d->done(0);
            }
        });
        t.start();
        MostrarComputadora();
        principal.area()->closeAllSubWindows();
        QApplication::processEvents();
    }
    if (completo.size() != kVeces) {
        std::fprintf(stderr, "el selector apareció %zu veces de %d\n", completo.size(), kVeces);
        return 1;
    }
    banco::informar("MostrarComputadora hasta el selector", "23 senales", completo);
    return 0;
}
