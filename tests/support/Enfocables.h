#pragma once
// The controls of a window that the user can put the keyboard focus on, for tables of cases
// over every control (Esc, Enter).
#include <QList>
#include <QString>
#include <QWidget>

// Shown, enabled and reached by Tab, in the window's own order of children; a fresh copy of
// the same window lists its controls in the same order.
inline QList<QWidget*> controlesEnfocables(QWidget* ventana) {
    QList<QWidget*> r;
    for (QWidget* w : ventana->findChildren<QWidget*>())
        if (w->isVisibleTo(ventana) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            r << w;
    return r;
}

// "class:name" of a control, for the traces of a table of cases.
inline std::string nombreControl(const QWidget* w) {
    return (QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->objectName())
        .toStdString();
}
