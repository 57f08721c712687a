#include "store/BaseDatos.h"
#include "store/ConexionBD.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("MELDORA"));
    w.showMaximized();
    AbrirBaseDatosAvisando();
    RefrescarRecordsets();
    return app.exec();
}
