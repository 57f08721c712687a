#include "platform/ui/FuenteVentanas.h"
#include "platform/ui/Traducciones.h"
#include "store/BaseDatos.h"
#include "views/MDIForm1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MELDORA"));
    plat::PonerFuenteVentanas();
    plat::CargarTraduccionesQt();
    int salida = 1;
    {
        MDIForm1 principal;
        if (principal.Arrancar()) salida = app.exec();
    }
    // With every window gone, nothing reads the database any more: closing the connection
    // folds the log into the file, which is then whole on its own.
    return SalidaTrasCerrarBaseDatos(salida);
}
