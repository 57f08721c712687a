#pragma once
// Acting on modal dialogs from a test: the action runs on the next modal widget that appears,
// once it is the active window (while the code under test sits in its exec()).
#include "support/Espera.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Polls until a modal widget other than `salvo` is shown and active, then runs `accion` on it
// once. Gives up after `limiteMs`. An action that ends on a fatal failure closes the dialog, so
// the exec() under test returns and the test fails instead of hanging.
inline void alAparecerModal(std::function<void(QWidget*)> accion, QWidget* salvo = nullptr,
                            int limiteMs = 5000) {
    auto* t = new QTimer(QCoreApplication::instance());  // goes with the application at the end
    auto restante = std::make_shared<int>(limiteMs / 10);
    QObject::connect(t, &QTimer::timeout, [t, accion, salvo, restante] {
        QWidget* m = QApplication::activeModalWidget();
        if (listaParaActuar(m) && m != salvo) {
            t->stop();
            t->deleteLater();
            accion(m);
            if (::testing::Test::HasFatalFailure() && m->isVisible()) {
                if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
                else m->close();
            }
        } else if (--*restante <= 0) {
            t->stop();
            t->deleteLater();
        }
    });
    t->start(10);
}
