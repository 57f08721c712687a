/*
 * Gives each wizard step its window, buttons and keyboard handling. The buttons and the keys lead
 * to the same handlers, so Esc acts as "Cancelar" and Enter mostly as "Seguir >>", while the
 * derived step decides what going on or back means.
 */
#include "design/PasoAsistente.h"

#include "design/Controles.h"
#include "platform/ui/Colocacion.h"
#include "views/Montaje.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

PasoAsistente::PasoAsistente(int paso, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      paso_(paso) {
    setWindowTitle(QStringLiteral("Asistente de nueva computadora - Paso %1").arg(paso));
    setFixedSize(twips(0, 0, 5010, 4860).size());
    cancelar_ =
        crearBoton(this, "CMD_Cancelar", QStringLiteral("Cancelar"), twips(120, 4440, 1215, 375));
    if (paso > 1) {
        atras_ =
            crearBoton(this, "CMD_Atras", QStringLiteral("<< Atrás"), twips(2520, 4440, 1215, 375));
        connect(atras_, &QPushButton::clicked, this, [this] { CMD_Atras_Click(); });
    }
    seguir_ =
        crearBoton(this, "CMD_Seguir", QStringLiteral("Seguir >>"), twips(3720, 4440, 1215, 375));
    ignorarDobleClic(seguir_);
    connect(cancelar_, &QPushButton::clicked, this, [this] { CMD_Cancelar_Click(); });
    connect(seguir_, &QPushButton::clicked, this, [this] { CMD_Seguir_Click(); });
}

QRect PasoAsistente::twips(double izquierda, double arriba, double ancho, double alto) const {
    return plat::rectTwips(this, izquierda, arriba, ancho, alto);
}

void PasoAsistente::CMD_Cancelar_Click() {
    // done() hides the step, but its exec() returns only after this handler ends, so the session
    // is reset while the step's modal run is still on the stack.
    done(QDialog::Rejected);
    ReiniciarSesion();
}

void PasoAsistente::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Never a combo: leaving one runs its rule, which the user did not ask for.
    for (QRadioButton* r : findChildren<QRadioButton*>()) {
        // A disabled option cannot take the focus, so it is passed over even when checked; with no
        // candidate the window itself gets it.
        if (r->isChecked() && r->isEnabled()) {
            r->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    setFocus(Qt::OtherFocusReason);
}

void PasoAsistente::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Not left to QDialog, whose own Esc handling would close the window without resetting the
        // session.
        CMD_Cancelar_Click();
        return;
    }
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(e);
        return;
    }
    // Enter is not passed on either, since QDialog would click its default button. With the window
    // focused, step 1 ignores the key and step 2 goes on.
    QWidget* foco = focusWidget();
    if (auto* b = qobject_cast<QPushButton*>(foco)) {
        b->click();
    } else if (qobject_cast<QAbstractButton*>(foco) || qobject_cast<QComboBox*>(foco) ||
               ((foco == nullptr || foco == this) && paso_ > 1)) {
        // Option buttons and check boxes are QAbstractButtons too; push buttons went above.
        CMD_Seguir_Click();
    }
}
