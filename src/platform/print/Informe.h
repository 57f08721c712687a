#pragma once
// A printed report, composed whole in twips before any printer opens: lines of text that flow
// down from the top left of the printable area, pictures at twip places, and pages. A
// QPainter on a QPrinter neither breaks pages nor keeps a text position, so the report does
// both; and a started print job cannot be taken back (the PDF engine has no abort), so the
// printer is opened only to paint a report that is complete.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

class QPrinter;

namespace plat {

// The font of every report: "Courier New" at 10 points (fontconfig gives Liberation Mono,
// which has its metrics).
QFont FuenteInforme();

// The size in twips of `parte` of a canvas's image (all of it when empty): its pixels at the
// image's own resolution.
QSizeF TamanoEnTwips(const QImage& imagen, const QRect& parte = QRect());

class Informe {
public:
    struct Linea {
        QPointF lugar;  // top-left corner, twips from the printable area's top left
        QString texto;
    };
    struct Figura {
        QRectF lugar;  // twips from the printable area's top left
        QImage imagen;
        QRect parte;  // what of `imagen` is printed
    };
    struct Pagina {
        QVector<Linea> lineas;
        QVector<Figura> figuras;
    };

    // A report on a printable area of `area` twips whose text lines are `altoLinea` twips
    // apart, its text measured in the report's font sized in twips.
    Informe(QSizeF area, double altoLinea);
    // The same, its text measured in `fuente` (the report's font as a device sets it up),
    // whose unit is `twipsPorUnidad` twips.
    Informe(QSizeF area, double altoLinea, const QFont& fuente, double twipsPorUnidad);
    // The report for `impresora` as it is set up now: its printable area, and the report's
    // font at its resolution. Opens no print job.
    static Informe Para(const QPrinter& impresora);

    // One line at the current position, from the left edge; the position moves below it.
    // A line wider than the printable area goes on in the lines below, each from the left
    // edge, broken between words where it can. A line that would pass the bottom starts a
    // new page first.
    void Print(const QString& texto = QString());
    // `parte` of `imagen` (all of it when empty) drawn into the rectangle at (x, y), `ancho`
    // × `alto` twips. A picture that would pass the bottom goes to the top of a new page. The
    // text goes on below it.
    void PaintPicture(const QImage& imagen, double x, double y, double ancho, double alto,
                      const QRect& parte = QRect());
    void NewPage();

    // Where the next line goes, twips from the top of the current page.
    double CurrentY() const { return y_; }
    QSizeF area() const { return area_; }
    double altoLinea() const { return altoLinea_; }
    const QVector<Pagina>& paginas() const { return paginas_; }

private:
    // `texto` as Print breaks it: the pieces that each fit the printable width. Partir
    // measures, Renglones remembers.
    QStringList Renglones(const QString& texto) const;
    QStringList Partir(const QString& texto) const;

    QSizeF area_;
    double altoLinea_;
    QFont fuente_;
    QFontMetricsF metricas_;
    double anchoEnUnidades_;  // the printable width in the unit of `fuente_`
    // The pieces of every text printed so far. Measuring a text shapes it anew each time (some
    // microseconds), and a signal list repeats the same few lines over every period.
    mutable QMap<QString, QStringList> renglones_;
    double y_ = 0;
    QVector<Pagina> paginas_;
};

// Prints every page of `informe` (text in the report's font, pictures lossless) on
// `impresora` as it is set up, and ends the job. A PDF file is written whole or not at all
// (see SalidaPdf.h). False, with the reason in `error`, when the printer or the file cannot
// be opened or written, or a page cannot be started.
bool EndDoc(const Informe& informe, QPrinter& impresora, QString* error = nullptr);

}  // namespace plat
