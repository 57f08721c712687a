#pragma once
// A walk through a chain of modal dialogs: each action runs on the next modal dialog that
// appears, in order, once it is the active window, while the code under test sits in its
// exec(). A dialog that appears after the last action is rejected and counted, so a walk that
// goes further than the script ends instead of waiting for ever; so does a walk whose next
// dialog never comes.
#include "support/Espera.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

using AccionModal = std::function<void(QWidget*)>;

class GuionModal {
public:
    explicit GuionModal(std::vector<AccionModal> acciones, int limiteMs = 10000)
        : d_(std::make_shared<Datos>()) {
        d_->acciones = std::move(acciones);
        d_->limite = limiteMs / kIntervaloMs;
        vigilar(d_, nullptr);
    }
    ~GuionModal() { d_->activo = false; }

    // Class names of the dialogs acted on, in the order they appeared.
    const QStringList& vistos() const { return d_->vistos; }
    int hechos() const { return std::min<int>(d_->vistos.size(), int(d_->acciones.size())); }
    int sobrantes() const { return d_->sobrantes; }

private:
    static constexpr int kIntervaloMs = 2;

    struct Datos {
        std::vector<AccionModal> acciones;
        QStringList vistos;
        int sobrantes = 0;
        int limite = 0;
        bool activo = true;
    };

    // One watcher per dialog: a timer is not run again while its own slot is still running,
    // and an action may nest the next dialog's exec() inside itself.
    static void vigilar(std::shared_ptr<Datos> d, QWidget* anterior) {
        // Owned by the application, so a watcher still polling when the last test ends goes
        // with it.
        auto* t = new QTimer(QCoreApplication::instance());
        auto restante = std::make_shared<int>(d->limite);
        QPointer<QWidget> previo(anterior);
        QObject::connect(t, &QTimer::timeout, [t, d, restante, previo] {
            if (!d->activo) {
                t->stop();
                t->deleteLater();
                return;
            }
            if (--*restante <= 0) {
                // Nothing new appeared: close what is still open so the test ends and fails.
                t->stop();
                t->deleteLater();
                if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    ++d->sobrantes;
                    dlg->reject();
                }
                return;
            }
            QWidget* m = QApplication::activeModalWidget();
            if (!listaParaActuar(m) || m == previo.data()) return;
            t->stop();
            t->deleteLater();
            const size_t i = size_t(d->vistos.size());
            d->vistos << QString::fromLatin1(m->metaObject()->className());
            vigilar(d, m);
            if (i < d->acciones.size()) {
                QPointer<QWidget> actual(m);
                d->acciones[i](m);
                // A failed check inside the action may have left its dialog open.
                if (::testing::Test::HasFatalFailure() && actual && actual->isVisible())
                    if (auto* dlg = qobject_cast<QDialog*>(actual.data())) dlg->reject();
            } else {
                ++d->sobrantes;
                if (auto* dlg = qobject_cast<QDialog*>(m)) dlg->reject();
            }
        });
        t->start(kIntervaloMs);
    }

    std::shared_ptr<Datos> d_;
};

// Clicks the button `nombre` of a dialog.
inline void pulsar(QWidget* dialogo, const char* nombre) {
    auto* b = dialogo->findChild<QPushButton*>(QString::fromLatin1(nombre));
    if (b) QTest::mouseClick(b, Qt::LeftButton);
}

// The second press of a double click on the button `nombre`, as Qt delivers it (a
// double-click event, not a press), and its release.
inline void segundaPulsacion(QWidget* dialogo, const char* nombre) {
    auto* b = dialogo->findChild<QPushButton*>(QString::fromLatin1(nombre));
    ASSERT_NE(b, nullptr) << nombre;
    QTest::mouseDClick(b, Qt::LeftButton);
    QTest::mouseRelease(b, Qt::LeftButton);
}

inline AccionModal pulsando(const char* nombre) {
    return [nombre](QWidget* m) { pulsar(m, nombre); };
}

// Ends a dialog of the chain as if its work were done, without running any of its rules: the
// shared state stays as the dialog found it (a reopened instruction stays loaded).
inline void terminarSinCambios(QWidget* m) {
    if (auto* d = qobject_cast<QDialog*>(m)) d->done(QDialog::Accepted);
}
