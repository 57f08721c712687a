// Times, in a database of 10,000 stored instructions, opening the signal roles window from its
// menu item until it has been painted (the role lookups having left the shared signal list
// filtered, as every drawing does), showing its fullest tab for the first time, and one keystroke in the filter box of the pairs window: a
// letter that narrows the list, and the erasing of the last letter, which queries the list again.
#include "Escenario.h"
#include "admin/SYS_Operaciones_Direc.h"
#include "admin/SYS_Parametros_Senales.h"
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "store/Lectores.h"
#include "views/MDIForm1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kVeces = 30;

// 10,000 completed instructions of five sequence rows each, written by the engine itself.
bool sembrarInstrucciones(plat::Conexion& c) {
    const char* const kGuion = R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
        INSERT INTO TB_Instrucciones SELECT i, 1, 'A', '2024-03-01', '2024-03-02' FROM n;
        INSERT INTO TB_Instrucciones_Elementos SELECT INSTRUCCION_NUMERO, 1, 'AX' FROM TB_Instrucciones;
        INSERT INTO TB_Instrucciones_Elementos SELECT INSTRUCCION_NUMERO, 2, 'BX' FROM TB_Instrucciones;
        INSERT INTO TB_Instrucciones_Caracteristicas SELECT INSTRUCCION_NUMERO, 2, 1, 2, 0, 1, 2, 1,
            '1', 1, 1, 2 FROM TB_Instrucciones;
        WITH RECURSIVE p(s) AS (SELECT 1 UNION ALL SELECT s + 1 FROM p WHERE s < 5)
        INSERT INTO TB_Instrucciones_Secuencias SELECT INSTRUCCION_NUMERO, s, 1, '1'
            FROM TB_Instrucciones, p;
    )";
    QString error;
    if (!c.ExecuteScript(QStringLiteral("BEGIN;") + QString::fromUtf8(kGuion) +
                             QStringLiteral("COMMIT;"),
                         &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}

void informar(const char* que, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%s (%d instrucciones): mediana %.3f ms, peor %.3f ms (%zu veces; objetivo 16 ms)\n",
                que, kInstrucciones, ms[ms.size() / 2], ms.back(), ms.size());
}

// One key pressed and released in `w`, as the keyboard sends it, and the screen brought up to date.
void tecla(QWidget* w, Qt::Key k, const QString& texto) {
    QKeyEvent pulsada(QEvent::KeyPress, k, Qt::NoModifier, texto);
    QKeyEvent soltada(QEvent::KeyRelease, k, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &pulsada);
    QApplication::sendEvent(w, &soltada);
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBanco dir;
    if (!crearBase(dir)) return 1;
    if (!sembrarInstrucciones(ConexionBD().Tutorial())) return 1;
    RefrescarRecordsets();

    MDIForm1 principal;
    principal.showMaximized();
    QApplication::processEvents();

    auto* menuRoles = principal.findChild<QAction*>(QStringLiteral("MDI_MEN_ADM_MaquinaSenales"));
    std::vector<double> roles, pestana;
    for (int i = 0; i < kVeces; ++i) {
        ObtenerNombreSenalMaquina(QStringLiteral("Li"));
        QElapsedTimer t;
        t.start();
        menuRoles->trigger();
        QApplication::processEvents();
        roles.push_back(t.nsecsElapsed() / 1e6);
        QMdiSubWindow* s = principal.buscarHija(SYS_Parametros_Senales::staticMetaObject);
        if (!s) {
            std::fprintf(stderr, "la ventana de las señales de la máquina no se ha abierto\n");
            return 1;
        }
        // The tab of the memory, with the most combos, shown for the first time.
        t.start();
        static_cast<SYS_Parametros_Senales*>(s->widget())->SSTab1()->setCurrentIndex(4);
        QApplication::processEvents();
        pestana.push_back(t.nsecsElapsed() / 1e6);
        s->close();
        QApplication::processEvents();
    }
    informar("Abrir Maquina - Senales", roles);
    informar("Primera vez en la pestana \"Banco de Memoria\"", pestana);

    principal.findChild<QAction*>(QStringLiteral("MDI_MEN_MAQ_OperacionesDirec"))->trigger();
    QApplication::processEvents();
    QMdiSubWindow* s = principal.buscarHija(SYS_Operaciones_Direc::staticMetaObject);
    if (!s) {
        std::fprintf(stderr, "la ventana de los pares no se ha abierto\n");
        return 1;
    }
    auto* pares = static_cast<SYS_Operaciones_Direc*>(s->widget());
    QLineEdit* filtro = pares->SYS_OPE_DIR_TXT_Filtro();
    filtro->setFocus();
    std::vector<double> letra, borrado;
    for (int i = 0; i < kVeces; ++i) {
        QElapsedTimer t;
        t.start();
        tecla(filtro, Qt::Key_S, QStringLiteral("s"));
        letra.push_back(t.nsecsElapsed() / 1e6);
        if (pares->DataGrid1()->model()->rowCount() != 9) {
            std::fprintf(stderr, "el filtro \"s\" muestra %d pares\n",
                         pares->DataGrid1()->model()->rowCount());
            return 1;
        }
        t.start();
        tecla(filtro, Qt::Key_Backspace, QString());
        borrado.push_back(t.nsecsElapsed() / 1e6);
    }
    informar("Una letra en el filtro de los pares", letra);
    informar("Borrar la ultima letra del filtro (consulta de nuevo)", borrado);
    return 0;
}
