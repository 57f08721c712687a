// Start-up to the start dialog on screen, and the refresh of each of its lists, with a
// database of 10,000 stored instructions. An empty Qt window is timed alongside for scale.
#include "design/INI_Abrir.h"
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "views/MDIForm1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kInstrucciones = 10000;
constexpr int kVeces = 20;

bool sembrar() {
    const AperturaBD r = AbrirBaseDatos();
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(r.mensaje));
        return false;
    }
    plat::Conexion& c = ConexionBD().Tutorial();
    const int op = c.Consultar(QStringLiteral("SELECT MIN(OPERACION_NUMERO) FROM TB_Operaciones"))
                       .filas.value(0).value(0).toInt();
    c.Begin();
    for (int n = 1; n <= kInstrucciones; ++n) {
        c.Execute(QStringLiteral("INSERT INTO TB_Instrucciones VALUES (?, ?, ?, '2024-03-01', '2024-03-02')"),
                  {n, op, n % 2 ? QStringLiteral("I") : QStringLiteral("A")});
        c.Execute(QStringLiteral("INSERT INTO TB_Instrucciones_Elementos VALUES (?, 1, 'AX'), (?, 2, 'BX')"),
                  {n, n});
        c.Execute(QStringLiteral("INSERT INTO TB_Instrucciones_Caracteristicas VALUES "
                                 "(?, 2, 1, 2, 0, 1, 2, 1, '1', 1, 1, 2)"),
                  {n});
    }
    c.Execute(QStringLiteral("UPDATE TB_Sistema_Tipo SET Codigo = ? WHERE TIPO = 'INS'"), {kInstrucciones});
    c.Commit();
    ConexionBD().reiniciar();
    return true;
}

double ventanaVacia() {
    QElapsedTimer t;
    t.start();
    QMainWindow w;
    w.showMaximized();
    QApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

// From creating the main window until the start dialog is shown; the dialog is then cancelled.
double arranque() {
    double hastaDialogo = -1;
    QElapsedTimer t;
    t.start();
    MDIForm1 w;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<INI_Abrir*>(QApplication::activeModalWidget())) {
            if (hastaDialogo < 0) hastaDialogo = t.nsecsElapsed() / 1e6;
            d->CMD_Cancelar_Click();
        }
    });
    vigia.start(0);
    w.Arrancar();
    return hastaDialogo;
}

void informar(const char* que, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%s: mediana %.2f ms, peor %.2f ms (%zu veces)\n", que, ms[ms.size() / 2], ms.back(),
                ms.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    if (!sembrar()) return 1;

    std::vector<double> vacia, inicio;
    for (int i = 0; i < kVeces; ++i) {
        vacia.push_back(ventanaVacia());
        ConexionBD().reiniciar();
        inicio.push_back(arranque());
    }
    informar("ventana Qt vacía", vacia);
    informar("arranque hasta el diálogo de inicio", inicio);

    // The share of the start-up that opens every shared result set.
    AbrirBaseDatos();
    std::vector<double> refrescos;
    for (int i = 0; i < kVeces; ++i) {
        QElapsedTimer t;
        t.start();
        RefrescarRecordsets();
        refrescos.push_back(t.nsecsElapsed() / 1e6);
    }
    informar("  de ello, RefrescarRecordsets", refrescos);

    MDIForm1 w;
    INI_Abrir d(&w);
    d.show();
    for (const char* nombre : {"OPT_Incompleta", "OPT_Completa", "OPT_Asistente"}) {
        auto* o = d.findChild<QRadioButton*>(QString::fromLatin1(nombre));
        std::vector<double> ms;
        for (int i = 0; i < kVeces; ++i) {
            if (o->isChecked()) d.findChild<QRadioButton*>(QStringLiteral("OPT_Asistente"))->setChecked(true);
            if (o->isChecked()) d.findChild<QRadioButton*>(QStringLiteral("OPT_Completa"))->setChecked(true);
            QElapsedTimer t;
            t.start();
            o->setChecked(true);
            QApplication::processEvents();
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        informar((QStringLiteral("lista ") + QString::fromLatin1(nombre)).toUtf8().constData(), ms);
    }
    return 0;
}
