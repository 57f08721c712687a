#pragma once
// Giving windows their size and place in twips, and the one generic error box of the
// program, which reports a window that could not be placed.
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

namespace plat {

inline constexpr double kTwipsPorPulgada = 1440.0;

// Twips to pixels and back with the screen's logical DPI (15 twips per pixel at 96 DPI).
int twipsAPixeles(double twips, double dpi);
double pixelesATwips(int pixeles, double dpi);
// A rectangle given in twips (left, top, width, height), in pixels for `w`'s screen.
QRect rectTwips(const QWidget* w, double izquierda, double arriba, double ancho, double alto);

// A failure of the platform while a window is placed: its number and description.
struct ErrorColocacion {
    int numero = 0;
    QString descripcion;
};

// Top and left, in twips, that centre a window 500 twips above the screen's centre. The
// divisions are exact; a window larger than the screen gets a negative place.
struct PosicionTwips {
    double arriba = 0;
    double izquierda = 0;
};
PosicionTwips PosicionCentrada(double altoPantalla, double anchoPantalla, double altoVentana,
                               double anchoVentana);

// Sets the window's height, then its width (twips, outer size). A window of fixed size stays
// fixed, at the new size. A top-level window not shown yet gets the size again once its
// frame is known. A maximized or minimized window cannot be sized; the failure is returned
// to the caller.
std::optional<ErrorColocacion> DimensionarFormulario(QWidget* ventana, int32_t alto, int32_t ancho);

// Centres the window on the whole screen, 500 twips above the centre. A window inside the
// main window is placed relative to the main window's inner area; a top-level window not
// shown yet is centred again once its frame is known. A window that cannot be moved is left
// where it is and the error box reports why. No window: nothing happens.
void CentrarFormulario(QWidget* ventana);

// The generic error box: critical icon, OK, its own title.
void MostrarErrorColocacion(const ErrorColocacion& e);

}  // namespace plat
