// Stepping through the periods: the bounds of each move, what the two pictures and the
// signal list show after a move between periods with collisions and solution rows, the
// read-only repaint of a completed instruction, nothing open, and a drawing that fails.
#include "diagram/Iluminacion.h"
#include "support/TrabajoEnPeriodos.h"
#include "views/Montaje.h"

#include <QDir>

#include <functional>

namespace {

// Period 1: Li; 2: Tac with Talu, both driving the data bus; 3: Lr; 4: Mem with Rd. The
// automatic solution has rows for periods 1, 2 and 3.
class Navegacion : public TrabajoEnPeriodos {
protected:
    void SetUp() override {
        TrabajoEnPeriodos::SetUp();
        guardar(1, QStringLiteral("Li"), QStringLiteral("1"));
        guardar(2, QStringLiteral("Tac"), QStringLiteral("1"));
        guardar(2, QStringLiteral("Talu"), QStringLiteral("1"));
        guardar(3, QStringLiteral("Lr"), QStringLiteral("1"));
        guardar(4, QStringLiteral("Mem"), QStringLiteral("1"));
        guardar(4, QStringLiteral("Rd"), QStringLiteral("1"));
        solucion(1, {{QStringLiteral("Lac"), QStringLiteral("1")}});
        solucion(2, {{QStringLiteral("Lac"), QStringLiteral("1")}});
        solucion(3, {{QStringLiteral("Lac"), QStringLiteral("1")}, {QStringLiteral("Li"), QStringLiteral("1")}});
        abrirEnPeriodo1();
        ASSERT_EQ(estado().TotalPeriodos, 4);
    }
};

struct CasoMovimiento {
    const char* nombre;
    int16_t desde;
    std::function<void()> mover;
    int16_t hasta;
};

TEST_F(Navegacion, EachMoveActsOnlyWithinItsBound) {
    const CasoMovimiento casos[] = {
        {"first, at 1", 1, IrPrimerPeriodo, 1},
        {"previous, at 1", 1, IrPeriodoAnterior, 1},
        {"next, at the last", 4, IrPeriodoSiguiente, 4},
        {"last, at the last", 4, IrUltimoPeriodo, 4},
        {"first, from 3", 3, IrPrimerPeriodo, 1},
        {"previous, from 3", 3, IrPeriodoAnterior, 2},
        {"next, from 2", 2, IrPeriodoSiguiente, 3},
        {"last, from 2", 2, IrUltimoPeriodo, 4},
        {"to a period past the last", 2, [] { IrAPeriodo(9); }, 9},
        {"to the highest period there can be", 2, [] { IrAPeriodo(INT16_MAX); }, INT16_MAX},
    };
    for (const CasoMovimiento& c : casos) {
        SCOPED_TRACE(c.nombre);
        IrAPeriodo(c.desde);
        const QImage g = grafico(), t = cronograma();
        c.mover();
        EXPECT_EQ(estado().PeriodoActual, c.hasta);
        // A move that does not act repaints nothing.
        if (c.desde == c.hasta) {
            EXPECT_EQ(grafico(), g);
            EXPECT_EQ(cronograma(), t);
        }
    }
    // With no periods the moves forward never act.
    estado().TotalPeriodos = 0;
    IrAPeriodo(1);
    IrPeriodoSiguiente();
    IrUltimoPeriodo();
    EXPECT_EQ(estado().PeriodoActual, 1);
}

TEST_F(Navegacion, AMoveLeavesExactlyTheNewPeriodLitWithItsCollisionsAndItsSolutionRow) {
    IrPeriodoSiguiente();
    // Period 2: both drivers of the data bus marked, its solution row painted last.
    EXPECT_GT(pixeles(grafico(), kColision), 0);
    EXPECT_GT(pixelesPeriodo(2, kActivacion), 0);
    EXPECT_GT(pixelesPeriodo(2, kSolucion), 0);
    EXPECT_EQ(historial(), lista(10002, {QStringLiteral("Lac")}));

    IrPeriodoSiguiente();
    // Period 2 and its marks are back in the normal colour; period 3 has no collision.
    EXPECT_EQ(pixeles(grafico(), kColision), 0);
    EXPECT_EQ(pixelesPeriodo(2, kActivacion), 0);
    EXPECT_EQ(pixelesPeriodo(2, kSolucion), 0);
    EXPECT_GT(pixelesPeriodo(3, kActivacion), 0);
    EXPECT_GT(pixelesPeriodo(3, kSolucion), 0);
    EXPECT_GT(pixeles(grafico(), kSolucion), 0);
    EXPECT_EQ(historial(), lista(10003, {QStringLiteral("Lac"), QStringLiteral("Li")}));
    const QImage g = grafico(), t = cronograma();

    // Back to period 1: its solution row is painted, the list shows its instruction row.
    IrPrimerPeriodo();
    EXPECT_EQ(pixelesPeriodo(3, kActivacion) + pixelesPeriodo(3, kSolucion), 0);
    EXPECT_GT(pixelesPeriodo(1, kSolucion), 0);
    EXPECT_EQ(historial(), lista(1, {QStringLiteral("Li")}));

    // Straight to period 3: the same pictures as through period 2, nothing left over.
    IrAPeriodo(3);
    EXPECT_EQ(grafico(), g);
    EXPECT_EQ(cronograma(), t);
    // The current period again: the views are brought in line, and stay the same.
    IrAPeriodo(3);
    EXPECT_EQ(grafico(), g);
    EXPECT_EQ(cronograma(), t);
    EXPECT_EQ(estado().PeriodoActual, 3);
}

// Where the instruction row and the solution row light the same parts, those parts show the
// solution colour: it is painted last, on both diagrams.
TEST_F(Navegacion, TheSolutionColourCoversWhatBothRowsLight) {
    sql(QStringLiteral("DELETE FROM SenalesTemp WHERE Secuencia = 10003"));
    solucion(3, {{QStringLiteral("Lr"), QStringLiteral("1")}});  // period 3's own row
    IrAPeriodo(3);
    EXPECT_GT(pixeles(grafico(), kSolucion), 0);
    EXPECT_EQ(pixeles(grafico(), kActivacion), 0);
    EXPECT_GT(pixelesPeriodo(3, kSolucion), 0);
    EXPECT_EQ(pixelesPeriodo(3, kActivacion), 0);
}

// While the work table is not the stored sequence (the editor closed without "Finalizar"),
// the collision marks read the work table's rows, the look-back at the memory cycle too.
TEST_F(Navegacion, WhileTheWorkTableIsNotTheStoredSequenceTheMarksReadIt) {
    Estado& e = estado();
    const auto celda = [this](int secuencia, const char* rol, const char* valor) {
        sql(QStringLiteral("UPDATE SenalesTemp SET \"%1\" = ? WHERE Secuencia = ?").arg(numero(QString::fromLatin1(rol))),
            {QString::fromLatin1(valor), secuencia});
    };
    sql(QStringLiteral("DELETE FROM TB_Instrucciones_Secuencias WHERE SECUENCIA_NUMERO = 2 AND SEÑAL_NUMERO = ?"),
        {numero(QStringLiteral("Talu"))});
    e.FilasTrabajoDesfasadas = true;
    IrAPeriodo(2);
    EXPECT_GT(pixeles(grafico(), kColision), 0);  // Tac and Talu, as the work table holds them
    e.FilasTrabajoDesfasadas = false;
    IrAPeriodo(2);
    EXPECT_EQ(pixeles(grafico(), kColision), 0);  // the stored rows: Tac alone

    // A read in period 3 collides unless period 2 starts the memory cycle.
    e.FilasTrabajoDesfasadas = true;
    celda(3, "Rd", "1");
    IrAPeriodo(3);
    EXPECT_GT(pixeles(grafico(), kColision), 0);
    celda(2, "Mem", "1");
    IrAPeriodo(3);
    EXPECT_EQ(pixeles(grafico(), kColision), 0);
    e.FilasTrabajoDesfasadas = false;
}

TEST_F(Navegacion, ACompletedInstructionShowsOnlyItsOwnRowsWithoutMarks) {
    estado().ModoApertura = 3;
    IrPrimerPeriodo();  // at 1 already: nothing
    IrPeriodoSiguiente();
    EXPECT_EQ(estado().PeriodoActual, 2);
    EXPECT_GT(pixelesPeriodo(2, kActivacion), 0);
    EXPECT_EQ(pixeles(grafico(), kColision), 0);
    EXPECT_EQ(pixelesPeriodo(2, kSolucion), 0);
    EXPECT_EQ(historial(), lista(2, {QStringLiteral("Tac"), QStringLiteral("Talu")}));
    // Read-only even with no operation named.
    estado().OperacionActual.clear();
    IrUltimoPeriodo();
    EXPECT_EQ(estado().PeriodoActual, 4);
    EXPECT_EQ(pixelesPeriodo(2, kActivacion), 0);
    EXPECT_EQ(historial(), lista(4, {QStringLiteral("Mem"), QStringLiteral("Rd")}));
}

TEST_F(Navegacion, WithNothingOpenNoMoveActs) {
    IrAPeriodo(2);
    const QImage g = grafico(), t = cronograma();
    const QString lista = historial();
    const std::function<void()> movimientos[] = {IrPrimerPeriodo, IrPeriodoAnterior, IrPeriodoSiguiente,
                                                 IrUltimoPeriodo, [] { IrAPeriodo(3); }};
    Estado& e = estado();
    e.OperacionActual.clear();
    for (int16_t modo : {0, 1, 3}) {
        // A completed instruction needs its number to be shown.
        e.ModoApertura = modo;
        e.InstruccionActual = modo == 3 ? 0 : 1;
        for (const auto& mover : movimientos) mover();
        EXPECT_EQ(e.PeriodoActual, 2) << modo;
    }
    EXPECT_EQ(grafico(), g);
    EXPECT_EQ(cronograma(), t);
    EXPECT_EQ(historial(), lista);
}

// Period 2's solution row differs from its instruction row in every way a waveform can (a
// level, an edge, two bus values), and the rows beside it reach over its borders (Ldir's
// arrowhead, Li's pulse merged across the border, Selop's bus shape). Once left, its column
// is the one of a window where period 2 never had a solution row.
TEST_F(Navegacion, LeavingAPeriodShowsItsTimingColumnAsIfNoSolutionRowHadBeenDrawn) {
    guardar(1, QStringLiteral("Ldir"), QStringLiteral("2"));
    guardar(2, QStringLiteral("Li"), QStringLiteral("1"));
    guardar(3, QStringLiteral("Selop"), QStringLiteral("+"));
    sql(QStringLiteral("DELETE FROM SenalesTemp WHERE Secuencia = 10002"));
    solucion(2, {{QStringLiteral("Dit"), QStringLiteral("1")},
                 {QStringLiteral("Lac"), QStringLiteral("2")},
                 {QStringLiteral("X"), QStringLiteral("CP")},
                 {QStringLiteral("Y"), QStringLiteral("BD")}});
    abrirEnPeriodo1();
    IrAPeriodo(2);
    ASSERT_GT(pixelesPeriodo(2, kSolucion), 0);
    const QImage conSolucion = cronograma();
    IrAPeriodo(3);
    const QImage tras = cronograma();
    EXPECT_EQ(pixelesPeriodo(2, kSolucion), 0);

    sql(QStringLiteral("DELETE FROM SenalesTemp WHERE Secuencia = 10002"));
    CerrarVentanaCronograma();
    MostrarVentanaCronograma();
    IrAPeriodo(2);
    IrAPeriodo(3);
    CPU_Cronograma& v = *CPU_Cronograma::actual();
    const QRect columnas(0, 0, v.Picture1().aPixeles(AnchoHastaColumna(4)) + 2,
                         v.Picture1().aPixeles(AltoCronograma()));
    EXPECT_EQ(tras.copy(columnas), cronograma().copy(columnas));

    const QString dir = qEnvironmentVariable("MELDORA_CAPTURAS");
    if (!dir.isEmpty()) {
        ASSERT_TRUE(conSolucion.copy(columnas).save(QDir(dir).filePath(QStringLiteral("cronograma-periodo-con-solucion.png"))));
        ASSERT_TRUE(tras.copy(columnas).save(QDir(dir).filePath(QStringLiteral("cronograma-tras-solucion.png"))));
    }
}

// What a drawing makes of the rows `filas` holds for row `a`, on a canvas that keeps it.
QVector<plat::Primitiva> columnaDesde(plat::Recordset& filas, int a) {
    plat::LienzoGrabador w;
    EXPECT_TRUE(DibujarPeriodoCronograma(filas, a, TrabajoEnPeriodos::kActivacion, w));
    return w.primitivas;
}
QVector<plat::Primitiva> senalesDesde(plat::Recordset& filas, int16_t a) {
    plat::LienzoGrabador w;
    DibujarSenalesPeriodo(filas, a, TrabajoEnPeriodos::kActivacion, w);
    return w.primitivas;
}

TEST_F(Navegacion, EachDrawingReadsEveryRowItNeedsFromTheTableAsItStands) {
    // Li runs over periods 1 to 3 and Lac over the solution rows 10001 to 10003: a column
    // merges with its neighbours of the same series only.
    guardar(2, QStringLiteral("Li"), QStringLiteral("1"));
    guardar(3, QStringLiteral("Li"), QStringLiteral("1"));
    abrirEnPeriodo1();
    plat::DataControl todas(ConexionBD().Tutorial());
    todas.setRecordSource(QStringLiteral("SELECT * FROM SENALESTEMP ORDER BY SECUENCIA"));
    ASSERT_TRUE(todas.Refresh());
    // The first and last rows of each series, one inside, and rows there are not.
    for (const int16_t a : {1, 2, 3, 4, 5, 10001, 10002, 10003, 10004}) {
        SCOPED_TRACE(a);
        estado().PeriodoActual = a;
        ASSERT_TRUE(DibujarPeriodoActualCronograma(kActivacion));
        ASSERT_TRUE(DibujarPeriodoGrafico(kActivacion));
        // The rows each window read draw what the whole table draws.
        const auto columna = columnaDesde(CPU_Cronograma::actual()->Adodc2().Recordset_(), a);
        const auto senales = senalesDesde(CPU_Grafico::actual()->Adodc1().Recordset_(), a);
        EXPECT_EQ(columna, columnaDesde(todas.Recordset_(), a));
        EXPECT_EQ(senales, senalesDesde(todas.Recordset_(), a));
        const bool hay = a != 5 && a != 10004;
        EXPECT_EQ(columna.isEmpty(), !hay);
        EXPECT_EQ(senales.isEmpty(), !hay);
    }
    estado().PeriodoActual = 1;

    // A solution row written after a move is seen by the next one: nothing is kept between.
    IrAPeriodo(3);
    solucion(4, {{QStringLiteral("Lac"), QStringLiteral("1")}});
    IrPeriodoSiguiente();
    EXPECT_GT(pixelesPeriodo(4, kSolucion), 0);
    EXPECT_EQ(historial(), lista(10004, {QStringLiteral("Lac")}));
    // The solution rows' result set stays on the last one it looked for.
    plat::Recordset& senales = rs(QStringLiteral("SenalesTemp"));
    ASSERT_EQ(senales.RecordCount(), 1);
    EXPECT_EQ(senales.Fields(QStringLiteral("Secuencia")).toInt(), 10004);
}

TEST_F(Navegacion, AMoveWhoseDrawingsFailStillEndsOnItsPeriodAndTheNextMoveWorks) {
    sql(QStringLiteral("ALTER TABLE SenalesTemp RENAME TO SenalesTempFuera"));
    IrPeriodoSiguiente();
    // No view could be painted and no solution row read; the period is the target, never
    // its solution row's number.
    EXPECT_EQ(estado().PeriodoActual, 2);
    IrPeriodoSiguiente();
    EXPECT_EQ(estado().PeriodoActual, 3);

    sql(QStringLiteral("ALTER TABLE SenalesTempFuera RENAME TO SenalesTemp"));
    IrPeriodoAnterior();
    EXPECT_EQ(estado().PeriodoActual, 2);
    EXPECT_GT(pixeles(grafico(), kColision), 0);
    EXPECT_GT(pixelesPeriodo(2, kSolucion), 0);
    EXPECT_EQ(historial(), lista(10002, {QStringLiteral("Lac")}));
}

}  // namespace
