#include "design/Controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

template <class W>
W* colocar(W* w, const char* nombre, QRect lugar) {
    w->setObjectName(QString::fromLatin1(nombre));
    w->setGeometry(lugar);
    return w;
}

}  // namespace

QLabel* crearEtiqueta(QWidget* padre, const char* nombre, const QString& texto, QRect lugar,
                      Qt::Alignment alineacion) {
    // A box of two lines or more wraps its caption, as labels do on the platform the layouts
    // were drawn for. Our font is a little wider than the one they were measured in: a one-line
    // caption that does not fit grows away from the control it names instead of being cut.
    auto* l = new QLabel(texto, padre);
    if (lugar.height() >= 2 * l->fontMetrics().height()) {
        l->setWordWrap(true);
    } else if (const int falta = l->sizeHint().width() - lugar.width(); falta > 0) {
        if (alineacion & Qt::AlignRight)
            lugar.setLeft(std::max(0, lugar.left() - falta));
        else
            lugar.setWidth(lugar.width() + falta);
    }
    colocar(l, nombre, lugar);
    l->setAlignment(alineacion);
    return l;
}

QGroupBox* crearMarco(QWidget* padre, const char* nombre, const QString& titulo, QRect lugar) {
    return colocar(new QGroupBox(titulo, padre), nombre, lugar);
}

QRadioButton* crearOpcion(QWidget* padre, const char* nombre, const QString& texto, QRect lugar) {
    return colocar(new QRadioButton(texto, padre), nombre, lugar);
}

QCheckBox* crearCasilla(QWidget* padre, const char* nombre, const QString& texto, QRect lugar) {
    return colocar(new QCheckBox(texto, padre), nombre, lugar);
}

QComboBox* crearLista(QWidget* padre, const char* nombre, const QStringList& elementos,
                      QRect lugar) {
    auto* c = colocar(new QComboBox(padre), nombre, lugar);
    c->addItems(elementos);
    return c;
}

QPushButton* crearBoton(QWidget* padre, const char* nombre, const QString& texto, QRect lugar) {
    auto* b = colocar(new QPushButton(texto, padre), nombre, lugar);
    b->setAutoDefault(false);
    return b;
}
