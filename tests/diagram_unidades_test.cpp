// The units' figures, compared with the strokes written out by hand from the diagram's
// drawings, and the text colour each part routine leaves behind.
#include "diagram/Alu.h"
#include "diagram/BancoRegistro.h"
#include "diagram/Cp.h"
#include "diagram/Memoria.h"
#include "diagram/Registro.h"
#include "diagram/Uc.h"
#include "support/CatalogoDiagrama.h"

namespace {

// The colours used throughout: N is the normal one, A the one passed to light a part, and C an
// unrelated one that stands for leftovers of earlier drawing.
constexpr int32_t N = CatalogoDiagrama::kNormal;
constexpr int32_t A = CatalogoDiagrama::kActivacion;
constexpr int32_t C = CatalogoDiagrama::kOtro;
constexpr double kUcX = 5500, kUcY = 5500;

class Unidades : public CatalogoDiagrama {
protected:
    void SetUp() override {
        CatalogoDiagrama::SetUp();
        estado().PosicionUcX = kUcX;
        estado().PosicionUcY = kUcY;
        // Starting from C reveals text written before a routine sets its own colour, as the clock
        // labels are at registration.
        w.setForeColor(C);  // whatever a previous drawing left
    }
    void bus(int16_t opcion) { estado().Configuracion.OpcionBus = opcion; }
    plat::LienzoGrabador w;
};

// The buses as the control unit draws them, at its origin.
void busDatos(Esperado& e, int32_t color) {
    e.en(kUcX, kUcY).colores(color);
    // Eleven strokes one twip apart make the thick bar. From the origin (5500, 5500) they run from
    // x 0 to 10500, at y 4000 up to 3990. Unit lines that end at y 4000 therefore touch this bus.
    for (int i = 500; i <= 510; ++i) e.lin(-5500, -1000 - i, 5000, -1000 - i);
    e.txt(4000, -1500, "Bus de datos");
}
void busDirecciones(Esperado& e, int32_t color) {
    e.en(kUcX, kUcY).colores(color);
    // Ten strokes at y 4499 up to 4490, starting at x 3500, so this bus is shorter on the left
    // than the data bus.
    for (int i = 1; i <= 10; ++i) e.lin(-2000, -1000 - i, 5000, -1000 - i);
    e.txt(3600, -1000, "Bus de direcciones");
}
void busCompartido(Esperado& e, int32_t color) {
    e.en(kUcX, kUcY).colores(color);
    // The shared bus lies at the height of the address bus but has the full width of the data bus,
    // starting at x 0.
    for (int i = 1; i <= 10; ++i) e.lin(-5500, -1000 - i, 5000, -1000 - i);
    e.txt(3000, -1000, "Bus de datos / direcciones");
}

// Control unit ---------------------------------------------------------------------------

TEST_F(Unidades, InstructionRegisterWithItsBusInputAndBody) {
    // The recorder keeps adding to its list, hence the clear on each pass. The lists are compared
    // element by element, so the order of the strokes counts as much as their coordinates.
    for (int16_t opcion : {1, 2, 0}) {
        SCOPED_TRACE(opcion);
        bus(opcion);
        w.primitivas.clear();
        DibujarUc(QStringLiteral("Li"), A, 1000, 2000, w);
        Esperado e;
        e.en(1000, 2000).colores(A);
        e.txt(0, 0, "     R. Ins").caja(0, 0, 700, 225).lin(0, 0, 113, 113).lin(0, 225, 113, 112);
        // The bus input starts at the bus it comes from: 1000 above the unit for the shared bus,
        // 1500 for the separate data bus. Option 0 has neither arrow.
        if (opcion == 1) e.lin(400, -1000, 400, 0).lin(350, -50, 400, 0).lin(400, 0, 450, -50);
        if (opcion == 2) e.lin(400, -1500, 400, 0).lin(350, -50, 400, 0).lin(400, 0, 450, -50);
        e.lin(-300, 112, 0, 112).lin(-65, 50, 20, 113).lin(-65, 163, 0, 112).txt(-300, -100, "Li");
        e.caja(0, 225, 3500, 1000).txt(1100, 300, "Unidad de Control");
        EXPECT_EQ(w.primitivas, e.p);
        EXPECT_EQ(w.ForeColor(), N);
    }
}

TEST_F(Unidades, PhaseCounterAndStatusRegister) {
    bus(2);
    // Both words are drawn into one list without clearing, and each redraws the body after its own
    // part, so the body is expected twice.
    DibujarUc(QStringLiteral("Reset"), A, 0, 0, w);
    DibujarUc(QStringLiteral("Lflags"), A, 0, 0, w);
    Esperado e;
    e.colores(A);
    // The label is written at the unit's corner, and 58 leading spaces push it towards its box at
    // x 2500. Changing the spaces moves the visible text while the coordinates stay the same.
    e.txt(0, 0, QString(58, ' ') + "C. fases  ").caja(2500, 0, 3500, 225);
    e.lin(3500, 0, 3387, 113).lin(3500, 225, 3387, 112);
    e.lin(3500, 112, 3800, 112).lin(3500, 112, 3585, 25).lin(3500, 112, 3585, 165).txt(3600, -100, "Reset");
    e.caja(0, 225, 3500, 1000).txt(1100, 300, "Unidad de Control");
    e.lin(1200, 800, 1500, 800).lin(1435, 750, 1500, 785).lin(1435, 850, 1500, 801);
    e.caja(1500, 700, 3000, 900).lin(1500, 700, 1600, 805).lin(1500, 900, 1600, 800);
    e.txt(900, 550, "Lflags").txt(1700, 700, "Registro Estado");
    e.caja(0, 225, 3500, 1000).txt(1100, 300, "Unidad de Control");
    EXPECT_EQ(w.primitivas, e.p);
}

TEST_F(Unidades, DisplacementLightsTheDataBusAndLeavesTheBodyTextNormal) {
    bus(2);
    DibujarUc(QStringLiteral("Dit"), A, kUcX, kUcY, w);
    Esperado e;
    e.en(kUcX, kUcY).colores(A);
    e.txt(0, 0, QString(19, ' ') + "Desp./Dl.").caja(700, 0, 1800, 225);
    e.lin(1250, -1500, 1250, -500).lin(1200, -1450, 1250, -1500).lin(1250, -1500, 1300, -1450);
    e.lin(1250, -300, 1250, 0).lin(1250, -500, 1400, -300).lin(1100, -300, 1250, -500).lin(1100, -300, 1400, -300);
    e.lin(750, -400, 1200, -400).txt(800, -400, "Dit");
    busDatos(e, A);
    // The box is still lit but its text is normal, because the text colour is back to N once the
    // bus has been drawn.
    e.en(kUcX, kUcY).colores(A, N).caja(0, 225, 3500, 1000).txt(1100, 300, "Unidad de Control");
    EXPECT_EQ(w.primitivas, e.p);
}

TEST_F(Unidades, EachBusWordDrawsTheBusOfTheConfiguration) {
    struct Caso {
        int16_t opcion;
        const char* palabra;
        // Points to the helper that writes the expected strokes, so one loop covers the three bus
        // figures.
        void (*bus)(Esperado&, int32_t);
    };
    // With a shared bus both words light the same figure. With separate buses each has its own,
    // and Tcp selects the address bus.
    for (const Caso& c : {Caso{1, "BD", busCompartido}, Caso{1, "BDir", busCompartido},
                          Caso{2, "BD", busDatos}, Caso{2, "BDir", busDirecciones},
                          Caso{2, "Tcp", busDirecciones}}) {
        SCOPED_TRACE(std::string(c.palabra) + " " + std::to_string(c.opcion));
        bus(c.opcion);
        w.primitivas.clear();
        DibujarBus(QString::fromUtf8(c.palabra), A, w);
        Esperado e;
        c.bus(e, A);
        EXPECT_EQ(w.primitivas, e.p);
        EXPECT_EQ(w.ForeColor(), N);
    }
}

TEST_F(Unidades, TheDataBusWordDrawsTheSeparateDataBusEvenWhenTheBusIsShared) {
    bus(1);
    // Unlike DibujarBus, the control unit does not consult the bus option for this word: with
    // option 1 it still draws the separate data bus.
    DibujarUc(QStringLiteral("BD"), N, kUcX, kUcY, w);
    Esperado e;
    busDatos(e, N);
    EXPECT_EQ(w.primitivas, e.p);
}

TEST_F(Unidades, BusLinkBuffersLightBothBusesAndNoBody) {
    bus(2);
    DibujarUc(QStringLiteral("Tadbd"), A, kUcX, kUcY, w);
    Esperado e;
    e.en(kUcX, kUcY).colores(A);
    e.lin(2100, -1000, 2100, -1200).lin(2000, -1200, 2200, -1200).lin(2000, -1200, 2100, -1350);
    e.lin(2100, -1350, 2200, -1200).lin(2100, -1350, 2100, -1500);
    e.lin(2050, -1450, 2100, -1500).lin(2100, -1500, 2150, -1450);
    e.lin(1700, -1275, 2075, -1275).txt(1500, -1275, "Tadbd");
    // The buses follow the direction of the link. Tadbd points up at the data bus and draws the
    // address bus first; Tbdad points down at the address bus and draws the data bus first.
    busDirecciones(e, A);
    busDatos(e, A);
    EXPECT_EQ(w.primitivas, e.p);

    w.primitivas.clear();
    DibujarUc(QStringLiteral("Tbdad"), A, kUcX, kUcY, w);
    Esperado f;
    f.en(kUcX, kUcY).colores(A);
    f.lin(100, -1000, 100, -1200).lin(0, -1350, 200, -1350).lin(0, -1350, 100, -1200);
    f.lin(100, -1200, 200, -1350).lin(100, -1350, 100, -1500);
    f.lin(50, -1050, 100, -1000).lin(100, -1000, 150, -1050);
    f.lin(-300, -1275, 75, -1275).txt(-500, -1275, "Tbdad");
    busDatos(f, A);
    busDirecciones(f, A);
    EXPECT_EQ(w.primitivas, f.p);
}

TEST_F(Unidades, RegistrationDrawsClockAndOutputsInTheCurrentTextColour) {
    bus(1);
    CargarSenalesUc(kUcX, kUcY, w);
    Esperado e;
    // The lines are normal but the text keeps C, since registration draws the clock and the
    // outputs without setting the text colour first.
    e.en(kUcX, kUcY).colores(N, C);
    e.lin(3300, 0, 3300, -500).lin(3300, -500, 3900, -500).caja(3900, -700, 4700, -300);
    e.txt(3950, -600, "Oscilador").txt(3500, -750, "Reloj");
    e.lin(3235, -50, 3305, 0).lin(3301, 0, 3365, -65);
    // Seventeen output arrows, 200 twips apart, from x 200 to x 3400 under the body.
    for (int i = 1; i <= 17; ++i) {
        const double c = 200.0 * i;
        e.lin(c, 1000, c, 1250).lin(c - 65, 1200, c, 1250).lin(c, 1250, c + 67, 1190);
    }
    e.txt(1000, 1350, "Señales de control");
    ASSERT_GE(w.primitivas.size(), e.p.size());
    // Only the start of the list is compared, because the parts of the registered signals follow
    // these strokes.
    EXPECT_EQ(w.primitivas.mid(0, e.p.size()), e.p);
    // The shared bus is drawn once, and again by "Dit" and "Tmem"; never the separate ones.
    int compartido = 0, separados = 0;
    for (const plat::Primitiva& p : w.primitivas) {
        compartido += p.texto == QStringLiteral("Bus de datos / direcciones");
        // The labels are compared whole: "Bus de datos" is also the beginning of the shared bus's
        // label, so a prefix match would count the wrong bus.
        separados += p.texto == QStringLiteral("Bus de datos") || p.texto == QStringLiteral("Bus de direcciones");
    }
    EXPECT_EQ(compartido, 3);
    EXPECT_EQ(separados, 0);
}

TEST_F(Unidades, UnknownWordsDrawNothingInAnyUnit) {
    bus(2);
    // Words are matched exactly, with case: "li" and "MEM" are not "Li" and "Mem".
    for (const char* palabra : {"li", "Bus", "MEM", "Acum", "", "Mux X"}) {
        DibujarSenalEnUnidades(QString::fromUtf8(palabra), A, w);
    }
    EXPECT_TRUE(w.primitivas.isEmpty());
    // The fixture left the text colour at C, so a word that draws nothing still resets it to
    // normal.
    EXPECT_EQ(w.ForeColor(), N);
    // "Li" is a valid word, but it belongs to the control unit, so the memory ignores it.
    DibujarMemoria(QStringLiteral("Li"), A, 0, 0, w);
    EXPECT_TRUE(w.primitivas.isEmpty());
    EXPECT_EQ(w.ForeColor(), N);
}

// Memory ---------------------------------------------------------------------------------

TEST_F(Unidades, MemoryBufferLightsTheSharedBusAndRedrawsTheBody) {
    bus(1);
    DibujarMemoria(QStringLiteral("Tmem"), A, 7000, 2300, w);
    Esperado e;
    e.en(7000, 2300).colores(A);
    e.lin(1975, 1375, 2500, 1375).lin(1900, 900, 1900, 1300);
    e.lin(1750, 1300, 2050, 1300).lin(1750, 1300, 1900, 1450).lin(1900, 1450, 2050, 1300);
    e.txt(2100, 1100, "Tmem");
    // The output ends at 2300 + 2200 = 4500, just where the shared bus lies (5500 - 1000). Moving
    // either origin by itself would break the join.
    e.lin(1900, 1450, 1900, 2200).lin(1850, 2150, 1900, 2200).lin(1900, 2200, 1950, 2150);
    busCompartido(e, A);
    // The memory sets the text colour again before its body.
    e.en(7000, 2300).colores(A).caja(1300, 100, 2200, 900).txt(1450, 250, "Memoria").txt(1450, 500, "Principal");
    EXPECT_EQ(w.primitivas, e.p);
    EXPECT_EQ(w.ForeColor(), N);
}

TEST_F(Unidades, AddressRegisterDrawsNoBodyAndLightsNoBus) {
    bus(2);
    DibujarMemoria(QStringLiteral("Ldir"), A, 7000, 2300, w);
    Esperado e;
    e.en(7000, 2300).colores(A);
    e.caja(1000, 200, 1200, 800).lin(1000, 800, 1100, 725).lin(1100, 725, 1200, 800).txt(900, 0, "R.Dir");
    // The line from the address bus starts at 2300 + 2200 = 4500, the height of that bus, yet the
    // bus itself is not redrawn.
    e.lin(500, 500, 500, 2200).lin(500, 500, 1000, 500).lin(950, 450, 1000, 500).lin(950, 550, 1000, 500);
    e.lin(1100, 800, 1100, 1200).lin(1050, 850, 1100, 800).lin(1100, 800, 1150, 850).txt(1000, 1200, "Ldir");
    EXPECT_EQ(w.primitivas, e.p);
}

TEST_F(Unidades, MemoryRegistrationEndsWithTheDataInputForTheBus) {
    bus(2);
    CargarSenalesMemoria(7000, 2300, w);
    Esperado e;
    // With separate buses the data input starts at 2300 + 1700 = 4000, the height of the data bus.
    e.en(7000, 2300).colores(N).lin(1500, 900, 1500, 1700).lin(1450, 950, 1500, 900).lin(1500, 900, 1550, 950);
    // Stops the test if there are fewer than three strokes, since the offset into the list would
    // then be negative.
    ASSERT_GE(w.primitivas.size(), 3);
    EXPECT_EQ(w.primitivas.mid(w.primitivas.size() - 3), e.p);
    // Ldir is drawn first, in the normal colour.
    EXPECT_EQ(w.primitivas.first(), (plat::Primitiva{plat::Primitiva::Tipo::Caja, 8000, 2500, 8200, 3100,
                                                      plat::Pluma::Solida1, N, {}}));
}

// Register bank --------------------------------------------------------------------------

void escritura(Esperado& e, double x, double y) {
    e.en(x, y).colores(N);
    e.lin(900, 1000, 900, 1500).lin(850, 1050, 900, 1000).lin(900, 1000, 950, 1050).txt(1000, 1200, "Lr");
    e.caja(100, 1000, 700, 1200).txt(100, 1000, "Entrada");
    e.lin(400, 1200, 300, 1400).lin(400, 1200, 500, 1400).lin(300, 1400, 350, 1400).lin(450, 1400, 500, 1400);
    // The foot of the input lies 1750 below the bank's origin. At y 2250 it meets the data bus at
    // 4000, and at y 2750 the shared bus at 4500, which is why the bank sits 500 lower with a
    // shared bus.
    e.lin(450, 1400, 450, 1750).lin(350, 1400, 350, 1750).lin(350, 1750, 450, 1750);
}
void cuerpoBanco(Esperado& e, double x, double y, int32_t color, int32_t texto) {
    // Box and text colours are separate arguments because lighting Lr leaves them different.
    e.en(x, y).colores(color, texto).caja(0, 0, 1000, 1000).txt(200, 250, "Banco de").txt(200, 550, "Registros");
}
void flechaA(Esperado& e, double x, double y, int32_t color) {
    e.en(x, y).colores(color);
    // An outlined arrow left of the bank, its tip at (0, -100), halfway up the output box that
    // stands on the bank.
    e.lin(-500, -150, -500, -50).lin(-500, -150, -200, -150).lin(-500, -50, -200, -50);
    e.lin(-200, -150, -200, -250).lin(-200, -50, -200, 50).lin(-200, -250, 0, -100).lin(-200, 50, 0, -100);
    e.txt(-900, -200, "Dir_A");
    // The marker on the control unit, at fixed points of the canvas.
    e.en(0, 0).caja(5600, 5725, 5800, 6100);
    e.lin(5300, 5850, 5600, 5850).lin(5300, 5950, 5600, 5950).lin(5300, 5850, 5300, 5750);
    e.lin(5300, 5950, 5300, 6050).lin(5000, 5900, 5300, 5750).lin(5000, 5900, 5300, 6050);
    e.txt(4500, 5850, "Dir_A");
}
void puertoB(Esperado& e, double x, double y, int32_t color) {
    // The port B marker has the shape of the Dir_A one, 400 twips lower: its box starts at y 6125
    // instead of 5725. Here the marker comes before the port, the reverse of Dir_A, and that order
    // is part of the comparison.
    e.en(0, 0).colores(color).txt(4500, 6250, "Dir_B").caja(5600, 6125, 5800, 6500);
    e.lin(5300, 6250, 5600, 6250).lin(5300, 6350, 5600, 6350).lin(5300, 6250, 5300, 6150);
    e.lin(5300, 6350, 5300, 6450).lin(5000, 6300, 5300, 6150).lin(5000, 6300, 5300, 6450);
    e.en(x, y).caja(550, 0, 1000, -200).txt(600, -200, "Dir_B");
    e.lin(1500, -150, 1500, -50).lin(1500, -150, 1200, -150).lin(1500, -50, 1200, -50);
    e.lin(1200, -150, 1200, -250).lin(1200, -50, 1200, 50).lin(1200, -250, 1000, -100).lin(1200, 50, 1000, -100);
    e.txt(1600, -200, "Dir_B");
}

TEST_F(Unidades, RegisterBankWithOneReadPort) {
    bus(2);
    estado().Configuracion.OpcionSalidasBancoRegistro = 1;
    CargarSenalesBancoRegistro(1000, 2250, w);
    Esperado e;
    escritura(e, 1000, 2250);
    busDatos(e, N);
    cuerpoBanco(e, 1000, 2250, N, N);
    e.en(1000, 2250).caja(100, -200, 900, 0).txt(150, -200, "Salida");
    flechaA(e, 1000, 2250, N);
    // The body follows every word that is drawn. With one port that means Lr and Dir_A, so it
    // appears twice.
    cuerpoBanco(e, 1000, 2250, N, N);
    EXPECT_EQ(w.primitivas, e.p);
}

TEST_F(Unidades, RegisterBankWithTwoReadPorts) {
    bus(1);
    estado().Configuracion.OpcionSalidasBancoRegistro = 2;
    CargarSenalesBancoRegistro(1000, 2750, w);
    Esperado e;
    escritura(e, 1000, 2750);
    busCompartido(e, N);
    cuerpoBanco(e, 1000, 2750, N, N);
    // With two ports the wide "Salida" box gives way to a narrower one labelled Dir_A, which
    // leaves room for port B from x 550. The body now appears three times, after Lr, Dir_A and
    // Dir_B.
    e.en(1000, 2750).colores(N).caja(0, 0, 450, -200).txt(50, -200, "Dir_A");
    flechaA(e, 1000, 2750, N);
    cuerpoBanco(e, 1000, 2750, N, N);
    puertoB(e, 1000, 2750, N);
    cuerpoBanco(e, 1000, 2750, N, N);
    EXPECT_EQ(w.primitivas, e.p);
}

TEST_F(Unidades, LightingTheWritePortDrawsTheBodyBoxLitAndItsTextNormal) {
    bus(2);
    DibujarBancoRegistro(QStringLiteral("Lr"), A, 1000, 2250, w);
    ASSERT_GE(w.primitivas.size(), 3);
    const auto cola = w.primitivas.mid(w.primitivas.size() - 3);
    Esperado e;
    cuerpoBanco(e, 1000, 2250, A, N);
    EXPECT_EQ(cola, e.p);
    // The "Lr" label itself is written in the given colour, before the bus.
    EXPECT_EQ(w.primitivas[3].texto, QStringLiteral("Lr"));
    EXPECT_EQ(w.primitivas[3].color, A);
    EXPECT_EQ(w.ForeColor(), N);
}

TEST_F(Unidades, RegisterAddressPartsLeaveTheirColourAsTheTextColour) {
    bus(2);
    estado().Configuracion.OpcionSalidasBancoRegistro = 1;
    DibujarBancoRegistro(QStringLiteral("Dir_A"), A, 1000, 2250, w);
    // Unlike Lr, which ends with the normal text colour, the address parts leave the colour they
    // were given. Text drawn next inherits it unless it sets its own.
    EXPECT_EQ(w.ForeColor(), A);
    // With one port, "Dir_B" handed to the bank still draws its port, arrow and marker.
    w.primitivas.clear();
    DibujarBancoRegistro(QStringLiteral("Dir_B"), C, 1000, 2250, w);
    Esperado e;
    puertoB(e, 1000, 2250, C);
    cuerpoBanco(e, 1000, 2250, C, C);
    EXPECT_EQ(w.primitivas, e.p);
    EXPECT_EQ(w.ForeColor(), C);
}

TEST_F(Unidades, PortMarkersStayAtFixedPointsWhateverTheBankOrigin) {
    bus(2);
    estado().Configuracion.OpcionSalidasBancoRegistro = 2;
    for (double y : {2250.0, 2750.0, 0.0}) {
        w.primitivas.clear();
        DibujarBancoRegistro(QStringLiteral("Dir_A"), N, 300, y, w);
        // These are absolute canvas coordinates, so any dependence on the bank's origin would make
        // the search fail.
        const plat::Primitiva marca{plat::Primitiva::Tipo::Caja, 5600, 5725, 5800, 6100, plat::Pluma::Solida1, N, {}};
        EXPECT_TRUE(w.primitivas.contains(marca)) << y;
    }
}

// Program counter ------------------------------------------------------------------------

void cuerpoCp(Esperado& e, double x, double y, int32_t color) {
    e.en(x, y).colores(color).caja(400, 0, 900, 200).lin(400, 0, 450, 100).lin(400, 200, 450, 100).txt(500, 0, "CP");
}

TEST_F(Unidades, LoadingACounterIncrementedThroughTheAluLightsTheDataBus) {
    bus(2);
    estado().Configuracion.OpcionTipoCp = 1;
    DibujarCp(QStringLiteral("Lcp"), A, 6100, 500, w);
    Esperado e;
    e.en(6100, 500).colores(A).lin(0, 50, 400, 50).lin(350, 0, 400, 50).lin(350, 100, 400, 50).txt(50, -150, "Lcp");
    busDatos(e, A);
    // The load input starts at 500 + 3500 = 4000, on the data bus, and is lit with it. The text
    // colour is already normal here.
    e.en(6100, 500).colores(A, N).lin(450, 3500, 450, 200).lin(400, 250, 450, 200).lin(450, 200, 500, 250);
    // The counter sets the text colour again before its body, so "CP" is written lit, unlike the
    // text of the control unit after Dit.
    cuerpoCp(e, 6100, 500, A);
    EXPECT_EQ(w.primitivas, e.p);
    EXPECT_EQ(w.ForeColor(), N);
}

TEST_F(Unidades, ASelfIncrementingCounterIsLoadedWithoutLightingTheBus) {
    bus(1);
    estado().Configuracion.OpcionTipoCp = 2;
    DibujarCp(QStringLiteral("Lcp"), A, 6100, 500, w);
    Esperado e;
    e.en(6100, 500).colores(A).lin(0, 50, 400, 50).lin(350, 0, 400, 50).lin(350, 100, 400, 50).txt(50, -150, "Lcp");
    // With a shared bus the input is 500 longer, starting at 500 + 4000 = 4500. With tipo 2 it is
    // lit, but the bus is not drawn.
    e.lin(450, 4000, 450, 200).lin(400, 250, 450, 200).lin(450, 200, 500, 250);
    cuerpoCp(e, 6100, 500, A);
    EXPECT_EQ(w.primitivas, e.p);
}

TEST_F(Unidades, IncrementLeavesTheLoadInputNormal) {
    bus(2);
    estado().Configuracion.OpcionTipoCp = 2;
    DibujarCp(QStringLiteral("Inc"), A, 6100, 500, w);
    Esperado e;
    e.en(6100, 500).colores(A).lin(0, 150, 400, 150).lin(350, 100, 400, 150).lin(350, 200, 400, 150).txt(50, 150, "Inc");
    // Only the Inc arrow and the body are lit. The load input is drawn again in the normal colour,
    // because incrementing takes nothing from the bus.
    e.colores(N).lin(450, 3500, 450, 200).lin(400, 250, 450, 200).lin(450, 200, 500, 250);
    cuerpoCp(e, 6100, 500, A);
    EXPECT_EQ(w.primitivas, e.p);
}

TEST_F(Unidades, CounterOutputRunsDownToTheAddressBus) {
    bus(2);
    DibujarCp(QStringLiteral("Tcp"), A, 6100, 500, w);
    Esperado e;
    e.en(6100, 500).colores(A).lin(650, 200, 650, 900);
    e.lin(500, 900, 800, 900).lin(500, 900, 650, 1050).lin(650, 1050, 800, 900);
    e.lin(725, 975, 1200, 975).txt(900, 750, "Tcp");
    // The output ends at 500 + 4000 = 4500, on the address bus, which is lit before the body is
    // redrawn.
    e.lin(650, 1050, 650, 4000).lin(600, 3950, 650, 4000).lin(650, 4000, 700, 3950);
    busDirecciones(e, A);
    cuerpoCp(e, 6100, 500, A);
    EXPECT_EQ(w.primitivas, e.p);
}

// ALU ------------------------------------------------------------------------------------

TEST_F(Unidades, AluResultBufferReachesTheBusWithoutLightingIt) {
    bus(2);
    estado().Configuracion.OpcionNumeroAlu = 1;
    DibujarAlu(QStringLiteral("Talu"), A, 3600, 2300, w);
    Esperado e;
    e.en(3600, 2300).colores(A).lin(1000, 800, 1000, 1200);
    e.lin(900, 1200, 1100, 1200).lin(900, 1200, 1000, 1350).lin(1100, 1200, 1000, 1350);
    e.lin(1050, 1275, 1500, 1275).txt(1200, 1050, "Talu");
    // The line ends at 2300 + 1700 = 4000 and so touches the data bus, but neither the bus nor the
    // ALU body follows.
    e.lin(1000, 1350, 1000, 1700).lin(950, 1650, 1000, 1700).lin(1050, 1650, 1000, 1700);
    EXPECT_EQ(w.primitivas, e.p);
}

TEST_F(Unidades, AccumulatorBufferLightsTheSharedBus) {
    bus(1);
    estado().Configuracion.OpcionNumeroAlu = 1;
    DibujarAlu(QStringLiteral("Tac"), A, 3600, 2300, w);
    Esperado e;
    e.en(3600, 2300).colores(A).lin(250, 1300, 250, 1400);
    e.lin(150, 1400, 350, 1400).lin(150, 1400, 250, 1500).lin(350, 1400, 250, 1500);
    e.lin(300, 1450, 600, 1450).txt(375, 1300, "Tac");
    // The accumulator's output ends at 2300 + 2200 = 4500, on the shared bus. That bus is lit, and
    // no body is drawn after it.
    e.lin(250, 1500, 250, 2200).lin(200, 2150, 250, 2200).lin(300, 2150, 250, 2200);
    busCompartido(e, A);
    EXPECT_EQ(w.primitivas, e.p);
}

TEST_F(Unidades, SelectorRedrawsTheBodyOnlyWithOneIntegerAlu) {
    bus(2);
    // The stored origin equals the one passed below, so the expected strokes hold whichever of the
    // two the body is drawn from.
    estado().PosicionAluX = 3600;
    estado().PosicionAluY = 2300;
    estado().Configuracion.OpcionNumeroAlu = 1;
    DibujarAlu(QStringLiteral("Selop"), A, 3600, 2300, w);
    Esperado e;
    e.en(3600, 2300).colores(A).lin(-400, 400, 110, 400).lin(60, 350, 110, 400).lin(60, 450, 110, 400);
    e.txt(-400, 200, "Selop");
    e.lin(0, 0, 500, 0).lin(800, 0, 1300, 0).lin(0, 0, 200, 800).lin(1300, 0, 1100, 800);
    e.lin(200, 800, 1100, 800).lin(500, 0, 650, 200).lin(650, 200, 800, 0);
    e.txt(500, 250, "ALU").txt(400, 450, "Entera");
    EXPECT_EQ(w.primitivas, e.p);

    w.primitivas.clear();
    estado().Configuracion.OpcionNumeroAlu = 2;
    DibujarAlu(QStringLiteral("Selop"), A, 3600, 2300, w);
    EXPECT_EQ(w.primitivas.size(), 4);  // the arrow and its label, no body
    w.primitivas.clear();
    // With option 2 registering the ALU does nothing: no strokes and no signals, so its roles take
    // up no slots.
    CargarSenalesAlu(3600, 2300, w);
    EXPECT_TRUE(w.primitivas.isEmpty());
    EXPECT_EQ(estado().NumeroSenalesMaquina, 0);
}

TEST_F(Unidades, InputMarkersLandOnTheAluWhateverOriginIsPassed) {
    estado().PosicionAluX = 3600;
    estado().PosicionAluY = 2300;
    // The origin passed is the counter's, (6100, 500), yet the arrows land beside the ALU at its
    // stored origin. X starts at 3600 - 300 = 3300 and Y at 3600 + 1600 = 5200, both at y 2200.
    DibujarAlu(QStringLiteral("X"), A, 6100, 500, w);
    DibujarAlu(QStringLiteral("Y"), A, 6100, 500, w);
    Esperado e;
    e.en(3600, 2300).colores(A).lin(-300, -100, 0, -100).lin(-50, -150, 0, -100).lin(-50, -50, 0, -100);
    e.txt(-200, -300, "X");
    e.lin(1600, -100, 1300, -100).lin(1350, -150, 1300, -100).lin(1350, -50, 1300, -100).txt(1400, -300, "Y");
    EXPECT_EQ(w.primitivas, e.p);
    EXPECT_EQ(w.ForeColor(), N);
}

TEST_F(Unidades, LabelsAreTheNamesOfTheSignalsThatPlayTheRoles) {
    ASSERT_TRUE(ConexionBD().Tutorial().Execute(
        QStringLiteral("UPDATE TB_Señales SET SEÑAL_NOMBRE = 'CargaRI' WHERE SEÑAL_NUMERO = ?"),
        {numeroDeRol(QStringLiteral("Li"))}));
    // The catalogue is changed before abrir() is called, so a name read on opening is already the
    // new one.
    abrir();
    bus(2);
    DibujarUc(QStringLiteral("Li"), N, 0, 0, w);
    // Index 10 depends on option 2: four primitives for the register, three for the bus input and
    // three for the Li arrow come before the label. With no bus input it would be at index 7.
    EXPECT_EQ(w.primitivas[10].texto, QStringLiteral("CargaRI"));
    EXPECT_EQ(w.primitivas[10].x1, -300);
}

}  // namespace
