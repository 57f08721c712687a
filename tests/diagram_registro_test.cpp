// Registering the computer's signals while it is drawn, and loading the unit origins.
#include "diagram/Conexiones.h"
#include "diagram/Memoria.h"
#include "diagram/Registro.h"
#include "support/CatalogoDiagrama.h"

namespace {

// One machine configuration and the roles its drawing must register, in order. In these tests bus
// 1 means one shared bus and 2 means separate data and address buses.
struct Caso {
    const char* nombre;
    int16_t bus, enlaceBuses, puertos, tipoCp, numeroAlu;
    QStringList orden;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by name when a
// test fails.
void PrintTo(const Caso& c, std::ostream* o) { *o << c.nombre; }

class Registro : public CatalogoDiagrama, public ::testing::WithParamInterface<Caso> {
protected:
    // Writes into the shared state, so it must run before the drawing that reads these options.
    static void configurar(const Caso& c) {
        ConfiguracionMaquina& m = estado().Configuracion;
        m.OpcionBus = c.bus;
        m.OpcionConexionBuses = c.enlaceBuses;
        m.OpcionSalidasBancoRegistro = c.puertos;
        m.OpcionTipoCp = c.tipoCp;
        m.OpcionNumeroAlu = c.numeroAlu;
        m.OpcionSalidasBancoRegistroAlu = {0, 0, 1};
    }
};

// Turns the registered slots back into role names. Slots are 1-based and hold the signal number as
// text; number 101 is index 0 of rolesMaquina(). A number outside the list becomes "?", and text
// that is no number reads as "0", so either one breaks the comparison with the expected order.
QStringList registradas() {
    QStringList roles;
    const Estado& e = estado();
    for (int i = 1; i <= e.NumeroSenalesMaquina; ++i) {
        const int n = e.SenalesMaquina[static_cast<size_t>(i)].toInt();
        roles << (n == 0 ? QStringLiteral("0") : rolesMaquina().value(n - 101, QStringLiteral("?")));
    }
    return roles;
}

TEST_P(Registro, SignalsAreRegisteredInDrawingOrder) {
    const Caso& c = GetParam();
    configurar(c);
    plat::LienzoGrabador w;
    DibujarComputadora(w);
    EXPECT_EQ(registradas(), c.orden);
    EXPECT_EQ(estado().NumeroSenalesMaquina, c.orden.size());
    // Slots past the count stay empty; slot 0 is never used.
    EXPECT_TRUE(estado().SenalesMaquina[0].isEmpty());
    EXPECT_TRUE(estado().SenalesMaquina[static_cast<size_t>(c.orden.size() + 1)].isEmpty());

    // Mounting again (the diagram window shown anew) gives the same list.
    DibujarComputadora(w);
    // The count has to restart with each drawing: "mayor" registers 23 signals, and a second run
    // appended to the first would need 46 slots, more than there are.
    EXPECT_EQ(registradas(), c.orden);
}

// Each drawing of the computer reads the roles as they stand: a role given another signal
// between two drawings registers that signal in the second.
TEST_P(Registro, ARoleChangedBetweenTwoDrawingsRegistersItsNewSignal) {
    const Caso& c = GetParam();
    configurar(c);
    plat::LienzoGrabador w;
    DibujarComputadora(w);
    // indexOf is 0-based and gives -1 when the role is absent, so adding 1 yields the slot, or 0
    // for a missing role, which the assertion stops.
    const int li = c.orden.indexOf(QStringLiteral("Li")) + 1;
    ASSERT_GT(li, 0);
    const QString antes = estado().SenalesMaquina[static_cast<size_t>(li)];
    ASSERT_TRUE(ConexionBD().Tutorial().Execute(QStringLiteral("UPDATE SYS_Parametros_Maquina SET Li = 0")));
    DibujarComputadora(w);
    // Guards the test itself: had the slot held "0" from the start, the next check would prove
    // nothing.
    EXPECT_NE(antes, QStringLiteral("0"));
    EXPECT_EQ(estado().SenalesMaquina[static_cast<size_t>(li)], QStringLiteral("0"));
}

// Each case changes which optional roles appear. Tadbd and Tbdad need both separate buses and the
// link, so "compartido_con_enlace" lacks them. Dir_A needs at least one port and Dir_B two; Talu,
// Lac, Tac and Selop need numeroAlu 1; Inc needs tipoCp 2. The names become test suffixes, so they
// must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Configuraciones, Registro,
    ::testing::Values(
        Caso{"mayor", 2, 1, 2, 2, 1,
             {"Li", "Reset", "Lflags", "Dit", "Tadbd", "Tbdad", "Ldir", "Mem", "Rd", "Wr", "Tmem", "Talu",
              "Lac", "Tac", "Selop", "Lr", "Dir_A", "Dir_B", "Lcp", "Tcp", "Inc", "X", "Y"}},
        Caso{"compartido_dos_alus", 1, 0, 1, 1, 2,
             {"Li", "Reset", "Lflags", "Dit", "Ldir", "Mem", "Rd", "Wr", "Tmem", "Lr", "Dir_A", "Lcp", "Tcp",
              "X", "Y"}},
        Caso{"separados_sin_enlace", 2, 0, 2, 2, 1,
             {"Li", "Reset", "Lflags", "Dit", "Ldir", "Mem", "Rd", "Wr", "Tmem", "Talu", "Lac", "Tac",
              "Selop", "Lr", "Dir_A", "Dir_B", "Lcp", "Tcp", "Inc", "X", "Y"}},
        Caso{"compartido_con_enlace", 1, 1, 2, 2, 1,
             {"Li", "Reset", "Lflags", "Dit", "Ldir", "Mem", "Rd", "Wr", "Tmem", "Talu", "Lac", "Tac",
              "Selop", "Lr", "Dir_A", "Dir_B", "Lcp", "Tcp", "Inc", "X", "Y"}},
        Caso{"un_puerto", 2, 1, 1, 2, 1,
             {"Li", "Reset", "Lflags", "Dit", "Tadbd", "Tbdad", "Ldir", "Mem", "Rd", "Wr", "Tmem", "Talu",
              "Lac", "Tac", "Selop", "Lr", "Dir_A", "Lcp", "Tcp", "Inc", "X", "Y"}},
        Caso{"cp_por_la_alu", 2, 1, 2, 1, 1,
             {"Li", "Reset", "Lflags", "Dit", "Tadbd", "Tbdad", "Ldir", "Mem", "Rd", "Wr", "Tmem", "Talu",
              "Lac", "Tac", "Selop", "Lr", "Dir_A", "Dir_B", "Lcp", "Tcp", "X", "Y"}},
        Caso{"puertos_sin_valor", 2, 0, 0, 1, 1,
             {"Li", "Reset", "Lflags", "Dit", "Ldir", "Mem", "Rd", "Wr", "Tmem", "Talu", "Lac", "Tac",
              "Selop", "Lr", "Lcp", "Tcp", "X", "Y"}}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

TEST_F(CatalogoDiagrama, ARoleWithoutSignalRegistersZeroAndDrawsAnEmptyLabel) {
    sinSenal(QStringLiteral("Rd"));
    estado().Configuracion.OpcionBus = 2;
    plat::LienzoGrabador w;
    // The memory registers Ldir, Mem, Rd, Wr and Tmem, so Rd belongs in slot 3. Without a signal
    // it still takes that slot as "0", and Wr stays in slot 4.
    CargarSenalesMemoria(0, 0, w);
    const Estado& e = estado();
    ASSERT_EQ(e.NumeroSenalesMaquina, 5);
    EXPECT_EQ(e.SenalesMaquina[3], QStringLiteral("0"));
    EXPECT_EQ(e.SenalesMaquina[4].toInt(), numeroDeRol(QStringLiteral("Wr")));
    // The label of "Rd" at (2300, 300) is written, empty.
    bool rotuloVacio = false;
    for (const plat::Primitiva& p : w.primitivas)
        if (p.tipo == plat::Primitiva::Tipo::Texto && p.x1 == 2300 && p.y1 == 300)
            rotuloVacio = p.texto.isEmpty();
    EXPECT_TRUE(rotuloVacio);
}

TEST_F(CatalogoDiagrama, DataPathsRegisterXAndYAsTheLastTwo) {
    estado().Configuracion.OpcionBus = 1;
    // Starts from a count of 7 to show that the data paths append to what is registered: X goes to
    // slot 8 and Y to slot 9.
    estado().NumeroSenalesMaquina = 7;
    plat::LienzoGrabador w;
    DibujarConexiones(w, kNormal);
    EXPECT_EQ(estado().NumeroSenalesMaquina, 9);
    EXPECT_EQ(estado().SenalesMaquina[8].toInt(), numeroDeRol(QStringLiteral("X")));
    EXPECT_EQ(estado().SenalesMaquina[9].toInt(), numeroDeRol(QStringLiteral("Y")));
}

TEST_F(CatalogoDiagrama, RegistrationBeyondTheLastSlotIsAnErrorNotAWrite) {
    // With 39 signals registered the next one would need slot 40. The call throws and the count
    // stays at 39.
    estado().NumeroSenalesMaquina = 39;
    EXPECT_THROW(RegistrarSenal(QStringLiteral("Li")), std::out_of_range);
    EXPECT_EQ(estado().NumeroSenalesMaquina, 39);
}

// Origins -------------------------------------------------------------------------------

TEST_F(CatalogoDiagrama, OriginsComeFromTheRowsWhoseAliasMatchesExactly) {
    ponerElemento(QStringLiteral("UC"), 5500, 5500);
    // The near matches come after the exact row. Since a later row wins, a comparison that ignored
    // case would leave the control unit at (2, 2) and the memory at (9, 9).
    ponerElemento(QStringLiteral("uc"), 1, 1);
    ponerElemento(QStringLiteral("Uc"), 2, 2);
    ponerElemento(QStringLiteral("ALU"), 3600, 2300);
    ponerElemento(QStringLiteral("Mem"), 7000, 2300.5);
    ponerElemento(QStringLiteral("MEM"), 9, 9);
    ponerElemento(QStringLiteral("CP"), 100, 200);
    ponerElemento(QStringLiteral("CP"), 6100, 500);  // the later row wins
    ponerElemento(QStringLiteral("Bus"), 8, 8);
    estado().Configuracion.OpcionBus = 2;
    CargarPosicionesElementos();
    const Estado& e = estado();
    EXPECT_EQ(e.PosicionUcX, 5500);
    EXPECT_EQ(e.PosicionUcY, 5500);
    EXPECT_EQ(e.PosicionAluX, 3600);
    EXPECT_EQ(e.PosicionAluY, 2300);
    EXPECT_EQ(e.PosicionMemoriaX, 7000);
    // The half twip must survive loading, so origins cannot be cut to whole numbers.
    EXPECT_FLOAT_EQ(e.PosicionMemoriaY, 2300.5f);
    EXPECT_EQ(e.PosicionCpX, 6100);
    EXPECT_EQ(e.PosicionCpY, 500);
    // No "BR" row: the bank keeps the origin it had.
    EXPECT_EQ(e.PosicionBancoRegistroX, 0);
    EXPECT_EQ(e.PosicionBancoRegistroY, 0);
}

TEST_F(CatalogoDiagrama, WithASharedBusTheRegisterBankLies500TwipsLower) {
    ponerElemento(QStringLiteral("BR"), 1000, 2200);
    estado().Configuracion.OpcionBus = 1;
    CargarPosicionesElementos();
    EXPECT_EQ(estado().PosicionBancoRegistroX, 1000);
    // 2200 from the row plus 500. The second load, with separate buses, gives 2200 again, so the
    // shift is worked out from the row each time and does not build up.
    EXPECT_EQ(estado().PosicionBancoRegistroY, 2700);
    estado().Configuracion.OpcionBus = 2;
    CargarPosicionesElementos();
    EXPECT_EQ(estado().PosicionBancoRegistroY, 2200);
}

TEST_F(CatalogoDiagrama, AUnitWithoutARowKeepsItsPreviousOrigin) {
    estado().PosicionAluX = 123;
    estado().PosicionAluY = 456;
    // A row for another unit shows that loading did run; only the ALU, which has none, keeps its
    // values.
    ponerElemento(QStringLiteral("UC"), 10, 20);
    CargarPosicionesElementos();
    EXPECT_EQ(estado().PosicionAluX, 123);
    EXPECT_EQ(estado().PosicionAluY, 456);
    EXPECT_EQ(estado().PosicionUcY, 20);
}

}  // namespace
