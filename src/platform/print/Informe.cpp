#include "platform/print/Informe.h"

#include "platform/print/SalidaPdf.h"
#include "platform/ui/Colocacion.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextLayout>
#include <algorithm>

namespace plat {
namespace {

constexpr double kTwipsPorPunto = 20.0;
constexpr double kMetrosPorPulgada = 0.0254;

// The image's resolution; a canvas image always carries one, any other counts as 96 DPI.
double dpiDe(int puntosPorMetro) {
    return puntosPorMetro > 0 ? puntosPorMetro * kMetrosPorPulgada : 96.0;
}

QString destino(const QPrinter& impresora) {
    if (!impresora.outputFileName().isEmpty())
        return QStringLiteral("el archivo \"%1\"").arg(impresora.outputFileName());
    return QStringLiteral("la impresora \"%1\"").arg(impresora.printerName());
}

// The report's font sized in twips: a pixel of it is a twip, whatever the screen.
QFont fuenteEnTwips() {
    QFont f = FuenteInforme();
    f.setPixelSize(qRound(f.pointSizeF() * kTwipsPorPunto));
    return f;
}

}  // namespace

QFont FuenteInforme() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(10);
    return f;
}

QSizeF TamanoEnTwips(const QImage& imagen, const QRect& parte) {
    const QSize pixeles = parte.isEmpty() ? imagen.size() : parte.size();
    return QSizeF(pixeles.width() * kTwipsPorPulgada / dpiDe(imagen.dotsPerMeterX()),
                  pixeles.height() * kTwipsPorPulgada / dpiDe(imagen.dotsPerMeterY()));
}

Informe::Informe(QSizeF area, double altoLinea) : Informe(area, altoLinea, fuenteEnTwips(), 1.0) {}

Informe::Informe(QSizeF area, double altoLinea, const QFont& fuente, double twipsPorUnidad)
    : area_(area),
      altoLinea_(altoLinea),
      fuente_(fuente),
      metricas_(fuente),
      anchoEnUnidades_(area.width() / twipsPorUnidad) {
    paginas_.append(Pagina{});
}

Informe Informe::Para(const QPrinter& impresora) {
    const QRectF area = impresora.pageLayout().paintRect(QPageLayout::Point);
    const QFont fuente(FuenteInforme(), &impresora);
    const double twipsPorUnidad = kTwipsPorPulgada / impresora.resolution();
    return Informe(area.size() * kTwipsPorPunto, QFontMetricsF(fuente).lineSpacing() * twipsPorUnidad, fuente,
                   twipsPorUnidad);
}

QStringList Informe::Renglones(const QString& texto) const {
    auto it = renglones_.constFind(texto);
    if (it == renglones_.constEnd()) it = renglones_.insert(texto, Partir(texto));
    return *it;
}

QStringList Informe::Partir(const QString& texto) const {
    if (metricas_.horizontalAdvance(texto) <= anchoEnUnidades_) return {texto};
    QTextLayout disposicion(texto, fuente_);
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    disposicion.setTextOption(opcion);
    QStringList renglones;
    disposicion.beginLayout();
    for (QTextLine l = disposicion.createLine(); l.isValid(); l = disposicion.createLine()) {
        l.setLineWidth(anchoEnUnidades_);
        renglones << texto.mid(l.textStart(), l.textLength());
    }
    disposicion.endLayout();
    return renglones;
}

void Informe::Print(const QString& texto) {
    for (const QString& renglon : Renglones(texto)) {
        if (y_ > 0 && y_ + altoLinea_ > area_.height()) NewPage();
        paginas_.last().lineas.append({QPointF(0, y_), renglon});
        y_ += altoLinea_;
    }
}

void Informe::PaintPicture(const QImage& imagen, double x, double y, double ancho, double alto,
                           const QRect& parte) {
    if (y > 0 && y + alto > area_.height()) {
        NewPage();
        y = 0;
    }
    paginas_.last().figuras.append({QRectF(x, y, ancho, alto), imagen, parte.isEmpty() ? imagen.rect() : parte});
    y_ = std::max(y_, y + alto);
}

void Informe::NewPage() {
    paginas_.append(Pagina{});
    y_ = 0;
}

namespace {

// `parte` of `imagen` in grey, in one pass, as RGB32: the PDF engine takes that as it is,
// where it would turn a Grayscale8 image back into ARGB32 first. For the timing diagram of
// 200 periods (millions of pixels) going through Grayscale8 cost some 60 ms more.
QImage enGris(const QImage& imagen, const QRect& parte) {
    const bool rgb = imagen.format() == QImage::Format_RGB32 || imagen.format() == QImage::Format_ARGB32;
    const QImage fuente = rgb ? imagen : imagen.convertToFormat(QImage::Format_RGB32);
    QImage gris(parte.size(), QImage::Format_RGB32);
    gris.setDotsPerMeterX(imagen.dotsPerMeterX());
    gris.setDotsPerMeterY(imagen.dotsPerMeterY());
    for (int y = 0; y < parte.height(); ++y) {
        const QRgb* de = reinterpret_cast<const QRgb*>(fuente.constScanLine(parte.top() + y)) + parte.left();
        QRgb* a = reinterpret_cast<QRgb*>(gris.scanLine(y));
        for (int x = 0; x < parte.width(); ++x) {
            const int g = qGray(de[x]);
            a[x] = qRgb(g, g, g);
        }
    }
    return gris;
}

// Paints every page of `informe` on `dispositivo`, whose painter `p` is open. With `gris`
// the pictures are painted in grey (the PDF writer has no grey mode of its own).
bool pintarPaginas(const Informe& informe, QPainter& p, QPagedPaintDevice& dispositivo,
                   double resolucion, bool gris, QString* error, const QString& nombre) {
    // Without this hint the PDF engine stores pictures as JPEG and blurs their lines.
    p.setRenderHint(QPainter::LosslessImageRendering);
    p.setFont(FuenteInforme());
    const double escala = resolucion / kTwipsPorPulgada;
    const double ascenso = p.fontMetrics().ascent();
    const QVector<Informe::Pagina>& paginas = informe.paginas();
    for (int i = 0; i < paginas.size(); ++i) {
        if (i > 0 && !dispositivo.newPage())
            return FallarCon(error, QStringLiteral("no se puede empezar la página %1 en %2").arg(i + 1).arg(nombre));
        for (const Informe::Linea& l : paginas[i].lineas)
            p.drawText(QPointF(l.lugar.x() * escala, l.lugar.y() * escala + ascenso), l.texto);
        for (const Informe::Figura& f : paginas[i].figuras) {
            const QRectF lugar(f.lugar.topLeft() * escala, f.lugar.size() * escala);
            if (gris)
                p.drawImage(lugar, enGris(f.imagen, f.parte));
            else
                p.drawImage(lugar, f.imagen, f.parte);
        }
    }
    return true;
}

// The report as a PDF laid out as `impresora` is set up, composed in memory and then written
// into the open `descriptor`.
bool escribirPdf(const Informe& informe, const QPrinter& impresora, int descriptor, QString* error,
                 const QString& nombre) {
    QBuffer enMemoria;
    enMemoria.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&enMemoria);
    pdf.setPageLayout(impresora.pageLayout());
    pdf.setResolution(impresora.resolution());
    pdf.setTitle(impresora.docName());
    pdf.setCreator(impresora.creator());
    QPainter p;
    if (!p.begin(&pdf)) return FallarCon(error, QStringLiteral("no se puede empezar %1").arg(nombre));
    const bool gris = impresora.colorMode() == QPrinter::GrayScale;
    const bool pintado = pintarPaginas(informe, p, pdf, impresora.resolution(), gris, error, nombre);
    p.end();
    if (!pintado) return false;
    if (const int codigo = EscribirTodo(descriptor, enMemoria.data()))
        return FallarCon(error, MotivoEscritura(codigo, nombre));
    return true;
}

// A PDF file: through a QSaveFile that replaces the file only once the whole report is in
// it; anything else already at the name (a device, a pipe) written directly and checked.
// Either is opened unbuffered, so that nothing but the descriptor's writes reaches it.
bool escribirArchivoPdf(const Informe& informe, const QPrinter& impresora, QString* error) {
    const QString ruta = impresora.outputFileName();
    const QString nombre = destino(impresora);
    const QFileInfo info(ruta);
    if (info.exists() && !info.isFile() && !info.isDir()) {
        QFile directo;
        if (!AbrirEnSuSitio(directo, ruta, nombre, error)) return false;
        return escribirPdf(informe, impresora, directo.handle(), error, nombre);
    }
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FallarCon(error, QStringLiteral("no se puede abrir %1 (%2)").arg(nombre, archivo.errorString()));
    if (!escribirPdf(informe, impresora, archivo.handle(), error, nombre)) return false;  // discarded
    if (!archivo.commit())
        return FallarCon(error, QStringLiteral("no se puede guardar %1 (%2)").arg(nombre, archivo.errorString()));
    return true;
}

}  // namespace

bool EndDoc(const Informe& informe, QPrinter& impresora, QString* error) {
    if (impresora.outputFormat() == QPrinter::PdfFormat) return escribirArchivoPdf(informe, impresora, error);
    QPainter p;
    if (!p.begin(&impresora))
        return FallarCon(error, QStringLiteral("no se puede abrir %1").arg(destino(impresora)));
    const bool pintado =
        pintarPaginas(informe, p, impresora, impresora.resolution(), false, error, destino(impresora));
    if (!p.end() && pintado) return FallarCon(error, QStringLiteral("no se puede terminar %1").arg(destino(impresora)));
    return pintado;
}

}  // namespace plat
