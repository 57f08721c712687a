/*
 * Gives the administration windows their fixed size, their one-time centring, their keys and their
 * way of closing, and builds the pair of picture buttons for saving and cancelling. A derived
 * window supplies cancelar(), which keyPressEvent runs on Esc, and can end its own actions in
 * cerrarYVolver(). Sizes and places arrive in twips and go through plat::rectTwips before Qt gets
 * them.
 */
#include "admin/HijaAdministracion.h"

#include "design/Controles.h"
#include "platform/ui/Colocacion.h"
#include "views/MDIForm1.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>

HijaAdministracion::HijaAdministracion(const char* nombre, const QString& titulo, int anchoTwips,
                                       int altoTwips) {
    setObjectName(QString::fromLatin1(nombre));
    setWindowTitle(titulo);
    setFixedSize(plat::rectTwips(this, 0, 0, anchoTwips, altoTwips).size());
}

void HijaAdministracion::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Loading: by now the window sits in its frame inside the main window, which is what is
    // centred.
    if (centrada_) return;
    // Set before centring, so a show event raised meanwhile, or a later hide and show, leaves the
    // window where the user has moved it.
    centrada_ = true;
    plat::CentrarFormulario(this);
}

void HijaAdministracion::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cancelar();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter clicks only a push button inside this window that holds the focus; with the focus
        // elsewhere the key goes on to QWidget.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && isAncestorOf(b)) {
            b->click();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

void HijaAdministracion::cerrarYVolver() {
    QWidget* marco = this;
    // Inside the main window the parent is the MDI frame, which has to close along with its
    // content; a window standing alone closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) marco = sub;
    marco->close();
    if (MDIForm1* m = MDIForm1::instancia()) m->activateWindow();
}

namespace {

QPushButton* botonImagen(QWidget* padre, const QString& nombre, QStyle::StandardPixmap imagen,
                         const QString& ayuda, int izquierda, int arriba) {
    QPushButton* b = crearBoton(padre, nombre.toLatin1().constData(), QString(),
                                plat::rectTwips(padre, izquierda, arriba, 495, 495));
    b->setIcon(padre->style()->standardIcon(imagen));
    b->setIconSize(b->size() * 2 / 3);
    b->setToolTip(ayuda);
    b->setAccessibleName(ayuda);
    return b;
}

}  // namespace

BotonesGuardarCancelar crearBotonesGuardarCancelar(QWidget* padre, const char* prefijo,
                                                   int izquierda, int arriba) {
    const QString p = QString::fromLatin1(prefijo);
    // With izquierda 3360 the second button starts at 4080, which leaves 225 twips between the two
    // 495-twip squares.
    return {botonImagen(padre, p + QStringLiteral("_Guardar"), QStyle::SP_DialogSaveButton,
                        QStringLiteral("Guardar"), izquierda, arriba),
            botonImagen(padre, p + QStringLiteral("_Cancelar"), QStyle::SP_DialogCancelButton,
                        QStringLiteral("Cancelar"), izquierda + 720, arriba)};
}
