#pragma once
// The colour chooser of the program. Tests install an elector that answers in its place; the
// product shows a QColorDialog.
#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace plat {

// Shows the chooser on `inicial`; the colour chosen, or nothing when it was cancelled.
std::optional<QColor> ElegirColor(const QColor& inicial, QWidget* padre = nullptr,
                                  const QString& titulo = QString());

using Elector = std::function<std::optional<QColor>(const QColor& inicial)>;
// Replaces the chooser with `e` (tests); an empty function restores the real one.
void setElector(Elector e);

}  // namespace plat
