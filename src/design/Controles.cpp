#include "design/Controles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

// The style's own look with three changes for the small controls of the design dialogs.
// Lists: the wizard's are 615 twips wide, where the drop-down arrow leaves too little room
// for "X-Y"; a list whose items do not fit beside the arrow gets a narrower one. Buttons: Enter
// works the focused button, so its focus is drawn as a dotted frame the user can see. Tabs:
// narrower side margins, so that a panel's captions fit its width side by side.
class EstiloControles : public QProxyStyle {
public:
    static constexpr int kFlecha = 12;  // pixels
    static constexpr int kMargenPestana = 10;  // pixels, both sides of a tab's caption together

    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        return m == PM_TabBarTabHSpace ? kMargenPestana : QProxyStyle::pixelMetric(m, o, w);
    }
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* o, SubControl sc,
                         const QWidget* w) const override {
        const QRect r = QProxyStyle::subControlRect(cc, o, sc, w);
        if (cc != CC_ComboBox || (sc != SC_ComboBoxArrow && sc != SC_ComboBoxEditField)) return r;
        const int sobra =
            std::max(0, QProxyStyle::subControlRect(cc, o, SC_ComboBoxArrow, w).width() - kFlecha);
        return sc == SC_ComboBoxArrow ? r.adjusted(sobra, 0, 0, 0) : r.adjusted(0, 0, sobra, 0);
    }
    void drawControl(ControlElement ce, const QStyleOption* o, QPainter* p,
                     const QWidget* w) const override {
        QProxyStyle::drawControl(ce, o, p, w);
        if (ce != CE_PushButton || !(o->state & State_HasFocus)) return;
        p->save();
        p->setPen(QPen(o->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        p->setBrush(Qt::NoBrush);
        p->drawRect(o->rect.adjusted(3, 3, -4, -4));
        p->restore();
    }
};

// One for the whole program, over the application's own style; it outlives every window.
QStyle* estiloControles() {
    static QPointer<QStyle> estilo;
    if (!estilo) {
        estilo = new EstiloControles(QStyleFactory::create(QApplication::style()->name()));
        estilo->setParent(qApp);
    }
    return estilo;
}

// The room the combo's style leaves for the chosen item's text (the label is drawn one pixel
// in from each side).
int anchoTexto(const QComboBox* c) {
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.frame = c->hasFrame();
    o.subControls = QStyle::SC_All;
    return c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c)
               .width() - 2;
}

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
    for (const QString& e : elementos) {
        if (c->fontMetrics().horizontalAdvance(e) <= anchoTexto(c)) continue;
        c->setStyle(estiloControles());
        break;
    }
    return c;
}

QPushButton* crearBoton(QWidget* padre, const char* nombre, const QString& texto, QRect lugar) {
    auto* b = colocar(new QPushButton(texto, padre), nombre, lugar);
    b->setAutoDefault(false);
    mostrarFoco(b);
    return b;
}

namespace {

class SinDobleClic : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::MouseButtonDblClick; }
};

}  // namespace

void ignorarDobleClic(QPushButton* boton) { boton->installEventFilter(new SinDobleClic(boton)); }

QLineEdit* crearCajaFija(QWidget* padre, const char* nombre, QRect lugar) {
    auto* t = colocar(new QLineEdit(padre), nombre, lugar);
    t->setEnabled(false);
    t->setReadOnly(true);
    QPalette p = t->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
    t->setPalette(p);
    return t;
}

void mostrarFoco(QPushButton* boton) { boton->setStyle(estiloControles()); }

void estrecharPestanas(QTabBar* pestanas) { pestanas->setStyle(estiloControles()); }
