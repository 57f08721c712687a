/*
 * Loads Qt's Spanish texts and installs them on the application object, which has to exist first.
 */
#include "platform/ui/Traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plat {

bool CargarTraduccionesQt() {
    // The application owns the translator, which must outlive its installation; a failed load
    // deletes it at once.
    auto* traductor = new QTranslator(QCoreApplication::instance());
    if (!traductor->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    return QCoreApplication::installTranslator(traductor);
}

}  // namespace plat
