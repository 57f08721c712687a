#include "platform/print/Informe.h"

#include "platform/ui/Colocacion.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace plat {
namespace {

constexpr double kTwipsPorPunto = 20.0;
constexpr double kMetrosPorPulgada = 0.0254;

// The image's resolution; a canvas image always carries one, any other counts as 96 DPI.
double dpiDe(int puntosPorMetro) {
    return puntosPorMetro > 0 ? puntosPorMetro * kMetrosPorPulgada : 96.0;
}

bool fallo(QString* error, const QString& motivo) {
    if (error) *error = motivo;
    return false;
}

QString destino(const QPrinter& impresora) {
    if (!impresora.outputFileName().isEmpty())
        return QStringLiteral("el archivo \"%1\"").arg(impresora.outputFileName());
    return QStringLiteral("la impresora \"%1\"").arg(impresora.printerName());
}

}  // namespace

QFont FuenteInforme() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(10);
    return f;
}

QSizeF TamanoEnTwips(const QImage& imagen) {
    return QSizeF(imagen.width() * kTwipsPorPulgada / dpiDe(imagen.dotsPerMeterX()),
                  imagen.height() * kTwipsPorPulgada / dpiDe(imagen.dotsPerMeterY()));
}

Informe::Informe(QSizeF area, double altoLinea) : area_(area), altoLinea_(altoLinea) {
    paginas_.append(Pagina{});
}

Informe Informe::Para(const QPrinter& impresora) {
    const QRectF area = impresora.pageLayout().paintRect(QPageLayout::Point);
    const QFontMetricsF m(FuenteInforme(), &impresora);
    const double alto = m.lineSpacing() * kTwipsPorPulgada / impresora.resolution();
    return Informe(area.size() * kTwipsPorPunto, alto);
}

void Informe::Print(const QString& texto) {
    if (y_ > 0 && y_ + altoLinea_ > area_.height()) NewPage();
    paginas_.last().lineas.append({QPointF(0, y_), texto});
    y_ += altoLinea_;
}

void Informe::PaintPicture(const QImage& imagen, double x, double y, double ancho, double alto) {
    if (y > 0 && y + alto > area_.height()) {
        NewPage();
        y = 0;
    }
    paginas_.last().figuras.append({QRectF(x, y, ancho, alto), imagen});
    y_ = std::max(y_, y + alto);
}

void Informe::NewPage() {
    paginas_.append(Pagina{});
    y_ = 0;
}

bool EndDoc(const Informe& informe, QPrinter& impresora, QString* error) {
    QPainter p;
    if (!p.begin(&impresora))
        return fallo(error, QStringLiteral("no se puede abrir %1").arg(destino(impresora)));
    // Without this hint the PDF engine stores pictures as JPEG and blurs their lines.
    p.setRenderHint(QPainter::LosslessImageRendering);
    p.setFont(FuenteInforme());
    const double escala = impresora.resolution() / kTwipsPorPulgada;
    const double ascenso = p.fontMetrics().ascent();
    const QVector<Informe::Pagina>& paginas = informe.paginas();
    for (int i = 0; i < paginas.size(); ++i) {
        if (i > 0 && !impresora.newPage()) {
            p.end();
            return fallo(error, QStringLiteral("no se puede empezar la página %1 en %2")
                                    .arg(i + 1)
                                    .arg(destino(impresora)));
        }
        for (const Informe::Linea& l : paginas[i].lineas)
            p.drawText(QPointF(l.lugar.x() * escala, l.lugar.y() * escala + ascenso), l.texto);
        for (const Informe::Figura& f : paginas[i].figuras)
            p.drawImage(QRectF(f.lugar.topLeft() * escala, f.lugar.size() * escala), f.imagen);
    }
    if (!p.end()) return fallo(error, QStringLiteral("no se puede terminar %1").arg(destino(impresora)));
    return true;
}

}  // namespace plat
