#pragma once
// Choosing an item of the main window's menus with the mouse, as a user does: the menu's
// title in the menu bar, then the item in the menu that drops down.
#include "support/Espera.h"
#include "views/MDIForm1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

inline void elegirEnMenu(MDIForm1& w, const char* menu, const char* item) {
    auto* m = w.findChild<QMenu*>(QString::fromLatin1(menu));
    auto* a = w.findChild<QAction*>(QString::fromLatin1(item));
    ASSERT_TRUE(m && a) << menu << " " << item;
    QMenuBar* barra = w.menuBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(m->menuAction()).center());
    ESPERAR_QUE(m->isVisible());
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
    ESPERAR_QUE(!m->isVisible());
}
