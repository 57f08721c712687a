/*
 * Draws the wizard's figures with QPainter at paint time, on a fixed sheet of coordinates. The
 * setters only store the figure, the ports or the visible part and ask for a repaint; paintEvent
 * then maps that part of the sheet onto the widget and hands over to the drawing function of the
 * stored figure. Those functions are built from small helpers for boxes, arrows, buses and the
 * ALU, which share one painter and leave their pen and brush set in it, so whoever draws next must
 * set its own colours or knowingly inherit them.
 */
#include "design/IlustracionAsistente.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// Every figure is drawn on a 500 x 250 sheet, scaled to the widget.
constexpr double kAncho = 500.0;
constexpr double kAlto = 250.0;

// Ink for outlines and labels, a pale fill for units, blue for buses and data paths, red for
// control signals.
const QColor kTinta(0x20, 0x20, 0x20);
const QColor kUnidad(0xdd, 0xe8, 0xf6);
const QColor kBus(0x2a, 0x5d, 0xa8);
const QColor kSenal(0xb0, 0x30, 0x30);

// A unit with its text centred and wrapped. It leaves the ink pen in the painter, which
// dibujarBanco uses for the title and the registers.
void caja(QPainter& p, const QRectF& r, const QString& texto) {
    p.setPen(QPen(kTinta, 1.5));
    p.setBrush(kUnidad);
    p.drawRoundedRect(r, 4, 4);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, texto);
}

// The line runs backwards, from the tip to where the arrow comes from, so turning it 25 degrees to
// each side gives the two barbs. For a tap from (90, 100) to (90, 183) they end about 7 units
// above the tip and 3 to its left and right. The two points must differ, or there is no direction
// to turn.
void punta(QPainter& p, QPointF desde, QPointF hasta, const QColor& color) {
    const QLineF l(hasta, desde);
    QLineF a = l;
    a.setLength(8);
    a.setAngle(l.angle() + 25);
    QLineF b = l;
    b.setLength(8);
    b.setAngle(l.angle() - 25);
    p.setPen(QPen(color, 1.5));
    p.setBrush(color);
    p.drawPolygon(QPolygonF({hasta, a.p2(), b.p2()}));
}

// A path of straight segments with an arrowhead at its end.
void flecha(QPainter& p, const QVector<QPointF>& puntos, const QColor& color, double grosor = 1.5) {
    p.setPen(QPen(color, grosor));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(puntos.data(), int(puntos.size()));
    // The head follows the last segment, so the list needs at least two points.
    punta(p, puntos[puntos.size() - 2], puntos.last(), color);
}

// A tap between a unit and a bus, with arrowheads at both ends.
void toma(QPainter& p, QPointF unidad, QPointF bus) {
    // The line brings the head at the bus; the second head, with the points swapped, goes at the
    // unit.
    flecha(p, {unidad, bus}, kBus, 2);
    punta(p, bus, unidad, kBus);
}

// The line is 5 units thick around `y`, so its upper edge is at y - 2.5: a tap that ends at y - 2
// touches it without crossing.
void bus(QPainter& p, double y, const QString& nombre) {
    p.setPen(QPen(kBus, 5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(20, y), QPointF(480, y));
    p.setPen(kTinta);
    p.drawText(QRectF(20, y + 4, 460, 18), Qt::AlignRight | Qt::AlignTop, nombre);
}

// The ALU as the usual notched trapezoid; returns the points of its inputs X and Y.
std::array<QPointF, 2> alu(QPainter& p, QPointF c, double ancho = 120, double alto = 60) {
    // The notch and the slant of the sides both come from a sixth of the width. With the default
    // 120 around x = 250 the top runs from 190 to 310 with a notch from 240 to 260.
    const double x0 = c.x() - ancho / 2, x1 = c.x() + ancho / 2, y0 = c.y() - alto / 2,
                 y1 = c.y() + alto / 2, m = ancho / 6;
    const QPolygonF forma({{x0, y0},
                           {c.x() - m / 2, y0},
                           {c.x(), y0 + alto / 4},
                           {c.x() + m / 2, y0},
                           {x1, y0},
                           {x1 - m, y1},
                           {x0 + m, y1}});
    p.setPen(QPen(kTinta, 1.5));
    p.setBrush(kUnidad);
    p.drawPolygon(forma);
    p.drawText(QRectF(x0, c.y() - 4, ancho, alto / 2), Qt::AlignCenter, QStringLiteral("ALU"));
    // Each input is the middle of its half of the top edge, beside the notch: 215 and 285 in the
    // same example.
    const QPointF x((x0 + c.x() - m / 2) / 2, y0), y((x1 + c.x() + m / 2) / 2, y0);
    p.drawText(QRectF(x.x() - 10, y0 + 2, 20, 14), Qt::AlignCenter, QStringLiteral("X"));
    p.drawText(QRectF(y.x() - 10, y0 + 2, 20, 14), Qt::AlignCenter, QStringLiteral("Y"));
    return {x, y};
}

void dibujarBuses(QPainter& p, bool separados) {
    caja(p, QRectF(30, 30, 120, 70), QStringLiteral("Unidad de control"));
    caja(p, QRectF(350, 30, 120, 70), QStringLiteral("Memoria principal"));
    alu(p, QPointF(250, 65));
    if (!separados) {
        bus(p, 185, QStringLiteral("Bus de direcciones y datos"));
        toma(p, QPointF(90, 100), QPointF(90, 183));
        toma(p, QPointF(410, 100), QPointF(410, 183));
        toma(p, QPointF(250, 95), QPointF(250, 183));
        return;
    }
    // Control unit and memory get one tap to each bus, the ALU one to the data bus alone. The taps
    // to the lower bus pass over the upper one; their arrowheads show where they join.
    bus(p, 150, QStringLiteral("Bus de datos"));
    bus(p, 205, QStringLiteral("Bus de direcciones"));
    toma(p, QPointF(70, 100), QPointF(70, 148));
    toma(p, QPointF(110, 100), QPointF(110, 203));
    toma(p, QPointF(390, 100), QPointF(390, 148));
    toma(p, QPointF(430, 100), QPointF(430, 203));
    toma(p, QPointF(250, 95), QPointF(250, 148));
}

void dibujarBanco(QPainter& p, int puertos, const std::array<int, 2>& entradas) {
    const QRectF banco(30, 40, 150, 170);
    caja(p, banco, QString());
    p.drawText(QRectF(30, 44, 150, 18), Qt::AlignCenter, QStringLiteral("Banco de registros"));
    const char* const registros[] = {"AX", "BX", "CX", "DX"};
    for (int i = 0; i < 4; ++i) {
        const QRectF r(55, 70 + i * 30, 100, 24);
        p.setBrush(Qt::white);
        p.drawRect(r);
        p.drawText(r, Qt::AlignCenter, QString::fromLatin1(registros[i]));
    }
    const auto entradasAlu = alu(p, QPointF(390, 170), 140, 70);
    for (int k = 0; k < puertos; ++k) {
        // One port leaves at the middle of the bank (40 to 210, so 125); two leave 30 units above
        // and below it, at 95 and 155.
        const double y = puertos == 1 ? 125 : 95 + k * 60;
        const QString nombre =
            puertos == 1 ? QStringLiteral("Salida") : QStringLiteral("Salida %1").arg(k + 1);
        p.setPen(kTinta);
        p.drawText(QRectF(185, y - 18, 80, 16), Qt::AlignLeft, nombre);
        // Each port runs right, then down into the inputs it feeds.
        const int e = entradas[size_t(k)];
        for (int entrada = 0; entrada < 2; ++entrada) {
            // An entry of 2 passes in both rounds and draws two arrows; -1 matches neither and
            // draws none.
            if (!(e == entrada || e == 2)) continue;
            const QPointF destino = entradasAlu[size_t(entrada)];
            // The first port turns 12 units left of the input and the second 12 units right, so
            // two ports feeding the same input stay apart until they meet 30 units above it.
            const double codo = destino.x() - 12 + k * 24;
            flecha(p,
                   {QPointF(180, y), QPointF(codo, y), QPointF(codo, destino.y() - 30),
                    QPointF(destino.x(), destino.y() - 30), destino},
                   kBus, 2);
        }
    }
}

void dibujarCp(QPainter& p, bool autoincremento) {
    const QRectF cp(40, 80, 130, 60);
    caja(p, cp, QStringLiteral("Contador de programa (CP)"));
    if (!autoincremento) {
        const auto entradas = alu(p, QPointF(370, 110), 140, 70);
        flecha(p,
               {QPointF(170, 110), QPointF(250, 110), QPointF(250, 50),
                QPointF(entradas[0].x(), 50), entradas[0]},
               kBus, 2);
        // The way back: from the bottom of the ALU, under the figure and up into the counter.
        flecha(p, {QPointF(370, 145), QPointF(370, 215), QPointF(105, 215), QPointF(105, 140)},
               kBus, 2);
        // The arrow left the bus colour in the pen, so the ink must be set again before the text.
        p.setPen(kTinta);
        p.drawText(QRectF(entradas[1].x() - 30, 30, 60, 18), Qt::AlignCenter, QStringLiteral("+1"));
        flecha(p, {QPointF(entradas[1].x(), 48), entradas[1]}, kSenal);
        p.drawText(QRectF(130, 218, 220, 18), Qt::AlignCenter,
                   QStringLiteral("El CP se incrementa a través de la ALU"));
        return;
    }
    // The counter increments itself when its signal Inc is active.
    p.setPen(QPen(kSenal, 1.5));
    p.setBrush(Qt::white);
    const QRectF sumador(215, 85, 50, 50);
    p.drawEllipse(sumador);
    p.setPen(kTinta);
    p.drawText(sumador, Qt::AlignCenter, QStringLiteral("+1"));
    flecha(p, {QPointF(170, 100), QPointF(215, 100)}, kBus, 2);
    flecha(p,
           {QPointF(265, 110), QPointF(300, 110), QPointF(300, 170), QPointF(105, 170),
            QPointF(105, 140)},
           kBus, 2);
    p.setPen(kTinta);
    p.drawText(QRectF(200, 20, 80, 18), Qt::AlignCenter, QStringLiteral("Inc"));
    flecha(p, {QPointF(240, 40), QPointF(240, 85)}, kSenal);
    p.drawText(QRectF(40, 200, 420, 18), Qt::AlignCenter,
               QStringLiteral("El CP se incrementa por sí mismo con la señal Inc"));
}

}  // namespace

IlustracionAsistente::IlustracionAsistente(QWidget* parent)
    : QWidget(parent), recorte_(0, 0, kAncho, kAlto) {
    // paintEvent paints no ground of its own: Qt fills the widget with the white Window colour
    // first.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void IlustracionAsistente::setFigura(Figura f) {
    figura_ = f;
    update();
}

void IlustracionAsistente::setPuertos(int puertos, int entrada1, int entrada2) {
    puertos_ = puertos;
    entradas_ = {entrada1, entrada2};
    update();
}

// The part must have a width and a height above zero, since escala divides by both.
void IlustracionAsistente::setRecorte(const QRectF& parte) {
    recorte_ = parte;
    update();
}

// The smaller ratio makes the whole part fit. A 250 x 250 widget showing the full sheet gets
// min(0.5, 1) = 0.5, and paintEvent centres the 125 pixel high result with 62.5 above it.
double IlustracionAsistente::escala() const {
    return std::min(width() / recorte_.width(), height() / recorte_.height());
}

void IlustracionAsistente::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double e = escala();
    // The painter applies these in reverse: a sheet point is first moved so that the part's corner
    // is the origin, then scaled, then centred.
    p.translate((width() - recorte_.width() * e) / 2, (height() - recorte_.height() * e) / 2);
    p.scale(e, e);
    p.translate(-recorte_.topLeft());
    // Set after the transforms, so it is in sheet units; it keeps neighbouring units of the figure
    // out of the margins.
    p.setClipRect(recorte_);
    QFont letra = font();
    // The size is in sheet units too, because the painter scales the text with everything else.
    letra.setPixelSize(kLetra);
    p.setFont(letra);
    switch (figura_) {
        case Figura::BusCompartido:
            dibujarBuses(p, false);
            break;
        case Figura::BusesSeparados:
            dibujarBuses(p, true);
            break;
        case Figura::BancoRegistros:
            dibujarBanco(p, puertos_, entradas_);
            break;
        case Figura::CpManual:
            dibujarCp(p, false);
            break;
        case Figura::CpAutoincremento:
            dibujarCp(p, true);
            break;
    }
}
