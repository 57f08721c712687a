// Start-up to the start dialog on screen, the opening of the dialog and the refill of each of
// its lists, a grid over the whole instruction list opened and scrolled to its end, and the
// opening of the database file alone (every page checked), with a database of 10,000 stored
// instructions of 20 sequence rows each. An empty Qt window is timed alongside for scale.
#include "design/INI_Abrir.h"
#include "platform/db/DataControl.h"
#include "Escenario.h"
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "views/MDIForm1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Inside this namespace the name hides the constant of the same name in Escenario.h; in main the
// bare name would be ambiguous.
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
    guardarSecuenciasDeRelleno(1);
    c.Commit();
    ConexionBD().reiniciar();
    return true;
}

// The return value is computed before the window is destroyed, so the figure covers creating,
// showing and first events, but not the teardown.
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
            // The timer can fire again before the dialog has gone, so only the first sighting sets
            // the time. If no dialog is ever seen, the result stays at -1.
            if (hastaDialogo < 0) hastaDialogo = t.nsecsElapsed() / 1e6;
            d->CMD_Cancelar_Click();
        }
    });
    // A zero interval fires whenever the event loop is idle, including the loop of a modal dialog.
    // It has to be running before Arrancar, which would otherwise wait for a user.
    vigia.start(0);
    w.Arrancar();
    return hastaDialogo;
}

// Sorts its own copy, so the caller's order survives. For an even count the median is the upper
// middle value: with 20 timings, index 10, the eleventh smallest. An empty series, such as a list
// with nothing left to fetch, prints nothing.
void informar(const char* que, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    std::printf("%s: mediana %.2f ms, peor %.2f ms (%zu veces)\n", que, ms[ms.size() / 2], ms.back(),
                ms.size());
}

// The grid of the instruction-list windows: every instruction, refreshed, then scrolled to
// its end one step at a time, as a user dragging the scroll bar down would.
void listaCompleta() {
    QTableView grid;
    grid.resize(600, 400);
    plat::DataControl lista(ConexionBD().Tutorial(), nullptr, plat::DataControl::Lectura::PorPartes);
    grid.setModel(lista.model());
    grid.show();
    lista.setRecordSource(rs(QStringLiteral("INI_Abrir_Busqueda")).Source());
    std::vector<double> refrescos, pasos;
    for (int i = 0; i < kVeces; ++i) {
        QElapsedTimer t;
        t.start();
        lista.Refresh();
        AjustarColumnasRejillaInstrucciones(&grid);
        grid.selectRow(0);
        QApplication::processEvents();
        refrescos.push_back(t.nsecsElapsed() / 1e6);
    }
    informar("rejilla de todas las instrucciones", refrescos);
    while (lista.model()->canFetchMore({})) {
        QElapsedTimer t;
        t.start();
        // Reaching the maximum makes the view ask the model for its next rows; these raise the
        // maximum, so the next pass moves further, until the model has no more.
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QApplication::processEvents();
        pasos.push_back(t.nsecsElapsed() / 1e6);
    }
    informar("  bajar al final, cada paso", pasos);
    std::printf("  filas al final: %d\n", lista.model()->rowCount());
}

// The file's pages dropped from the system's cache, as at the first start after a boot.
void olvidarCache(const char* ruta) {
    const int fd = ::open(ruta, O_RDONLY);
    if (fd < 0) return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// AbrirBaseDatos on the closed file: the check on a read-only connection (password, schema,
// every page), then the opening for writing.
void abrirBase(const char* como) {
    std::vector<double> caliente, fria;
    for (int i = 0; i < kVeces; ++i) {
        for (bool enfriar : {false, true}) {
            CerrarBaseDatos();
            if (enfriar) olvidarCache(kNombreBaseDatos);
            QElapsedTimer t;
            t.start();
            if (!AbrirBaseDatos().ok) return;
            (enfriar ? fria : caliente).push_back(t.nsecsElapsed() / 1e6);
        }
    }
    informar(qPrintable(QStringLiteral("abrir la base de datos, %1, en caché").arg(QString::fromUtf8(como))),
             caliente);
    informar(qPrintable(QStringLiteral("abrir la base de datos, %1, sin caché").arg(QString::fromUtf8(como))),
             fria);
}

// The same file encrypted with a password, in a folder of its own.
void abrirBaseCifrada() {
    const QString antes = QDir::currentPath();
    CarpetaBanco dir;
    QDir::setCurrent(dir.path());
    qputenv("MELDORA_DB_PASSWORD", "clave-de-prueba");
    if (sembrar()) abrirBase("con contraseña");
    CerrarBaseDatos();
    qunsetenv("MELDORA_DB_PASSWORD");
    QDir::setCurrent(antes);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBanco dir;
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
    std::vector<double> aperturas;
    for (int i = 0; i < kVeces; ++i) {
        QElapsedTimer t;
        t.start();
        INI_Abrir d(&w);
        d.show();
        QApplication::processEvents();
        aperturas.push_back(t.nsecsElapsed() / 1e6);
    }
    informar("abrir el diálogo de inicio", aperturas);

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
    listaCompleta();
    abrirBase("sin contraseña");
    abrirBaseCifrada();
    return 0;
}
