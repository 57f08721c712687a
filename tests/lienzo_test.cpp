// The twips canvas over a persistent image, and the recording canvas.
#include "platform/ui/Lienzo.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using plat::LienzoImagen;

const QColor kFondo(255, 255, 255);

int pintados(const QImage& im, QRect zona) {
    int n = 0;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x) n += im.pixelColor(x, y) != kFondo;
    return n;
}

TEST(Lienzo, ColoursKeepRedInTheLowByte) {
    EXPECT_EQ(plat::colorDesdeValor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(plat::colorDesdeValor(16711680), QColor(0, 0, 255));
    EXPECT_EQ(plat::colorDesdeValor(40960), QColor(0, 160, 0));
    EXPECT_EQ(plat::valorDesdeColor(QColor(1, 2, 3)), 0x030201);
}

TEST(Lienzo, FifteenTwipsMakeOnePixelAt96Dpi) {
    LienzoImagen l(QSize(200, 200), kFondo, 96);
    EXPECT_EQ(l.aPixeles(1500), 100);
    EXPECT_EQ(l.aPixeles(7), 0);
    EXPECT_EQ(l.aPixeles(8), 1);
    LienzoImagen doble(QSize(10, 10), kFondo, 192);
    EXPECT_EQ(doble.aPixeles(1500), 200);
}

TEST(Lienzo, LineAndBoxLandOnTheirPixelsInTheirColour) {
    LienzoImagen l(QSize(200, 200), kFondo);
    l.Line(150, 300, 1500, 300, 0x0000FF);  // (10, 20) to (100, 20)
    const QImage& im = l.imagen();
    EXPECT_EQ(im.pixelColor(10, 20), QColor(255, 0, 0));
    EXPECT_EQ(im.pixelColor(99, 20), QColor(255, 0, 0));
    EXPECT_EQ(im.pixelColor(50, 21), kFondo);  // one pixel wide
    // Box: both corners on the outline, nothing filled.
    l.Box(1500, 1500, 750, 750, 0x00FF00);  // (100, 100) and (50, 50)
    EXPECT_EQ(im.pixelColor(50, 50), QColor(0, 255, 0));
    EXPECT_EQ(im.pixelColor(100, 100), QColor(0, 255, 0));
    EXPECT_EQ(im.pixelColor(101, 100), kFondo);
    EXPECT_EQ(im.pixelColor(75, 75), kFondo);
}

TEST(Lienzo, PensOfTheTimingDiagram) {
    LienzoImagen l(QSize(200, 60), kFondo);
    l.Line(0, 150, 2250, 150, 0, plat::Pluma::Solida1);
    l.Line(0, 450, 2250, 450, 0, plat::Pluma::Solida2);
    l.Line(0, 750, 2250, 750, 0, plat::Pluma::Punteada1);
    const QImage& im = l.imagen();
    EXPECT_EQ(pintados(im, QRect(0, 8, 150, 5)), 150);
    EXPECT_EQ(pintados(im, QRect(0, 28, 150, 5)), 300);
    const int punteada = pintados(im, QRect(0, 48, 150, 5));
    EXPECT_GT(punteada, 30);
    EXPECT_LT(punteada, 120);
}

TEST(Lienzo, TextGoesBelowAndRightOfItsPointInTheCurrentTextColour) {
    LienzoImagen l(QSize(200, 60), kFondo);
    l.setForeColor(0x0000FF);
    l.Print(150, 150, QStringLiteral("Mux X"));  // (10, 10)
    l.setForeColor(0);
    const QImage& im = l.imagen();
    EXPECT_EQ(pintados(im, QRect(0, 0, 200, 10)), 0);
    EXPECT_EQ(pintados(im, QRect(0, 0, 10, 60)), 0);
    int rojos = 0, otros = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 60; ++x) {
            const QColor c = im.pixelColor(x, y);
            rojos += c == QColor(255, 0, 0);
            otros += c != QColor(255, 0, 0) && c != kFondo;
        }
    EXPECT_GT(rojos, 20);
    EXPECT_EQ(otros, 0);  // no antialiasing: relighting covers the same pixels
}

TEST(Lienzo, LeadingBlanksCarryALabelToTheRight) {
    LienzoImagen l(QSize(300, 40), kFondo);
    l.Print(0, 0, QString(58, ' ') + QStringLiteral("C. fases  "));
    // The visible text lies inside the phase counter's box, 2500 to 3500 twips.
    EXPECT_EQ(pintados(l.imagen(), QRect(0, 0, l.aPixeles(2500), 40)), 0);
    EXPECT_GT(pintados(l.imagen(), QRect(l.aPixeles(2500), 0, l.aPixeles(1000), 40)), 20);
}

TEST(Lienzo, GrowingKeepsWhatWasDrawn) {
    LienzoImagen l(QSize(50, 50), kFondo);
    l.Box(150, 150, 450, 450, 0);
    l.asegurarTamano(QSize(100, 40));
    EXPECT_EQ(l.imagen().size(), QSize(100, 50));
    EXPECT_EQ(l.imagen().pixelColor(10, 10), QColor(0, 0, 0));
    EXPECT_EQ(l.imagen().pixelColor(90, 10), kFondo);
}

// The figure is the image up to the right and bottom edges of what was drawn: every painted
// pixel lies inside it, and the blank rest of the image does not.
TEST(Lienzo, TheFigureEndsAtTheRightAndBottomEdgesOfWhatWasDrawn) {
    struct Caso {
        const char* que;
        std::function<void(LienzoImagen&)> dibujar;
        QSize figura;  // empty: only the painted pixels decide
    };
    const Caso casos[] = {
        {"a box", [](LienzoImagen& l) { l.Box(450, 300, 150, 150, 0); }, QSize(31, 21)},
        {"a 1-pixel line", [](LienzoImagen& l) { l.Line(1500, 600, 0, 0, 0); }, QSize(101, 41)},
        {"a 2-pixel line", [](LienzoImagen& l) { l.Line(0, 600, 1500, 600, 0, plat::Pluma::Solida2); },
         QSize(102, 42)},
        {"a text", [](LienzoImagen& l) { l.Print(300, 300, QStringLiteral("Tmem")); }, QSize()},
        {"strokes past the image",
         [](LienzoImagen& l) {
             l.Box(150, 150, 9000, 450, 0);
             l.Line(0, 0, 300, 9000, 0);
         },
         QSize(200, 200)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        LienzoImagen l(QSize(200, 200), kFondo);
        EXPECT_TRUE(l.extension().isEmpty());
        c.dibujar(l);
        const QImage f = l.imagen().copy(l.extension());
        ASSERT_FALSE(f.isNull());
        if (!c.figura.isEmpty()) EXPECT_EQ(f.size(), c.figura);
        EXPECT_EQ(f, l.imagen().copy(QRect(QPoint(0, 0), f.size())));
        EXPECT_EQ(f.dotsPerMeterX(), l.imagen().dotsPerMeterX());
        const int todos = pintados(l.imagen(), l.imagen().rect());
        EXPECT_GT(todos, 0);
        EXPECT_EQ(pintados(f, f.rect()), todos);
        // A text's figure is its line box: a few blank pixels at most beside its letters.
        if (c.figura.isEmpty()) {
            EXPECT_GT(pintados(f, QRect(0, f.height() - 6, f.width(), 6)), 0);
            EXPECT_GT(pintados(f, QRect(f.width() - 6, 0, 6, f.height())), 0);
        }
    }
}

TEST(Lienzo, RecorderKeepsEveryPrimitiveWithItsPenColourAndText) {
    plat::LienzoGrabador g;
    g.Line(1, 2, 3, 4, 5, plat::Pluma::Punteada1);
    g.Box(6, 7, 8, 9, 10);
    g.setForeColor(11);
    g.Print(12, 13, QStringLiteral("Rd"));
    ASSERT_EQ(g.primitivas.size(), 3);
    EXPECT_EQ(g.primitivas[0], (plat::Primitiva{plat::Primitiva::Tipo::Linea, 1, 2, 3, 4, plat::Pluma::Punteada1, 5, {}}));
    EXPECT_EQ(g.primitivas[1], (plat::Primitiva{plat::Primitiva::Tipo::Caja, 6, 7, 8, 9, plat::Pluma::Solida1, 10, {}}));
    EXPECT_EQ(g.primitivas[2].texto, QStringLiteral("Rd"));
    EXPECT_EQ(g.primitivas[2].color, 11);
}

// A batch draws the same pixels as primitives drawn alone, tells the view once when the
// outermost batch ends, and goes on drawing on the image when it grows in between.
TEST(Lienzo, ABatchDrawsTheSamePixelsAndRepaintsOnce) {
    const auto dibujar = [](LienzoImagen& l) {
        l.Line(150, 150, 1500, 150, 0x0000FF);
        l.Box(300, 300, 900, 600, 0x00FF00);
        l.setForeColor(0xFF0000);
        l.Print(150, 750, QStringLiteral("Mux X"));
        l.Line(150, 1200, 1500, 1200, 0, plat::Pluma::Punteada1);
    };
    LienzoImagen solo(QSize(200, 200), kFondo), junto(QSize(200, 200), kFondo);
    int avisosSolo = 0, avisosJunto = 0;
    solo.alCambiar = [&] { ++avisosSolo; };
    junto.alCambiar = [&] { ++avisosJunto; };
    dibujar(solo);
    {
        plat::LoteTrazos lote(junto);
        {
            plat::LoteTrazos dentro(junto);
            dibujar(junto);
        }
        EXPECT_EQ(avisosJunto, 0);
        junto.asegurarTamano(QSize(300, 200));
        junto.Line(3000, 150, 4200, 150, 0);
    }
    EXPECT_EQ(avisosSolo, 4);
    EXPECT_EQ(avisosJunto, 1);
    EXPECT_EQ(junto.imagen().copy(0, 0, 200, 200), solo.imagen());
    EXPECT_EQ(junto.imagen().pixelColor(250, 10), QColor(0, 0, 0));
    // A batch in which nothing was drawn repaints nothing.
    { plat::LoteTrazos vacio(junto); }
    EXPECT_EQ(avisosJunto, 1);
}

}  // namespace
