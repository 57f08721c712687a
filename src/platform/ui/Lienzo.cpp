/*
 * Draws lines, boxes and texts given in twips onto a lasting image, or records them in a list. On
 * the image, a primitive is converted to pixels, painted through a shared painter, added to the
 * drawn extent and then reported. Consecutive lines of one pen wait in a pending run, which is
 * painted before anything that reads the image or changes the painter's state. In a batch the
 * painter stays open and the report waits for the outermost end.
 */
#include "platform/ui/Lienzo.h"

#include "platform/ui/Colocacion.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace plat {

QColor colorDesdeValor(int32_t valor) {
    const auto v = static_cast<uint32_t>(valor);
    // The top byte is ignored: 0x0000FF is pure red and 0xFF0000 pure blue.
    return QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff);
}

int32_t valorDesdeColor(const QColor& c) {
    return static_cast<int32_t>(static_cast<uint32_t>(c.red()) |
                                (static_cast<uint32_t>(c.green()) << 8) |
                                (static_cast<uint32_t>(c.blue()) << 16));
}

QFont fuentePorDefecto() {
    // Liberation Sans has Arial's widths, which the blank-padded labels are counted in.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.0);
    // Relighting a text in another colour must cover exactly the pixels it covered before.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

LienzoImagen::~LienzoImagen() = default;

LienzoImagen::LienzoImagen(QSize pixeles, QColor fondo, double dpi)
    : imagen_(pixeles, QImage::Format_RGB32), fondo_(fondo), dpi_(dpi) {
    // An inch is 0.0254 m, so 96 DPI gives 3779.5, rounded to 3780 dots per metre. Qt turns point
    // sizes into pixels with this figure, so it decides how large the texts come out.
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    imagen_.setDotsPerMeterX(dpm);
    imagen_.setDotsPerMeterY(dpm);
    imagen_.fill(fondo_);
    fuente_ = fuentePorDefecto();
}

int LienzoImagen::aPixeles(double twips) const { return twipsAPixeles(twips, dpi_); }

const QImage& LienzoImagen::imagen() const {
    // Lines of an open batch may still be pending; they are painted before the image is handed
    // out.
    const_cast<LienzoImagen*>(this)->dibujarTramo();
    return imagen_;
}

QRect LienzoImagen::extension() const {
    // Strokes may be marked beyond the image, so the extent is cut to it. A box from pixel (10,
    // 10) to (50, 30) gives a 51 by 31 rectangle from the origin.
    const QRect hecho = dibujado_ & imagen_.rect();
    return hecho.isEmpty() ? QRect() : QRect(QPoint(0, 0), hecho.bottomRight());
}

void LienzoImagen::asegurarTamano(QSize pixeles) {
    // Each dimension grows on its own and neither shrinks: 800x600 asked for 700x900 becomes
    // 800x900.
    const QSize nuevo = imagen_.size().expandedTo(pixeles);
    if (nuevo == imagen_.size()) return;
    dibujarTramo();
    // The image is replaced: a batch's painter goes on on the new one.
    const bool enLote = pintor_ != nullptr;
    pintor_.reset();
    QImage mayor(nuevo, imagen_.format());
    mayor.setDotsPerMeterX(imagen_.dotsPerMeterX());
    mayor.setDotsPerMeterY(imagen_.dotsPerMeterY());
    mayor.fill(fondo_);
    QPainter p(&mayor);
    p.drawImage(0, 0, imagen_);
    p.end();
    imagen_ = std::move(mayor);
    if (enLote) abrirPintor();
}

void LienzoImagen::abrirPintor() {
    pintor_ = std::make_unique<QPainter>(&imagen_);
    pintor_->setFont(fuente_);
    pintor_->setBackgroundMode(Qt::TransparentMode);
    pintor_->setBrush(Qt::NoBrush);
    // Outside a batch each primitive gets a new painter, so an open band's clip has to be set
    // again here.
    if (franja_) pintor_->setClipRect(*franja_);
}

QPainter& LienzoImagen::pintor() {
    if (!pintor_) abrirPintor();
    return *pintor_;
}

void LienzoImagen::cerrarPintorSuelto() {
    // Outside a batch the painter is closed before the change is reported, so alCambiar finds a
    // finished image.
    if (lote_ == 0) {
        dibujarTramo();
        pintor_.reset();
    }
    cambio();
}

void LienzoImagen::comenzarLote() {
    if (lote_++ == 0) cambiado_ = false;
}

void LienzoImagen::terminarLote() {
    // An end without a beginning is ignored, and the end of a nested batch only lowers the count.
    if (lote_ == 0 || --lote_ > 0) return;
    dibujarTramo();
    pintor_.reset();
    if (cambiado_ && alCambiar) alCambiar();
    cambiado_ = false;
}

void LienzoImagen::comenzarFranja(double x1, double x2) {
    // Lines drawn before the band must be painted before its clip is set, or they would be cut to
    // it.
    dibujarTramo();
    // A 2-pixel stroke on either edge covers the pixel beside it.
    const int a = std::max(0, aPixeles(std::min(x1, x2)) - 1);
    const int b = std::min(imagen_.width() - 1, aPixeles(std::max(x1, x2)) + 1);
    // At 96 DPI a band from 150 to 300 twips covers columns 9 to 21. One wholly to the right of
    // the image keeps a single column outside it, so everything drawn is clipped away.
    franja_ = QRect(QPoint(a, 0), QPoint(std::max(a, b), imagen_.height() - 1));
    QPainter& p = pintor();
    // A batch's painter may already be open without this clip, so it is set here as well.
    p.setClipRect(*franja_);
    p.fillRect(*franja_, fondo_);
    cerrarPintorSuelto();
}

void LienzoImagen::terminarFranja() {
    // The band's pending lines are painted while its clip still holds.
    dibujarTramo();
    franja_.reset();
    if (pintor_) pintor_->setClipping(false);
}

namespace {

QPen pluma(Pluma tipo, int32_t color) {
    QPen pen(colorDesdeValor(color));
    pen.setCapStyle(Qt::FlatCap);
    switch (tipo) {
        case Pluma::Solida1: pen.setWidth(1); break;
        case Pluma::Solida2: pen.setWidth(2); break;
        case Pluma::Punteada1:
            pen.setWidth(1);
            pen.setStyle(Qt::DotLine);
            break;
    }
    return pen;
}

// The pixels from corner `a` to corner `b`, both included.
QRect entre(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

}  // namespace

void LienzoImagen::dibujarTramo() {
    // Returning here keeps a flush with nothing pending from opening a painter.
    if (tramo_.isEmpty()) return;
    QPainter& p = pintor();
    p.setPen(pluma(plumaTramo_, colorTramo_));
    p.drawLines(tramo_);
    tramo_.clear();
}

void LienzoImagen::Line(double x1, double y1, double x2, double y2, int32_t color, Pluma tipo) {
    // A run is painted with a single pen, so a new style or colour ends the one before.
    if (!tramo_.isEmpty() && (tipo != plumaTramo_ || color != colorTramo_)) dibujarTramo();
    plumaTramo_ = tipo;
    colorTramo_ = color;
    const QLine linea(aPixeles(x1), aPixeles(y1), aPixeles(x2), aPixeles(y2));
    tramo_.append(linea);
    // A 2-pixel pen reaches one pixel to either side of its line.
    const int ancho = tipo == Pluma::Solida2 ? 1 : 0;
    marcar(entre(linea.p1(), linea.p2()).adjusted(-ancho, -ancho, ancho, ancho));
    // A dotted line starts its pattern afresh: it is drawn alone.
    if (tipo == Pluma::Punteada1) dibujarTramo();
    // Outside a batch this paints the line at once; runs build up only inside one.
    cerrarPintorSuelto();
}

void LienzoImagen::Box(double x1, double y1, double x2, double y2, int32_t color) {
    // Pending lines go first, both to keep the drawing order and because painting them sets the
    // painter's pen.
    dibujarTramo();
    QPainter& p = pintor();
    p.setPen(pluma(Pluma::Solida1, color));
    const int ax = aPixeles(x1), ay = aPixeles(y1), bx = aPixeles(x2), by = aPixeles(y2);
    // Both corners lie on the outline: a 1-pixel outline of width w covers w + 1 columns.
    p.drawRect(std::min(ax, bx), std::min(ay, by), std::abs(bx - ax), std::abs(by - ay));
    marcar(entre(QPoint(ax, ay), QPoint(bx, by)));
    cerrarPintorSuelto();
}

void LienzoImagen::Print(double x, double y, const QString& texto) {
    dibujarTramo();
    QPainter& p = pintor();
    p.setPen(colorDesdeValor(ForeColor()));
    // The text alone can be the key: the font is fixed in the constructor, and the colour comes
    // from the pen when the text is drawn.
    auto t = textos_.find(texto);
    if (t == textos_.end()) {
        // The whole cache is dropped at 1024 texts, which bounds its memory; the insertion below
        // gives a fresh iterator.
        if (textos_.size() >= 1024) textos_.clear();
        QStaticText nuevo(texto);
        // Without this Qt could take a text that looks like markup for rich text.
        nuevo.setTextFormat(Qt::PlainText);
        nuevo.prepare(QTransform(), fuente_);
        t = textos_.insert(texto, nuevo);
    }
    // A laid-out text is placed by its top-left corner.
    const QPoint lugar(aPixeles(x), aPixeles(y));
    p.drawStaticText(lugar, *t);
    marcar(QRect(lugar, t->size().toSize()));
    cerrarPintorSuelto();
}

void LienzoGrabador::Line(double x1, double y1, double x2, double y2, int32_t color, Pluma p) {
    // Coordinates are kept in twips as given, with no rounding to pixels.
    primitivas.append({Primitiva::Tipo::Linea, x1, y1, x2, y2, p, color, {}});
}

void LienzoGrabador::Box(double x1, double y1, double x2, double y2, int32_t color) {
    primitivas.append({Primitiva::Tipo::Caja, x1, y1, x2, y2, Pluma::Solida1, color, {}});
}

void LienzoGrabador::Print(double x, double y, const QString& texto) {
    primitivas.append({Primitiva::Tipo::Texto, x, y, 0, 0, Pluma::Solida1, ForeColor(), texto});
}

}  // namespace plat
