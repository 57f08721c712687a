/*
 * Sets the application-wide default font to 8-point Arial.
 */
#include "platform/ui/FuenteVentanas.h"

#include <QApplication>
#include <QFont>

namespace plat {

void PonerFuenteVentanas() { QApplication::setFont(QFont(QStringLiteral("Arial"), 8)); }

}  // namespace plat
