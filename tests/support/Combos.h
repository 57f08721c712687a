#pragma once
// Choosing an entry of a combo's list as the user does.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

// Picks the entry `texto` from a combo's list with the mouse.
inline void elegirDeLaLista(QComboBox* c, const QString& texto) {
    c->showPopup();
    QAbstractItemView* v = c->view();
    const QModelIndexList i =
        v->model()->match(v->model()->index(0, 0), Qt::DisplayRole, texto, 1, Qt::MatchExactly);
    ASSERT_EQ(i.size(), 1) << texto.toStdString();
    v->scrollTo(i[0]);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i[0]).center());
}
