#pragma once
// What a user sees of a window's texts, measured on the controls as drawn: whether they show
// whole, whether a box's text stands out, whether a button shows its focus.
#include "support/Espera.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>
#include <cstdlib>

// The room a combo's style leaves for the chosen item's text.
inline int anchoTextoCombo(const QComboBox* c) {
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    o.frame = c->hasFrame();
    o.subControls = QStyle::SC_All;
    const QRect campo =
        c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    return campo.width() - 2;  // the label is drawn one pixel in from each side
}

// "name: text" of every shown control of `ventana` whose text is cut: one-line labels, option
// buttons and check boxes whose text runs past their room, combos too narrow for an item, text boxes
// too narrow for what they hold.
inline QStringList textosCortados(QWidget* ventana) {
    QStringList cortados;
    const auto anotar = [&](const QWidget* w, const QString& texto) {
        cortados << w->objectName() + QStringLiteral(": ") + texto;
    };
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ventana)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!l->wordWrap() && l->sizeHint().width() > l->width()) anotar(l, l->text());
        } else if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
            auto* b = static_cast<QAbstractButton*>(w);
            QStyleOptionButton o;
            o.initFrom(b);
            const QRect texto = b->style()->subElementRect(
                qobject_cast<QRadioButton*>(w) ? QStyle::SE_RadioButtonContents
                                               : QStyle::SE_CheckBoxContents,
                &o, b);
            if (b->fontMetrics().horizontalAdvance(b->text()) > texto.width()) anotar(b, b->text());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i)
                if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > anchoTextoCombo(c))
                    anotar(c, c->itemText(i));
        } else if (auto* t = qobject_cast<QLineEdit*>(w); t && !qobject_cast<QComboBox*>(w->parentWidget())) {
            const int sitio = t->contentsRect().width() - t->textMargins().left() -
                              t->textMargins().right() - 4;  // the box's own side margins
            if (t->fontMetrics().horizontalAdvance(t->text()) > sitio) anotar(t, t->text());
        }
    }
    return cortados;
}

// The contrast (1 to 21) between a box's text and its background as drawn: the darkest pixel
// inside its frame against the commonest one.
inline double contrasteTexto(QWidget* caja) {
    const QImage img = caja->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect dentro = caja->contentsRect().adjusted(3, 3, -3, -3);
    const auto luminancia = [](QRgb c) {
        const auto lineal = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lineal(qRed(c)) + 0.7152 * lineal(qGreen(c)) + 0.0722 * lineal(qBlue(c));
    };
    QHash<QRgb, int> veces;
    double oscuro = 1.0;
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x) {
            const QRgb c = img.pixel(x, y);
            ++veces[c];
            oscuro = std::min(oscuro, luminancia(c));
        }
    QRgb fondo = 0;
    int mas = -1;
    for (auto i = veces.cbegin(); i != veces.cend(); ++i)
        if (i.value() > mas) mas = i.value(), fondo = i.key();
    return (luminancia(fondo) + 0.05) / (oscuro + 0.05);
}

// How many pixels of a button change clearly (by more than 80 in a channel) when the focus
// moves onto it from `otro`; none when the focus does not reach them.
inline int pixelesDelFoco(QWidget* boton, QWidget* otro) {
    otro->setFocus();
    if (!tieneFoco(otro)) return 0;
    const QImage sin = boton->grab().toImage().convertToFormat(QImage::Format_RGB32);
    boton->setFocus();
    if (!tieneFoco(boton)) return 0;
    const QImage con = boton->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < sin.height(); ++y)
        for (int x = 0; x < sin.width(); ++x) {
            const QRgb a = sin.pixel(x, y), b = con.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 80 || std::abs(qGreen(a) - qGreen(b)) > 80 ||
                std::abs(qBlue(a) - qBlue(b)) > 80)
                ++n;
        }
    return n;
}

// With MELDORA_CAPTURAS set to a folder, saves the window as drawn there as `nombre`.png.
inline bool guardarCaptura(QWidget* ventana, const QString& nombre) {
    const QString dir = qEnvironmentVariable("MELDORA_CAPTURAS");
    return dir.isEmpty() || ventana->grab().save(QDir(dir).filePath(nombre + QStringLiteral(".png")));
}
