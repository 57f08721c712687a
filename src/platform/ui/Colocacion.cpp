#include "platform/ui/Colocacion.h"

#include "platform/ui/Mensajes.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <utility>

namespace plat {
namespace {

constexpr int kErrorVentanaMaximizada = 384;

QScreen* pantallaDe(const QWidget* w) {
    QScreen* s = w ? w->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}

double dpiX(const QWidget* w) {
    QScreen* s = pantallaDe(w);
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double dpiY(const QWidget* w) {
    QScreen* s = pantallaDe(w);
    return s ? s->logicalDotsPerInchY() : 96.0;
}

// The window that is moved and sized: a child of the main window lives in its sub-window.
QWidget* marcoDe(QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) return sub;
    return w;
}

std::optional<ErrorColocacion> noSePuedeMover(QWidget* marco) {
    if (!(marco->isMaximized() || marco->isMinimized())) return std::nullopt;
    return ErrorColocacion{kErrorVentanaMaximizada,
                           QStringLiteral("No se puede mover ni cambiar el tamaño de una ventana "
                                          "minimizada o maximizada")};
}

// Sets the outer size: the frame's share is what the platform adds. A window of fixed size
// keeps a fixed size, the new one.
void aplicarTamano(QWidget* marco, int32_t alto, int32_t ancho) {
    const QSize borde = marco->frameGeometry().size() - marco->size();
    const int altoPx = twipsAPixeles(alto, dpiY(marco)) - borde.height();
    const int anchoPx = twipsAPixeles(ancho, dpiX(marco)) - borde.width();
    if (marco->minimumSize() == marco->maximumSize()) {
        marco->setFixedSize(anchoPx, altoPx);
        return;
    }
    marco->resize(marco->width(), altoPx);
    marco->resize(anchoPx, marco->height());
}

void centrar(QWidget* marco) {
    QScreen* s = pantallaDe(marco);
    const QSize pantalla = s ? s->geometry().size() : QSize(1024, 768);
    const double dx = dpiX(marco), dy = dpiY(marco);
    const QSize ventanaPx = marco->frameGeometry().size();
    const PosicionTwips p =
        PosicionCentrada(pixelesATwips(pantalla.height(), dy), pixelesATwips(pantalla.width(), dx),
                         pixelesATwips(ventanaPx.height(), dy), pixelesATwips(ventanaPx.width(), dx));
    QPoint destino(twipsAPixeles(p.izquierda, dx), twipsAPixeles(p.arriba, dy));
    if (marco->isWindow() && s) destino += s->geometry().topLeft();
    marco->move(destino);
}

// A top-level window has no frame until it is shown (on some platforms until a while after),
// so a size or place given before counted the frame as nothing. This keeps what was asked
// and applies it again, size first, once the window's frame is known.
class ColocacionPendiente : public QObject {
public:
    static ColocacionPendiente& de(QWidget* ventana) {
        for (QObject* hijo : ventana->children())
            if (auto* p = dynamic_cast<ColocacionPendiente*>(hijo)) return *p;
        auto* p = new ColocacionPendiente(ventana);
        ventana->installEventFilter(p);
        return *p;
    }
    std::optional<std::pair<int32_t, int32_t>> tamano;  // alto, ancho in twips
    bool centrado = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (o != parent() || (t != QEvent::Show && t != QEvent::Move && t != QEvent::Resize))
            return false;
        auto* ventana = static_cast<QWidget*>(o);
        if (!ventana->isVisible() || ventana->frameGeometry().size() == ventana->size())
            return false;  // no frame yet
        ventana->removeEventFilter(this);
        if (!noSePuedeMover(ventana)) {
            if (tamano) aplicarTamano(ventana, tamano->first, tamano->second);
            if (centrado) centrar(ventana);
        }
        deleteLater();
        return false;
    }

private:
    using QObject::QObject;
};

// Whether `marco` is a window whose frame is not known yet.
bool sinMarcoAun(const QWidget* marco) { return marco->isWindow() && !marco->isVisible(); }

}  // namespace

int twipsAPixeles(double twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / kTwipsPorPulgada));
}

double pixelesATwips(int pixeles, double dpi) { return pixeles * kTwipsPorPulgada / dpi; }

QRect rectTwips(const QWidget* w, double izquierda, double arriba, double ancho, double alto) {
    const double dx = dpiX(w), dy = dpiY(w);
    return QRect(twipsAPixeles(izquierda, dx), twipsAPixeles(arriba, dy),
                 twipsAPixeles(ancho, dx), twipsAPixeles(alto, dy));
}

PosicionTwips PosicionCentrada(double altoPantalla, double anchoPantalla, double altoVentana,
                               double anchoVentana) {
    return {(altoPantalla - altoVentana) / 2.0 - 500.0, (anchoPantalla - anchoVentana) / 2.0};
}

std::optional<ErrorColocacion> DimensionarFormulario(QWidget* ventana, int32_t alto,
                                                     int32_t ancho) {
    if (!ventana) return std::nullopt;
    QWidget* marco = marcoDe(ventana);
    if (auto e = noSePuedeMover(marco)) return e;
    aplicarTamano(marco, alto, ancho);
    if (sinMarcoAun(marco)) ColocacionPendiente::de(marco).tamano = std::pair(alto, ancho);
    return std::nullopt;
}

void CentrarFormulario(QWidget* ventana) {
    if (!ventana) return;
    QWidget* marco = marcoDe(ventana);
    if (auto e = noSePuedeMover(marco)) {
        MostrarErrorColocacion(*e);
        return;
    }
    centrar(marco);
    if (sinMarcoAun(marco)) ColocacionPendiente::de(marco).centrado = true;
}

void MostrarErrorColocacion(const ErrorColocacion& e) {
    const QString numero = e.numero < 0 ? QString::number(e.numero)
                                        : QStringLiteral(" ") + QString::number(e.numero);
    MsgBox(e.descripcion + QStringLiteral(" .Codigo de Comprobación :") + numero, Icono::Critico,
           Botones::Ok, Respuesta::Ok, QStringLiteral("BALTO v.1.0 - Aviso de error"));
}

}  // namespace plat
