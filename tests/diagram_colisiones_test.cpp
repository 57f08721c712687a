// The collision marks of a period on the seeded catalog: which parts each combination of
// stored signals marks, that taking the marks off leaves the mounted diagram as it was, and
// that no stored value reaches the database as SQL.
#include "diagram/Alu.h"
#include "diagram/BancoRegistro.h"
#include "diagram/Colisiones.h"
#include "diagram/Conexiones.h"
#include "diagram/Cp.h"
#include "diagram/Memoria.h"
#include "diagram/Registro.h"
#include "diagram/Uc.h"
#include "platform/ui/Lienzo.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "support/CatalogoDiagrama.h"
#include "support/Fixtures.h"

#include <QCryptographicHash>

namespace {

enum class Maquina {
    // Separate linked buses, two read ports (1 to X, 2 to Y), self-incrementing counter
    // linked to Y: 23 signals; Y has three sources, so "Mux Y".
    BusesSeparados,
    // Shared bus, one read port to X, counter through the ALU linked to X, data bus to Y:
    // "Mux X" and "Mux Y".
    BusCompartido,
    // Separate buses, one read port wired to Y, self-incrementing counter, no links.
    UnPuertoEnY,
};

void configurar(Maquina m) {
    ConfiguracionMaquina& c = estado().Configuracion;
    c.OpcionNumeroAlu = 1;
    c.OpcionEntradasBancoRegistro = 1;
    if (m == Maquina::BusesSeparados) {
        c.OpcionBus = 2;
        c.OpcionConexionBuses = 1;
        c.OpcionSalidasBancoRegistro = 2;
        c.OpcionSalidasBancoRegistroAlu = {0, 0, 1};
        c.OpcionTipoCp = 2;
        c.OpcionConexionCpAlu = 2;
        c.OpcionConexionBdAlu = 0;
    } else if (m == Maquina::UnPuertoEnY) {
        c.OpcionBus = 2;
        c.OpcionConexionBuses = 0;
        c.OpcionSalidasBancoRegistro = 1;
        c.OpcionSalidasBancoRegistroAlu = {0, 1, 0};
        c.OpcionTipoCp = 2;
        c.OpcionConexionCpAlu = 0;
        c.OpcionConexionBdAlu = 0;
    } else {
        c.OpcionBus = 1;
        c.OpcionConexionBuses = 0;
        c.OpcionSalidasBancoRegistro = 1;
        c.OpcionSalidasBancoRegistroAlu = {0, 0, 0};
        c.OpcionTipoCp = 1;
        c.OpcionConexionCpAlu = 1;
        c.OpcionConexionBdAlu = 2;
    }
}

// One stored row: period, the role whose signal it names ("" for signal 0), value.
struct Fila {
    int periodo;
    const char* rol;
    QVariant valor;
};

struct Caso {
    const char* nombre;
    Maquina maquina;
    QVector<Fila> filas;
    int periodo;
    // Parts expected in ColorColision, in drawing order: "<unit> <part>" with the units CP,
    // MEMORIA, BR, UC, ALU, "RUTA CP" (the counter's route into its input) and "MUX <name>".
    QStringList marcas;
    QStringList sinSenal = {};  // roles left without a signal
};

// gtest names a failing row by this.
void PrintTo(const Caso& c, std::ostream* o) { *o << c.nombre; }

const QVariant kNulo{};

// The named part in `color`, drawn by the unit that owns it.
void dibujarMarca(const QString& marca, int32_t color, plat::Lienzo& w) {
    const Estado& e = estado();
    const QString unidad = marca.section(QLatin1Char(' '), 0, 0);
    const QString parte = marca.section(QLatin1Char(' '), 1);
    if (unidad == QLatin1String("CP")) DibujarCp(parte, color, e.PosicionCpX, e.PosicionCpY, w);
    if (unidad == QLatin1String("MEMORIA"))
        DibujarMemoria(parte, color, e.PosicionMemoriaX, e.PosicionMemoriaY, w);
    if (unidad == QLatin1String("BR"))
        DibujarBancoRegistro(parte, color, e.PosicionBancoRegistroX, e.PosicionBancoRegistroY, w);
    if (unidad == QLatin1String("UC")) DibujarUc(parte, color, e.PosicionUcX, e.PosicionUcY, w);
    if (unidad == QLatin1String("ALU")) DibujarAlu(parte, color, e.PosicionAluX, e.PosicionAluY, w);
    if (unidad == QLatin1String("RUTA")) DibujarConexionCpAlu(FuentesEntradaX, FuentesEntradaY, w, color);
    if (unidad == QLatin1String("MUX")) DibujarMultiplexorAlu(parte, color, w);
}

class Colisiones : public BaseDatosSembrada {
protected:
    void SetUp() override {
        BaseDatosSembrada::SetUp();
        Estado& e = estado();
        LeerColores(e.ColorActivacion, e.ColorColision, e.ColorNormal, e.ColorSolucion);
        ASSERT_NE(e.ColorColision, e.ColorNormal);
        e.InstruccionActual = 1;
    }

    void montar(Maquina m, const QStringList& sinSenal) {
        for (const QString& rol : sinSenal) sql(QStringLiteral("UPDATE SYS_Parametros_Maquina SET \"%1\" = 0").arg(rol));
        rs(QStringLiteral("SYS_Parametros_Maquina")).Close();
        configurar(m);
        CargarPosicionesElementos();
        DibujarComputadora(imagen);
        // Another instruction's collisions in the same periods are not this one's.
        for (int p = 1; p <= 3; ++p)
            for (const char* rol : {"Dit", "Tac", "Lcp", "Tcp", "Rd"}) guardar(2, p, rol, QStringLiteral("1"));
    }

    void guardar(int instruccion, int periodo, const char* rol, const QVariant& valor) {
        const int32_t senal = *rol ? ObtenerNumeroSenalMaquina(QString::fromLatin1(rol)) : 0;
        sql(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (?, ?, ?, ?)"),
            {instruccion, periodo, senal, valor});
    }

    // A digest of every table's rows.
    static QByteArray contenido() {
        plat::Conexion& c = ConexionBD().Tutorial();
        QCryptographicHash h(QCryptographicHash::Sha256);
        const auto tablas = c.Consultar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        for (const auto& t : tablas.filas) {
            h.addData(t[0].toString().toUtf8());
            for (const auto& f : c.Consultar(QStringLiteral("SELECT * FROM \"%1\"").arg(t[0].toString())).filas)
                for (const QVariant& v : f) h.addData((v.isNull() ? QStringLiteral("<nulo>") : v.toString()).toUtf8());
        }
        return h.result();
    }

    plat::LienzoImagen imagen{QSize(800, 600), Qt::white};
};

class TablaColisiones : public Colisiones, public ::testing::WithParamInterface<Caso> {};

TEST_P(TablaColisiones, MarksTheNamedPartsAndUnmarkingRestoresTheDiagram) {
    const Caso& caso = GetParam();
    montar(caso.maquina, caso.sinSenal);
    for (const Fila& f : caso.filas) guardar(1, f.periodo, f.rol, f.valor);
    Estado& e = estado();
    e.PeriodoActual = static_cast<int16_t>(caso.periodo);

    plat::LienzoGrabador esperado;
    for (const QString& m : caso.marcas) dibujarMarca(m, e.ColorColision, esperado);
    const QByteArray antes = contenido();
    plat::LienzoGrabador marcado;
    MarcarColisionesPeriodo(e.ColorColision, marcado);
    EXPECT_EQ(marcado.primitivas, esperado.primitivas);

    // On the mounted diagram the marks look as the parts drawn one by one.
    plat::LienzoImagen referencia{imagen.imagen().size(), Qt::white};
    DibujarComputadora(referencia);
    for (const QString& m : caso.marcas) dibujarMarca(m, e.ColorColision, referencia);
    const QImage montada = imagen.imagen().copy();
    MarcarColisionesPeriodo(e.ColorColision, imagen);
    EXPECT_TRUE(imagen.imagen() == referencia.imagen());
    EXPECT_EQ(imagen.imagen() != montada, !caso.marcas.isEmpty());
    MarcarColisionesPeriodo(e.ColorNormal, imagen);
    EXPECT_TRUE(imagen.imagen() == montada) << "the marks stay after un-marking";
    EXPECT_EQ(contenido(), antes);
    EXPECT_EQ(e.PeriodoActual, caso.periodo);
}

using M = Maquina;

const Caso kCasos[] = {
    // Buses.
    {"OneDriverOfTheDataBus", M::BusesSeparados, {{1, "Dit", "1"}}, 1, {}},
    {"TwoDriversOfTheDataBus", M::BusesSeparados, {{1, "Dit", "1"}, {1, "Tac", "1"}}, 1, {"UC BD"}},
    {"TwoDriversOfTheAddressBus", M::BusesSeparados, {{1, "Tcp", "1"}, {1, "Tbdad", "1"}}, 1, {"UC BDir"}},
    {"OneDriverOfEachSeparateBus", M::BusesSeparados, {{1, "Dit", "1"}, {1, "Tcp", "1"}}, 1, {}},
    {"TheSamePairOnTheSharedBus", M::BusCompartido, {{1, "Dit", "1"}, {1, "Tcp", "1"}}, 1, {"UC BD/BDir"}},
    // Register bank.
    {"WriteTheBankWhileXReads", M::BusesSeparados, {{1, "Lr", "1"}, {1, "X", "CP"}}, 1, {"BR Dir_A"}},
    {"WriteTheBankWhileYReads", M::BusesSeparados, {{1, "Lr", "1"}, {1, "Y", "BD"}}, 1, {"BR Dir_B"}},
    {"WriteTheBankWhileBothRead", M::BusesSeparados, {{1, "Lr", "1"}, {1, "X", "Acum"}, {1, "Y", "CP"}}, 1,
     {"BR Dir_A", "BR Dir_B"}},
    {"OnePortYReadsThroughTheOnlyPort", M::BusCompartido, {{1, "Lr", "1"}, {1, "Y", "BD"}}, 1, {"BR Dir_A"}},
    {"OnePortBothReadMarkItOnce", M::BusCompartido, {{1, "Lr", "1"}, {1, "X", "Acum"}, {1, "Y", "BD"}}, 1,
     {"BR Dir_A"}},
    {"ReadingWithoutWritingTheBank", M::BusesSeparados, {{1, "X", "CP"}, {1, "Y", "BD"}}, 1, {}},
    // The one port wired to Y: whichever input reads, it is that port that collides.
    {"OnePortOnYWrittenWhileYReads", M::UnPuertoEnY, {{1, "Lr", "1"}, {1, "Y", "Dir_A"}}, 1, {"BR Dir_A"}},
    {"OnePortOnYWrittenWhileXReads", M::UnPuertoEnY, {{1, "Lr", "1"}, {1, "X", "Acum"}}, 1, {"BR Dir_A"}},
    {"OnePortOnYReadOnly", M::UnPuertoEnY, {{1, "Y", "Dir_A"}, {1, "Dir_A", "AX"}}, 1, {}},
    // Program counter: reads against writes.
    {"OneReadOneWriteOfTheCounter", M::BusesSeparados, {{1, "Tcp", "1"}, {1, "Lcp", "1"}}, 1, {}},
    {"TwoReadsOfTheCounter", M::BusesSeparados, {{1, "Tcp", "1"}, {1, "Inc", "1"}}, 1, {"CP Tcp", "CP Inc"}},
    {"OneReadOfTheCounter", M::BusesSeparados, {{1, "Tcp", "1"}}, 1, {}},
    // Two reads (Tcp, Inc) against one write (Lcp): every row marks its part, in stored order.
    {"TwoReadsAndOneWriteOfTheCounter", M::BusesSeparados, {{1, "Lcp", "2"}, {1, "Tcp", "1"}, {1, "Inc", "2"}},
     1, {"CP Lcp", "CP Tcp", "CP Inc"}},
    {"TheSameThreeInAnotherOrder", M::BusesSeparados, {{1, "Inc", "2"}, {1, "Lcp", "2"}, {1, "Tcp", "1"}}, 1,
     {"CP Inc", "CP Lcp", "CP Tcp"}},
    {"OneReadAndOneWriteWithAnInactiveRead", M::BusesSeparados,
     {{1, "Lcp", "2"}, {1, "Tcp", "1"}, {1, "Inc", "0"}}, 1, {}},
    {"LcpStoredTwiceIsOneWrite", M::BusesSeparados, {{1, "Lcp", "1"}, {1, "Lcp", "1"}}, 1, {}},
    // Program counter: loaded while it feeds its ALU input.
    {"LoadTheCounterWhileYTakesIt", M::BusesSeparados, {{1, "Lcp", "1"}, {1, "Y", "CP"}}, 1,
     {"CP Lcp", "ALU Y", "RUTA CP", "MUX Mux Y"}},
    {"LoadTheCounterWhileXTakesIt", M::BusCompartido, {{1, "Lcp", "1"}, {1, "X", "CP"}}, 1,
     {"CP Lcp", "ALU X", "RUTA CP", "MUX Mux X"}},
    {"LoadTheCounterWhileYTakesTheDataBus", M::BusesSeparados, {{1, "Lcp", "1"}, {1, "Y", "BD"}}, 1, {}},
    {"LoadTheCounterWhileTheOtherInputTakesIt", M::BusesSeparados, {{1, "Lcp", "1"}, {1, "X", "CP"}}, 1, {}},
    {"ASourceOnlyCPSpelledExactly", M::BusesSeparados, {{1, "Lcp", "1"}, {1, "Y", " CP"}}, 1, {}},
    // Memory.
    {"CycleReadAndWrite", M::BusesSeparados, {{1, "Mem", "1"}, {1, "Rd", "1"}, {1, "Wr", "1"}}, 1,
     {"MEMORIA Wr", "MEMORIA Rd"}},
    {"CycleReadWriteAndBuffer", M::BusCompartido,
     {{1, "Mem", "1"}, {1, "Rd", "1"}, {1, "Wr", "1"}, {1, "Tmem", "1"}}, 1,
     {"MEMORIA Wr", "MEMORIA Rd", "MEMORIA Tmem"}},
    {"CycleWithTheBuffer", M::BusesSeparados, {{1, "Mem", "1"}, {1, "Tmem", "1"}}, 1, {"MEMORIA Tmem"}},
    {"CycleWithARead", M::BusesSeparados, {{1, "Mem", "1"}, {1, "Rd", "1"}}, 1, {}},
    {"WriteWithoutCycle", M::BusesSeparados, {{1, "Wr", "1"}}, 1, {"MEMORIA Wr"}},
    {"WriteAndBufferWithoutCycle", M::BusesSeparados, {{1, "Wr", "1"}, {1, "Tmem", "1"}}, 1,
     {"MEMORIA Wr", "MEMORIA Tmem"}},
    {"ReadInTheFirstPeriodWithoutCycle", M::BusesSeparados, {{1, "Rd", "1"}}, 1, {"MEMORIA Rd"}},
    {"ReadAfterTheCycleOfThePeriodBefore", M::BusesSeparados, {{2, "Mem", "1"}, {3, "Rd", "1"}}, 3, {}},
    {"ReadTwoPeriodsAfterTheCycle", M::BusesSeparados, {{1, "Mem", "1"}, {3, "Rd", "1"}}, 3, {"MEMORIA Rd"}},
    {"ReadAfterACycleStoredAsZero", M::BusesSeparados, {{2, "Mem", "0"}, {3, "Rd", "1"}}, 3, {"MEMORIA Rd"}},
    {"ReadWithTheCycleRoleUnbound", M::BusesSeparados, {{2, "", "1"}, {3, "Rd", "1"}}, 3, {"MEMORIA Rd"}, {"Mem"}},
    {"BufferWithoutCycleOrRead", M::BusesSeparados, {{1, "Tmem", "1"}}, 1, {}},
    // A role without a signal finds no row, not even the empty period's mark.
    {"UnboundXDoesNotFindSignalZero", M::BusesSeparados, {{1, "Lr", "1"}, {1, "", "--"}}, 1, {}, {"X"}},
    {"UnboundLcpDoesNotFindSignalZero", M::BusesSeparados, {{1, "", "--"}, {1, "Y", "CP"}}, 1, {}, {"Lcp"}},
    // Values that are no transfer.
    {"ZeroIsNoDriver", M::BusesSeparados, {{1, "Tac", "0"}, {1, "Talu", "1"}}, 1, {}},
    {"ZeroWithBlanksOrDigitsIsNoDriver", M::BusesSeparados, {{1, "Tac", " 00 "}, {1, "Talu", "2"}}, 1, {}},
    {"DashIsNoDriver", M::BusesSeparados, {{1, "Tac", "-"}, {1, "Talu", "1"}}, 1, {}},
    {"NoValueIsNoDriver", M::BusesSeparados, {{1, "Tac", kNulo}, {1, "Talu", "1"}}, 1, {}},
    {"EmptyTextIsADriver", M::BusesSeparados, {{1, "Tac", ""}, {1, "Talu", "1"}}, 1, {"UC BD"}},
    {"XSetToDashReadsNothing", M::BusesSeparados, {{1, "Lr", "1"}, {1, "X", "-"}}, 1, {}},
    {"LrSetToZeroWritesNothing", M::BusesSeparados, {{1, "Lr", "0"}, {1, "X", "CP"}}, 1, {}},
    {"DitStoredTwiceIsOneDriver", M::BusesSeparados, {{1, "Dit", "1"}, {1, "Dit", "1"}}, 1, {}},
    {"AZeroRowAndAnActiveOneOfOneSignal", M::BusesSeparados, {{1, "Dit", "0"}, {1, "Dit", "1"}, {1, "Tac", "1"}},
     1, {"UC BD"}},
    // Values typed with quotes, semicolons and comment marks are values.
    {"QuotedSourceIsStillASource", M::BusesSeparados, {{1, "Lr", "1"}, {1, "X", "CP'; DELETE FROM TB_Señales; --"}},
     1, {"BR Dir_A"}},
    {"QuotedCPIsNotTheCounter", M::BusesSeparados, {{1, "Lcp", "1"}, {1, "Y", "CP' --"}}, 1, {}},
    {"SemicolonAndDashesDrive", M::BusesSeparados, {{1, "Dit", ";"}, {1, "Tac", "--"}}, 1, {"UC BD"}},
    // Every check in one period, in their order.
    {"AllFourChecks", M::BusesSeparados,
     {{2, "Lcp", "1"}, {2, "Y", "CP"}, {2, "Wr", "1"}, {2, "Lr", "1"}, {2, "X", "Acum"}, {2, "Dit", "1"},
      {2, "Tac", "1"}},
     2, {"CP Lcp", "ALU Y", "RUTA CP", "MUX Mux Y", "MEMORIA Wr", "BR Dir_A", "BR Dir_B", "UC BD"}},
};

INSTANTIATE_TEST_SUITE_P(Casos, TablaColisiones, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

TEST_F(Colisiones, WithoutTheCollisionTableNothingIsMarked) {
    montar(Maquina::BusesSeparados, {});
    for (const char* rol : {"Dit", "Tac", "Lcp"}) guardar(1, 1, rol, QStringLiteral("1"));
    guardar(1, 1, "Y", QStringLiteral("CP"));
    sql(QStringLiteral("DROP TABLE SYS_Parametros_Señales"));
    estado().PeriodoActual = 1;
    plat::LienzoGrabador marcado;
    MarcarColisionesPeriodo(estado().ColorColision, marcado);
    EXPECT_TRUE(marcado.primitivas.isEmpty());
}

TEST_F(Colisiones, AnEmptyPeriodMarksNothing) {
    montar(Maquina::BusCompartido, {});
    guardar(1, 1, "", QStringLiteral("--"));
    estado().PeriodoActual = 1;
    plat::LienzoGrabador marcado;
    MarcarColisionesPeriodo(estado().ColorColision, marcado);
    EXPECT_TRUE(marcado.primitivas.isEmpty());
    estado().PeriodoActual = 4;  // a period with no rows at all
    MarcarColisionesPeriodo(estado().ColorColision, marcado);
    EXPECT_TRUE(marcado.primitivas.isEmpty());
}

}  // namespace
