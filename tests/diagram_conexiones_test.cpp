// The data paths into the ALU inputs: source counts, multiplexers and every route, compared
// with the strokes written out by hand from the drawings.
#include "diagram/Conexiones.h"
#include "support/CatalogoDiagrama.h"

namespace {

constexpr int32_t N = CatalogoDiagrama::kNormal;
constexpr int32_t A = CatalogoDiagrama::kActivacion;

// ALU at (3600, 2300), bank stored at (1000, 2200), counter at (6100, 500), control unit at
// (5500, 5500).
class Conexiones : public CatalogoDiagrama {
protected:
    void SetUp() override {
        CatalogoDiagrama::SetUp();
        origenesDePrueba();
        c().OpcionConexionCpAlu = 0;
        c().OpcionConexionBdAlu = 0;
    }
    ConfiguracionMaquina& c() { return estado().Configuracion; }
    void bus(int16_t opcion) {
        c().OpcionBus = opcion;
        estado().PosicionBancoRegistroY = opcion == 1 ? 2700 : 2200;
    }
    void salidas(int16_t n, int16_t primera, int16_t segunda = 0) {
        c().OpcionSalidasBancoRegistro = n;
        c().OpcionSalidasBancoRegistroAlu = {0, primera, segunda};
    }
    plat::LienzoGrabador w;
};

void flecha(Esperado& e, double x, double y) { e.lin(x - 50, y - 50, x, y).lin(x, y, x + 50, y - 50); }

TEST_F(Conexiones, OneOutputToXDataBusToY_SeparateBuses) {
    bus(2);
    salidas(1, 0);
    c().OpcionConexionBdAlu = 2;
    DibujarConexiones(w, A);
    EXPECT_EQ(FuentesEntradaX, 1);
    EXPECT_EQ(FuentesEntradaY, 2);  // the data bus and the accumulator
    Esperado e;
    e.colores(A);
    // Selector arrows of X and Y on the ALU.
    e.lin(3300, 2200, 3600, 2200).lin(3550, 2150, 3600, 2200).lin(3550, 2250, 3600, 2200).txt(3400, 2000, "X");
    e.lin(5200, 2200, 4900, 2200).lin(4950, 2150, 4900, 2200).lin(4950, 2250, 4900, 2200).txt(5000, 2000, "Y");
    // Only Y has a multiplexer.
    e.txt(4425, 2100, "Mux Y").lin(4400, 2300, 4400, 2100).lin(4900, 2300, 4900, 2100).lin(4400, 2100, 4900, 2100);
    // Data bus: from its tap on the data bus up and over into Y's multiplexer.
    e.lin(6500, 4000, 6500, 1800).lin(6500, 1800, 4800, 1800).lin(4800, 1800, 4800, 2100);
    flecha(e, 4800, 2100);
    // Accumulator: around the ALU's left side into Y.
    e.lin(3100, 3650, 3850, 3650).lin(3100, 3650, 3100, 1800).lin(3100, 1800, 4475, 1800).lin(4475, 1800, 4475, 2100);
    flecha(e, 4475, 2100);
    // The bank's single output into X, which has no multiplexer: it ends on the ALU's top.
    e.lin(1500, 2000, 1500, 1200).lin(1500, 1200, 3800, 1200).lin(3800, 1200, 3800, 2300);
    flecha(e, 3800, 2300);
    EXPECT_EQ(w.primitivas, e.p);
    EXPECT_EQ(w.ForeColor(), N);
}

TEST_F(Conexiones, WithTheCounterOnXBothInputsHaveMultiplexers_SharedBus) {
    bus(1);
    salidas(1, 0);
    c().OpcionConexionBdAlu = 2;
    c().OpcionConexionCpAlu = 1;
    DibujarConexiones(w, N);
    EXPECT_EQ(FuentesEntradaX, 2);
    EXPECT_EQ(FuentesEntradaY, 2);
    w.primitivas.clear();
    DibujarConexionCpAlu(FuentesEntradaX, FuentesEntradaY, w, A);
    DibujarConexionBdAlu(FuentesEntradaX, FuentesEntradaY, w, A);
    DibujarConexionBancoRegistroAlu(FuentesEntradaX, FuentesEntradaY, w, A);
    Esperado e;
    e.colores(A);
    e.lin(6750, 1000, 3950, 1000).lin(3950, 1000, 3950, 2100);
    flecha(e, 3950, 2100);
    e.lin(6500, 4500, 6500, 1800).lin(6500, 1800, 4800, 1800).lin(4800, 1800, 4800, 2100);
    flecha(e, 4800, 2100);
    // The bank is drawn 500 lower: its output still ends on the top of Mux X (yB - 600).
    e.lin(1500, 2500, 1500, 1500).lin(1500, 1500, 3800, 1500).lin(3800, 1500, 3800, 2100);
    flecha(e, 3800, 2100);
    EXPECT_EQ(w.primitivas, e.p);
}

TEST_F(Conexiones, TwoOutputsWiredToXAndY) {
    bus(2);
    salidas(2, 0, 1);
    ContarFuentesEntradaAlu(FuentesEntradaX = 0, FuentesEntradaY = 0);
    ASSERT_EQ(FuentesEntradaX, 1);
    ASSERT_EQ(FuentesEntradaY, 2);
    DibujarConexionBancoRegistroAlu(FuentesEntradaX, FuentesEntradaY, w, A);
    Esperado e;
    e.colores(A);
    e.lin(1200, 2000, 1200, 1200).lin(1800, 2000, 1800, 700);
    e.lin(1200, 2000, 1200, 1200).lin(1200, 1200, 3800, 1200).lin(3800, 1200, 3800, 2300);
    flecha(e, 3800, 2300);
    e.lin(1800, 2000, 1800, 700).lin(1800, 700, 4700, 700).lin(4700, 700, 4700, 2100);
    flecha(e, 4700, 2100);
    EXPECT_EQ(w.primitivas, e.p);
}

TEST_F(Conexiones, OneOutputToBothInputsRunsOnceAndDropsTwice) {
    bus(1);
    salidas(1, 2);
    ContarFuentesEntradaAlu(FuentesEntradaX = 0, FuentesEntradaY = 0);
    DibujarConexionBancoRegistroAlu(FuentesEntradaX, FuentesEntradaY, w, N);
    DibujarConexionAcumAlu(FuentesEntradaX, FuentesEntradaY, w, N);
    Esperado e;
    e.colores(N);
    e.lin(1500, 2500, 1500, 1500).lin(1500, 1500, 4600, 1500);
    e.lin(3800, 1500, 3800, 2300);
    flecha(e, 3800, 2300);
    e.lin(4600, 1500, 4600, 2100);  // Y also takes the accumulator: onto Mux Y
    flecha(e, 4600, 2100);
    e.lin(3100, 3650, 3850, 3650).lin(3100, 3650, 3100, 1800).lin(3100, 1800, 4475, 1800).lin(4475, 1800, 4475, 2100);
    flecha(e, 4475, 2100);
    EXPECT_EQ(w.primitivas, e.p);
}

TEST_F(Conexiones, AnOutputWithAnUnknownWiringGetsOnlyItsRiser) {
    bus(2);
    salidas(2, 1, 7);
    DibujarConexionBancoRegistroAlu(1, 1, w, N);
    Esperado e;
    e.colores(N);
    e.lin(1200, 2000, 1200, 1200).lin(1800, 2000, 1800, 700);
    e.lin(1200, 2000, 1200, 1200).lin(1200, 1200, 4600, 1200).lin(4600, 1200, 4600, 2300);
    flecha(e, 4600, 2300);
    EXPECT_EQ(w.primitivas, e.p);
}

TEST_F(Conexiones, NoLinkDrawsNoRoute) {
    bus(2);
    salidas(0, 9);
    for (int16_t v : {0, -1, 3}) {
        c().OpcionConexionCpAlu = v;
        c().OpcionConexionBdAlu = v;
        DibujarConexionCpAlu(2, 2, w, N);
        DibujarConexionBdAlu(2, 2, w, N);
        DibujarConexionAcumAlu(2, 2, w, N);
        DibujarConexionBancoRegistroAlu(2, 2, w, N);
    }
    EXPECT_TRUE(w.primitivas.isEmpty());
}

TEST_F(Conexiones, SourceCounts) {
    struct Caso {
        int16_t bd, cp, puertos, cable1, cable2;
        int16_t x, y;
    };
    const Caso casos[] = {
        {0, 0, 1, 0, 0, 1, 1},   // output on X, accumulator on Y
        {2, 0, 1, 0, 0, 1, 2},   // + data bus on Y
        {2, 1, 1, 0, 0, 2, 2},   // + counter on X
        {-1, -1, 1, 1, 0, 1, 1},  // output on Y, accumulator on X
        {1, 0, 1, 1, 0, 2, 1},   // + data bus on X: X has a multiplexer
        {0, 2, 1, 2, 0, 1, 3},   // output on both, accumulator and counter on Y
        {0, 0, 2, 0, 1, 1, 2},   // two outputs X and Y, accumulator on Y
        {0, 0, 2, 1, 2, 2, 2},   // output 1 on Y, output 2 on both, accumulator on X
        {0, 0, 1, 5, 2, 0, 0},   // unknown wiring: no output, no accumulator; output 2 unused
    };
    for (const Caso& k : casos) {
        c().OpcionConexionBdAlu = k.bd;
        c().OpcionConexionCpAlu = k.cp;
        salidas(k.puertos, k.cable1, k.cable2);
        int16_t x = 0, y = 0;
        ContarFuentesEntradaAlu(x, y);
        EXPECT_EQ(x, k.x) << k.bd << k.cp << k.puertos << k.cable1 << k.cable2;
        EXPECT_EQ(y, k.y) << k.bd << k.cp << k.puertos << k.cable1 << k.cable2;
    }
}

TEST_F(Conexiones, MultiplexerTextTakesItsColourAndTheNormalColourIsRestored) {
    DibujarMultiplexorAlu(QStringLiteral("Mux X"), A, w);
    DibujarMultiplexorAlu(QStringLiteral("Mux Z"), A, w);
    Esperado e;
    e.colores(A).txt(3625, 2100, "Mux X").lin(3600, 2300, 3600, 2100).lin(4100, 2300, 4100, 2100);
    e.lin(3600, 2100, 4100, 2100);
    EXPECT_EQ(w.primitivas, e.p);
    EXPECT_EQ(w.ForeColor(), N);
}

TEST_F(Conexiones, CountersAreRecountedAtEveryDrawing) {
    bus(2);
    salidas(1, 0);
    c().OpcionConexionBdAlu = 2;
    DibujarConexiones(w, N);
    c().OpcionConexionBdAlu = 0;
    DibujarConexiones(w, N);
    EXPECT_EQ(FuentesEntradaX, 1);
    EXPECT_EQ(FuentesEntradaY, 1);
}

}  // namespace
