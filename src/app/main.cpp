#include "platform/ui/FuenteVentanas.h"
#include "platform/ui/Traducciones.h"
#include "views/MDIForm1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MELDORA"));
    plat::PonerFuenteVentanas();
    plat::CargarTraduccionesQt();
    MDIForm1 principal;
    principal.Arrancar();
    return app.exec();
}
