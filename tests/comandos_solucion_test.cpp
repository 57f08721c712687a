// The five solution commands of the toolbar on an instruction being designed: the solution
// rows they put into the work table, what they draw and list, the periods navigation then
// reaches, what they store and the instruction's flag and mode; nothing on a completed
// instruction or with nothing open; and each write that fails, a foreign or stale solution,
// a missing instruction row and texts that look like SQL.
#include "support/TrabajoEnPeriodos.h"
#include "views/ComandosSolucion.h"
#include "views/Montaje.h"
#include "support/Guion.h"

#include <QMap>

namespace {

using prueba::filas;
using prueba::valor;

// MOV AX, BX in mode "2" on a self-incrementing counter with bank input X: the first worked
// sequence of the automatic solution, six periods.
const QStringList kSolucionMov = {
    "1 Tcp=1",   "1 Ldir=2",   "2 Mem=1",     "2 Rd=1",  "3 Rd=1",
    "3 Tmem=1",  "3 Li=2",     "4 0=--",      "5 Inc=2", "5 Lcp=2",
    "5 Dir_A=BX", "5 X=Dir_A", "5 Talu=1",    "6 Dir_A=AX", "6 Lr=2",
    "6 Reset=2",
};
// What the user stored: period 1 Li, period 2 Tac.
const QStringList kGuardadas = {"1 Li=2", "2 Tac=1"};

enum Imagen { kUnPeriodo = 25, kTotal = 26, kBorrar = 27, kGuardarTodo = 28, kGuardarPeriodo = 29 };

class Comandos : public TrabajoEnPeriodos {
protected:
    void SetUp() override {
        TrabajoEnPeriodos::SetUp();
        prueba::ponerOperacion(90, QStringLiteral("MOV"));
        prueba::guardar({1, 90, QStringLiteral("I"), {QStringLiteral("AX"), QStringLiteral("BX")},
                         QStringLiteral("2")});
        Estado& e = estado();
        e.ModoDireccionamientoActual = QStringLiteral("2");
        e.OperandosActuales = {QStringLiteral("AX"), QStringLiteral("BX")};
        e.ModoApertura = 2;
        guardar(1, QStringLiteral("Li"), QStringLiteral("2"));
        guardar(2, QStringLiteral("Tac"), QStringLiteral("1"));
        abrirEnPeriodo1();
        ASSERT_EQ(e.TotalPeriodos, 2);
    }
    void TearDown() override {
        ConexionBD().Tutorial().fallarEscritura = nullptr;
        TrabajoEnPeriodos::TearDown();
    }

    void imagen(int n) { principal().EjecutarImagen(n); }

    // "period role=value" lines, the signal by its name (0 for none).
    static QStringList lineas(const QString& sql, const QVariantList& p = {}) {
        QStringList r;
        for (const auto& f : filas(sql, p)) r << QStringLiteral("%1 %2=%3").arg(f[0].toString(), f[1].toString(), f[2].toString());
        return r;
    }
    static QStringList guardadas() {
        return lineas(QStringLiteral(
            "SELECT s.SECUENCIA_NUMERO, COALESCE(t.SEÑAL_NOMBRE, s.SEÑAL_NUMERO), s.VALOR FROM "
            "TB_Instrucciones_Secuencias s LEFT JOIN TB_Señales t ON t.SEÑAL_NUMERO = s.SEÑAL_NUMERO "
            "WHERE s.INSTRUCCION_NUMERO = 1 ORDER BY s.SECUENCIA_NUMERO, s.rowid"));
    }
    static QStringList solucionTemp() {
        return lineas(QStringLiteral(
            "SELECT s.SECUENCIA_NUMERO, COALESCE(t.SEÑAL_NOMBRE, s.SEÑAL_NUMERO), s.VALOR FROM "
            "SolucionTemp s LEFT JOIN TB_Señales t ON t.SEÑAL_NUMERO = s.SEÑAL_NUMERO "
            "ORDER BY s.SECUENCIA_NUMERO, s.rowid"));
    }
    static QList<int> filasSolucion() {
        QList<int> r;
        for (const auto& f : filas(QStringLiteral("SELECT Secuencia FROM SenalesTemp WHERE Secuencia > 10000 ORDER BY Secuencia")))
            r << f[0].toInt();
        return r;
    }
    // The cells of one work-table row by signal name.
    static QMap<QString, QString> fila(int secuencia) {
        const plat::ResultadoConsulta r = ConexionBD().Tutorial().Consultar(
            QStringLiteral("SELECT * FROM SenalesTemp WHERE Secuencia = ?"), {secuencia});
        QMap<QString, QString> m;
        if (r.filas.isEmpty()) return m;
        for (int c = 0; c < r.columnas.size(); ++c) {
            if (r.columnas[c] == QLatin1String("Secuencia")) continue;
            m.insert(valor(QStringLiteral("SELECT SEÑAL_NOMBRE FROM TB_Señales WHERE SEÑAL_NUMERO = ?"),
                           {r.columnas[c].toInt()})
                         .toString(),
                     r.filas[0][c].toString());
        }
        return m;
    }
    static QString flag() {
        return valor(QStringLiteral("SELECT ESTADO_FLAG FROM TB_Instrucciones WHERE INSTRUCCION_NUMERO = 1")).toString();
    }
};

TEST_F(Comandos, OnACompletedInstructionOrWithNothingOpenNoCommandActs) {
    imagen(kTotal);
    const QList<int> mostradas = filasSolucion();
    const QStringList planta = {"1 Lac=1"};
    sql(QStringLiteral("DELETE FROM SolucionTemp"));
    sql(QStringLiteral("INSERT INTO SolucionTemp VALUES (1, ?, '1')"), {numero(QStringLiteral("Lac"))});
    struct Caso {
        const char* nombre;
        int16_t instruccion, modo;
    };
    for (const Caso& c : {Caso{"completed", 1, 3}, Caso{"nothing open", 0, 0}}) {
        SCOPED_TRACE(c.nombre);
        estado().InstruccionActual = c.instruccion;
        estado().ModoApertura = c.modo;
        for (int n : {kUnPeriodo, kTotal, kBorrar, kGuardarPeriodo, kGuardarTodo}) {
            const QImage g = grafico(), t = cronograma();
            imagen(n);
            EXPECT_EQ(grafico(), g) << n;
            EXPECT_EQ(cronograma(), t) << n;
        }
        EXPECT_EQ(filasSolucion(), mostradas);
        EXPECT_EQ(solucionTemp(), planta);
        EXPECT_EQ(guardadas(), kGuardadas);
        EXPECT_EQ(flag(), QStringLiteral("I"));
        EXPECT_EQ(estado().ModoApertura, c.modo);
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(Comandos, SolucionDeUnPeriodoAddsThatPeriodsRowDrawsAndListsIt) {
    IrAPeriodo(3);
    imagen(kUnPeriodo);
    EXPECT_EQ(filasSolucion(), QList<int>{10003});
    const QMap<QString, QString> f = fila(10003);
    EXPECT_EQ(f.value("Rd"), "1");
    EXPECT_EQ(f.value("Tmem"), "1");
    EXPECT_EQ(f.value("Li"), "2");
    // Fillers: "-" for a selector signal, "0" for the others.
    EXPECT_EQ(f.value("Dir_A"), "-");
    EXPECT_EQ(f.value("Selop"), "-");
    EXPECT_EQ(f.value("Lac"), "0");
    EXPECT_EQ(f.value("Mem"), "0");
    EXPECT_EQ(estado().PeriodoActual, 3);
    EXPECT_GT(pixelesPeriodo(3, kSolucion), 0);
    EXPECT_GT(pixeles(grafico(), kSolucion), 0);
    EXPECT_EQ(historial(), lista(10003, {"Li", "Rd", "Tmem"}));

    // Twice on one period: still one row.
    imagen(kUnPeriodo);
    EXPECT_EQ(filasSolucion(), QList<int>{10003});
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

// The rows as SolucionTemp holds them: signal 0 and a signal the computer lacks are skipped,
// a later row of one signal overwrites, and a period below 1 gets no row.
TEST_F(Comandos, ASolutionRowTakesTheLastValueOfEachSignalOfTheComputer) {
    sql(QStringLiteral("DELETE FROM SolucionTemp"));
    const QVariant dirA = numero(QStringLiteral("Dir_A"));
    sql(QStringLiteral("INSERT INTO SolucionTemp VALUES (2, 0, '--'), (2, ?, 'AX'), (2, 999, '1'), "
                       "(2, ?, 'BX'), (0, ?, 'CX'), (3, ?, 'SI')"),
        {dirA, dirA, dirA, dirA});
    int ultimo = 0;
    bool hay = false;
    QString error;
    ASSERT_TRUE(EscribirFilasSolucion(kTodosLosPeriodos, 2, &ultimo, &hay, &error)) << error.toStdString();
    EXPECT_EQ(filasSolucion(), (QList<int>{10002, 10003}));
    EXPECT_EQ(fila(10002).value("Dir_A"), "BX");
    EXPECT_EQ(fila(10002).value("Li"), "0");
    EXPECT_EQ(fila(10003).value("Dir_A"), "SI");
    EXPECT_EQ(ultimo, 3);
    EXPECT_TRUE(hay);
}

TEST_F(Comandos, SolucionDeUnPeriodoPastTheSolutionOnlyRemovesThatPeriodsOldRow) {
    imagen(kBorrar);
    imagen(kUnPeriodo);  // SolucionTemp now holds this instruction's solution
    imagen(kBorrar);
    solucion(8, {{QStringLiteral("Lac"), QStringLiteral("1")}});
    IrAPeriodo(8);
    const QImage g = grafico(), t = cronograma();
    imagen(kUnPeriodo);
    EXPECT_TRUE(filasSolucion().isEmpty());
    EXPECT_EQ(grafico(), g);
    EXPECT_EQ(cronograma(), t);
    EXPECT_EQ(estado().PeriodoActual, 8);
}

TEST_F(Comandos, SolucionTotalShowsEveryPeriodAndNavigationReachesTheLast) {
    solucion(9, {{QStringLiteral("Lac"), QStringLiteral("1")}});  // an old row past the solution
    imagen(kTotal);
    EXPECT_EQ(filasSolucion(), (QList<int>{10001, 10002, 10003, 10004, 10005, 10006}));
    EXPECT_EQ(fila(10005).value("Dir_A"), "BX");
    EXPECT_EQ(fila(10005).value("X"), "Dir_A");
    EXPECT_EQ(fila(10006).value("Reset"), "2");
    EXPECT_EQ(estado().TotalPeriodos, 6);
    EXPECT_EQ(estado().PeriodoActual, 1);
    EXPECT_GT(pixelesPeriodo(1, kSolucion), 0);
    IrUltimoPeriodo();
    EXPECT_EQ(estado().PeriodoActual, 6);
    EXPECT_EQ(historial(), lista(10006, {"Dir_A", "Lr", "Reset"}));
}

TEST_F(Comandos, BorrarLaSolucionRedrawsOnlyWhenItRemovedRows) {
    {
        SCOPED_TRACE("no solution rows");
        IrAPeriodo(2);
        const QImage g = grafico(), t = cronograma();
        imagen(kBorrar);
        EXPECT_EQ(grafico(), g);
        EXPECT_EQ(cronograma(), t);
        EXPECT_EQ(estado().PeriodoActual, 2);
    }
    imagen(kTotal);
    IrAPeriodo(2);
    ASSERT_GT(pixeles(cronograma(), kSolucion), 0);
    imagen(kBorrar);
    EXPECT_TRUE(filasSolucion().isEmpty());
    EXPECT_EQ(estado().PeriodoActual, 1);
    ASSERT_NE(CPU_Cronograma::actual(), nullptr);
    ASSERT_NE(CPU_Grafico::actual(), nullptr);
    EXPECT_EQ(pixeles(cronograma(), kSolucion), 0);
    EXPECT_EQ(pixeles(grafico(), kSolucion), 0);
    EXPECT_GT(pixelesPeriodo(1, kActivacion), 0);
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(Comandos, GuardarSolucionReplacesTheSequenceCompletesTheInstructionAndShowsPeriod1) {
    IrAPeriodo(2);
    imagen(kGuardarTodo);
    EXPECT_EQ(guardadas(), kSolucionMov);
    EXPECT_EQ(flag(), "A");
    EXPECT_EQ(estado().ModoApertura, 3);
    EXPECT_EQ(estado().PeriodoActual, 1);
    EXPECT_EQ(estado().TotalPeriodos, 6);
    EXPECT_EQ(fila(4).value("Li"), "0");  // the decode row holds no signal
    EXPECT_EQ(fila(5).value("Dir_A"), "BX");
    EXPECT_TRUE(mensajes.vistos.isEmpty());

    // Read only now: a further click on any solution command does nothing.
    sql(QStringLiteral("DELETE FROM SolucionTemp"));
    for (int n : {kUnPeriodo, kTotal, kBorrar, kGuardarPeriodo, kGuardarTodo}) imagen(n);
    EXPECT_TRUE(solucionTemp().isEmpty());
    EXPECT_EQ(guardadas(), kSolucionMov);
}

TEST_F(Comandos, GuardarUnPeriodoReplacesOnlyThatPeriodAndStaysOnIt) {
    guardar(5, QStringLiteral("Lac"), QStringLiteral("2"));
    abrirEnPeriodo1();
    IrAPeriodo(5);
    imagen(kGuardarPeriodo);
    EXPECT_EQ(guardadas(), (QStringList{"1 Li=2", "2 Tac=1", "5 Inc=2", "5 Lcp=2", "5 Dir_A=BX",
                                        "5 X=Dir_A", "5 Talu=1"}));
    EXPECT_EQ(flag(), "I");
    EXPECT_EQ(estado().ModoApertura, 2);
    EXPECT_EQ(estado().PeriodoActual, 5);
    EXPECT_EQ(fila(5).value("Inc"), "2");
}

// With the solution shown, storing one period recounts the periods from the stored rows and
// the solution's: the solution's last period stays within reach.
TEST_F(Comandos, AfterStoringAPeriodTheSolutionsLastPeriodIsStillReached) {
    imagen(kTotal);
    IrAPeriodo(2);
    imagen(kGuardarPeriodo);
    EXPECT_EQ(estado().TotalPeriodos, 6);
    IrUltimoPeriodo();
    EXPECT_EQ(estado().PeriodoActual, 6);
}

// A solution that changed since it was shown ("Solución total", then the operation changed to
// a jump): the command still acts on the period the user is on, not on period 1.
TEST_F(Comandos, AfterTheSolutionChangedACommandActsOnThePeriodTheUserIsOn) {
    for (int n : {kUnPeriodo, kTotal, kGuardarPeriodo}) {
        SCOPED_TRACE(n);
        sql(QStringLiteral("UPDATE TB_Operaciones SET TIPO = 1 WHERE OPERACION_NUMERO = 90"));
        sql(QStringLiteral("DELETE FROM TB_Instrucciones_Secuencias"));
        guardar(1, QStringLiteral("Li"), QStringLiteral("2"));
        guardar(2, QStringLiteral("Tac"), QStringLiteral("1"));
        abrirEnPeriodo1();
        imagen(kTotal);
        IrAPeriodo(3);
        ASSERT_EQ(filasSolucion().size(), 6);
        sql(QStringLiteral("UPDATE TB_Operaciones SET TIPO = 2 WHERE OPERACION_NUMERO = 90"));
        imagen(n);
        EXPECT_EQ(estado().PeriodoActual, 3);
        // The jump's solution, worked out by the command.
        QStringList periodo3;
        for (const QString& l : solucionTemp())
            if (l.startsWith(QLatin1String("3 "))) periodo3 << l;
        ASSERT_FALSE(periodo3.isEmpty());
        if (n == kGuardarPeriodo) {
            EXPECT_EQ(guardadas(), (QStringList{"1 Li=2", "2 Tac=1"} + periodo3));
        } else {
            EXPECT_EQ(guardadas(), kGuardadas);
            EXPECT_TRUE(filasSolucion().contains(10003));
            EXPECT_EQ(historial().section(u':', 0, 0), QStringLiteral("10003"));
            EXPECT_GT(pixelesPeriodo(3, kSolucion), 0);
            EXPECT_EQ(pixelesPeriodo(1, kSolucion), 0);
        }
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

// Storing the solution from period 2, where Tac and Talu both drive the data bus: the
// diagram is the one of the same instruction reopened as completed, no mark or lit part of
// the old rows left over. Storing period 2 alone leaves the picture of stepping to it.
TEST_F(Comandos, StoringLeavesNoPartOfTheOldRowsLitOrMarked) {
    guardar(2, QStringLiteral("Talu"), QStringLiteral("1"));
    abrirEnPeriodo1();
    IrAPeriodo(2);
    ASSERT_GT(pixeles(grafico(), kColision), 0);
    imagen(kGuardarPeriodo);
    const QImage trasPeriodo = grafico();
    EXPECT_EQ(pixeles(trasPeriodo, kColision), 0);
    CerrarVentanaGrafico();
    MostrarVentanaGrafico();
    EXPECT_EQ(grafico(), trasPeriodo);

    // The whole solution, from period 1 and from period 2, each with a collision shown.
    for (int16_t p : {1, 2}) {
        SCOPED_TRACE(p);
        estado().ModoApertura = 2;
        sql(QStringLiteral("UPDATE TB_Instrucciones SET ESTADO_FLAG = 'I'"));
        sql(QStringLiteral("DELETE FROM TB_Instrucciones_Secuencias"));
        guardar(1, QStringLiteral("Li"), QStringLiteral("2"));
        for (const char* rol : {"Tac", "Talu"}) guardar(p, QString::fromLatin1(rol), QStringLiteral("1"));
        // The rows changed under the views: the diagram is drawn afresh from them.
        abrirEnPeriodo1();
        CerrarVentanaGrafico();
        MostrarVentanaGrafico();
        IrAPeriodo(p);
        ASSERT_GT(pixeles(grafico(), kColision), 0);
        imagen(kGuardarTodo);
        ASSERT_EQ(estado().ModoApertura, 3);
        const QImage guardado = grafico();
        // Reopened as completed: fresh views, the computer mounted, period 1 shown.
        CerrarVentanaCronograma();
        CerrarVentanaGrafico();
        delete CPU_Historial::actual()->parentWidget();
        MostrarComputadora();
        EXPECT_EQ(estado().PeriodoActual, 1);
        EXPECT_EQ(grafico(), guardado);
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

// The sequence editor from the toolbar, closed by its close box after an edit that gives
// period 2 a collision (Talu beside Tac): nothing is rebuilt, and the diagram shows the work
// table as it stands, its marks and paths included, as stepping to the period does. Once the
// rows are rebuilt, the collision shows.
TEST_F(Comandos, AfterTheEditorIsClosedWithoutFinalizarTheDiagramShowsOneSetOfRows) {
    IrAPeriodo(2);
    const QImage antes = grafico();
    ASSERT_EQ(pixeles(antes, kColision), 0);
    GuionModal g({[this](QWidget* m) {
        guardar(2, QStringLiteral("Talu"), QStringLiteral("1"));
        m->close();
    }});
    imagen(17);
    ASSERT_EQ(g.vistos(), QStringList{"ASI_Modificar"});
    EXPECT_EQ(grafico(), antes);
    IrAPeriodo(3);
    IrAPeriodo(2);
    EXPECT_EQ(grafico(), antes);

    abrirEnPeriodo1();
    IrAPeriodo(2);
    EXPECT_GT(pixeles(grafico(), kColision), 0);
}

// A store that fails leaves the period lit as it was.
TEST_F(Comandos, AFailedStoreLightsThePeriodAgain) {
    guardar(2, QStringLiteral("Talu"), QStringLiteral("1"));
    abrirEnPeriodo1();
    IrAPeriodo(2);
    for (int n : {kGuardarTodo, kGuardarPeriodo}) {
        SCOPED_TRACE(n);
        const QImage g = grafico();
        ConexionBD().Tutorial().fallarEscritura = [](const QString& s) {
            return s.startsWith("INSERT INTO TB_Instrucciones_Secuencias");
        };
        imagen(n);
        ConexionBD().Tutorial().fallarEscritura = nullptr;
        EXPECT_EQ(grafico(), g);
        EXPECT_GT(pixelesPeriodo(2, kActivacion), 0);
    }
}

struct CasoFallo {
    const char* nombre;
    int imagen;
    const char* sentencia;  // the statement refused starts so
};

class FalloAlGuardar : public Comandos, public ::testing::WithParamInterface<CasoFallo> {};

TEST_P(FalloAlGuardar, NothingIsStoredAndOneMessageSaysSo) {
    const CasoFallo& c = GetParam();
    IrAPeriodo(2);
    const QString prefijo = QString::fromLatin1(c.sentencia);
    ConexionBD().Tutorial().fallarEscritura = [prefijo](const QString& s) { return s.startsWith(prefijo); };
    imagen(c.imagen);
    ConexionBD().Tutorial().fallarEscritura = nullptr;
    EXPECT_EQ(guardadas(), kGuardadas);
    EXPECT_EQ(flag(), "I");
    EXPECT_EQ(estado().ModoApertura, 2);
    EXPECT_EQ(mensajes.vistos.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Comandos, FalloAlGuardar,
    ::testing::Values(CasoFallo{"whole_copy", kGuardarTodo, "INSERT INTO TB_Instrucciones_Secuencias"},
                      CasoFallo{"whole_delete", kGuardarTodo, "DELETE FROM TB_Instrucciones_Secuencias"},
                      CasoFallo{"whole_flag", kGuardarTodo, "UPDATE TB_Instrucciones"},
                      CasoFallo{"period_copy", kGuardarPeriodo, "INSERT INTO TB_Instrucciones_Secuencias"},
                      CasoFallo{"solution_whole", kGuardarTodo, "INSERT INTO SolucionTemp"},
                      CasoFallo{"solution_period", kGuardarPeriodo, "INSERT INTO SolucionTemp"},
                      CasoFallo{"solution_show_one", kUnPeriodo, "INSERT INTO SolucionTemp"},
                      CasoFallo{"solution_show_all", kTotal, "INSERT INTO SolucionTemp"},
                      CasoFallo{"rows_show_all", kTotal, "INSERT INTO SenalesTemp"}),
    [](const auto& i) { return std::string(i.param.nombre); });

// A solution another instruction left behind (the editor closed without "Finalizar") is
// never shown nor stored; when the solution cannot be worked out the command stops.
TEST_F(Comandos, AForeignSolutionIsWorkedOutAgainBeforeItIsShownOrStored) {
    sql(QStringLiteral("DELETE FROM SolucionTemp"));
    sql(QStringLiteral("INSERT INTO SolucionTemp VALUES (1, ?, '1')"), {numero(QStringLiteral("Lac"))});
    sql(QStringLiteral("INSERT INTO SolucionTemp VALUES (12, ?, '1')"), {numero(QStringLiteral("Lac"))});
    {
        SCOPED_TRACE("the writing of the solution refused");
        ConexionBD().Tutorial().fallarEscritura = [](const QString& s) { return s.startsWith("DELETE FROM SolucionTemp"); };
        imagen(kTotal);
        ConexionBD().Tutorial().fallarEscritura = nullptr;
        EXPECT_TRUE(filasSolucion().isEmpty());
        EXPECT_EQ(estado().TotalPeriodos, 2);
        EXPECT_EQ(mensajes.vistos.size(), 1);
    }
    imagen(kTotal);
    EXPECT_EQ(solucionTemp(), kSolucionMov);
    EXPECT_EQ(filasSolucion().size(), 6);
    EXPECT_EQ(fila(10001).value("Lac"), "0");
    imagen(kGuardarTodo);
    EXPECT_EQ(guardadas(), kSolucionMov);
}

// A run whose rows differ from the ones SolucionTemp held (here the chooser changed the
// operation to a jump) clears the solution rows shown for the old one, with the redraw.
TEST_F(Comandos, AChangedOperationClearsTheShownSolutionOfTheOldOne) {
    imagen(kTotal);
    IrAPeriodo(3);
    ASSERT_EQ(filasSolucion().size(), 6);
    sql(QStringLiteral("UPDATE TB_Operaciones SET TIPO = 2 WHERE OPERACION_NUMERO = 90"));
    const ResultadoSolucion r = ResolverYRetirarSolucionVieja();
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.cambiada);
    EXPECT_TRUE(filasSolucion().isEmpty());
    EXPECT_EQ(estado().PeriodoActual, 1);
    EXPECT_EQ(pixeles(cronograma(), kSolucion), 0);
    // Worked out again with nothing changed, nothing shown goes.
    imagen(kTotal);
    ASSERT_EQ(filasSolucion().size(), 5);
    EXPECT_FALSE(ResolverYRetirarSolucionVieja().cambiada);
    EXPECT_EQ(filasSolucion().size(), 5);
}

// When the old solution's rows cannot be taken off the views, the command that needed the new
// solution stops: old and new rows never show mixed.
TEST_F(Comandos, AnOldSolutionThatCannotBeTakenOffStopsTheCommand) {
    imagen(kTotal);
    ASSERT_EQ(filasSolucion().size(), 6);
    sql(QStringLiteral("UPDATE TB_Operaciones SET TIPO = 2 WHERE OPERACION_NUMERO = 90"));
    mensajes.vistos.clear();
    ConexionBD().Tutorial().fallarEscritura = [](const QString& s) {
        return s.startsWith("DELETE FROM SenalesTemp");
    };
    imagen(kUnPeriodo);
    ConexionBD().Tutorial().fallarEscritura = nullptr;
    EXPECT_EQ(filasSolucion().size(), 6);  // the old rows, none of the new run added
    EXPECT_EQ(mensajes.vistos.size(), 1);
}

TEST_F(Comandos, WithoutTheInstructionsRowNothingIsStoredAndNoExecutionIsShown) {
    sql(QStringLiteral("DELETE FROM TB_Instrucciones WHERE INSTRUCCION_NUMERO = 1"));
    imagen(kTotal);
    // Fetch, decode, the counter's increment, and Reset in its period: no execution rows.
    EXPECT_EQ(filasSolucion(), (QList<int>{10001, 10002, 10003, 10004, 10005}));
    EXPECT_EQ(fila(10005).value("Dir_A"), "-");
    EXPECT_EQ(fila(10005).value("Reset"), "2");
    imagen(kGuardarTodo);
    EXPECT_EQ(guardadas(), kGuardadas);
    EXPECT_EQ(estado().ModoApertura, 2);
    EXPECT_EQ(mensajes.vistos.size(), 1);
}

TEST_F(Comandos, AnEmptySolutionIsNeitherShownNorStored) {
    // The database keeps no row of the solution: the run is written and leaves nothing.
    sql(QStringLiteral("CREATE TRIGGER vaciar AFTER INSERT ON SolucionTemp BEGIN DELETE FROM SolucionTemp; END"));
    solucion(2, {{QStringLiteral("Lac"), QStringLiteral("1")}});
    for (int n : {kUnPeriodo, kTotal, kGuardarPeriodo, kGuardarTodo}) {
        SCOPED_TRACE(n);
        mensajes.vistos.clear();
        imagen(n);
        EXPECT_EQ(mensajes.vistos.size(), 1);
        EXPECT_EQ(guardadas(), kGuardadas);
        EXPECT_EQ(flag(), "I");
        EXPECT_EQ(estado().ModoApertura, 2);
    }
}

TEST_F(Comandos, TextsThatLookLikeSqlAreStoredAsTypedAndARefusingDatabaseKeepsEveryRow) {
    const QString raro = QStringLiteral("A'X; --");
    estado().OperandosActuales = {raro, QStringLiteral("B;X--")};
    imagen(kTotal);
    EXPECT_EQ(fila(10006).value("Dir_A"), raro);
    {
        SCOPED_TRACE("a trigger refuses the stored rows");
        sql(QStringLiteral("CREATE TRIGGER rechazar BEFORE INSERT ON TB_Instrucciones_Secuencias "
                           "BEGIN SELECT RAISE(ABORT, 'no'); END"));
        imagen(kGuardarTodo);
        EXPECT_EQ(guardadas(), kGuardadas);
        EXPECT_EQ(flag(), "I");
        EXPECT_EQ(mensajes.vistos.size(), 1);
        sql(QStringLiteral("DROP TRIGGER rechazar"));
    }
    imagen(kGuardarTodo);
    EXPECT_TRUE(guardadas().contains("5 Dir_A=B;X--"));
    EXPECT_TRUE(guardadas().contains("6 Dir_A=" + raro));
}

}  // namespace
