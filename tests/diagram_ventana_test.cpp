// The diagram window, and the seeded catalog mounted in each configuration: taps end on
// their buses, routes meet their ALU inputs, labels sit in their boxes.
#include "diagram/Conexiones.h"
#include "diagram/Cp.h"
#include "diagram/Registro.h"
#include "platform/ui/Lienzo.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "support/Fixtures.h"
#include "views/CPU_Grafico.h"

#include <QDir>
#include <QFontMetrics>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

class Ventana : public BaseDatosSembrada {
protected:
    void TearDown() override {
        delete CPU_Grafico::actual();
        BaseDatosSembrada::TearDown();
    }
};

TEST_F(Ventana, OpensWithItsCaptionSizeAndBorderButtons) {
    CPU_Grafico& g = CPU_Grafico::abrir();
    EXPECT_EQ(CPU_Grafico::actual(), &g);
    EXPECT_EQ(&CPU_Grafico::abrir(), &g);  // one instance
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Gráfico de la computadora."));
    EXPECT_EQ(g.width(), g.aPixeles(11000));
    EXPECT_EQ(g.height(), g.aPixeles(7500));
    EXPECT_FALSE(g.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(g.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(g.windowFlags() & Qt::WindowCloseButtonHint);
    // An empty canvas in the window-background colour.
    EXPECT_EQ(g.imagen().pixelColor(10, 10), g.palette().color(QPalette::Base));
}

TEST_F(Ventana, ClosingDiscardsThePictureAndTheNextDrawingOpensAFreshOne) {
    estado().Configuracion.OpcionBus = 2;
    CargarPosicionesElementos();
    CPU_Grafico& g = CPU_Grafico::abrir();
    QSignalSpy cerrada(&g, &CPU_Grafico::cerrada);
    DibujarComputadora(g.lienzo());
    const QImage montada = g.imagen().copy();
    QPointer<CPU_Grafico> vieja(&g);
    g.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vieja.isNull());
    EXPECT_EQ(cerrada.count(), 1);
    EXPECT_EQ(CPU_Grafico::actual(), nullptr);

    // Lighting a signal with the window closed opens it and draws only that part.
    const int32_t azul = estado().ColorActivacion;
    DibujarSenalEnUnidades(QStringLiteral("Tcp"), azul);
    ASSERT_NE(CPU_Grafico::actual(), nullptr);
    const QImage nueva = CPU_Grafico::actual()->imagen();
    const Estado& e = estado();
    const QColor fondo = CPU_Grafico::actual()->palette().color(QPalette::Base);
    const int px = CPU_Grafico::actual()->aPixeles(e.PosicionCpX + 650);
    const int py = CPU_Grafico::actual()->aPixeles(e.PosicionCpY + 2000);
    EXPECT_EQ(nueva.pixelColor(px, py), plat::colorDesdeValor(azul));
    // The memory was drawn on the old canvas, not on the new one.
    const int mx = CPU_Grafico::actual()->aPixeles(e.PosicionMemoriaX + 1300);
    const int my = CPU_Grafico::actual()->aPixeles(e.PosicionMemoriaY + 500);
    EXPECT_NE(montada.pixelColor(mx, my), fondo);
    EXPECT_EQ(nueva.pixelColor(mx, my), fondo);
}

TEST_F(Ventana, ARepaintShowsWhatWasDrawn) {
    CPU_Grafico& g = CPU_Grafico::abrir();
    g.lienzo().Box(1500, 1500, 3000, 3000, 0x0000FF);
    const QImage vista = g.grab().toImage();
    EXPECT_EQ(vista.pixelColor(g.aPixeles(1500), g.aPixeles(2000)), QColor(255, 0, 0));
    EXPECT_EQ(vista.pixelColor(g.aPixeles(2000), g.aPixeles(2000)), g.palette().color(QPalette::Base));
}

// The seeded catalog mounted ---------------------------------------------------------------

struct Montaje {
    const char* nombre;
    int16_t bus, enlace, puertos, cable1, cable2, tipoCp, cpAlu, bdAlu;
};

void PrintTo(const Montaje& m, std::ostream* o) { *o << m.nombre; }

class Montado : public Ventana, public ::testing::WithParamInterface<Montaje> {
protected:
    void SetUp() override {
        Ventana::SetUp();
        const Montaje& m = GetParam();
        ConfiguracionMaquina& c = estado().Configuracion;
        c.OpcionBus = m.bus;
        c.OpcionConexionBuses = m.enlace;
        c.OpcionNumeroAlu = 1;
        c.OpcionSalidasBancoRegistro = m.puertos;
        c.OpcionSalidasBancoRegistroAlu = {0, m.cable1, m.cable2};
        c.OpcionTipoCp = m.tipoCp;
        c.OpcionConexionCpAlu = m.cpAlu;
        c.OpcionConexionBdAlu = m.bdAlu;
        LeerColores(estado().ColorActivacion, estado().ColorColision, estado().ColorNormal,
                    estado().ColorSolucion);
        CargarPosicionesElementos();
    }
};

// The register bank's write port and its routes cannot both meet exactly (they want bank
// origins 50 twips apart); the seed splits the difference, within two pixels at 96 dpi.
constexpr double kDosPixeles = 30;

// Every vertical line that ends at a bus level does so within the bus's span.
TEST_P(Montado, EveryTapEndsOnItsBus) {
    plat::LienzoGrabador w;
    DibujarComputadora(w);
    const Estado& e = estado();
    const double xU = e.PosicionUcX, yU = e.PosicionUcY;
    struct Bus {
        double y, desde, hasta;
    };
    const QVector<Bus> buses = e.Configuracion.OpcionBus == 1
                                   ? QVector<Bus>{{yU - 1000, xU - 5500, xU + 5000}}
                                   : QVector<Bus>{{yU - 1500, xU - 5500, xU + 5000}, {yU - 1000, xU - 2000, xU + 5000}};
    // Ends of the taps, as the units' figures place them: (x, y of the end).
    QVector<QPointF> tomas = {
        {xU + 400, yU + (e.Configuracion.OpcionBus == 1 ? -1000 : -1500)},   // Li
        {xU + 1250, yU + (e.Configuracion.OpcionBus == 1 ? -1000 : -1500)},  // Dit
        {e.PosicionMemoriaX + 500, e.PosicionMemoriaY + 2200},               // address register
        {e.PosicionAluX + 1000, e.PosicionAluY + (e.Configuracion.OpcionBus == 1 ? 2200 : 1700)},
        {e.PosicionAluX + 250, e.PosicionAluY + (e.Configuracion.OpcionBus == 1 ? 2200 : 1700)},
        {e.PosicionMemoriaX + 1900, e.PosicionMemoriaY + (e.Configuracion.OpcionBus == 1 ? 2200 : 1700)},
        {e.PosicionMemoriaX + 1500, e.PosicionMemoriaY + (e.Configuracion.OpcionBus == 1 ? 2200 : 1700)},
        {e.PosicionCpX + 650, e.PosicionCpY + 4000},
        {e.PosicionCpX + 450, e.PosicionCpY + (e.Configuracion.OpcionBus == 1 ? 4000 : 3500)},
        {e.PosicionBancoRegistroX + 400, e.PosicionBancoRegistroY + 1750},
    };
    for (const QPointF& t : tomas) {
        bool sobreBus = false;
        for (const Bus& b : buses)
            sobreBus |= std::abs(t.y() - b.y) <= kDosPixeles && t.x() > b.desde && t.x() < b.hasta;
        EXPECT_TRUE(sobreBus) << t.x() << ", " << t.y();
    }
}

// Every arrowhead of a route into the ALU ends on an input: X's half or Y's half of the top
// edge, or the top of that input's multiplexer.
TEST_P(Montado, EveryRouteMeetsItsAluInput) {
    plat::LienzoGrabador w;
    DibujarComputadora(w);
    const Estado& e = estado();
    const double xA = e.PosicionAluX, yA = e.PosicionAluY;
    w.primitivas.clear();
    DibujarConexionCpAlu(FuentesEntradaX, FuentesEntradaY, w, 0);
    DibujarConexionBdAlu(FuentesEntradaX, FuentesEntradaY, w, 0);
    DibujarConexionAcumAlu(FuentesEntradaX, FuentesEntradaY, w, 0);
    DibujarConexionBancoRegistroAlu(FuentesEntradaX, FuentesEntradaY, w, 0);
    int puntas = 0;
    for (qsizetype i = 0; i + 1 < w.primitivas.size(); ++i) {
        const plat::Primitiva& a = w.primitivas[i];
        const plat::Primitiva& b = w.primitivas[i + 1];
        const bool punta = a.x2 == b.x1 && a.y2 == b.y1 && a.x1 == a.x2 - 50 && b.x2 == b.x1 + 50 &&
                           a.y1 == a.y2 - 50 && b.y2 == b.y1 - 50;
        if (!punta) continue;
        ++puntas;
        const double x = a.x2, y = a.y2;
        const bool enX = x >= xA && x <= xA + 500, enY = x >= xA + 800 && x <= xA + 1300;
        ASSERT_TRUE(enX || enY) << x;
        const int16_t fuentes = enX ? FuentesEntradaX : FuentesEntradaY;
        const double llegada = fuentes > 1 ? yA - 200 : yA;
        EXPECT_LE(std::abs(y - llegada), kDosPixeles) << x << ", " << y;
    }
    EXPECT_GE(puntas, 2);
}

// A vertical stretch of the drawing: its x and its span in y.
struct Vertical {
    double x, y1, y2;
    bool operator==(const Vertical&) const = default;
};

QVector<Vertical> verticales(const QVector<plat::Primitiva>& primitivas) {
    QVector<Vertical> v;
    const auto anadir = [&v](double x, double a, double b) {
        const Vertical s{x, std::min(a, b), std::max(a, b)};
        if (s.y1 < s.y2 && !v.contains(s)) v.append(s);  // lighting draws strokes again
    };
    for (const plat::Primitiva& p : primitivas) {
        if (p.tipo == plat::Primitiva::Tipo::Linea && p.x1 == p.x2) anadir(p.x1, p.y1, p.y2);
        if (p.tipo == plat::Primitiva::Tipo::Caja) {
            anadir(p.x1, p.y1, p.y2);
            anadir(p.x2, p.y1, p.y2);
        }
    }
    return v;
}

// Two vertical lines side by side closer than 100 twips (7 pixels at 96 dpi) read as one
// wire. Lines that meet end to end count as side by side: a tap coming down onto a bus and
// another leaving it below look like one wire crossing the bus. The check is the counter's
// lines (its figure and its route into the ALU) against every other: those are the lines its
// origin moves. Within the figures some lines sit closer by their fixed offsets whatever the
// origins (the counter's load input enters its register 50 twips from the box's side, the
// accumulator's route into Y drops 75 twips from the side of "Mux Y"; docs/diagrama.md).
TEST_P(Montado, TheCountersVerticalLinesKeep100TwipsFromEveryOther) {
    plat::LienzoGrabador todo, contador;
    DibujarComputadora(todo);
    const Estado& e = estado();
    const auto parte = [&](const char* p) {
        DibujarCp(QString::fromLatin1(p), e.ColorNormal, e.PosicionCpX, e.PosicionCpY, contador);
    };
    parte("Lcp");
    parte("Tcp");
    if (e.Configuracion.OpcionTipoCp == 2) parte("Inc");
    DibujarConexionCpAlu(FuentesEntradaX, FuentesEntradaY, contador, e.ColorNormal);
    const QVector<Vertical> suyas = verticales(contador.primitivas);
    QVector<Vertical> otras = verticales(todo.primitivas);
    otras.removeIf([&suyas](const Vertical& v) { return suyas.contains(v); });
    ASSERT_GE(suyas.size(), 2);
    for (const Vertical& a : suyas)
        for (const Vertical& b : otras) {
            const double dx = std::abs(a.x - b.x);
            const bool juntas = dx < 100 && std::max(a.y1, b.y1) <= std::min(a.y2, b.y2);
            EXPECT_FALSE(juntas) << "x " << a.x << " (" << a.y1 << " to " << a.y2 << ") beside x "
                                 << b.x << " (" << b.y1 << " to " << b.y2 << ")";
        }
}

// A blank-padded literal's visible text lies inside the box it names.
TEST_P(Montado, PaddedLabelsLandInTheirBoxes) {
    CPU_Grafico& g = CPU_Grafico::abrir();
    const QFont f = plat::fuentePorDefecto();
    QImage muestra(1, 1, QImage::Format_RGB32);
    const int dpm = static_cast<int>(std::lround(g.logicalDpiX() / 0.0254));
    muestra.setDotsPerMeterX(dpm);
    muestra.setDotsPerMeterY(dpm);
    const QFontMetrics m(f, &muestra);
    struct Rotulo {
        int blancos;
        const char* texto;
        double desde, hasta;
    };
    for (const Rotulo& r : {Rotulo{5, "R. Ins", 0, 700}, Rotulo{58, "C. fases", 2500, 3500},
                            Rotulo{19, "Desp./Dl.", 700, 1800}}) {
        const int inicio = m.horizontalAdvance(QString(r.blancos, ' '));
        const int fin = inicio + m.horizontalAdvance(QString::fromUtf8(r.texto));
        EXPECT_GT(inicio, g.aPixeles(r.desde)) << r.texto;
        EXPECT_LT(fin, g.aPixeles(r.hasta)) << r.texto;
    }
}

// Draws the computer on the window; with MELDORA_CAPTURAS set, saves the picture there.
TEST_P(Montado, DrawsTheComputerOnTheWindow) {
    CPU_Grafico& g = CPU_Grafico::abrir();
    DibujarComputadora(g.lienzo());
    EXPECT_EQ(estado().NumeroSenalesMaquina, 23 - (GetParam().enlace ? 0 : 2) - (GetParam().puertos == 2 ? 0 : 1) -
                                                 (GetParam().tipoCp == 2 ? 0 : 1));
    const QImage imagen = g.grab().toImage();
    const QString dir = qEnvironmentVariable("MELDORA_CAPTURAS");
    if (!dir.isEmpty())
        ASSERT_TRUE(imagen.save(QDir(dir).filePath(QStringLiteral("diagrama-%1.png").arg(GetParam().nombre))));
    // Something was drawn in the normal colour, and the picture stays after a repaint.
    const QColor normal = plat::colorDesdeValor(estado().ColorNormal);
    const int x = g.aPixeles(estado().PosicionUcX), y = g.aPixeles(estado().PosicionUcY + 500);
    EXPECT_EQ(imagen.pixelColor(x, y), normal);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogo, Montado,
    ::testing::Values(
        // bus, link, ports, port 1, port 2, counter, counter->ALU, data bus->ALU
        Montaje{"bus-compartido", 1, 0, 1, 0, 0, 1, 1, 2},
        Montaje{"buses-separados", 2, 1, 1, 0, 0, 1, 1, 2},
        Montaje{"dos-puertos", 2, 1, 2, 0, 1, 2, 0, 2},
        Montaje{"dos-puertos-bus-compartido", 1, 0, 2, 0, 1, 2, 0, 0},
        Montaje{"cp-autoincremento", 1, 0, 1, 0, 0, 2, 0, 2},
        Montaje{"salida-a-ambas", 2, 0, 1, 2, 0, 1, 2, 1}),
    [](const ::testing::TestParamInfo<Montaje>& i) {
        std::string n = i.param.nombre;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

}  // namespace
