// Lighting a period on the computer diagram: which cells of the work table light their
// signal's part, the buses named by a value, the solution rows, and the data paths into the
// ALU that the period's selectors use; lighting in the normal colour puts the period back.
#include "diagram/BancoRegistro.h"
#include "diagram/Conexiones.h"
#include "diagram/Iluminacion.h"
#include "diagram/Registro.h"
#include "diagram/Uc.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataControl.h"
#include "store/Lectores.h"
#include "store/SenalesTemp.h"
#include "support/CatalogoDiagrama.h"
#include "views/CPU_Grafico.h"

#include <QDir>
#include <QMap>
#include <optional>

namespace {

constexpr int32_t N = CatalogoDiagrama::kNormal;
constexpr int32_t A = CatalogoDiagrama::kActivacion;
constexpr int16_t kInstruccion = 7;

// The catalog of the diagram tests mounted with every role registered in role order; the
// work table has a column per role's signal (and a column "0"), and the stored sequence table
// is empty. The bank is stored at y 2200.
class Iluminacion : public CatalogoDiagrama {
protected:
    void SetUp() override {
        CatalogoDiagrama::SetUp();
        origenesDePrueba();
        estado().InstruccionActual = kInstruccion;
        c().OpcionNumeroAlu = 1;
        bus(2);
        QString columnas;
        for (const QString& rol : rolesMaquina()) columnas += QStringLiteral("\"%1\" TEXT, ").arg(numeroDeRol(rol));
        ejecutar(QStringLiteral("CREATE TABLE SenalesTemp (%1\"0\" TEXT, Secuencia INTEGER)").arg(columnas));
        ejecutar(QStringLiteral("CREATE TABLE TB_Instrucciones_Secuencias (INSTRUCCION_NUMERO INTEGER, "
                                "SECUENCIA_NUMERO INTEGER, SEÑAL_NUMERO INTEGER, VALOR TEXT)"));
        registrar(rolesMaquina());
    }
    void TearDown() override {
        delete CPU_Grafico::actual();
        CatalogoDiagrama::TearDown();
    }

    void ejecutar(const QString& sentencia, const QVariantList& params = {}) {
        QString error;
        ASSERT_TRUE(ConexionBD().Tutorial().Execute(sentencia, params, &error)) << error.toStdString();
    }
    ConfiguracionMaquina& c() { return estado().Configuracion; }
    void bus(int16_t opcion) {
        c().OpcionBus = opcion;
        estado().PosicionBancoRegistroY = opcion == 1 ? 2700 : 2200;
    }
    // SenalesMaquina as the mounting leaves it: the signal of each role, in this order.
    void registrar(const QStringList& roles) {
        Estado& e = estado();
        e.SenalesMaquina = {};
        e.NumeroSenalesMaquina = 0;
        for (const QString& rol : roles) RegistrarSenal(rol);
    }
    // A row of the work table: the cells of the roles named, the others left with no value.
    void fila(int secuencia, const QMap<QString, QVariant>& celdas) {
        QString columnas, marcas;
        QVariantList valores;
        for (auto it = celdas.begin(); it != celdas.end(); ++it) {
            const int n = it.key() == QLatin1String("0") ? 0 : numeroDeRol(it.key());
            columnas += QStringLiteral("\"%1\", ").arg(n);
            marcas += QStringLiteral("?, ");
            valores.append(it.value());
        }
        valores.append(secuencia);
        ejecutar(QStringLiteral("INSERT INTO SenalesTemp (%1Secuencia) VALUES (%2?)").arg(columnas, marcas), valores);
    }
    // A stored sequence row of the instruction; signal 0 is the mark of an empty period.
    void secuencia(int periodo, int senal, const QString& valor) {
        ejecutar(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (?, ?, ?, ?)"),
                 {kInstruccion, periodo, senal, valor});
    }

    // DibujarSenalesPeriodo over the work table as the diagram window reads it.
    QVector<plat::Primitiva> senalesDe(int16_t periodo, int32_t color = A) {
        plat::DataControl filas(ConexionBD().Tutorial());
        filas.setRecordSource(QStringLiteral("SELECT * FROM SENALESTEMP ORDER BY SECUENCIA"));
        EXPECT_TRUE(filas.Refresh());
        plat::LienzoGrabador w;
        DibujarSenalesPeriodo(filas.Recordset_(), periodo, color, w);
        EXPECT_TRUE(rs(QStringLiteral("TB_Señales")).Filter().vacio());
        return w.primitivas;
    }
    // What the units draw for these names, each followed by the bus it names, if any.
    static QVector<plat::Primitiva> partes(const QStringList& nombres, const QStringList& buses = {},
                                           int32_t color = A) {
        plat::LienzoGrabador w;
        for (qsizetype i = 0; i < nombres.size(); ++i) {
            DibujarSenalEnUnidades(nombres[i], color, w);
            if (i < buses.size() && !buses[i].isEmpty()) DibujarBus(buses[i], color, w);
        }
        return w.primitivas;
    }
};

// Which cells light --------------------------------------------------------------------------

struct Celda {
    const char* nombre;
    std::optional<QString> valor;  // none: the cell has no value
    bool enciende;
    const char* bus;  // the bus the value lights too, or ""
};

void PrintTo(const Celda& c, std::ostream* o) { *o << c.nombre; }

class Celdas : public Iluminacion, public ::testing::WithParamInterface<Celda> {};

// A cell of Ldir in period 1, Mem "1" beside it as a witness that the row was found.
TEST_P(Celdas, ACellLightsItsSignalOrNot) {
    const Celda& caso = GetParam();
    fila(1, {{"Ldir", caso.valor ? QVariant(*caso.valor) : QVariant()}, {"Mem", "1"}});
    QStringList lit, buses;
    if (caso.enciende) {
        lit << "Ldir";
        buses << QString::fromUtf8(caso.bus);
    }
    lit << "Mem";
    EXPECT_EQ(senalesDe(1), partes(lit, buses));
}

INSTANTIATE_TEST_SUITE_P(
    Valores, Celdas,
    ::testing::Values(Celda{"uno", "1", true, ""}, Celda{"dos", "2", true, ""}, Celda{"cero_uno", "01", true, ""},
                      Celda{"blanco_uno", " 1", true, ""}, Celda{"uno_decimal", "1.0", true, ""},
                      Celda{"cero", "0", false, ""}, Celda{"cero_blancos", " 00 ", false, ""},
                      Celda{"guion", "-", false, ""}, Celda{"guion_blancos", " - ", false, ""},
                      Celda{"sin_valor", std::nullopt, false, ""}, Celda{"registro", "AX", true, ""},
                      Celda{"tres", "3", true, ""}, Celda{"doble_guion", "--", true, ""},
                      Celda{"bus_datos", "BD", true, "BD"}, Celda{"bus_datos_blancos", " BD ", true, "BD"},
                      Celda{"bus_direcciones", "BDir", true, "BDir"}, Celda{"bd_minusculas", "bd", true, ""},
                      Celda{"comilla", "'; DROP TABLE SenalesTemp; --", true, ""}),
    [](const ::testing::TestParamInfo<Celda>& i) { return std::string(i.param.nombre); });

TEST_F(Iluminacion, APeriodLightsItsActiveSignalsInRegistrationOrder) {
    fila(1, {{"Ldir", "1"}, {"Mem", "2"}, {"Rd", "0"}, {"Tmem", "-"}, {"Li", "1"}, {"Selop", "+"}});
    fila(2, {{"Tcp", "1"}});
    // In registration order: Li, Selop, then the memory's.
    EXPECT_EQ(senalesDe(1), partes({"Li", "Selop", "Ldir", "Mem"}));
    EXPECT_EQ(senalesDe(2), partes({"Tcp"}));
}

// "BD" and "BDir" light the signal's part and the bus they name; with a shared bus both
// light the shared bus.
TEST_F(Iluminacion, BusValuesLightTheirBusInBothConfigurations) {
    fila(1, {{"X", "BD"}, {"Y", "BDir"}});
    fila(2, {{"X", " BD "}, {"Y", "BDir  "}});  // blanks around are not part of the value
    fila(3, {{"X", "bd"}, {"Y", "BD."}});        // letter case and any other text count
    for (int16_t opcion : {int16_t(2), int16_t(1)}) {
        SCOPED_TRACE(opcion);
        bus(opcion);
        EXPECT_EQ(senalesDe(1), partes({"X", "Y"}, {"BD", "BDir"}));
        EXPECT_EQ(senalesDe(2), partes({"X", "Y"}, {"BD", "BDir"}));
        EXPECT_EQ(senalesDe(3), partes({"X", "Y"}));
    }
    bus(1);
    plat::LienzoGrabador datos, direcciones;
    DibujarBus(QStringLiteral("BD"), A, datos);
    DibujarBus(QStringLiteral("BDir"), A, direcciones);
    EXPECT_FALSE(datos.primitivas.isEmpty());
    EXPECT_EQ(datos.primitivas, direcciones.primitivas);  // one shared bus
    bus(2);
    datos.primitivas.clear();
    direcciones.primitivas.clear();
    DibujarBus(QStringLiteral("BD"), A, datos);
    DibujarBus(QStringLiteral("BDir"), A, direcciones);
    EXPECT_NE(datos.primitivas, direcciones.primitivas);
}

// 10003 is the solution row of period 3, not its instruction row; a period without a row
// lights nothing.
TEST_F(Iluminacion, SolutionRowsAndMissingPeriods) {
    fila(3, {{"Ldir", "1"}});
    fila(10003, {{"Tcp", "1"}});
    EXPECT_EQ(senalesDe(10003), partes({"Tcp"}));
    EXPECT_EQ(senalesDe(3), partes({"Ldir"}));
    EXPECT_TRUE(senalesDe(4).isEmpty());
    EXPECT_TRUE(senalesDe(10004).isEmpty());
}

// A signal whose name is no unit's word lights nothing, nor does a signal missing from the
// catalogue or from the work table's columns; the others light.
TEST_F(Iluminacion, UnknownNamesAndMissingSignalsAreSkipped) {
    ejecutar(QStringLiteral("UPDATE TB_Señales SET SEÑAL_NOMBRE = 'Cargar IR' WHERE SEÑAL_NUMERO = ?"),
             {numeroDeRol("Li")});
    ejecutar(QStringLiteral("DELETE FROM TB_Señales WHERE SEÑAL_NUMERO = ?"), {numeroDeRol("Rd")});
    abrir();
    fila(1, {{"Li", "1"}, {"Rd", "1"}, {"Mem", "1"}, {"Tcp", "1"}});
    registrar(rolesMaquina());
    Estado& e = estado();
    // A signal with no column in the work table.
    e.SenalesMaquina[static_cast<size_t>(++e.NumeroSenalesMaquina)] = QStringLiteral("999");
    EXPECT_EQ(senalesDe(1), partes({"Tcp", "Mem"}));
}

// Lighting in the normal colour repaints exactly the strokes the activation colour lit.
TEST_F(Iluminacion, NormalRepaintsTheSameStrokes) {
    c().OpcionSalidasBancoRegistro = 1;
    c().OpcionSalidasBancoRegistroAlu = {0, 0, 0};
    c().OpcionConexionCpAlu = 1;
    c().OpcionConexionBdAlu = 2;
    plat::LienzoGrabador montaje;
    DibujarConexiones(montaje, N);
    registrar(rolesMaquina());
    fila(1, {{"Ldir", "1"}, {"Tcp", "2"}, {"X", "CP"}, {"Y", "BD"}, {"Dir_A", "R1"}});
    secuencia(1, numeroDeRol("X"), "Dir_A");
    secuencia(1, numeroDeRol("Y"), "Acum");
    secuencia(1, numeroDeRol("Dir_A"), "R1");
    estado().PeriodoActual = 1;
    const auto lucir = [this](int32_t color) {
        QVector<plat::Primitiva> p = senalesDe(1, color);
        plat::LienzoGrabador w;
        ResaltarConexionesPeriodo(color, w);
        return p + w.primitivas;
    };
    const QVector<plat::Primitiva> encendido = lucir(A), normal = lucir(N);
    ASSERT_GT(encendido.size(), 40);
    ASSERT_EQ(encendido.size(), normal.size());
    for (qsizetype i = 0; i < encendido.size(); ++i) {
        plat::Primitiva p = encendido[i];
        EXPECT_EQ(p.color, A) << i;
        p.color = N;
        EXPECT_EQ(p, normal[i]) << i;
    }
}

// Data paths ----------------------------------------------------------------------------------

void flecha(Esperado& e, double x, double y) { e.lin(x - 50, y - 50, x, y).lin(x, y, x + 50, y - 50); }
void muxX(Esperado& e) {
    e.txt(3625, 2100, "Mux X").lin(3600, 2300, 3600, 2100).lin(4100, 2300, 4100, 2100).lin(3600, 2100, 4100, 2100);
}
void muxY(Esperado& e) {
    e.txt(4425, 2100, "Mux Y").lin(4400, 2300, 4400, 2100).lin(4900, 2300, 4900, 2100).lin(4400, 2100, 4900, 2100);
}
// The counter's route into X, ending on Mux X.
void cpEnX(Esperado& e) {
    e.lin(6750, 1000, 3950, 1000).lin(3950, 1000, 3950, 2100);
    flecha(e, 3950, 2100);
}
// The data bus's route into Y from the separate data bus, ending on Mux Y.
void bdEnY(Esperado& e) {
    e.lin(6500, 4000, 6500, 1800).lin(6500, 1800, 4800, 1800).lin(4800, 1800, 4800, 2100);
    flecha(e, 4800, 2100);
}

// One port wired to Y, the data bus on Y too: the port's box, its route, Mux Y.
void salidaUnicaEnY(Esperado& e) {
    e.caja(1100, 2000, 1900, 2200).txt(1150, 2000, "Salida");
    e.lin(1500, 2000, 1500, 1200).lin(1500, 1200, 4600, 1200).lin(4600, 1200, 4600, 2100);
    flecha(e, 4600, 2100);
    muxY(e);
}
// Two ports both wired to X and Y, port 1 read by Y and port 2 by X.
void dosSalidasAmbasXY(Esperado& e) {
    e.lin(1200, 2000, 1200, 1200).lin(1200, 1200, 4600, 1200).lin(4600, 1200, 4600, 2100);
    flecha(e, 4600, 2100);
    e.lin(1800, 2000, 1800, 700).lin(1800, 700, 3900, 700).lin(3900, 700, 3900, 2100);
    flecha(e, 3900, 2100);
    muxX(e);
    muxY(e);
}

struct Ruta {
    const char* nombre;
    int16_t bus, salidas, cable1, cable2, cpAlu, bdAlu;
    int periodo;  // PeriodoActual: above 10000 the work table's solution row
    // Values of X, Y, Dir_A, Dir_B (nullptr: no row / no value).
    const char *x, *y, *dirA, *dirB;
    void (*esperado)(Esperado&);
    const char* sinSenal = nullptr;  // a role the role table leaves without a signal
};

void PrintTo(const Ruta& r, std::ostream* o) { *o << r.nombre; }

class Rutas : public Iluminacion, public ::testing::WithParamInterface<Ruta> {};

// The stored rows of the period (or its solution row) hold the values of the case; the other
// source (the work table's rows, or the stored rows) holds "Acum" in X, so reading the wrong
// one lights the accumulator's route.
TEST_P(Rutas, LightsTheDataPathsThePeriodUses) {
    const Ruta& r = GetParam();
    bus(r.bus);
    c().OpcionSalidasBancoRegistro = r.salidas;
    c().OpcionSalidasBancoRegistroAlu = {0, r.cable1, r.cable2};
    c().OpcionConexionCpAlu = r.cpAlu;
    c().OpcionConexionBdAlu = r.bdAlu;
    if (r.sinSenal) sinSenal(QString::fromUtf8(r.sinSenal));
    plat::LienzoGrabador montaje;
    DibujarConexiones(montaje, N);
    const QStringList roles = {"X", "Y", "Dir_A", "Dir_B"};
    const char* valores[] = {r.x, r.y, r.dirA, r.dirB};
    QMap<QString, QVariant> celdas;
    const int periodo = r.periodo > 10000 ? r.periodo - 10000 : r.periodo;
    for (int i = 0; i < 4; ++i) {
        if (!valores[i]) continue;
        const bool sinRol = r.sinSenal && roles[i] == QString::fromUtf8(r.sinSenal);
        if (r.periodo > 10000)
            celdas.insert(sinRol ? QStringLiteral("0") : roles[i], QString::fromUtf8(valores[i]));
        else
            secuencia(periodo, sinRol ? 0 : numeroDeRol(roles[i]), QString::fromUtf8(valores[i]));
    }
    if (r.periodo > 10000) {
        fila(r.periodo, celdas);
        secuencia(r.periodo, numeroDeRol("X"), "Acum");
    } else {
        fila(r.periodo + 10000, {{"X", "Acum"}});
        fila(r.periodo, {{"X", "Acum"}});
    }
    estado().PeriodoActual = static_cast<int16_t>(r.periodo);
    plat::LienzoGrabador w;
    ResaltarConexionesPeriodo(A, w);
    Esperado e;
    e.colores(A);
    r.esperado(e);
    EXPECT_EQ(w.primitivas, e.p);
    EXPECT_TRUE(rs(QStringLiteral("TB_Señales")).Filter().vacio());
    EXPECT_EQ(w.ForeColor(), N);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Rutas,
    ::testing::Values(
        // One port to Y (the accumulator into X), counter on X: X has two sources.
        Ruta{"contador_en_x_con_multiplexor", 2, 1, 1, 0, 1, 0, 1, "CP", nullptr, nullptr, nullptr,
             [](Esperado& e) {
                 cpEnX(e);
                 muxX(e);
             }},
        Ruta{"x_no_nombra_fuente_solo_mux_x", 2, 1, 1, 0, 1, 0, 1, "AX", nullptr, nullptr, nullptr,
             [](Esperado& e) { muxX(e); }},
        // One port to X (the accumulator into Y), counter on X, data bus on Y.
        Ruta{"solucion_cp_y_bd", 2, 1, 0, 0, 1, 2, 10001, "CP", "BD", nullptr, nullptr,
             [](Esperado& e) {
                 cpEnX(e);
                 bdEnY(e);
                 muxX(e);
                 muxY(e);
             }},
        // One port to Y with the data bus: Y has two sources.
        Ruta{"salida_unica_en_y", 2, 1, 1, 0, 0, 2, 2, nullptr, "Dir_A", "R1", nullptr,
             salidaUnicaEnY},
        Ruta{"salida_unica_sin_direccion", 2, 1, 1, 0, 0, 2, 2, nullptr, "Dir_A", "-", nullptr,
             [](Esperado& e) { muxY(e); }},
        // A solution row reads the ports from its own cells: the same routes as stored rows.
        Ruta{"solucion_salida_unica_en_y", 2, 1, 1, 0, 0, 2, 10002, nullptr, "Dir_A", "R1", nullptr,
             salidaUnicaEnY},
        // Reading a solution row marks no multiplexer: an unaddressed port lights nothing.
        Ruta{"solucion_salida_unica_sin_direccion", 2, 1, 1, 0, 0, 2, 10002, nullptr, "Dir_A", "-", nullptr,
             [](Esperado&) {}},
        Ruta{"solucion_dos_salidas_ambas_x_y", 2, 2, 2, 2, 0, 0, 10001, "Dir_B", "Dir_A", "R1", "R2",
             dosSalidasAmbasXY},
        // Shared bus, one port to both inputs: only the part into X, to the ALU's top edge.
        Ruta{"salida_unica_x_y_solo_x", 1, 1, 2, 0, 0, 0, 1, "Dir_A", nullptr, "R2", nullptr,
             [](Esperado& e) {
                 e.caja(1100, 2500, 1900, 2700).txt(1150, 2500, "Salida");
                 e.lin(1500, 2500, 1500, 1500).lin(1500, 1500, 3800, 1500).lin(3800, 1500, 3800, 2300);
                 flecha(e, 3800, 2300);
             }},
        // Two ports, port 1 to Y (alone there), port 2 to X with the accumulator.
        Ruta{"dos_salidas_primera_en_y", 2, 2, 1, 0, 0, 0, 1, nullptr, "Dir_A", "R1", "R2",
             [](Esperado& e) {
                 e.lin(1200, 2000, 1200, 1200).lin(1200, 1200, 4600, 1200).lin(4600, 1200, 4600, 2300);
                 flecha(e, 4600, 2300);
             }},
        // Two ports both to X and Y: each lights only its riser and the part its input reads.
        Ruta{"dos_salidas_ambas_x_y", 2, 2, 2, 2, 0, 0, 1, "Dir_B", "Dir_A", "R1", "R2",
             dosSalidasAmbasXY},
        // Data bus linked to Y, X holds "BD": the route into Y, X's multiplexer.
        Ruta{"bd_en_x_con_enlace_a_y", 2, 1, 1, 0, 1, 2, 1, "BD", nullptr, nullptr, nullptr,
             [](Esperado& e) {
                 bdEnY(e);
                 muxX(e);
             }},
        Ruta{"acumulador_en_y", 2, 1, 0, 0, 0, 2, 1, nullptr, "Acum", nullptr, nullptr,
             [](Esperado& e) {
                 e.lin(3100, 3650, 3850, 3650).lin(3100, 3650, 3100, 1800).lin(3100, 1800, 4475, 1800);
                 e.lin(4475, 1800, 4475, 2100);
                 flecha(e, 4475, 2100);
                 muxY(e);
             }},
        // 10000 is still a period of the instruction: its stored rows, not the work table's.
        Ruta{"periodo_10000_lee_la_secuencia", 2, 1, 0, 0, 1, 2, 10000, "AX", nullptr, nullptr, nullptr,
             [](Esperado& e) { muxX(e); }},
        // A role without a signal reads nothing: not the mark of an empty period (signal 0)...
        Ruta{"rol_0_marca_de_periodo_vacio", 2, 1, 0, 0, 1, 2, 1, "CP", nullptr, nullptr, nullptr,
             [](Esperado&) {}, "X"},
        // ...nor the work table's column "0" of a solution row.
        Ruta{"rol_0_columna_0_de_la_solucion", 2, 1, 0, 0, 1, 2, 10001, "CP", nullptr, nullptr, nullptr,
             [](Esperado&) {}, "X"},
        // Dir_A without a signal has an empty name: a selector with no value does not name it.
        Ruta{"puerto_sin_senal_no_lo_nombra_un_valor_ausente", 2, 1, 0, 0, 0, 2, 1, nullptr, "BD", nullptr,
             nullptr, [](Esperado& e) {
                 bdEnY(e);
                 muxY(e);
             },
             "Dir_A"}),
    [](const ::testing::TestParamInfo<Ruta>& i) { return std::string(i.param.nombre); });

// Blanks around a value are not part of it, as in the timing diagram and the signal list:
// " BD " takes the data bus, " - " addresses no register, " Dir_A " names the port.
struct Blancos {
    const char* nombre;
    int16_t salidas, cable1, cable2, cpAlu, bdAlu;
    const char *x, *y, *dirA, *dirB;  // nullptr: no row / no value
};

void PrintTo(const Blancos& b, std::ostream* o) { *o << b.nombre; }

class ValoresConBlancos : public Iluminacion, public ::testing::WithParamInterface<Blancos> {
protected:
    static inline const QStringList kRoles = {"X", "Y", "Dir_A", "Dir_B"};
    // Period `periodo` holds the case's values in its stored rows and in its solution row,
    // the value of role `relleno` (if any) with `blancos` on both sides.
    void periodoCon(int periodo, int relleno = -1, const QString& blancos = QString()) {
        const Blancos& b = GetParam();
        const char* valores[] = {b.x, b.y, b.dirA, b.dirB};
        QMap<QString, QVariant> celdas;
        for (int i = 0; i < 4; ++i) {
            if (!valores[i]) continue;
            QString valor = QString::fromUtf8(valores[i]);
            if (i == relleno) valor = blancos + valor + blancos;
            secuencia(periodo, numeroDeRol(kRoles[i]), valor);
            celdas.insert(kRoles[i], valor);
        }
        fila(10000 + periodo, celdas);
    }
    QVector<plat::Primitiva> caminosDe(int periodo) {
        estado().PeriodoActual = static_cast<int16_t>(periodo);
        plat::LienzoGrabador w;
        ResaltarConexionesPeriodo(A, w);
        return w.primitivas;
    }
};

// Period 1 holds the bare values; each later period pads one of them with one or two blanks.
TEST_P(ValoresConBlancos, LightTheSamePathsAsTheBareValues) {
    const Blancos& b = GetParam();
    c().OpcionSalidasBancoRegistro = b.salidas;
    c().OpcionSalidasBancoRegistroAlu = {0, b.cable1, b.cable2};
    c().OpcionConexionCpAlu = b.cpAlu;
    c().OpcionConexionBdAlu = b.bdAlu;
    plat::LienzoGrabador montaje;
    DibujarConexiones(montaje, N);
    periodoCon(1);
    int periodo = 1;
    QMap<int, QString> rellenos;
    for (int rol = 0; rol < 4; ++rol)
        for (const QString& blancos : {QStringLiteral(" "), QStringLiteral("  ")}) {
            periodoCon(++periodo, rol, blancos);
            rellenos.insert(periodo, kRoles[rol] + QStringLiteral(" '") + blancos + QLatin1Char('\''));
        }
    for (int solucion : {0, 10000}) {
        const QVector<plat::Primitiva> desnudos = caminosDe(solucion + 1);
        for (auto it = rellenos.begin(); it != rellenos.end(); ++it)
            EXPECT_EQ(caminosDe(solucion + it.key()), desnudos) << solucion << ' ' << it.value().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ValoresConBlancos,
    ::testing::Values(
        Blancos{"contador_y_bus_de_datos", 1, 0, 0, 1, 2, "CP", "BD", nullptr, nullptr},
        Blancos{"acumulador", 1, 0, 0, 0, 2, nullptr, "Acum", nullptr, nullptr},
        Blancos{"salida_unica_en_y", 1, 1, 0, 0, 2, nullptr, "Dir_A", "R1", nullptr},
        Blancos{"salida_unica_sin_direccion", 1, 1, 0, 0, 2, nullptr, "Dir_A", "-", nullptr},
        Blancos{"dos_salidas_ambas_x_y", 2, 2, 2, 0, 0, "Dir_B", "Dir_A", "R1", "R2"},
        Blancos{"dos_salidas_segunda_sin_direccion", 2, 2, 2, 0, 0, "Dir_B", "Dir_A", "R1", "-"}),
    [](const ::testing::TestParamInfo<Blancos>& i) { return std::string(i.param.nombre); });

// The window ---------------------------------------------------------------------------------

// The seeded catalog mounted with separate linked buses, one read port to X, the counter
// linked to X and the data bus to Y, and a period that adds the instruction's displacement to
// the counter into the accumulator. Lit, the picture changes where the period's parts and
// routes are; lit again in the normal colour, it is the mounted picture pixel for pixel. With
// MELDORA_CAPTURAS set, the lit period is saved there.
class PeriodoSembrado : public BaseDatosSembrada {
protected:
    void TearDown() override {
        delete CPU_Grafico::actual();
        BaseDatosSembrada::TearDown();
    }
};

TEST_F(PeriodoSembrado, OnTheWindowNormalPutsThePeriodBack) {
    Estado& e = estado();
    ConfiguracionMaquina& c = e.Configuracion;
    c = {2, 1, 1, 1, 1, {0, 0, 0}, 1, 1, 2};
    e.InstruccionActual = 1;
    LeerColores(e.ColorActivacion, e.ColorColision, e.ColorNormal, e.ColorSolucion);
    ASSERT_NE(e.ColorActivacion, e.ColorNormal);
    CargarPosicionesElementos();
    CPU_Grafico& g = CPU_Grafico::abrir();
    DibujarComputadora(g.lienzo());
    ASSERT_TRUE(CrearTablaSenalesTemp());
    const QImage montada = g.imagen().copy();
    const QMap<QString, QString> periodo = {{"Dit", "1"}, {"X", "CP"}, {"Y", "BD"}, {"Selop", "+"}, {"Lac", "1"}};
    QString columnas, marcas;
    QVariantList valores;
    for (auto it = periodo.begin(); it != periodo.end(); ++it) {
        const int n = ObtenerNumeroSenalMaquina(it.key());
        columnas += QStringLiteral("\"%1\", ").arg(n);
        marcas += QStringLiteral("?, ");
        valores << it.value();
        sql(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (1, 3, ?, ?)"), {n, it.value()});
    }
    sql(QStringLiteral("INSERT INTO SenalesTemp (%1Secuencia) VALUES (%2 3)").arg(columnas, marcas), valores);
    e.PeriodoActual = 3;
    ASSERT_TRUE(DibujarPeriodoGrafico(e.ColorActivacion));
    const QImage lit = g.imagen().copy();
    // The counter's route, on its way to X's multiplexer, is lit.
    const QRgb activacion = plat::colorDesdeValor(e.ColorActivacion).rgb();
    EXPECT_EQ(lit.pixel(g.aPixeles(e.PosicionAluX + 350), g.aPixeles(e.PosicionAluY - 300)), activacion);
    EXPECT_NE(lit, montada);
    const QString dir = qEnvironmentVariable("MELDORA_CAPTURAS");
    if (!dir.isEmpty()) ASSERT_TRUE(g.grab().toImage().save(QDir(dir).filePath("diagrama-periodo-iluminado.png")));
    ASSERT_TRUE(DibujarPeriodoGrafico(e.ColorNormal));
    EXPECT_EQ(g.imagen(), montada);
}

// Without a work table nothing is lit and the caller is told; a closed window is opened on
// an empty canvas that shows only the lit parts.
TEST_F(Iluminacion, ClosedWindowOrMissingTable) {
    fila(1, {{"Tcp", "1"}});
    estado().PeriodoActual = 1;
    ASSERT_EQ(CPU_Grafico::actual(), nullptr);
    ASSERT_TRUE(DibujarPeriodoGrafico(A));
    ASSERT_NE(CPU_Grafico::actual(), nullptr);
    const QImage imagen = CPU_Grafico::actual()->imagen();
    const Estado& e = estado();
    const int px = CPU_Grafico::actual()->aPixeles(e.PosicionCpX + 650);
    const int py = CPU_Grafico::actual()->aPixeles(e.PosicionCpY + 2000);
    EXPECT_EQ(imagen.pixelColor(px, py).rgb(), plat::colorDesdeValor(A).rgb());

    ejecutar(QStringLiteral("DROP TABLE SenalesTemp"));
    const QImage antes = CPU_Grafico::actual()->imagen().copy();
    EXPECT_FALSE(DibujarPeriodoGrafico(A));
    EXPECT_EQ(CPU_Grafico::actual()->imagen(), antes);
}

// Lighting inside a caller's transaction, even a lighting that fails, leaves that
// transaction's writes to the caller.
TEST_F(Iluminacion, LightingInsideATransactionKeepsItsWrites) {
    plat::Conexion& c = ConexionBD().Tutorial();
    estado().PeriodoActual = 1;
    plat::Transaccion t(c);
    ASSERT_TRUE(t.activa());
    ejecutar(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (7, 1, 0, '0')"));
    EXPECT_TRUE(DibujarPeriodoGrafico(A));
    ejecutar(QStringLiteral("DROP TABLE SenalesTemp"));
    EXPECT_FALSE(DibujarPeriodoGrafico(A));
    ASSERT_TRUE(t.commit());
    plat::Recordset& r = rs(QStringLiteral("Aux"));
    r.Close();
    r.setSource(QStringLiteral("SELECT * FROM TB_Instrucciones_Secuencias"));
    ASSERT_TRUE(r.Open());
    EXPECT_EQ(r.RecordCount(), 1);
}

}  // namespace
