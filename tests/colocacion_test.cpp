// Sizing and centring windows in twips, and the error box of a window that cannot be placed.
#include "platform/ui/Colocacion.h"
#include "support/Fixtures.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace {

using Placement = DirectorioTemporal;

// One row of the centring table, in twips: the screen and window sizes go in, and arriba and
// izquierda are the top and left expected back.
struct Caso {
    double altoPantalla, anchoPantalla, altoVentana, anchoVentana;
    double arriba, izquierda;
};

// Left is half the spare width; top is half the spare height less 500. In the first row (11520 -
// 12000) / 2 = -240, less 500 gives -740, so a negative top is returned as it is, not clamped to
// 0.
TEST(Centering, ArithmeticIsExactAndLiftsTheWindowFiveHundredTwips) {
    const Caso casos[] = {
        {11520, 15360, 12000, 5010, -740, 5175},  // taller than the screen: negative top
        {11520, 15360, 4905, 5265, 2807.5, 5047.5},  // halves are kept, not rounded
        {11520, 15360, 11520, 15360, -500, 0},
    };
    for (const Caso& c : casos) {
        const plat::PosicionTwips p =
            plat::PosicionCentrada(c.altoPantalla, c.anchoPantalla, c.altoVentana, c.anchoVentana);
        EXPECT_DOUBLE_EQ(p.arriba, c.arriba);
        EXPECT_DOUBLE_EQ(p.izquierda, c.izquierda);
    }
}

// An inch is 1440 twips, so pixels = twips * dpi / 1440: 7500 * 96 / 1440 = 500, and at 120 dpi a
// full 1440 twips gives 120.
TEST(Twips, ConvertWithTheLogicalDpi) {
    EXPECT_EQ(plat::twipsAPixeles(15, 96), 1);
    EXPECT_EQ(plat::twipsAPixeles(7500, 96), 500);
    EXPECT_EQ(plat::twipsAPixeles(1440, 120), 120);
    EXPECT_DOUBLE_EQ(plat::pixelesATwips(500, 96), 7500);
}

// The dialogs size and centre themselves while they load, before they are shown and so
// before their frame exists; some also fix the size then. Once shown, the outer size and the
// place are those asked for, frame included.
TEST_F(Placement, ATopLevelWindowHasItsOuterSizeAndCentreOnceShown) {
    for (const bool fijo : {false, true}) {
        SCOPED_TRACE(fijo ? "fixed size" : "resizable");
        QWidget w;
        ASSERT_FALSE(plat::DimensionarFormulario(&w, 2895, 5730).has_value());
        // Fixing the size before the window is shown pins minimum and maximum to a size that knows
        // no frame yet; the outer size must still come out right, with both limits equal
        // afterwards.
        if (fijo) w.setFixedSize(w.size());
        plat::CentrarFormulario(&w);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Without a frame the case would show nothing.
        ASSERT_NE(w.frameGeometry().size(), w.size());

        const double dpiY = w.screen()->logicalDotsPerInchY();
        const double dpiX = w.screen()->logicalDotsPerInchX();
        const QRect marco = w.frameGeometry();
        EXPECT_EQ(marco.height(), plat::twipsAPixeles(2895, dpiY));
        EXPECT_EQ(marco.width(), plat::twipsAPixeles(5730, dpiX));
        if (fijo) EXPECT_EQ(w.minimumSize(), w.maximumSize());
        const QRect pantalla = w.screen()->geometry();
        // One pixel of slack absorbs integer halving, since QRect::center() rounds. The 500 twip
        // lift is about 33 pixels at 96 dpi.
        EXPECT_NEAR(marco.center().x(), pantalla.center().x(), 1);
        EXPECT_NEAR(marco.center().y(), pantalla.center().y() - plat::twipsAPixeles(500, dpiY), 1);
        EXPECT_TRUE(mensajes.vistos.isEmpty());
    }
}

TEST_F(Placement, NoWindowDoesNothing) {
    plat::CentrarFormulario(nullptr);
    // An empty result means no error, so a null window counts as nothing to do rather than as a
    // failure.
    EXPECT_FALSE(plat::DimensionarFormulario(nullptr, 100, 100).has_value());
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(Placement, AMaximizedChildWindowGetsTheErrorBoxOncePerOpeningAndStaysMaximized) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto* hija = new QWidget;
    // The subwindow takes ownership of hija and the area owns the subwindow, so neither is deleted
    // here.
    QMdiSubWindow* sub = area.addSubWindow(hija);
    sub->showMaximized();
    plat::CentrarFormulario(hija);

    ASSERT_EQ(mensajes.vistos.size(), 1);
    const plat::Mensaje& m = mensajes.vistos[0];
    EXPECT_EQ(m.titulo, QStringLiteral("BALTO v.1.0 - Aviso de error"));
    EXPECT_EQ(m.icono, plat::Icono::Critico);
    EXPECT_EQ(m.botones, plat::Botones::Ok);
    EXPECT_TRUE(m.texto.endsWith(QStringLiteral(" .Codigo de Comprobación : 384"))) << m.texto.toStdString();
    EXPECT_GT(m.texto.indexOf(QStringLiteral(" .Codigo")), 0);  // the description comes first
    EXPECT_TRUE(sub->isMaximized());

    // Sizing hands its error back to the caller, while the centring above reports through the
    // message box.
    auto e = plat::DimensionarFormulario(hija, 7500, 11000);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->numero, 384);
    EXPECT_TRUE(sub->isMaximized());
}

// A number that is not negative has a blank where the sign would go, as in ": 384"; -5 fills that
// place with its minus, giving ":-5".
TEST_F(Placement, ANegativeErrorNumberKeepsItsSignWithoutTheBlank) {
    plat::MostrarErrorColocacion({-5, QStringLiteral("Fallo")});
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].texto, QStringLiteral("Fallo .Codigo de Comprobación :-5"));
}

TEST_F(Placement, AChildWindowIsCentredRelativeToTheMainWindowsInnerArea) {
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    auto* hija = new QWidget;
    hija->resize(200, 100);
    QMdiSubWindow* sub = area.addSubWindow(hija);
    sub->show();
    plat::CentrarFormulario(hija);
    const QRect pantalla = area.screen()->geometry();
    const double dpi = area.screen()->logicalDotsPerInchY();
    // The position counts from the area's inner corner, but the spare space is measured on the
    // whole screen: a 200 pixel frame on a 1920 pixel screen lands at x = 860, even though the
    // area is only 1000 wide.
    EXPECT_NEAR(sub->x(), (pantalla.width() - sub->frameGeometry().width()) / 2, 1);
    EXPECT_NEAR(sub->y(),
                (pantalla.height() - sub->frameGeometry().height()) / 2 - plat::twipsAPixeles(500, dpi), 1);
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

}  // namespace
