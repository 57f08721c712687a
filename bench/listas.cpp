// The instruction-list windows over 10,000 stored instructions: "Ver Instrucciones" and
// "Borrar instrucciones" from the menu until the window is painted, and "Eliminar" of the first
// row until the window has closed, alone and with the list window open beside it. The worst
// "Eliminar" is the first: that write makes the open snapshots over the instruction list read
// their rows first (the shared INI_Abrir_Busqueda, and the list window's own).
#include "Escenario.h"
#include "admin/SYS_BorrarInstruccion.h"
#include "admin/SYS_Instrucciones.h"
#include "platform/ui/Mensajes.h"
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "views/MDIForm1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kVeces = 20;

// Every instruction with two operands and its characteristics, half of them completed.
bool sembrar(plat::Conexion& c) {
    const QString op = c.Consultar(QStringLiteral("SELECT MIN(OPERACION_NUMERO) FROM TB_Operaciones"))
                           .filas.value(0).value(0).toString();
    return c.ExecuteScript(
        QStringLiteral(
            "BEGIN;"
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
            "INSERT INTO TB_Instrucciones SELECT x, %2, CASE x % 2 WHEN 1 THEN 'I' ELSE 'A' END, "
            "'2024-03-01', '2024-03-02' FROM n;"
            "INSERT INTO TB_Instrucciones_Elementos SELECT INSTRUCCION_NUMERO, o, "
            "CASE o WHEN 1 THEN 'AX' ELSE 'BX' END FROM TB_Instrucciones, (SELECT 1 AS o UNION ALL SELECT 2);"
            "INSERT INTO TB_Instrucciones_Caracteristicas SELECT INSTRUCCION_NUMERO, 2, 1, 2, 0, 1, "
            "2, 1, '1', 1, 1, 2 FROM TB_Instrucciones;"
            "UPDATE TB_Sistema_Tipo SET Codigo = %1 WHERE TIPO = 'INS';"
            "COMMIT;")
            .arg(kInstrucciones)
            .arg(op));
}

void informar(const char* que, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%s (%d instrucciones): mediana %.2f ms, peor %.2f ms (%zu veces; objetivo 16 ms)\n",
                que, kInstrucciones, ms[ms.size() / 2], ms.back(), ms.size());
}

template <class W>
QMdiSubWindow* marco(MDIForm1& w) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w.buscarHija(W::staticMetaObject);
}

// Triggers the menu item and waits for the window to be painted.
template <class W>
double abrir(MDIForm1& w, QAction* item) {
    QElapsedTimer t;
    t.start();
    item->trigger();
    QApplication::processEvents();
    const double ms = t.nsecsElapsed() / 1e6;
    return marco<W>(w) ? ms : -1;
}

template <class W>
std::vector<double> aperturas(MDIForm1& w, QAction* item) {
    std::vector<double> ms;
    for (int i = 0; i < kVeces; ++i) {
        ms.push_back(abrir<W>(w, item));
        if (QMdiSubWindow* s = marco<W>(w)) s->close();
        QApplication::processEvents();
    }
    return ms;
}

std::vector<double> eliminaciones(MDIForm1& w, QAction* borrar) {
    std::vector<double> ms;
    for (int i = 0; i < kVeces; ++i) {
        borrar->trigger();
        QApplication::processEvents();
        QMdiSubWindow* s = marco<SYS_BorrarInstruccion>(w);
        if (!s) return {};
        QElapsedTimer t;
        t.start();
        s->widget()->findChild<QPushButton*>(QStringLiteral("CMD_Borrar"))->click();
        QApplication::processEvents();
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (marco<SYS_BorrarInstruccion>(w)) return {};  // the deletion failed
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBanco dir;
    if (!crearBase(dir)) return 1;
    if (!sembrar(ConexionBD().Tutorial())) {
        std::fprintf(stderr, "no se ha sembrado\n");
        return 1;
    }
    RefrescarRecordsets();
    plat::setRespondedor([](const plat::Mensaje& m) {
        return m.botones == plat::Botones::YesNo ? plat::Respuesta::Yes : plat::Respuesta::Ok;
    });

    MDIForm1 w;
    w.showMaximized();
    QApplication::processEvents();
    QAction* ver = w.findChild<QAction*>(QStringLiteral("MDI_MEN_INS_VerInstrucciones"));
    QAction* borrar = w.findChild<QAction*>(QStringLiteral("MDI_MEN_INS_Borrar"));

    informar("Ver Instrucciones", aperturas<SYS_Instrucciones>(w, ver));
    informar("Borrar instrucciones", aperturas<SYS_BorrarInstruccion>(w, borrar));

    const std::vector<double> solo = eliminaciones(w, borrar);
    if (solo.empty()) return 1;
    informar("Eliminar, la primera fila", solo);
    ver->trigger();
    QApplication::processEvents();
    const std::vector<double> conLista = eliminaciones(w, borrar);
    if (conLista.empty()) return 1;
    informar("Eliminar con la lista abierta al lado", conLista);
    return 0;
}
