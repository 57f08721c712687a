// The timing diagram: the instruction rows of the work table rebuilt from the stored
// sequence with the number of periods, the strokes of the grid and of a period column, and
// the window (its picture, its scroll bar, its placement, the views it leaves closed).
#include "design/ASI_Modificar.h"
#include "platform/db/DataControl.h"
#include "platform/ui/Colocacion.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "store/Instrucciones.h"
#include "store/SenalesTemp.h"
#include "support/CatalogoDiagrama.h"
#include "support/ConVentanaPrincipal.h"
#include "support/InstruccionesPrueba.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/CPU_Historial.h"
#include "views/Cronograma.h"
#include "views/Montaje.h"

#include <QDir>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QScrollBar>
#include <QtTest/QTest>

namespace {

using plat::Pluma;
using plat::Primitiva;

constexpr int32_t kNormal = 0x000000;
constexpr int32_t kActivo = 0xFF0000;
constexpr int32_t kOtro = 0x00A000;

// Three signals of the seed, one of each type: Dit (2, a level), Li (1, an edge), X (5, a
// selector); their rows in the diagram are m = 1, 2, 3.
const QStringList kSenales = {"2", "1", "5"};

void registrar(const QStringList& numeros) {
    Estado& e = estado();
    e.SenalesMaquina = {};
    e.NumeroSenalesMaquina = 0;
    for (const QString& n : numeros) e.SenalesMaquina[size_t(++e.NumeroSenalesMaquina)] = n;
}

// T, its half as the settings reader rounds it, and the number of grid columns; the rest as
// the seed has it.
void geometria(int16_t periodo, int16_t medio, int16_t columnas) {
    Estado& e = estado();
    e.TamanoPeriodo = periodo;
    e.MedioPeriodo = medio;
    e.AlturaPeriodo = 200;
    e.InicioCronograma = 200;
    e.InicioSeparacionPeriodo = 50;
    e.FinSeparacionPeriodo = 8500;
    e.NumeroPeriodosCronograma = columnas;
    e.IntervaloSenal = 350;
}

// Instruction 1 open on the three signals, its work table made, the seed's geometry.
void prepararTrabajo() {
    registrar(kSenales);
    ASSERT_TRUE(CrearTablaSenalesTemp());
    Estado& e = estado();
    e.ColorNormal = kNormal;
    e.ColorActivacion = kActivo;
    e.InstruccionActual = 1;
    e.OperacionActual = QStringLiteral("MOV");
    geometria(600, 300, 16);
    RefrescarRecordsets();
}

void guardar(int periodo, int senal, const QVariant& valor, int instruccion = 1) {
    prueba::sql(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (?, ?, ?, ?)"),
                {instruccion, periodo, senal, valor});
}

// A row of the work table as the solution writes it.
void fila(int secuencia, const QString& dit, const QString& li, const QString& x) {
    prueba::sql(QStringLiteral("INSERT INTO SenalesTemp (\"2\", \"1\", \"5\", Secuencia) VALUES (?, ?, ?, ?)"),
                {dit, li, x, secuencia});
}

// Every row of the work table, "Secuencia: cells in column order", no value as "<nada>".
QStringList filas() {
    const auto r = ConexionBD().Tutorial().Consultar(
        QStringLiteral("SELECT * FROM SenalesTemp ORDER BY Secuencia"));
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    QStringList l;
    for (const auto& f : r.filas) {
        QStringList celdas;
        for (int i = 0; i + 1 < f.size(); ++i)
            celdas << (f[i].isNull() ? QStringLiteral("<nada>") : f[i].toString());
        l << f.last().toString() + QStringLiteral(": ") + celdas.join('|');
    }
    return l;
}

class Cronograma : public BaseDatosSembrada {
protected:
    void SetUp() override {
        BaseDatosSembrada::SetUp();
        prepararTrabajo();
    }
    void TearDown() override {
        delete CPU_Cronograma::actual();
        BaseDatosSembrada::TearDown();
    }
};

// ---------------------------------------------------------------------------------------
// Rows

struct Guardada {
    int periodo;
    int senal;
    QVariant valor;
};

TEST_F(Cronograma, RebuildsTheInstructionRowsAndCountsThePeriods) {
    struct Caso {
        const char* que;
        QVector<Guardada> guardadas;
        QVector<int> soluciones;
        QStringList esperadas;  // instruction rows, then the solution rows unchanged
        int total;
    };
    const QVector<Caso> casos = {
        {"periods 1, 2 and 4: row 3 holds fillers only",
         {{1, 2, "1"}, {2, 1, "2"}, {4, 5, "AX"}},
         {},
         {"1: 1|0|-", "2: 0|2|-", "3: 0|0|-", "4: 0|0|AX"},
         4},
        {"a period with the empty-period mark only",
         {{1, 2, "1"}, {2, 0, QVariant()}, {3, 5, "CP"}},
         {},
         {"1: 1|0|-", "2: 0|0|-", "3: 0|0|CP"},
         3},
        {"values as stored; no value takes the filler",
         {{1, 2, " 01"}, {1, 5, "AX"}, {1, 1, QVariant()}},
         {},
         {"1:  01|0|AX"},
         1},
        {"stray numbers 0, -1 and 10001 and a signal that is no column",
         {{-1, 2, "1"}, {0, 2, "1"}, {1, 5, "CP"}, {1, 999, "1"}, {2, 1, "2"}, {10001, 2, "1"}},
         {},
         {"1: 0|0|CP", "2: 0|2|-"},
         2},
        {"no stored rows", {}, {}, {}, 0},
        {"5 periods, no solution", {{5, 2, "1"}}, {}, {"1: 0|0|-", "2: 0|0|-", "3: 0|0|-", "4: 0|0|-", "5: 1|0|-"}, 5},
        {"5 periods, solution 10001 to 10003",
         {{5, 2, "1"}},
         {10001, 10002, 10003},
         {"1: 0|0|-", "2: 0|0|-", "3: 0|0|-", "4: 0|0|-", "5: 1|0|-", "10001: 1|0|CP", "10002: 1|0|CP",
          "10003: 1|0|CP"},
         5},
        {"6 periods, solution 10001 to 10009",
         {{6, 2, "1"}},
         {10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009},
         {"1: 0|0|-", "2: 0|0|-", "3: 0|0|-", "4: 0|0|-", "5: 0|0|-", "6: 1|0|-", "10001: 1|0|CP",
          "10002: 1|0|CP", "10003: 1|0|CP", "10004: 1|0|CP", "10005: 1|0|CP", "10006: 1|0|CP",
          "10007: 1|0|CP", "10008: 1|0|CP", "10009: 1|0|CP"},
         9},
        {"5 periods, only solution 10004",
         {{5, 2, "1"}},
         {10004},
         {"1: 0|0|-", "2: 0|0|-", "3: 0|0|-", "4: 0|0|-", "5: 1|0|-", "10004: 1|0|CP"},
         5},
        {"no periods, solution 10001 to 10003",
         {},
         {10001, 10002, 10003},
         {"10001: 1|0|CP", "10002: 1|0|CP", "10003: 1|0|CP"},
         3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        sql(QStringLiteral("DELETE FROM TB_Instrucciones_Secuencias"));
        sql(QStringLiteral("DELETE FROM SenalesTemp"));
        fila(3, "1", "1", "old");  // an old instruction row: always replaced
        for (const Guardada& g : c.guardadas) guardar(g.periodo, g.senal, g.valor);
        guardar(1, 2, "1", 2);  // another instruction's row is not read
        for (int s : c.soluciones) fila(s, "1", "0", "CP");
        estado().PeriodoActual = 0;
        estado().TotalPeriodos = -7;
        ASSERT_TRUE(GenerarCronograma());
        EXPECT_EQ(filas(), c.esperadas);
        EXPECT_EQ(estado().TotalPeriodos, c.total);
        EXPECT_EQ(estado().PeriodoActual, 1);  // below 1 it becomes 1
        // A second run leaves the same rows and the same count.
        ASSERT_TRUE(GenerarCronograma());
        EXPECT_EQ(filas(), c.esperadas);
        EXPECT_EQ(estado().TotalPeriodos, c.total);
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(Cronograma, FillersFollowTheCatalogueWhateverFilterTheNameLookupLeft) {
    // A registered signal that the catalogue lacks gets "-", as in the solution's rows.
    registrar({"2", "1", "5", "77"});
    ASSERT_TRUE(CrearTablaSenalesTemp());
    RefrescarRecordsets();
    guardar(1, 0, QVariant());
    // The name lookup leaves rsTB_Señales filtered on X, a selector.
    ASSERT_EQ(ObtenerNombreSenalMaquina(QStringLiteral("X")), QStringLiteral("X"));
    ASSERT_TRUE(GenerarCronograma());
    EXPECT_EQ(filas(), QStringList{"1: 0|0|-|-"});
}

TEST_F(Cronograma, AFailingRebuildChangesNothingAndSaysWhy) {
    for (int p = 1; p <= 4; ++p) guardar(p, 2, "1");
    fila(10001, "1", "0", "CP");
    ASSERT_TRUE(GenerarCronograma());
    const QStringList antes = filas();
    ASSERT_EQ(estado().TotalPeriodos, 4);

    // Period 5 is added; the write after the old rows are deleted is refused.
    guardar(5, 2, "1");
    int escrituras = 0;
    ConexionBD().Tutorial().fallarEscritura = [&](const QString&) { return ++escrituras == 2; };
    EXPECT_FALSE(GenerarCronograma());
    ConexionBD().Tutorial().fallarEscritura = nullptr;
    EXPECT_EQ(escrituras, 2);
    EXPECT_EQ(filas(), antes);
    EXPECT_EQ(estado().TotalPeriodos, 4);
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_TRUE(mensajes.vistos[0].texto.contains(QStringLiteral("escritura rechazada")))
        << mensajes.vistos[0].texto.toStdString();
    // The window's data control shows the rows the table holds.
    EXPECT_EQ(CPU_Cronograma::actual()->Adodc2().Recordset_().RecordCount(), 5);

    // No work table at all: the failure reaches the caller too.
    sql(QStringLiteral("DROP TABLE SenalesTemp"));
    EXPECT_FALSE(GenerarCronograma());
    EXPECT_EQ(estado().TotalPeriodos, 4);
    EXPECT_EQ(mensajes.vistos.size(), 2);
}

TEST_F(Cronograma, StrangeStoredValuesAreKeptAsTextAndHarmNothing) {
    const QString largo(300, QLatin1Char('w'));
    const QStringList valores = {"a'b", "x; DROP TABLE SenalesTemp", "-- nada", largo, ""};
    for (int i = 0; i < valores.size(); ++i) guardar(i + 1, 5, valores[i]);
    guardar(6, 5, QVariant());
    ASSERT_TRUE(GenerarCronograma());
    const QStringList esperadas = {"1: 0|0|a'b", "2: 0|0|x; DROP TABLE SenalesTemp", "3: 0|0|-- nada",
                                   "4: 0|0|" + largo, "5: 0|0|", "6: 0|0|-"};
    EXPECT_EQ(filas(), esperadas);
    EXPECT_EQ(estado().TotalPeriodos, 6);
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

// ---------------------------------------------------------------------------------------
// Strokes

Primitiva linea(double x1, double y1, double x2, double y2, int32_t color = kActivo,
                Pluma pluma = Pluma::Solida2) {
    return {Primitiva::Tipo::Linea, x1, y1, x2, y2, pluma, color, {}};
}
Primitiva texto(double x, double y, const QString& t, int32_t color = kActivo) {
    return {Primitiva::Tipo::Texto, x, y, 0, 0, Pluma::Solida1, color, t};
}

// Signal row m = 1 of a 600-twip period column l: x0 = 200 + 600 l, low level 700, high 500.
double x0(int l) { return 200 + 600.0 * l; }
double x1(int l) { return x0(l) + 600; }
QVector<Primitiva> bajo(int l) { return {linea(x0(l), 700, x1(l), 700)}; }
QVector<Primitiva> bus(int l, const QString& t) {
    const double a = x0(l), b = x1(l);
    return {linea(a, 700, a, 600),        linea(a + 50, 700, a, 600), linea(a + 50, 500, a, 600),
            linea(a + 50, 700, b - 50, 700), linea(a + 50, 500, b - 50, 500), linea(b - 50, 700, b, 600),
            linea(b - 50, 500, b, 600),   linea(b, 700, b, 600),      texto(a + 50, 500, t)};
}

class Trazos : public Cronograma {
protected:
    // The strokes of row `a` of the work table as it stands, on a recording canvas whose text
    // colour starts as kOtro.
    QVector<Primitiva> trazos(int a) {
        plat::DataControl dc(ConexionBD().Tutorial());
        dc.setRecordSource(QStringLiteral("SELECT * FROM SENALESTEMP ORDER BY SECUENCIA"));
        EXPECT_TRUE(dc.Refresh());
        plat::LienzoGrabador g;
        g.setForeColor(kOtro);
        EXPECT_TRUE(DibujarPeriodoCronograma(dc.Recordset_(), a, kActivo, g));
        colorTextoFinal = g.ForeColor();
        return g.primitivas;
    }
    int32_t colorTextoFinal = 0;
};

TEST_F(Trazos, EachValueDrawsItsShape) {
    registrar({"5"});  // the X column as signal row 1
    struct Caso {
        const char* que;
        QVector<std::pair<int, QVariant>> filas;  // Secuencia, value
        int a;
        QVector<Primitiva> esperado;
    };
    const auto alto = [](int l) { return linea(x0(l), 500, x1(l), 500); };
    const auto sube = [](int l) { return linea(x0(l), 700, x0(l), 500); };
    const auto baja = [](int l) { return linea(x1(l), 500, x1(l), 700); };
    const QVector<Caso> casos = {
        {"0", {{1, "0"}}, 1, bajo(1)},
        {"1 alone: both edges", {{1, "0"}, {2, "1"}, {3, "0"}}, 2, {sube(2), alto(2), baja(2)}},
        {"1 in period 1: its rising edge", {{1, "1"}, {2, "1"}}, 1, {sube(1), alto(1)}},
        {"1 in the last period: its falling edge", {{1, "1"}, {2, "1"}}, 2, {alto(2), baja(2)}},
        {"1 between 1s: the high line only", {{1, " 1 "}, {2, "01"}, {3, "1"}}, 2, {alto(2)}},
        {"2: edge at mid-period, arrowhead",
         {{1, "2"}},
         1,
         {linea(800, 700, 1100, 700), linea(1100, 700, 1100, 500), linea(1100, 500, 1400, 500),
          linea(1400, 500, 1400, 700), linea(1450, 650, 1400, 700), linea(1350, 650, 1400, 700)}},
        {"-: the low line", {{1, "-"}}, 1, bajo(1)},
        // Blanks around a value are not part of it, as on the other views.
        {"- with blanks around: the low line", {{1, " - "}}, 1, bajo(1)},
        {"a bus value with blanks around", {{1, " BD "}}, 1, bus(1, "BD")},
        {"-- with blanks around: shows -", {{1, " -- "}}, 1, bus(1, "-")},
        {"no value: the low line", {{1, QVariant()}}, 1, bajo(1)},
        {"a bus value", {{1, "AX"}}, 1, bus(1, "AX")},
        {"more than five characters: the first five", {{1, "ABCDEFG"}}, 1, bus(1, "ABCDE")},
        {"--: shows -", {{1, "--"}}, 1, bus(1, "-")},
        {"texts compare exactly: ax is a bus value", {{1, "ax"}}, 1, bus(1, "ax")},
        {"row 10003 in column 3", {{1, "0"}, {10003, "AX"}}, 10003, bus(3, "AX")},
        {"a row number without a row draws nothing", {{1, "1"}}, 4, {}},
        // The neighbours are rows a - 1 and a + 1: the solution series has its own border.
        {"last instruction row next to a solution row", {{2, "1"}, {3, "1"}, {10001, "1"}}, 3, {alto(3), baja(3)}},
        {"first solution row next to an instruction row",
         {{3, "1"}, {10001, "1"}, {10002, "1"}},
         10001,
         {sube(1), alto(1)}},
        {"inside the solution series", {{3, "1"}, {10001, "1"}, {10002, "1"}}, 10002, {alto(2), baja(2)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        sql(QStringLiteral("DELETE FROM SenalesTemp"));
        for (const auto& [secuencia, v] : c.filas)
            sql(QStringLiteral("INSERT INTO SenalesTemp (\"5\", Secuencia) VALUES (?, ?)"), {v, secuencia});
        EXPECT_EQ(trazos(c.a), c.esperado);
        // A bus text leaves the text colour at ColorNormal; other shapes leave it alone.
        const bool conTexto = !c.esperado.isEmpty() && c.esperado.last().tipo == Primitiva::Tipo::Texto;
        EXPECT_EQ(colorTextoFinal, conTexto ? kNormal : kOtro);
    }
}

TEST_F(Trazos, ARunOfOnesIsOnePulseAndEachSignalHasItsRow) {
    // Dit at 1 in periods 2, 3 and 4; Li an edge in period 3; X a bus value in period 4.
    fila(1, "0", "0", "-");
    fila(2, "1", "0", "-");
    fila(3, "1", "2", "-");
    fila(4, "1", "0", "CP");
    fila(5, "0", "0", "-");
    QVector<Primitiva> todo;
    for (int a : {2, 3, 4}) todo += trazos(a);
    // Dit: row 1 (700 / 500); Li: row 2 (1050 / 850); X: row 3 (1400 / 1200, text at 1200).
    const QVector<Primitiva> esperado = {
        linea(1400, 700, 1400, 500), linea(1400, 500, 2000, 500), linea(1400, 1050, 2000, 1050),
        linea(1400, 1400, 2000, 1400),
        linea(2000, 500, 2600, 500), linea(2000, 1050, 2300, 1050), linea(2300, 1050, 2300, 850),
        linea(2300, 850, 2600, 850), linea(2600, 850, 2600, 1050), linea(2650, 1000, 2600, 1050),
        linea(2550, 1000, 2600, 1050), linea(2000, 1400, 2600, 1400),
        linea(2600, 500, 3200, 500), linea(3200, 500, 3200, 700), linea(2600, 1050, 3200, 1050),
        linea(2600, 1400, 2600, 1300), linea(2650, 1400, 2600, 1300), linea(2650, 1200, 2600, 1300),
        linea(2650, 1400, 3150, 1400), linea(2650, 1200, 3150, 1200), linea(3150, 1400, 3200, 1300),
        linea(3150, 1200, 3200, 1300), linea(3200, 1400, 3200, 1300), texto(2650, 1200, "CP")};
    EXPECT_EQ(todo, esperado);
}

TEST_F(Trazos, AnOddPeriodRisesTheClockAtTheRoundedHalfAndAnEdgeAtTheExactOne) {
    geometria(25, 12, 1);
    registrar({"2", "1", "77"});  // 77 has no catalogue row: no name
    plat::LienzoGrabador g;
    g.setForeColor(kOtro);
    DibujarRejillaCronograma(g, ColumnasRejilla(1e9));
    const QVector<Primitiva> rejilla = {
        linea(225, 50, 225, 8500, kNormal, Pluma::Punteada1),
        linea(225, 200, 237, 200, kNormal), linea(237, 200, 237, 50, kNormal), linea(237, 50, 250, 50, kNormal),
        linea(250, 50, 250, 200, kNormal), linea(200, 140, 250, 190, kNormal), linea(250, 190, 300, 140, kNormal),
        linea(300, 140, 200, 140, kNormal), linea(260, 170, 240, 170, kNormal),
        texto(100, 550, "Dit", kOtro), texto(100, 900, "Li", kOtro)};
    EXPECT_EQ(g.primitivas, rejilla);

    fila(1, "0", "2", "-");
    registrar({"1"});
    EXPECT_EQ(trazos(1), (QVector<Primitiva>{linea(225, 700, 237.5, 700), linea(237.5, 700, 237.5, 500),
                                             linea(237.5, 500, 250, 500), linea(250, 500, 250, 700),
                                             linea(300, 650, 250, 700), linea(200, 650, 250, 700)}));
}

TEST_F(Trazos, TheGridDrawsItsColumnsUpToTheWidestImage) {
    struct Caso {
        int16_t columnas;
        double ancho;
        int esperadas;
    };
    for (const Caso& c : {Caso{0, 1e9, 0}, Caso{16, 1e9, 16}, Caso{32767, 491505, 818}}) {
        SCOPED_TRACE(c.columnas);
        geometria(600, 300, c.columnas);
        EXPECT_EQ(ColumnasRejilla(c.ancho), c.esperadas);
        plat::LienzoGrabador g;
        DibujarRejillaCronograma(g, ColumnasRejilla(c.ancho));
        // Nine strokes a column, then the three names.
        EXPECT_EQ(g.primitivas.size(), 9 * c.esperadas + 3);
        EXPECT_EQ(g.primitivas.last(), texto(100, 1250, "X", 0));
    }
}

TEST_F(Trazos, Column200IsDrawnWholeOnThePicture) {
    guardar(199, 2, "0");
    guardar(200, 2, "1");
    ASSERT_TRUE(GenerarCronograma());
    CPU_Cronograma& v = *CPU_Cronograma::actual();
    const QImage& imagen = v.Picture1().imagen();
    const int derecha = v.Picture1().aPixeles(x1(200));
    ASSERT_GT(imagen.width(), derecha + 1);
    // Dit's pulse in column 200: its high line and its falling edge, black on white.
    const auto negro = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (imagen.pixelColor(x + dx, y + dy) == QColor(Qt::black)) return true;
        return false;
    };
    EXPECT_TRUE(negro(v.Picture1().aPixeles(x0(200) + 300), v.Picture1().aPixeles(500)));
    EXPECT_TRUE(negro(derecha, v.Picture1().aPixeles(600)));
    EXPECT_FALSE(negro(v.Picture1().aPixeles(x0(200) + 300), v.Picture1().aPixeles(600)));
}

// Lighting the current period reads the work table as it stands, also right after a rebuild.
TEST_F(Trazos, TheCurrentPeriodIsDrawnFromTheWorkTableAsItStands) {
    guardar(1, 2, "0");
    ASSERT_TRUE(GenerarCronograma());
    CPU_Cronograma& v = *CPU_Cronograma::actual();
    estado().PeriodoActual = 1;
    const auto alto = [&v] {
        return v.Picture1().imagen().pixelColor(v.Picture1().aPixeles(x0(1) + 300), v.Picture1().aPixeles(500));
    };
    ASSERT_TRUE(DibujarPeriodoActualCronograma(kActivo));
    EXPECT_NE(alto(), plat::colorDesdeValor(kActivo));  // Dit low: no high line
    sql(QStringLiteral("UPDATE SenalesTemp SET \"2\" = '1' WHERE Secuencia = 1"));
    ASSERT_TRUE(DibujarPeriodoActualCronograma(kActivo));
    EXPECT_EQ(alto(), plat::colorDesdeValor(kActivo));
}

// ---------------------------------------------------------------------------------------
// The window

class Ventana : public ConVentanaPrincipal {
protected:
    void SetUp() override {
        ConVentanaPrincipal::SetUp();
        prepararTrabajo();
    }
    static QWidget* marco(QWidget* vista) { return vista->parentWidget(); }
    static double aTwips(int px, const CPU_Cronograma& v) {
        return plat::pixelesATwips(px, const_cast<CPU_Cronograma&>(v).Picture1().dpi());
    }
    static int aPx(double twips, CPU_Cronograma& v) { return plat::twipsAPixeles(twips, v.Picture1().dpi()); }
};

TEST_F(Ventana, ShowingItBuildsTheDiagramAndLeavesItWhereItIsPlaced) {
    for (int p = 1; p <= 3; ++p) guardar(p, 2, "1");
    estado().PeriodoActual = 2;
    MostrarVentanaCronograma();
    CPU_Cronograma* v = CPU_Cronograma::actual();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(marco(v)->geometry(), plat::rectTwips(&principal(), 11000, 0, 4300, 10050));
    EXPECT_FALSE(marco(v)->isMaximized());
    EXPECT_EQ(estado().TotalPeriodos, 3);
    EXPECT_FALSE(principal().botonHabilitado(kBotonCronograma));
    // Period 2 lit: Dit's high line in column 2 in the activation colour.
    const QImage& imagen = v->Picture1().imagen();
    EXPECT_EQ(imagen.pixelColor(v->Picture1().aPixeles(x0(2) + 300), v->Picture1().aPixeles(500)),
              plat::colorDesdeValor(kActivo));
    EXPECT_EQ(imagen.pixelColor(v->Picture1().aPixeles(x0(1) + 300), v->Picture1().aPixeles(500)),
              plat::colorDesdeValor(kNormal));
}

TEST_F(Ventana, ResizingSizesThePictureAndTheScrollBarFromTheFrame) {
    MostrarVentanaCronograma();
    CPU_Cronograma& v = *CPU_Cronograma::actual();
    for (const QSize tam : {QSize(300, 400), QSize(500, 700), QSize(20, 30)}) {
        SCOPED_TRACE(tam.width());
        marco(&v)->resize(tam);
        const double alto = aTwips(marco(&v)->height(), v), ancho = aTwips(marco(&v)->width(), v);
        if (alto >= 800) {
            EXPECT_EQ(v.Picture1().height(), aPx(alto - 800, v));
        }
        if (ancho >= 100) {
            EXPECT_EQ(v.Picture1().width(), aPx(ancho - 100, v));
            EXPECT_EQ(v.HScroll1().width(), aPx(ancho - 100, v));
        }
        EXPECT_EQ(v.HScroll1().y(), v.Picture1().height() + aPx(10, v));
        EXPECT_EQ(v.Picture1().pos(), QPoint(0, 0));
    }
}

TEST_F(Ventana, ScrollingMovesThePictureWithoutGrowingItAndReachesItsRightEdge) {
    guardar(200, 2, "1");
    MostrarVentanaCronograma();
    CPU_Cronograma& v = *CPU_Cronograma::actual();
    const double visible = aTwips(marco(&v)->width(), v) - 100;
    QScrollBar& s = v.HScroll1();
    EXPECT_EQ(s.singleStep(), 50);
    EXPECT_EQ(s.pageStep(), 100);
    EXPECT_EQ(s.maximum(), int(std::ceil((AnchoHastaColumna(200) - visible) / 10)));

    s.setValue(100);
    EXPECT_EQ(v.Picture1().x(), aPx(-1000, v));
    EXPECT_EQ(v.Picture1().width(), aPx(visible + 1000, v));
    for (int i = 1; i <= 400; ++i) s.setValue(i % 2 ? 300 : 200);
    EXPECT_EQ(v.Picture1().width(), aPx(visible + 2000, v));

    // At the maximum the last column's right edge stands at the picture's visible edge (less
    // than one scroll unit, 10 twips, inside it).
    s.setValue(s.maximum());
    const int borde = v.Picture1().x() + v.Picture1().aPixeles(AnchoHastaColumna(200));
    EXPECT_LE(borde, aPx(visible, v) + 1);
    EXPECT_GE(borde, aPx(visible - 10, v) - 1);
}

TEST_F(Ventana, ShowingItAgainLeavesClosedViewsClosedAndOpenOnesOpen) {
    guardar(1, 2, "1");
    struct Caso {
        bool grafico, historial;
    };
    for (const Caso c : {Caso{false, false}, Caso{true, false}, Caso{false, true}, Caso{true, true}}) {
        SCOPED_TRACE(c.grafico * 2 + c.historial);
        CerrarVentanaCronograma();
        if (c.grafico) CPU_Grafico::abrir(); else delete CPU_Grafico::actual();
        if (c.historial) CPU_Historial::abrir(); else delete CPU_Historial::actual();
        QApplication::processEvents();
        MostrarVentanaCronograma();
        EXPECT_NE(CPU_Cronograma::actual(), nullptr);
        EXPECT_EQ(CPU_Grafico::actual() != nullptr, c.grafico);
        EXPECT_EQ(CPU_Historial::actual() != nullptr, c.historial);
        EXPECT_EQ(principal().botonHabilitado(kBotonGrafico), !c.grafico);
        EXPECT_EQ(principal().botonHabilitado(kBotonHistorial), !c.historial);
    }
}

// Five periods of eight signals, period 3 lit, in the seed's colours and geometry; with
// MELDORA_CAPTURAS set, the picture is saved there.
TEST_F(Ventana, AFivePeriodInstructionAsTheReferencePictureShowsIt) {
    Estado& e = estado();
    LeerColores(e.ColorActivacion, e.ColorColision, e.ColorNormal, e.ColorSolucion);
    LeerParametrosCronograma();
    // Li, Dit, X, Selop, Lac, Tcp, Mem, Rd.
    registrar({"1", "2", "5", "7", "8", "16", "18", "19"});
    ASSERT_TRUE(CrearTablaSenalesTemp());
    RefrescarRecordsets();
    for (int p : {1, 2}) {  // fetch: a run of 1 on Tcp, Mem and Rd, Li on the edge
        guardar(p, 16, "1");
        guardar(p, 18, "1");
        guardar(p, 19, "1");
    }
    guardar(2, 1, "2");
    guardar(3, 5, "CP");  // X from the counter, Y's operation "+"
    guardar(3, 7, "+");
    guardar(4, 5, "Acum");
    guardar(4, 7, "-");
    guardar(4, 2, "1");
    guardar(5, 8, "2");
    e.PeriodoActual = 3;
    MostrarVentanaCronograma();
    CPU_Cronograma& v = *CPU_Cronograma::actual();
    const QImage imagen = v.Picture1().imagen().copy(
        0, 0, v.Picture1().aPixeles(AnchoHastaColumna(5)) + 2, v.Picture1().aPixeles(AltoCronograma()));
    const QString dir = qEnvironmentVariable("MELDORA_CAPTURAS");
    if (!dir.isEmpty()) ASSERT_TRUE(imagen.save(QDir(dir).filePath(QStringLiteral("cronograma.png"))));
    // Mem (row 7) high through periods 1 and 2 in the normal colour; X (row 3) lit in period 3.
    const auto px = [&](double t) { return v.Picture1().aPixeles(t); };
    const double mem = 350 * 7 + 350 - 200, x = 350 * 3 + 350 - 200;
    EXPECT_EQ(imagen.pixelColor(px(x0(1) + 300), px(mem)), plat::colorDesdeValor(e.ColorNormal));
    EXPECT_EQ(imagen.pixelColor(px(x0(2) + 300), px(mem)), plat::colorDesdeValor(e.ColorNormal));
    EXPECT_EQ(imagen.pixelColor(px(x0(3) + 300), px(x)), plat::colorDesdeValor(e.ColorActivacion));
    // No falling edge of Mem between periods 1 and 2 (the dotted separator there is 1 pixel
    // wide; the 2-pixel edge would also cover the column left of it), one at the end of 2.
    const auto linea = [&](int col, double desde) {
        for (int y = px(desde) + 1; y < px(desde + 200) - 1; ++y)
            if (imagen.pixelColor(col, y) != plat::colorDesdeValor(e.ColorNormal)) return false;
        return true;
    };
    EXPECT_FALSE(linea(px(x1(1)) - 1, mem));
    EXPECT_TRUE(linea(px(x1(2)) - 1, mem));
}

TEST_F(Ventana, MountingACompletedInstructionBuildsItsTimingDiagram) {
    Estado& e = estado();
    e.ModoApertura = 3;
    ConfiguracionMaquina& c = e.Configuracion;
    c.OpcionBus = 2;
    c.OpcionConexionBuses = 1;
    c.OpcionNumeroAlu = 1;
    c.OpcionEntradasBancoRegistro = 1;
    c.OpcionSalidasBancoRegistro = 2;
    c.OpcionSalidasBancoRegistroAlu = {0, 0, 1};
    c.OpcionTipoCp = 2;
    c.OpcionConexionCpAlu = 0;
    c.OpcionConexionBdAlu = 2;
    guardar(1, 16, "1");  // Tcp
    guardar(2, 5, "CP");  // X
    e.PeriodoActual = 0;
    MostrarComputadora();
    ASSERT_NE(CPU_Cronograma::actual(), nullptr);
    EXPECT_EQ(e.TotalPeriodos, 2);
    EXPECT_EQ(prueba::valor(QStringLiteral("SELECT \"16\" FROM SenalesTemp WHERE Secuencia = 1")).toString(), "1");
    EXPECT_EQ(prueba::valor(QStringLiteral("SELECT \"5\" FROM SenalesTemp WHERE Secuencia = 2")).toString(), "CP");
    EXPECT_EQ(prueba::valor(QStringLiteral("SELECT \"16\" FROM SenalesTemp WHERE Secuencia = 2")).toString(), "0");
    // The grid: the first period's dotted separator runs down the picture.
    CPU_Cronograma& v = *CPU_Cronograma::actual();
    const QImage& imagen = v.Picture1().imagen();
    int puntos = 0;
    for (int y = v.Picture1().aPixeles(1000); y < v.Picture1().aPixeles(8000); ++y)
        puntos += imagen.pixelColor(v.Picture1().aPixeles(x0(1)), y) == QColor(Qt::black);
    EXPECT_GT(puntos, 100);
}

TEST_F(Ventana, FinalizarRebuildsTheRowsFromTheEditedSequence) {
    Estado& e = estado();
    e.InstruccionActual = 0;
    e.ModoApertura = 1;
    e.ModoDireccionamientoActual = QStringLiteral("1");
    e.OperandosActuales = {QStringLiteral("AX"), QStringLiteral("BX")};
    ASSERT_TRUE(GuardarInstruccion());
    const int n = e.InstruccionActual;
    guardar(1, 2, "1", n);
    guardar(3, 5, "Acum", n);
    fila(2, "1", "1", "old");
    ASI_Modificar d(&principal());
    QTimer::singleShot(0, &d, [&d] { d.findChild<QPushButton*>(QStringLiteral("CMD_Seguir"))->click(); });
    d.exec();
    EXPECT_EQ(filas(), (QStringList{"1: 1|0|-", "2: 0|0|-", "3: 0|0|Acum"}));
    EXPECT_EQ(e.TotalPeriodos, 3);
    ASSERT_NE(CPU_Cronograma::actual(), nullptr);
}

TEST_F(Ventana, NoOpenInstructionShowsNothing) {
    estado().InstruccionActual = 0;
    MostrarVentanaCronograma();
    EXPECT_EQ(CPU_Cronograma::actual(), nullptr);
}

TEST_F(Ventana, AGridOf32767PeriodsStaysWithinTheWidestImage) {
    geometria(600, 300, 32767);
    MostrarVentanaCronograma();
    CPU_Cronograma& v = *CPU_Cronograma::actual();
    EXPECT_EQ(v.Picture1().imagen().width(), 32767);
    EXPECT_EQ(v.HScroll1().maximum(), int(std::ceil((v.anchoMaximo() - (aTwips(marco(&v)->width(), v) - 100)) / 10)));
}

}  // namespace
