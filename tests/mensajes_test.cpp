// The real message box: Spanish captions, the given title, icon and default button.
#include "platform/ui/Mensajes.h"
#include "support/Modal.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QMessageBox>
#include <QPushButton>

// Drives the real modal box through a handler registered before MsgBox blocks: it copies what it
// sees into locals and presses No, and the checks run after the call returns.
TEST(CajaDeMensaje, ShowsSpanishButtonsTheApplicationTitleAndItsDefault) {
    // With no responder set, the call shows its box instead of taking a prepared answer.
    plat::setRespondedor({});
    QStringList botones;
    QString titulo, porDefecto;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    alAparecerModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons()) botones << b->text().remove('&');
        titulo = box->windowTitle();
        icono = box->icon();
        porDefecto = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->button(QMessageBox::No)->click();
    });
    const plat::Respuesta r = plat::MsgBox(QStringLiteral("¿Borrar?"), plat::Icono::Critico,
                                           plat::Botones::YesNo, plat::Respuesta::No);
    EXPECT_EQ(r, plat::Respuesta::No);
    // Sorted because the order of the buttons varies with the platform's style.
    botones.sort();
    EXPECT_EQ(botones, (QStringList{"No", "Sí"}));
    EXPECT_EQ(titulo, QStringLiteral("MELDORA v1.0"));
    EXPECT_EQ(icono, QMessageBox::Critical);
    EXPECT_EQ(porDefecto, QStringLiteral("No"));
}

// Qt's standard dialogs (colour chooser, printer chooser) speak Spanish like the program.
TEST(CajaDeMensaje, TheStandardDialogsOfQtSpeakSpanish) {
    QColorDialog dialogo;
    // Qt's own text is English, so this title requires its Spanish translation to be loaded.
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Selecciona color"));
}
