#pragma once
// The controls of a window that the user can put the keyboard focus on, for tables of cases
// over every control (Esc, Enter).
#include <QList>
#include <QString>
#include <QWidget>

// Shown, enabled and taking the focus by Tab or by a click, in the window's own order of
// children; a fresh copy of the same window lists its controls in the same order. (Once an
// option of an exclusive group has had the focus, Tab reaches only the checked one, but a
// click still reaches each: the list does not depend on where the focus has been.)
inline QList<QWidget*> controlesEnfocables(QWidget* ventana) {
    QList<QWidget*> r;
    for (QWidget* w : ventana->findChildren<QWidget*>())
        if (w->isVisibleTo(ventana) && w->isEnabled() &&
            (w->focusPolicy() & (Qt::TabFocus | Qt::ClickFocus)))
            r << w;
    return r;
}

// "class:name" of a control, for the traces of a table of cases.
inline std::string nombreControl(const QWidget* w) {
    return (QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->objectName())
        .toStdString();
}
