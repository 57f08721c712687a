// The About box: opened from the help menu as one child of the main window, its place, size,
// caption and controls, "Aceptar".
#include "platform/ui/Colocacion.h"
#include "support/Espera.h"
#include "support/Fixtures.h"
#include "views/AYU_AcercaDe.h"
#include "views/MDIForm1.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// The main window shown; the box opened from its help menu.
class AcercaDe : public DirectorioTemporal {
protected:
    void SetUp() override {
        DirectorioTemporal::SetUp();
        ASSERT_TRUE(mostrarActiva(&w));  // a subwindow is active only inside the active window
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    // Triggers the action itself, without opening the menu, then looks for the child by its class;
    // the result is null when no such child exists, so callers assert it before use.
    QMdiSubWindow* abrirDesdeElMenu() {
        w.findChild<QAction*>(QStringLiteral("MDI_MEN_AYU_AcercaDe"))->trigger();
        return w.buscarHija(AYU_AcercaDe::staticMetaObject);
    }
    MDIForm1 w;
};

TEST_F(AcercaDe, OpensFromTheHelpMenuWithItsCaptionSizeAndControls) {
    QMdiSubWindow* sub = abrirDesdeElMenu();
    ASSERT_NE(sub, nullptr);
    auto* a = qobject_cast<AYU_AcercaDe*>(sub->widget());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("Acerca de MELDORA."));
    EXPECT_TRUE(sub->isVisible());
    // Fixed border, no maximize or minimize; the inner area holds every control.
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
    // The window flags are a bit set, so each button is tested by its own bit.
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    // The expected size goes through plat::rectTwips with the box as reference, so the comparison
    // is made on converted values, as for the controls below.
    EXPECT_EQ(a->size(), plat::rectTwips(a, 0, 0, 6960, 2625).size());

    struct Control {
        const char* nombre;
        double x, y, ancho, alto;
    };
    // Positions and sizes are in the same units as the 6960 by 2625 inner area. The tightest fit
    // is the button: 5520 + 1335 = 6855 across and 2160 + 375 = 2535 down, both inside.
    const Control controles[] = {
        {"Label2", 120, 120, 2535, 375},   {"Label1", 2880, 120, 3855, 735},
        {"Label3", 120, 1200, 2535, 375},  {"Label4", 2880, 1200, 3855, 255},
        {"Label5", 2880, 1440, 3855, 255}, {"Label6", 2880, 1680, 3855, 255},
        {"AYU_ACE_CMD_Aceptar", 5520, 2160, 1335, 375},
    };
    for (const Control& c : controles) {
        auto* control = a->findChild<QWidget*>(QString::fromLatin1(c.nombre));
        ASSERT_NE(control, nullptr) << c.nombre;
        EXPECT_EQ(control->geometry(), plat::rectTwips(a, c.x, c.y, c.ancho, c.alto)) << c.nombre;
        EXPECT_TRUE(a->rect().contains(control->geometry())) << c.nombre;
    }
    // Looks up a label by object name; the loop above has already stopped the test if no control
    // had that name.
    const auto etiqueta = [a](const char* n) { return a->findChild<QLabel*>(QString::fromLatin1(n)); };
    for (const auto& [nombre, texto] : {std::pair{"Label2", "Título del proyecto :"},
                                        std::pair{"Label3", "Datos de contacto :"}}) {
        // These texts hold an accented letter, hence fromUtf8 for the expected text, while the
        // object names are plain Latin-1.
        QLabel* l = etiqueta(nombre);
        EXPECT_EQ(l->text(), QString::fromUtf8(texto));
        // alignment() may also carry a vertical flag, so the right-aligned bit is tested instead
        // of comparing the whole value.
        EXPECT_TRUE(l->alignment() & Qt::AlignRight) << nombre;
        EXPECT_EQ(l->font().pointSize(), 12) << nombre;
        EXPECT_TRUE(l->font().bold()) << nombre;
    }
    EXPECT_TRUE(etiqueta("Label1")->wordWrap());
    EXPECT_TRUE(etiqueta("Label1")->text().contains(QStringLiteral("unidad de control")));
    EXPECT_TRUE(etiqueta("Label4")->text().contains(QStringLiteral("MELDORA")));
    EXPECT_TRUE(etiqueta("Label5")->text().endsWith(QStringLiteral("@example.org")));
    EXPECT_FALSE(etiqueta("Label6")->text().isEmpty());
    EXPECT_EQ(a->AYU_ACE_CMD_Aceptar()->text(), QStringLiteral("Aceptar"));

    // Centred when it loaded: centring it again does not move it.
    const QPoint donde = sub->pos();
    // A box left at the origin would show that nothing had placed it; the second centring then has
    // to land on the same point.
    EXPECT_NE(donde, QPoint(0, 0));
    plat::CentrarFormulario(a);
    EXPECT_EQ(sub->pos(), donde);

    // The picture is optional: with the variable unset or empty nothing is saved, but once it
    // names a folder a failed save fails the test.
    const QString capturas = qEnvironmentVariable("MELDORA_CAPTURAS");
    if (!capturas.isEmpty())
        ASSERT_TRUE(sub->grab().toImage().save(QDir(capturas).filePath(QStringLiteral("acerca-de.png"))));
}

TEST_F(AcercaDe, ASecondClickBringsTheSameWindowForwardAndAceptarUnloadsIt) {
    QMdiSubWindow* sub = abrirDesdeElMenu();
    ASSERT_NE(sub, nullptr);
    // QPointer turns null when the widget is deleted, which lets the test see the unload without
    // touching a dead object.
    QPointer<QWidget> primera(sub->widget());
    // A second subwindow takes the activation, so that the next click has something to bring the
    // box in front of.
    QMdiSubWindow* otra = w.area()->addSubWindow(new QWidget);
    otra->show();
    w.area()->setActiveSubWindow(otra);
    // Moved away by the user: a second click brings it forward where it stands.
    sub->move(sub->pos() + QPoint(7, 5));
    // The small offset takes the box off its centred place; had the second click centred it again,
    // this position would be lost.
    const QPoint movida = sub->pos();
    EXPECT_EQ(abrirDesdeElMenu(), sub);
    EXPECT_EQ(sub->widget(), primera.data());
    EXPECT_EQ(w.area()->activeSubWindow(), sub);
    EXPECT_EQ(sub->pos(), movida);
    // Two subwindows are the box and the plain one: the second click added none.
    EXPECT_EQ(w.area()->subWindowList().size(), 2);

    QTest::mouseClick(qobject_cast<AYU_AcercaDe*>(sub->widget())->AYU_ACE_CMD_Aceptar(), Qt::LeftButton);
    // Deletion may wait for the event loop, so the test waits for the pointer to clear before it
    // looks for the child again.
    ESPERAR_QUE(primera.isNull());
    EXPECT_EQ(w.buscarHija(AYU_AcercaDe::staticMetaObject), nullptr);
    EXPECT_EQ(w.area()->subWindowList().size(), 1);
    // Opened again: a new box, centred again.
    QMdiSubWindow* nueva = abrirDesdeElMenu();
    ASSERT_NE(nueva, nullptr);
    EXPECT_NE(nueva->widget(), primera.data());
    EXPECT_NE(nueva->pos(), QPoint(0, 0));
}

}  // namespace
