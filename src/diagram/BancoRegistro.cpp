#include "diagram/BancoRegistro.h"

#include "diagram/Registro.h"
#include "diagram/Trazos.h"
#include "diagram/Uc.h"
#include "store/Estado.h"

namespace {

const Figura kLr = {
    Linea(900, 1000, 900, 1500), Linea(850, 1050, 900, 1000), Linea(900, 1000, 950, 1050),
    Rotulo(1000, 1200, "Lr"),
    Caja(100, 1000, 700, 1200), Texto(100, 1000, "Entrada"),
    // Hollow arrow up from the data bus, its tip at (400, 1200).
    Linea(400, 1200, 300, 1400), Linea(400, 1200, 500, 1400),
    Linea(300, 1400, 350, 1400), Linea(450, 1400, 500, 1400),
    Linea(450, 1400, 450, 1750), Linea(350, 1400, 350, 1750), Linea(350, 1750, 450, 1750),
};

const Figura kPuertoA = {Caja(0, 0, 450, -200), Rotulo(50, -200, "Dir_A")};
// Hollow arrow pointing right, its tip at the body's top-left.
const Figura kFlechaA = {
    Linea(-500, -150, -500, -50), Linea(-500, -150, -200, -150), Linea(-500, -50, -200, -50),
    Linea(-200, -150, -200, -250), Linea(-200, -50, -200, 50),
    Linea(-200, -250, 0, -100), Linea(-200, 50, 0, -100),
    Rotulo(-900, -200, "Dir_A"),
};
const Figura kPuertoB = {Caja(550, 0, 1000, -200), Rotulo(600, -200, "Dir_B")};
// Hollow arrow pointing left, its tip at the body's top-right.
const Figura kFlechaB = {
    Linea(1500, -150, 1500, -50), Linea(1500, -150, 1200, -150), Linea(1500, -50, 1200, -50),
    Linea(1200, -150, 1200, -250), Linea(1200, -50, 1200, 50),
    Linea(1200, -250, 1000, -100), Linea(1200, 50, 1000, -100),
    Rotulo(1600, -200, "Dir_B"),
};

// The port markers on the control unit sit at fixed points of the canvas, whatever the
// bank's origin: offsets from P, the port A marker; port B's lies 400 twips lower.
constexpr double kMarcaX = 5800, kMarcaY = 5500;
const Figura kMarca = {
    Caja(-200, 225, 0, 600),
    Linea(-500, 350, -200, 350), Linea(-500, 450, -200, 450),
    Linea(-500, 350, -500, 250), Linea(-500, 450, -500, 550),
    Linea(-800, 400, -500, 250), Linea(-800, 400, -500, 550),
};

const Figura kCuerpo = {
    Caja(0, 0, 1000, 1000), Texto(200, 250, "Banco de"), Texto(200, 550, "Registros"),
};
const Figura kSalida = {Caja(100, -200, 900, 0), Texto(150, -200, "Salida")};

void dibujarDirA(plat::Lienzo& w, double x, double y, int32_t c) {
    if (estado().Configuracion.OpcionSalidasBancoRegistro != 1) DibujarFigura(w, kPuertoA, x, y, c);
    DibujarFigura(w, kFlechaA, x, y, c);
    DibujarFigura(w, kMarca, kMarcaX, kMarcaY, c);
    DibujarFigura(w, {Rotulo(-1300, 350, "Dir_A")}, kMarcaX, kMarcaY, c);
}

void dibujarDirB(plat::Lienzo& w, double x, double y, int32_t c) {
    const double marcaY = kMarcaY + 400;
    DibujarFigura(w, {Rotulo(-1300, 350, "Dir_B")}, kMarcaX, marcaY, c);
    DibujarFigura(w, kMarca, kMarcaX, marcaY, c);
    DibujarFigura(w, kPuertoB, x, y, c);
    DibujarFigura(w, kFlechaB, x, y, c);
}

}  // namespace

void DibujarBancoRegistro(const QString& parte, int32_t color, double x, double y,
                          plat::Lienzo& w) {
    w.setForeColor(color);
    if (parte == QLatin1String("BR")) {
    } else if (parte == QLatin1String("Lr")) {
        DibujarFigura(w, kLr, x, y, color);
        DibujarBus(QStringLiteral("BD"), color, w);
    } else if (parte == QLatin1String("Dir_A")) {
        dibujarDirA(w, x, y, color);
    } else if (parte == QLatin1String("Dir_B")) {
        dibujarDirB(w, x, y, color);
    } else {
        return;
    }
    // The text colour is not set again: after "Lr" the body writes in ColorNormal.
    DibujarFigura(w, kCuerpo, x, y, color);
}

void DibujarSalidaBancoRegistro(double x, double y, int32_t color, plat::Lienzo& w) {
    DibujarFigura(w, kSalida, x, y, color);
}

void CargarSenalesBancoRegistro(double x, double y, plat::Lienzo& w) {
    const Estado& e = estado();
    RegistrarYDibujar({"Lr"}, DibujarBancoRegistro, x, y, w);
    if (e.Configuracion.OpcionSalidasBancoRegistro == 1) {
        DibujarSalidaBancoRegistro(x, y, e.ColorNormal, w);
        RegistrarYDibujar({"Dir_A"}, DibujarBancoRegistro, x, y, w);
    } else if (e.Configuracion.OpcionSalidasBancoRegistro == 2) {
        RegistrarYDibujar({"Dir_A", "Dir_B"}, DibujarBancoRegistro, x, y, w);
    }
}
