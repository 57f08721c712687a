#pragma once
// Waiting for the window system. A shown window becomes active, and a widget gets the keyboard
// focus, only once the window system's events have been processed; under a loaded machine that
// can come later than the next line of a test, so tests wait for it instead of reading it at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

// Shows a top-level window and waits until it is the active window (keys, focus and the
// default button then behave as they do for a user). False when it never became active.
[[nodiscard]] inline bool mostrarActiva(QWidget* ventana) {
    ventana->show();
    return QTest::qWaitForWindowActive(ventana);
}

// A dialog of a modal chain is ready to be acted on once it is shown and active.
inline bool listaParaActuar(const QWidget* m) { return m && m->isVisible() && m->isActiveWindow(); }

// Waits until `w` has the keyboard focus. False when it did not get it.
[[nodiscard]] inline bool tieneFoco(const QWidget* w, int limiteMs = 5000) {
    return QTest::qWaitFor([w] { return w->hasFocus(); }, limiteMs);
}

// The widget that has the keyboard focus, waiting until one has it; null when none got it.
inline QWidget* widgetConFoco(int limiteMs = 5000) {
    (void)QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, limiteMs);
    return QApplication::focusWidget();
}

// QTRY_VERIFY and QTRY_COMPARE for GoogleTest. Qt Test's own macros report to Qt Test's log,
// which a GoogleTest program never reads: a failing one only returns from the test, which then
// passes. These wait the same way (up to 5 s, processing events), then assert.
#define ESPERAR_QUE(condicion) \
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condicion); })) << #condicion
#define ESPERAR_IGUALES(real, esperado)                                \
    do {                                                              \
        (void)QTest::qWaitFor([&] { return (real) == (esperado); }); \
        ASSERT_EQ(real, esperado);                                    \
    } while (false)
