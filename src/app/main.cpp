#include "platform/ui/FuenteVentanas.h"
#include "views/MDIForm1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MELDORA"));
    plat::PonerFuenteVentanas();
    MDIForm1 principal;
    principal.Arrancar();
    return app.exec();
}
