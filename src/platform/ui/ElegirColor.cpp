/*
 * Asks for a colour through the installed elector, or through a modal QColorDialog when there is
 * none.
 */
#include "platform/ui/ElegirColor.h"

#include <QColorDialog>
#include <utility>

namespace plat {
namespace {

Elector& elector() {
    static Elector e;
    return e;
}

}  // namespace

void setElector(Elector e) { elector() = std::move(e); }

std::optional<QColor> ElegirColor(const QColor& inicial, QWidget* padre, const QString& titulo) {
    if (elector()) return elector()(inicial);
    // Cancelling the dialog yields an invalid colour.
    const QColor c = QColorDialog::getColor(inicial, padre, titulo);
    if (!c.isValid()) return std::nullopt;
    return c;
}

}  // namespace plat
