#include "platform/ui/VistaImagen.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

namespace plat {

VistaImagen::VistaImagen(QWidget* parent) : QWidget(parent) {
    // The system's window-background colour.
    const QColor fondo = palette().color(QPalette::Base);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fondo);
    setPalette(pal);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The image covers the screen from the start, so the view can grow without losing what
    // was drawn while it was small.
    QSize inicial(800, 600);
    if (const QScreen* s = QGuiApplication::primaryScreen()) inicial = s->size();
    lienzo_ = std::make_unique<LienzoImagen>(inicial, fondo, logicalDpiY());
    lienzo_->alCambiar = [this] { update(); };
}

void VistaImagen::setTamanoTwips(double ancho, double alto) {
    resize(aPixeles(ancho), aPixeles(alto));
}

void VistaImagen::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.drawImage(e->rect(), lienzo_->imagen(), e->rect());
}

void VistaImagen::resizeEvent(QResizeEvent* e) {
    lienzo_->asegurarTamano(size());
    QWidget::resizeEvent(e);
}

}  // namespace plat
