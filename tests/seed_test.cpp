// The catalog a new database starts with: the rows the program relies on are there and obey
// the rules that the diagram, the timing diagram, the automatic solution and the windows
// depend on. The tests read the fresh database and check the rules; they do not list its rows.
#include "platform/db/Conexion.h"
#include "platform/db/Recordset.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "support/Fixtures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

using Seed = BaseDatosSembrada;

plat::ResultadoConsulta consulta(const QString& sql, const QVariantList& p = {}) {
    plat::ResultadoConsulta r = ConexionBD().Tutorial().Consultar(sql, p);
    EXPECT_TRUE(r.ok) << sql.toStdString() << ": " << r.error.toStdString();
    return r;
}

int entero(const QString& sql, const QVariantList& p = {}) {
    return consulta(sql, p).filas.value(0).value(0).toInt();
}

void ejecutar(const QString& sql, const QVariantList& p = {}) {
    QString e;
    ASSERT_TRUE(ConexionBD().Tutorial().Execute(sql, p, &e)) << e.toStdString();
}

QStringList columnasDe(const QString& tabla) {
    QStringList c;
    for (const auto& f : consulta(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabla)).filas)
        c << f.value(1).toString();
    return c;
}

// ---------------------------------------------------------------------------------------
// Signal roles
// ---------------------------------------------------------------------------------------

// Each role with a value the program writes for it (the automatic solution, or the editor
// for Tadbd, which the solution never uses) and the unit whose drawing answers to it.
struct Rol {
    const char* nombre;
    const char* valor;
    const char* unidad;
};
const Rol kRoles[] = {
    {"Li", "2", "UC"},     {"Dit", "1", "UC"},     {"Reset", "2", "UC"},   {"Lflags", "2", "UC"},
    {"X", "CP", "ALU"},    {"Y", "BD", "ALU"},     {"Selop", "+", "ALU"},  {"Lac", "2", "ALU"},
    {"Tac", "1", "ALU"},   {"Talu", "1", "ALU"},   {"Lr", "2", "BR"},      {"Dir_A", "BX", "BR"},
    {"Dir_B", "BX", "BR"}, {"Lcp", "2", "CP"},     {"Inc", "2", "CP"},     {"Tcp", "1", "CP"},
    {"Ldir", "2", "Mem"},  {"Mem", "1", "Mem"},    {"Rd", "1", "Mem"},     {"Wr", "1", "Mem"},
    {"Tmem", "1", "Mem"},  {"Tbdad", "1", "UC"},   {"Tadbd", "1", "UC"},
};

// The signal type that carries a value: 1 a level "0"/"1", 2 an edge "2", 3 any text.
int tipoQueLoAdmite(const QString& valor) {
    if (valor == QLatin1String("1")) return 1;
    if (valor == QLatin1String("2")) return 2;
    return 3;
}

TEST_F(Seed, EveryRoleIsPlayedByItsOwnSystemSignalNamedByTheRoleWithAFittingType) {
    EXPECT_EQ(entero(QStringLiteral("SELECT count(*) FROM SYS_Parametros_Maquina")), 1);
    EXPECT_EQ(columnasDe(QStringLiteral("SYS_Parametros_Maquina")).size(), 23);

    QSet<int> usados;
    for (const Rol& r : kRoles) {
        SCOPED_TRACE(r.nombre);
        const QString rol = QString::fromLatin1(r.nombre);
        const int n = ObtenerNumeroSenalMaquina(rol);
        ASSERT_NE(n, 0);
        EXPECT_FALSE(usados.contains(n)) << "signal " << n << " plays two roles";
        usados.insert(n);
        EXPECT_EQ(ObtenerNombreSenalMaquina(rol), rol);  // the diagram lights it by this name

        const auto s = consulta(QStringLiteral(
            "SELECT s.TIPO, s.Sistema, u.Uso_nombre, e.DESCRIPCION, s.DESCRIPCION "
            "FROM TB_Señales s LEFT JOIN TB_Señales_Usos u ON u.uso_numero = s.uso_numero "
            "LEFT JOIN TB_Elementos e ON e.ELEMENTO_NUMERO = s.ELEMENTO_NUMERO "
            "WHERE s.SEÑAL_NUMERO = ?"), {n});
        ASSERT_EQ(s.filas.size(), 1);
        const auto& f = s.filas[0];
        EXPECT_EQ(f[0].toInt(), tipoQueLoAdmite(QString::fromLatin1(r.valor)));
        EXPECT_EQ(f[1].toString(), QStringLiteral("Si"));
        EXPECT_FALSE(f[2].toString().isEmpty()) << "its function names no row";
        EXPECT_EQ(f[3].toString(), QString::fromLatin1(r.unidad));
        EXPECT_FALSE(f[4].toString().isEmpty());
        EXPECT_LE(f[4].toString().size(), 50);
    }
}

// ---------------------------------------------------------------------------------------
// Unit origins
// ---------------------------------------------------------------------------------------

// The origins as the diagram loads them: exact alias, the last row of an alias wins.
QHash<QString, QPoint> origenes() {
    QHash<QString, QPoint> o;
    for (const auto& f : consulta(QStringLiteral("SELECT DESCRIPCION, X, Y FROM TB_Elementos")).filas)
        o[f[0].toString()] = QPoint(f[1].toInt(), f[2].toInt());
    return o;
}

// The register bank is drawn 500 twips below its stored origin with a shared bus.
constexpr int kCompartido = 1, kSeparados = 2;
QPoint dibujado(const QHash<QString, QPoint>& o, const QString& unidad, int bus) {
    QPoint p = o.value(unidad);
    if (unidad == QLatin1String("BR") && bus == kCompartido) p.ry() += 500;
    return p;
}

TEST_F(Seed, TheFiveUnitsAreSystemRowsWhoseTapsEndOnTheirBusesInBothConfigurations) {
    for (const char* a : {"UC", "ALU", "BR", "CP", "Mem"}) {
        EXPECT_EQ(entero(QStringLiteral("SELECT count(*) FROM TB_Elementos WHERE DESCRIPCION = ? "
                                        "AND Sistema = 'Si'"), {QString::fromLatin1(a)}), 1) << a;
    }
    const auto o = origenes();
    const QPoint uc = o.value("UC"), alu = o.value("ALU"), br = o.value("BR"), cp = o.value("CP"),
                 mem = o.value("Mem");

    // Heights at which the taps of each unit meet the bus lines.
    EXPECT_EQ(alu.y(), uc.y() - 3200);
    EXPECT_EQ(mem.y(), uc.y() - 3200);
    EXPECT_EQ(cp.y(), uc.y() - 5000);
    // The bank's write port meets the data bus at UC y - 3250, its routes meet the ALU inputs
    // at UC y - 3300: anywhere between keeps both within 50 twips.
    EXPECT_LE(br.y(), uc.y() - 3250);
    EXPECT_GE(br.y(), uc.y() - 3300);
    // The register bank's routes drop onto the ALU inputs.
    EXPECT_GE(alu.x() - br.x(), 2400);
    EXPECT_LE(alu.x() - br.x(), 2800);

    // Every tap's x within the span of the bus it reaches.
    const auto enDatos = [&](int x) { return x >= uc.x() - 5500 && x <= uc.x() + 5000; };
    const auto enDirecciones = [&](int x) { return x >= uc.x() - 2000 && x <= uc.x() + 5000; };
    struct Toma { const char* que; int x; bool direcciones; };
    const Toma tomas[] = {
        {"memory address input", mem.x() + 500, true}, {"memory data input", mem.x() + 1500, false},
        {"Tmem", mem.x() + 1900, false},              {"Talu", alu.x() + 1000, false},
        {"Tac", alu.x() + 250, false},                 {"Lr input", br.x() + 400, false},
        {"Lcp input", cp.x() + 450, false},            {"Tcp", cp.x() + 650, true},
    };
    for (const Toma& t : tomas) {
        EXPECT_TRUE(enDatos(t.x)) << t.que;  // the shared bus spans like the data bus
        if (t.direcciones) EXPECT_TRUE(enDirecciones(t.x)) << t.que;
    }
}

// What each unit covers around its origin, labels included, bus taps and ALU routes left out.
struct Huella {
    const char* unidad;
    QRect rect;  // offsets from the origin
};
const Huella kHuellas[] = {
    {"UC", QRect(QPoint(-1000, -750), QPoint(4700, 1550))},  // with the bank's port markers
    {"Mem", QRect(QPoint(500, 0), QPoint(2800, 1450))},
    {"ALU", QRect(QPoint(-500, -500), QPoint(1600, 1500))},
    {"BR", QRect(QPoint(-900, -250), QPoint(2000, 1400))},
    {"CP", QRect(QPoint(0, -150), QPoint(1200, 1100))},
};

// The diagram window is 11000 x 7500 twips; its caption and frame take a little of that.
const QRect kLienzo(0, 0, 10850, 7100);

TEST_F(Seed, UnitsFitTheDiagramWindowAndTheirLinesKeepClearOfEachOther) {
    const auto o = origenes();
    const QPoint uc = o.value("UC"), cp = o.value("CP"), mem = o.value("Mem");
    for (const int bus : {kCompartido, kSeparados}) {
        SCOPED_TRACE(bus == kCompartido ? "shared bus" : "separate buses");
        QHash<QString, QRect> zona;
        for (const Huella& h : kHuellas) {
            zona[h.unidad] = h.rect.translated(dibujado(o, h.unidad, bus));
            EXPECT_TRUE(kLienzo.contains(zona[h.unidad])) << h.unidad;
        }
        for (const Huella& a : kHuellas)
            for (const Huella* b = &a + 1; b != std::end(kHuellas); ++b)
                EXPECT_FALSE(zona[a.unidad].intersects(zona[b->unidad]))
                    << a.unidad << " overlaps " << b->unidad;

        // Long vertical lines that pass other units: the two data-bus routes into the ALU
        // and the program counter's load and output lines.
        const int nivelDatos = uc.y() - (bus == kCompartido ? 1000 : 1500);
        struct Linea { const char* que; const char* duena; int x, y1, y2; };
        const Linea lineas[] = {
            {"data bus route into X", "", uc.x() - 2500, uc.y() - 3700, nivelDatos},
            {"data bus route into Y", "", uc.x() + 1000, uc.y() - 3700, nivelDatos},
            {"Lcp input", "CP", cp.x() + 450, cp.y() + 200, nivelDatos},
            {"Tcp output", "CP", cp.x() + 650, cp.y() + 200, uc.y() - 1000},
        };
        for (const Linea& l : lineas)
            for (const Huella& h : kHuellas) {
                if (QLatin1String(h.unidad) == QLatin1String(l.duena)) continue;
                const QRect& z = zona[h.unidad];
                const bool cruza = l.x >= z.left() && l.x <= z.right() &&
                                   std::max(l.y1, z.top()) <= std::min(l.y2, z.bottom());
                EXPECT_FALSE(cruza) << l.que << " runs through " << h.unidad;
            }
    }

    // Between the separate buses, the lines coming down to the address bus keep at least 100
    // twips from the control unit's bus-link buffers with their labels and from its own lines
    // up to the data bus.
    const int desdeArriba[] = {cp.x() + 650, mem.x() + 500};
    const std::pair<int, int> deLaUc[] = {{uc.x() - 500, uc.x() + 200},   // Tbdad label, buffer
                                          {uc.x() + 1500, uc.x() + 2200},  // Tadbd label, buffer
                                          {uc.x() + 400, uc.x() + 400},    // Li input
                                          {uc.x() + 1250, uc.x() + 1250}}; // Dit output
    for (const int x : desdeArriba)
        for (const auto& [a, b] : deLaUc)
            EXPECT_TRUE(x <= a - 100 || x >= b + 100) << "line at x " << x << " meets " << a;
    EXPECT_GE(std::abs(desdeArriba[0] - desdeArriba[1]), 100);
}

TEST_F(Seed, TheRegisterAddressMarkersSitOnTheControlUnitsBody) {
    // The bank draws its two register-address markers at fixed canvas points; their boxes
    // belong on the control unit's body, box (0, 225)-(3500, 1000) from its origin.
    const QPoint uc = origenes().value("UC");
    const QRect cuerpo(QPoint(uc.x(), uc.y() + 225), QPoint(uc.x() + 3500, uc.y() + 1000));
    EXPECT_TRUE(cuerpo.contains(QRect(QPoint(5600, 5725), QPoint(5800, 6100)))) << "Dir_A";
    EXPECT_TRUE(cuerpo.contains(QRect(QPoint(5600, 6125), QPoint(5800, 6500)))) << "Dir_B";
}

// ---------------------------------------------------------------------------------------
// Kinds, modes, operations and their pairs
// ---------------------------------------------------------------------------------------

QHash<int, QString> nombresPorNumero(const QString& sql) {
    QHash<int, QString> h;
    for (const auto& f : consulta(sql).filas) h[f[0].toInt()] = f[1].toString();
    return h;
}

TEST_F(Seed, KindsOneToSevenAndModesOneToEightHaveDistinctNames) {
    const struct { const char* sql; int hasta; } tablas[] = {
        {"SELECT NumeroTipo, TipoOperacion FROM TB_TipoOperacion", 7},
        {"SELECT NumeroModo, ModoDireccionamiento FROM TB_ModoDireccionamientos", 8},
    };
    for (const auto& t : tablas) {
        SCOPED_TRACE(t.sql);
        const auto h = nombresPorNumero(QString::fromLatin1(t.sql));
        EXPECT_EQ(h.size(), t.hasta);
        QSet<QString> nombres;
        for (int i = 1; i <= t.hasta; ++i) {
            EXPECT_FALSE(h.value(i).isEmpty()) << i;
            nombres.insert(h.value(i));
        }
        EXPECT_EQ(nombres.size(), t.hasta);
    }
    EXPECT_GE(entero(QStringLiteral("SELECT count(*) FROM TB_Señales_Usos WHERE Uso_nombre <> ''")), 1);
}

// The instruction chooser fills the operands from a template per mode and operand count.
bool hayPlantilla(int modo, int operandos, const QString& mnemonico) {
    switch (modo) {
        case 1: case 2: case 3: case 5: case 6: return operandos == 2;
        case 4: case 8: return true;
        case 7: return operandos == 1 && (mnemonico == "PUSH" || mnemonico == "POP");
        default: return false;
    }
}

struct Operacion {
    QString mnemonico;
    int operandos = 0;
    int tipo = 0;
    QList<int> modos;
};

QHash<int, Operacion> operaciones() {
    QHash<int, Operacion> ops;
    for (const auto& f : consulta(QStringLiteral(
             "SELECT OPERACION_NUMERO, DESCRIPCION, NUMERO_DE_ELEMENTOS, TIPO FROM TB_Operaciones")).filas)
        ops[f[0].toInt()] = {f[1].toString(), f[2].toInt(), f[3].toInt(), {}};
    for (const auto& f : consulta(QStringLiteral(
             "SELECT OPERACION_NUMERO, DIRECCIONAMIENTO FROM TB_Operaciones_Direccionamientos")).filas)
        ops[f[0].toInt()].modos << f[1].toInt();
    return ops;
}

TEST_F(Seed, EveryOperationHasAKindAndOnlyPairsWhoseOperandTemplateFitsIt) {
    const auto ops = operaciones();
    const auto tipos = nombresPorNumero(QStringLiteral("SELECT NumeroTipo, TipoOperacion FROM TB_TipoOperacion"));
    const auto modos = nombresPorNumero(QStringLiteral("SELECT NumeroModo, ModoDireccionamiento FROM TB_ModoDireccionamientos"));
    QSet<QString> mnemonicos;
    QSet<int> tiposUsados;
    for (auto it = ops.cbegin(); it != ops.cend(); ++it) {
        const Operacion& op = it.value();
        SCOPED_TRACE(op.mnemonico.toStdString());
        EXPECT_FALSE(op.mnemonico.isEmpty()) << "pair names no operation " << it.key();
        EXPECT_LE(op.mnemonico.size(), 4);
        EXPECT_FALSE(mnemonicos.contains(op.mnemonico)) << "mnemonic used twice";
        mnemonicos.insert(op.mnemonico);
        EXPECT_TRUE(op.operandos == 1 || op.operandos == 2);
        EXPECT_TRUE(tipos.contains(op.tipo));
        tiposUsados.insert(op.tipo);
        EXPECT_FALSE(op.modos.isEmpty()) << "never offered by the chooser";
        EXPECT_EQ(QSet<int>(op.modos.cbegin(), op.modos.cend()).size(), op.modos.size())
            << "a pair is repeated";
        for (const int m : op.modos) {
            EXPECT_TRUE(modos.contains(m)) << m;
            EXPECT_TRUE(hayPlantilla(m, op.operandos, op.mnemonico)) << "mode " << m;
        }
    }
    // A transfer, a jump and an ALU operation of every ALU kind.
    for (int t = 1; t <= 7; ++t) EXPECT_TRUE(tiposUsados.contains(t)) << "kind " << t;
    for (const char* pila : {"PUSH", "POP"}) {
        const auto f = std::find_if(ops.cbegin(), ops.cend(),
                                    [&](const Operacion& o) { return o.mnemonico == pila; });
        ASSERT_NE(f, ops.cend()) << pila;
        EXPECT_EQ(f->tipo, 7);
        EXPECT_EQ(f->operandos, 1);
        EXPECT_TRUE(f->modos.contains(7));
    }
}

TEST_F(Seed, TheOperationQueriesGiveOneRowPerPairAndTheChoosersNarrowingWorks) {
    const int pares = entero(QStringLiteral("SELECT count(*) FROM TB_Operaciones_Direccionamientos"));
    plat::Recordset& ops = rs(QStringLiteral("VW_Operaciones"));
    ASSERT_TRUE(ops.isOpen()) << ops.ultimoError().toStdString();
    EXPECT_EQ(ops.RecordCount(), pares);
    for (const char* c : {"OPERACION_NUMERO", "NUMERO_DE_ELEMENTOS", "DESCRIPCION",
                          "DIRECCIONAMIENTO", "ModoDireccionamiento", "TIPO", "Tipooperacion"})
        EXPECT_TRUE(ops.tieneColumna(QString::fromLatin1(c))) << c;

    // The chooser cuts the closing ";" and line break and appends the mode's condition.
    const QString texto = ops.Source();
    ASSERT_TRUE(texto.endsWith(QStringLiteral(";\r\n")));
    for (int modo = 1; modo <= 8; ++modo) {
        const QString sql = texto.left(texto.size() - 3) +
                            QStringLiteral(" WHERE TB_OPERACIONES_DIRECCIONAMIENTOS.DIRECCIONAMIENTO = ") +
                            QString::number(modo);
        EXPECT_EQ(consulta(sql).filas.size(),
                  entero(QStringLiteral("SELECT count(*) FROM TB_Operaciones_Direccionamientos "
                                        "WHERE DIRECCIONAMIENTO = ?"), {modo})) << modo;
    }

    plat::Recordset& pd = rs(QStringLiteral("VW_Oper_Direc"));
    ASSERT_TRUE(pd.isOpen()) << pd.ultimoError().toStdString();
    EXPECT_EQ(pd.RecordCount(), pares);
    EXPECT_EQ(pd.columnas().size(), 4);
    // The pairs window shows the same text ordered by mnemonic.
    const auto ordenada = consulta(pd.Source() + QStringLiteral(" ORDER BY TB_OPERACIONES.DESCRIPCION ASC"));
    EXPECT_EQ(ordenada.filas.size(), pares);
    EXPECT_TRUE(std::is_sorted(ordenada.filas.cbegin(), ordenada.filas.cend(),
                               [](const auto& a, const auto& b) { return a[0].toString() < b[0].toString(); }));
}

// ---------------------------------------------------------------------------------------
// Counters
// ---------------------------------------------------------------------------------------

TEST_F(Seed, CountersCoverEveryKeyInUseAndTablesReadInKeyOrder) {
    const struct { const char* tipo; const char* tabla; const char* clave; } contados[] = {
        {"ELE", "TB_Elementos", "ELEMENTO_NUMERO"},
        {"OPE", "TB_Operaciones", "OPERACION_NUMERO"},
        {"SEN", "TB_Señales", "SEÑAL_NUMERO"},
        {"INS", "TB_Instrucciones", "INSTRUCCION_NUMERO"},
    };
    for (const auto& c : contados) {
        SCOPED_TRACE(c.tipo);
        const QString tipo = QString::fromLatin1(c.tipo);
        const QString tabla = QString::fromUtf8(c.tabla), clave = QString::fromUtf8(c.clave);
        EXPECT_EQ(entero(QStringLiteral("SELECT count(*) FROM TB_Sistema_Tipo WHERE TIPO = ?"), {tipo}), 1);
        const int codigo = entero(QStringLiteral("SELECT Codigo FROM TB_Sistema_Tipo WHERE TIPO = ?"), {tipo});
        const int mayor = entero(QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2").arg(clave, tabla));
        EXPECT_GE(codigo, mayor);
        if (tipo == QLatin1String("INS")) EXPECT_EQ(codigo, 0);

        // A window browsing the table without a sort sees the rows in key order.
        QList<int> claves;
        for (const auto& f : consulta(QStringLiteral("SELECT %1 FROM %2").arg(clave, tabla)).filas)
            claves << f[0].toInt();
        EXPECT_TRUE(std::is_sorted(claves.cbegin(), claves.cend()));
    }
}

// ---------------------------------------------------------------------------------------
// Colours and the timing diagram
// ---------------------------------------------------------------------------------------

// Contrast of a colour value (red in the low byte) against white.
double contrasteSobreBlanco(int32_t valor) {
    const auto lineal = [](int c) {
        const double s = c / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double l = 0.2126 * lineal(valor & 0xff) + 0.7152 * lineal((valor >> 8) & 0xff) +
                     0.0722 * lineal((valor >> 16) & 0xff);
    return 1.05 / (l + 0.05);
}

TEST_F(Seed, TheFourColoursAreDistinctAndReadableOnWhite) {
    for (const char* k : {"Activación", "Colisión", "Normal", "Solución"})
        EXPECT_EQ(entero(QStringLiteral("SELECT count(*) FROM SYS_Colores WHERE Descripcion = ?"),
                         {QString::fromUtf8(k)}), 1) << k;
    int32_t a = -1, c = -1, n = -1, s = -1;
    LeerColores(a, c, n, s);
    const int32_t colores[] = {a, c, n, s};
    EXPECT_EQ(QSet<int32_t>(std::begin(colores), std::end(colores)).size(), 4);
    for (const int32_t v : colores) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 0xffffff);
        EXPECT_GE(contrasteSobreBlanco(v), 3.0) << v;
    }
}

// Periods of the automatic solution of an operation in a mode, on the computer that takes
// longest: the counter incremented through the ALU and linked to it, one read port.
int periodosSolucion(int modo, int tipo, const QString& mnemonico) {
    int p = 5 + 2;  // fetch and decode end in period 5; the increment takes two more
    if (modo == 3 || modo == 4) p += 2;
    if (modo == 5 || modo == 6) p += 3;
    if (tipo == 1 && modo == 2) p += 1;
    if (tipo >= 3 && tipo <= 6) p += modo == 2 ? 2 : 1;
    if (tipo == 7) p += mnemonico == "POP" ? 4 : 3;
    return p;
}

// Text widths in twips in the default font of the views (8-point Arial).
double anchoTwips(const QString& texto) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8);
    QImage lienzo(1, 1, QImage::Format_RGB32);
    lienzo.setDotsPerMeterX(qRound(1440 / 0.0254));  // one pixel per twip
    lienzo.setDotsPerMeterY(qRound(1440 / 0.0254));
    return QFontMetricsF(f, &lienzo).horizontalAdvance(texto);
}

TEST_F(Seed, TheTimingGeometryHoldsTwentyThreeSignalsAndTheLongestSolution) {
    for (const char* k : {"Periodo", "Altura periodo", "Inicio cronograma", "Inicio separacion periodo",
                          "Fin separacion periodo", "Numero periodos", "Intervalo senal"})
        EXPECT_EQ(entero(QStringLiteral("SELECT count(*) FROM SYS_Cronograma WHERE Descripcion = ?"),
                         {QString::fromLatin1(k)}), 1) << k;
    LeerParametrosCronograma();
    const Estado& e = estado();
    const int T = e.TamanoPeriodo, H = e.AlturaPeriodo, I = e.InicioCronograma;
    const int S = e.InicioSeparacionPeriodo, F = e.FinSeparacionPeriodo, G = e.IntervaloSenal;

    // The clock rises from its low level H to S; each signal's pulse stays inside its row.
    EXPECT_GE(S, 0);
    EXPECT_LT(S, H);
    EXPECT_LT(H, G);
    // The separators reach past the last signal row, inside the timing window's picture
    // (10050 twips high, less 800 for the scroll bar and the caption).
    EXPECT_GE(F, G * 23 + 350);
    EXPECT_LE(F, 10050 - 800);

    // Room for the signal names before the first period, and for a value inside a period.
    double nombre = 0;
    for (const Rol& r : kRoles) nombre = std::max(nombre, anchoTwips(QString::fromLatin1(r.nombre)));
    EXPECT_LE(100 + nombre, I + T);
    QStringList valores = {"CP", "BD", "Acum", "Dir_A", "Dir_B", "Tr.", "Inc", "Dec",
                           "AX", "BX", "CX", "AL", "BL", "SI", "SP"};
    const auto ops = operaciones();
    for (const Operacion& op : ops) valores << op.mnemonico;
    for (const QString& v : valores)
        EXPECT_LE(anchoTwips(v.left(5)), T - 100) << v.toStdString();

    int mas = 0;
    for (const Operacion& op : ops)
        for (const int m : op.modos) mas = std::max(mas, periodosSolucion(m, op.tipo, op.mnemonico));
    EXPECT_GE(e.NumeroPeriodosCronograma, mas);
}

// ---------------------------------------------------------------------------------------
// Collision parameters
// ---------------------------------------------------------------------------------------

TEST_F(Seed, CollisionRowsNameTheirRoleAndLetEveryCheckFire) {
    QHash<QString, std::pair<QString, QString>> porRol;  // role -> (DESDE, HASTA)
    const auto filas = consulta(QStringLiteral(
        "SELECT SEÑAL_NUMERO, COLISION_DESDE, COLISION_HASTA, PARAMETRO_NOMBRE FROM SYS_Parametros_Señales")).filas;
    QSet<int> senales;
    for (const auto& f : filas) {
        const int n = f[0].toInt();
        const QString rol = f[3].toString();
        EXPECT_FALSE(senales.contains(n)) << "two rows for signal " << n;
        senales.insert(n);
        EXPECT_EQ(ObtenerNumeroSenalMaquina(rol), n) << rol.toStdString();
        porRol[rol] = {f[1].toString(), f[2].toString()};
    }
    const auto lado = [&](const char* rol, const char* elemento) {
        const auto& [desde, hasta] = porRol.value(QString::fromLatin1(rol));
        return desde == QLatin1String(elemento) || hasta == QLatin1String(elemento);
    };
    EXPECT_TRUE(lado("Lr", "BR"));
    for (const char* r : {"Mem", "Rd", "Wr", "Tmem"}) EXPECT_TRUE(lado(r, "MEMORIA")) << r;

    // Exactly the signals that drive a bus name it as where they write.
    const QHash<QString, QString> conductores = {
        {"Dit", "BD"}, {"Tac", "BD"}, {"Talu", "BD"}, {"Tmem", "BD"}, {"Tadbd", "BD"},
        {"Tcp", "BDir"}, {"Tbdad", "BDir"}};
    for (auto it = porRol.cbegin(); it != porRol.cend(); ++it) {
        const QString& hasta = it.value().second;
        if (hasta == QLatin1String("BD") || hasta == QLatin1String("BDir"))
            EXPECT_EQ(conductores.value(it.key()), hasta) << it.key().toStdString();
    }
    for (auto it = conductores.cbegin(); it != conductores.cend(); ++it)
        EXPECT_EQ(porRol.value(it.key()).second, it.value()) << it.key().toStdString();

    // The counter: reads against writes. Loading it while it increments itself is the
    // self-increment every solution does and pairs up; putting it on the address bus while
    // it increments does not.
    const auto cuenta = [&](const QStringList& roles) {
        int lee = 0, escribe = 0;
        for (const QString& r : roles) {
            lee += porRol.value(r).first == QLatin1String("CP");
            escribe += porRol.value(r).second == QLatin1String("CP");
        }
        return std::pair{lee, escribe};
    };
    EXPECT_EQ(porRol.value("Tcp").first, QStringLiteral("CP"));
    EXPECT_EQ(porRol.value("Lcp").second, QStringLiteral("CP"));
    const auto [l1, e1] = cuenta({"Inc", "Lcp"});
    EXPECT_EQ(l1, e1);
    const auto [l2, e2] = cuenta({"Tcp", "Inc"});
    EXPECT_NE(l2, e2);

    // The collision checks join the period's stored rows with these rows and name the period
    // columns without a table.
    ejecutar(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (1, 1, ?, '1')"),
             {ObtenerNumeroSenalMaquina(QStringLiteral("Tmem"))});
    const auto periodo = consulta(QStringLiteral(
        "SELECT * FROM TB_Instrucciones_Secuencias INNER JOIN SYS_Parametros_Señales ON "
        "TB_Instrucciones_Secuencias.SEÑAL_NUMERO = SYS_Parametros_Señales.SEÑAL_NUMERO "
        "WHERE INSTRUCCION_NUMERO = 1 AND SECUENCIA_NUMERO = 1"));
    ASSERT_EQ(periodo.filas.size(), 1);
    EXPECT_TRUE(periodo.columnas.contains(QStringLiteral("PARAMETRO_NOMBRE")));
}

// ---------------------------------------------------------------------------------------
// The instruction store and its lists
// ---------------------------------------------------------------------------------------

class Instrucciones : public Seed {
protected:
    void SetUp() override {
        Seed::SetUp();
        const int add = entero(QStringLiteral("SELECT OPERACION_NUMERO FROM TB_Operaciones WHERE DESCRIPCION = 'ADD'"));
        const int push = entero(QStringLiteral("SELECT OPERACION_NUMERO FROM TB_Operaciones WHERE DESCRIPCION = 'PUSH'"));
        // 1: two operands, incomplete; 2: one operand, complete; 3: no operand row at all.
        ejecutar(QStringLiteral("INSERT INTO TB_Instrucciones VALUES (1, ?, 'I', '2026-03-01', '2026-03-02'), "
                                "(2, ?, 'A', '2026-03-01', '2026-03-03'), (3, ?, 'I', '2026-03-04', '2026-03-04')"),
                 {add, push, add});
        ejecutar(QStringLiteral("INSERT INTO TB_Instrucciones_Elementos VALUES "
                                "(1, 1, 'AX'), (1, 2, 'BX'), (2, 1, 'SP')"));
    }
    // Instruction numbers listed by the instruction-list query with a condition appended.
    QList<int> listadas(const QString& condicion, plat::Recordset** r = nullptr) {
        plat::Recordset& aux = rs(QStringLiteral("Aux"));
        aux.Close();
        aux.setSource(rs(QStringLiteral("INI_Abrir_Busqueda")).Source() + condicion);
        EXPECT_TRUE(aux.Open()) << aux.ultimoError().toStdString();
        QList<int> n;
        for (aux.MoveFirst(); !aux.EOF_(); aux.MoveNext())
            n << aux.Fields(QStringLiteral("TB_INSTRUCCIONES.INSTRUCCION_NUMERO")).toInt();
        if (r) *r = &aux;
        std::sort(n.begin(), n.end());
        return n;
    }
};

TEST_F(Instrucciones, OperandViewGivesOneRowPerInstructionWithItsOperandsSideBySide) {
    const auto v = consulta(QStringLiteral("SELECT * FROM VW_OPERANDOS ORDER BY INSTRUCCION_NUMERO"));
    EXPECT_EQ(v.columnas, (QStringList{"INSTRUCCION_NUMERO", "1", "2"}));
    ASSERT_EQ(v.filas.size(), 3);
    EXPECT_EQ(v.filas[0][1].toString(), QStringLiteral("AX"));
    EXPECT_EQ(v.filas[0][2].toString(), QStringLiteral("BX"));
    EXPECT_EQ(v.filas[1][1].toString(), QStringLiteral("SP"));
    EXPECT_TRUE(v.filas[1][2].isNull());
    EXPECT_EQ(v.filas[2][0].toInt(), 3);
    EXPECT_TRUE(v.filas[2][1].isNull());
    EXPECT_TRUE(v.filas[2][2].isNull());
}

TEST_F(Instrucciones, InstructionListRunsWithEachAppendedCondition) {
    plat::Recordset* r = nullptr;
    EXPECT_EQ(listadas(QString(), &r), (QList<int>{1, 2, 3}));
    ASSERT_TRUE(r);
    const QStringList c = r->columnas();
    EXPECT_EQ(c.value(0), QStringLiteral("Ins"));
    for (const char* col : {"1", "2", "DIA_CREADO", "ULTIMO_DIA_MODIFICADO", "ESTADO_FLAG"})
        EXPECT_TRUE(c.contains(QString::fromLatin1(col))) << col;  // unqualified
    EXPECT_TRUE(r->tieneColumna(QStringLiteral("TB_INSTRUCCIONES.INSTRUCCION_NUMERO")));

    EXPECT_EQ(listadas(QStringLiteral(" and TB_INSTRUCCIONES.ESTADO_FLAG = 'I'")), (QList<int>{1, 3}));
    EXPECT_EQ(listadas(QStringLiteral(" and TB_INSTRUCCIONES.ESTADO_FLAG = 'A'")), (QList<int>{2}));
    EXPECT_EQ(listadas(QStringLiteral(" and 1=2"), &r), QList<int>{});
    EXPECT_EQ(r->columnas(), c);  // an empty list with the same columns

    // The list shows the mnemonic and the operands of each instruction.
    EXPECT_EQ(listadas(QStringLiteral(" and TB_INSTRUCCIONES.INSTRUCCION_NUMERO = 2"), &r), QList<int>{2});
    r->MoveFirst();
    EXPECT_EQ(r->Texto(QStringLiteral("Ins")), QStringLiteral("PUSH"));
    EXPECT_EQ(r->Texto(QStringLiteral("1")), QStringLiteral("SP"));
    EXPECT_TRUE(r->Fields(QStringLiteral("2")).isNull());
}

TEST_F(Seed, StoredValuesStayTextAndWorkTablesTakeWhatTheProgramWrites) {
    // Signal values keep their digits as typed; a stored solution may repeat a signal in a
    // period and every row is kept.
    ejecutar(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (1, 5, 14, '2'), (1, 5, 14, '2'), "
                            "(1, 6, 2, '01'), (1, 7, 0, '--')"));
    EXPECT_EQ(entero(QStringLiteral("SELECT count(*) FROM TB_Instrucciones_Secuencias")), 4);
    ejecutar(QStringLiteral("INSERT INTO SolucionTemp VALUES (6, 2, '01'), (4, 0, '--')"));
    ejecutar(QStringLiteral("INSERT INTO HistorialTemp VALUES (10003, '12', ?)"),
             {QString(255, QLatin1Char('x')) + QStringLiteral(" -> ") + QString(50, QLatin1Char('y'))});
    for (const char* t : {"TB_Instrucciones_Secuencias", "SolucionTemp"}) {
        const QVariant v = consulta(QStringLiteral("SELECT VALOR FROM %1 WHERE SEÑAL_NUMERO = 2").arg(t))
                               .filas.value(0).value(0);
        EXPECT_EQ(v.typeId(), QMetaType::QString) << t;
        EXPECT_EQ(v.toString(), QStringLiteral("01")) << t;
    }
    const auto historial = consulta(QStringLiteral("SELECT length(DESCRIPCION), SEÑAL_NUMERO FROM HistorialTemp"));
    EXPECT_EQ(historial.filas.value(0).value(0).toInt(), 255 + 4 + 50);
    EXPECT_EQ(historial.filas.value(0).value(1).toString(), QStringLiteral("12"));

    // Names the program's joins use without a table stay unambiguous.
    const QStringList senales = columnasDe(QStringLiteral("TB_Señales"));
    for (const char* c : {"INSTRUCCION_NUMERO", "SECUENCIA_NUMERO", "VALOR"})
        EXPECT_FALSE(senales.contains(QString::fromLatin1(c), Qt::CaseInsensitive)) << c;
    const QStringList parametros = columnasDe(QStringLiteral("SYS_Parametros_Señales"));
    for (const char* c : {"INSTRUCCION_NUMERO", "SECUENCIA_NUMERO"})
        EXPECT_FALSE(parametros.contains(QString::fromLatin1(c), Qt::CaseInsensitive)) << c;
    QStringList comunes;
    for (const QString& c : columnasDe(QStringLiteral("TB_Operaciones")))
        if (columnasDe(QStringLiteral("TB_Instrucciones")).contains(c, Qt::CaseInsensitive)) comunes << c;
    EXPECT_EQ(comunes, QStringList{"OPERACION_NUMERO"});

    // The work table of signals comes with the computer on screen, not with the database.
    EXPECT_EQ(entero(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'SenalesTemp'")), 0);
}

}  // namespace

// The sequence rows are searched by the keys a query gives: the editor's lookup of one stored
// signal (instruction, period, signal) must not walk every row of that signal, and the
// signal-in-use check must not walk the table.
TEST_F(Seed, SequenceRowsAreFoundThroughAnIndexOnTheKeysTheQueryGives) {
    const auto plan = [](const QString& sql) {
        QStringList pasos;
        for (const auto& f : consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + sql).filas)
            pasos << f.last().toString();
        return pasos.join(QLatin1Char('|'));
    };
    const QString fila = plan(QStringLiteral(
        "SELECT * FROM TB_Instrucciones_Secuencias WHERE INSTRUCCION_NUMERO = 1 AND "
        "SECUENCIA_NUMERO = 2 AND SEÑAL_NUMERO = 3"));
    EXPECT_TRUE(fila.contains(QStringLiteral("INSTRUCCION_NUMERO=?")) &&
                fila.contains(QStringLiteral("SECUENCIA_NUMERO=?")))
        << fila.toStdString();
    const QString uso = plan(QStringLiteral(
        "SELECT COUNT(*) FROM TB_Instrucciones_Secuencias WHERE SEÑAL_NUMERO = 3"));
    EXPECT_TRUE(uso.contains(QStringLiteral("SEÑAL_NUMERO=?"))) << uso.toStdString();
}
