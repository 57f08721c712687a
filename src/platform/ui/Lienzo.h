#pragma once
// A drawing surface in twips (1/1440 inch), x to the right and y downward. Three primitives:
// line, unfilled box and text. Lighting a figure is drawing the same strokes again in another
// colour; the only erasing is of a band a view asks for (comenzarFranja), where drawing over
// cannot take a stroke away. Colours are 32-bit values with red in the low byte.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLine>
#include <QStaticText>
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace plat {

// Pens the views need: the diagram's 1-pixel lines and the timing diagram's two other styles.
enum class Pluma { Solida1, Solida2, Punteada1 };

// 0x00BBGGRR -> QColor.
QColor colorDesdeValor(int32_t valor);
// QColor -> 0x00BBGGRR.
int32_t valorDesdeColor(const QColor& c);

class Lienzo {
public:
    virtual ~Lienzo() = default;

    virtual void Line(double x1, double y1, double x2, double y2, int32_t color,
                      Pluma pluma = Pluma::Solida1) = 0;
    // The outline of the rectangle with opposite corners (x1, y1) and (x2, y2).
    virtual void Box(double x1, double y1, double x2, double y2, int32_t color) = 0;
    // Writes `texto` with its top-left corner at (x, y), in the current text colour, over a
    // transparent background.
    virtual void Print(double x, double y, const QString& texto) = 0;

    // The current text colour, used by every later Print.
    void setForeColor(int32_t color) { foreColor_ = color; }
    int32_t ForeColor() const { return foreColor_; }

    // Between these two calls the primitives of one drawing operation share one painter and
    // the view is told of the change once, at the end (see LoteTrazos). They nest.
    virtual void comenzarLote() {}
    virtual void terminarLote() {}

    // Between these two calls the band of x from x1 to x2 (twips, every row) is erased to
    // the background and every primitive lands inside it only. They do not nest. For a view
    // whose strokes are its content, where drawing over cannot take a stroke away.
    virtual void comenzarFranja(double /*x1*/, double /*x2*/) {}
    virtual void terminarFranja() {}

private:
    int32_t foreColor_ = 0;
};

// The band erased and drawn in during its life (see Lienzo::comenzarFranja).
class FranjaBorrada {
public:
    FranjaBorrada(Lienzo& lienzo, double x1, double x2) : lienzo_(lienzo) { lienzo_.comenzarFranja(x1, x2); }
    ~FranjaBorrada() { lienzo_.terminarFranja(); }
    FranjaBorrada(const FranjaBorrada&) = delete;
    FranjaBorrada& operator=(const FranjaBorrada&) = delete;

private:
    Lienzo& lienzo_;
};

// Groups the primitives drawn during its life into one drawing operation on `lienzo`.
class LoteTrazos {
public:
    explicit LoteTrazos(Lienzo& lienzo) : lienzo_(lienzo) { lienzo_.comenzarLote(); }
    ~LoteTrazos() { lienzo_.terminarLote(); }
    LoteTrazos(const LoteTrazos&) = delete;
    LoteTrazos& operator=(const LoteTrazos&) = delete;

private:
    Lienzo& lienzo_;
};

// The default font of every canvas: 8-point proportional sans with Arial metrics.
QFont fuentePorDefecto();

// A canvas over a persistent image. What is drawn stays, except inside a band erased by
// comenzarFranja; the image grows (keeping what it holds) when the view showing it grows.
class LienzoImagen : public Lienzo {
public:
    // `dpi`: the logical resolution of the view the image is shown on.
    LienzoImagen(QSize pixeles, QColor fondo, double dpi = 96.0);
    ~LienzoImagen() override;

    void Line(double x1, double y1, double x2, double y2, int32_t color,
              Pluma pluma = Pluma::Solida1) override;
    void Box(double x1, double y1, double x2, double y2, int32_t color) override;
    void Print(double x, double y, const QString& texto) override;
    void comenzarLote() override;
    void terminarLote() override;
    void comenzarFranja(double x1, double x2) override;
    void terminarFranja() override;

    const QImage& imagen() const;
    // What has been drawn: the part of the image from its top-left corner to the right and
    // bottom edges of everything drawn on it; empty while nothing is. How large the image
    // itself is depends on the view and the screen, not on the drawing.
    QRect extension() const;
    // Makes the image at least this large; new area takes the background colour.
    void asegurarTamano(QSize pixeles);
    double dpi() const { return dpi_; }
    int aPixeles(double twips) const;

    // Called after every primitive (the view repaints itself).
    std::function<void()> alCambiar;

private:
    void cambio() {
        if (lote_ > 0)
            cambiado_ = true;
        else if (alCambiar)
            alCambiar();
    }
    // The painter of the open batch, or a new one for a primitive drawn alone.
    QPainter& pintor();
    void abrirPintor();
    void cerrarPintorSuelto();
    // Lines of one pen drawn one after another are handed to the painter together, in one
    // call; any other primitive, or the end of the batch, draws them first, so the strokes
    // still land in the order they were drawn.
    void dibujarTramo();
    // Widens the drawn extent to `pixeles`, the pixels a primitive covers.
    void marcar(const QRect& pixeles) { dibujado_ |= pixeles; }

    QImage imagen_;
    QRect dibujado_;
    QColor fondo_;
    double dpi_;
    QFont fuente_;
    // Texts laid out once: the same few labels and bus values are written again and again.
    QHash<QString, QStaticText> textos_;
    std::unique_ptr<QPainter> pintor_;
    QVector<QLine> tramo_;
    Pluma plumaTramo_ = Pluma::Solida1;
    int32_t colorTramo_ = 0;
    int lote_ = 0;
    bool cambiado_ = false;
    std::optional<QRect> franja_;  // pixels every primitive is kept inside, while set
};

// A canvas that keeps every primitive, for tests: kind, coordinates, pen, colour, text.
struct Primitiva {
    enum class Tipo { Linea, Caja, Texto };
    Tipo tipo = Tipo::Linea;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a text uses x1, y1
    Pluma pluma = Pluma::Solida1;
    int32_t color = 0;  // for a text, the text colour current when it was written
    QString texto;

    bool operator==(const Primitiva&) const = default;
};

class LienzoGrabador : public Lienzo {
public:
    void Line(double x1, double y1, double x2, double y2, int32_t color,
              Pluma pluma = Pluma::Solida1) override;
    void Box(double x1, double y1, double x2, double y2, int32_t color) override;
    void Print(double x, double y, const QString& texto) override;

    QVector<Primitiva> primitivas;
};

}  // namespace plat
