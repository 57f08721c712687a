// The automatic solution: the rows the templates give each machine, mode and kind, written out
// by hand period by period; and the step that reads the inputs of the open instruction and
// keeps its rows in SolucionTemp, all or nothing, on the seeded database.
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "support/Fixtures.h"
#include "support/InstruccionesPrueba.h"
#include "views/Solucion.h"
#include "views/SolucionPlantillas.h"

#include <QStringList>
#include <initializer_list>
#include <string>

namespace {

// The roles in the column order of SYS_Parametros_Maquina; the seed binds each to the signal
// numbered by its place, from 1.
const QStringList kRoles = {"Li",  "Dit", "Reset", "Lflags", "X",     "Y",   "Selop", "Lac",
                            "Tac", "Talu", "Lr",   "Dir_A",  "Dir_B", "Lcp", "Inc",   "Tcp",
                            "Ldir", "Mem", "Rd",   "Wr",     "Tmem",  "Tbdad", "Tadbd"};

// Signal numbers are positions in kRoles plus one: "Li" gives 1 and "Tcp" gives 16. "0" is
// answered first because it is not a role. A misspelt role records a test failure and then yields
// 0, since indexOf returns -1.
int32_t numeroDe(const QString& rol) {
    if (rol == QLatin1String("0")) return 0;
    if (!kRoles.contains(rol)) ADD_FAILURE() << "no such role: " << rol.toStdString();
    return int32_t(kRoles.indexOf(rol) + 1);
}

// Builds a new map on each call, so datosDe can remove roles for one case without affecting the
// next.
QHash<QString, int32_t> rolesSembrados() {
    QHash<QString, int32_t> r;
    for (const QString& rol : kRoles) r.insert(rol, numeroDe(rol));
    return r;
}

// One expected row: period, role ("0" for signal 0), value.
struct Fila {
    int periodo;
    const char* rol;
    const char* valor;
};

// Joins the groups in the order given, usually kComienzo and then the rows of the case itself. The
// order matters because the results are compared row by row.
FilasSolucion filas(std::initializer_list<std::initializer_list<Fila>> partes) {
    FilasSolucion f;
    for (const auto& parte : partes)
        for (const Fila& x : parte)
            f.append({x.periodo, numeroDe(QString::fromLatin1(x.rol)), QString::fromUtf8(x.valor)});
    return f;
}

// One line per row, the signal by its role word, so a difference reads as the templates do.
std::string texto(const FilasSolucion& f) {
    // The row (1, 16, "1") prints as 1 Tcp="1". A number beyond the last role prints as the number
    // itself, so an unexpected signal still shows up in the difference. The value is substituted
    // last, so a percent sign in it is not taken for a placeholder by a later arg call.
    QString s;
    for (const FilaSolucion& x : f)
        s += QStringLiteral("%1 %2=\"%3\"\n")
                 .arg(x.periodo)
                 .arg(x.senal == 0 ? QStringLiteral("0") : kRoles.value(x.senal - 1, QString::number(x.senal)))
                 .arg(x.valor);
    return s.toStdString();
}

// Fetch and decode, the same for every instruction.
const std::initializer_list<Fila> kComienzo = {
    {1, "Tcp", "1"}, {1, "Ldir", "2"}, {2, "Mem", "1"}, {2, "Rd", "1"},
    {3, "Rd", "1"},  {3, "Tmem", "1"}, {3, "Li", "2"},  {4, "0", "--"},
};

// Program counters.
constexpr int16_t kPropio = 2, kPorAlu = 1;

// Turns the few options that vary between cases into a full configuration. In the expected rows,
// bus 1 is the shared bus, while 2 and 0 add a Tbdad row when an address goes out. cpAlu and bdAlu
// choose the ALU input, 1 for X and 2 for Y; they default to 0, no link.
ConfiguracionMaquina maquina(int16_t bus, int16_t puertos, int16_t banco1, int16_t tipoCp,
                             int16_t cpAlu = 0, int16_t bdAlu = 0) {
    ConfiguracionMaquina c;
    c.OpcionBus = bus;
    c.OpcionSalidasBancoRegistro = puertos;
    // Only the middle slot varies. A value of 1 puts the register bank on Y, while 0 and 2 both
    // put it on X.
    c.OpcionSalidasBancoRegistroAlu = {0, banco1, 1};
    c.OpcionTipoCp = tipoCp;
    c.OpcionConexionCpAlu = cpAlu;
    c.OpcionConexionBdAlu = bdAlu;
    return c;
}

// One machine and one instruction with the rows they must give. The entries of kCasos are filled
// by position, so a new field belongs at the end with a default, as sinSenal has, or every entry
// has to change.
struct Caso {
    const char* nombre;
    ConfiguracionMaquina maquina;
    // Kept as text and compared as text: " 1" is a different mode from "1" and gets no addressing
    // rows.
    const char* modo;
    // The destination comes first; the second is empty for instructions with a single operand,
    // such as a jump.
    std::array<QString, 2> operandos;
    const char* mnemonico;
    // In the cases below, 1 is a transfer, 2 a jump, 3 to 6 ALU operations and 7 the stack. 0 and
    // 8 lie outside the tables and add no execution rows.
    int tipo;
    FilasSolucion esperadas;
    QStringList sinSenal = {};  // roles left unbound
};

// A role listed in sinSenal is taken out of the map altogether instead of being set to 0; the
// generator is expected to write signal 0 for a role it cannot find.
DatosSolucion datosDe(const Caso& c) {
    DatosSolucion d;
    d.configuracion = c.maquina;
    d.modo = QString::fromLatin1(c.modo);
    d.operandos = c.operandos;
    d.mnemonico = QString::fromLatin1(c.mnemonico);
    d.tipo = c.tipo;
    d.roles = rolesSembrados();
    for (const QString& r : c.sinSenal) d.roles.remove(r);
    return d;
}

// After the fetch, a counter that advances by itself adds Inc and Lcp in period 5, beside the
// first addressing or execution rows. A counter linked to the ALU takes periods 5 and 6 for its
// sum, so the rest starts at 7; unlinked, it leaves only a Dit in period 5. Reset closes the last
// period of each case. The table must stay below kRoles and kComienzo, which filas reads while the
// table is being built, and its first entry must stay first, because the SolucionTemp fixture uses
// kCasos[0].
const Caso kCasos[] = {
    {"counter by itself, registers, transfer, bank on X", maquina(1, 2, 0, kPropio), "2",
     {"AX", "BX"}, "MOV", 1,
     filas({kComienzo,
            {{5, "Inc", "2"}, {5, "Lcp", "2"}, {5, "Dir_A", "BX"}, {5, "X", "Dir_A"}, {5, "Talu", "1"},
             {6, "Dir_A", "AX"}, {6, "Lr", "2"}, {6, "Reset", "2"}}})},
    {"counter through the ALU on X, data bus on Y, separate buses, direct, ALU", maquina(2, 2, 0, kPorAlu, 1, 2),
     "3", {"CX", "ETIQUETA"}, "ADD", 3,
     filas({kComienzo,
            {{5, "Dit", "1"}, {5, "X", "CP"}, {5, "Y", "BD"}, {5, "Selop", "+"}, {5, "Lac", "2"},
             {6, "Lcp", "2"}, {6, "Tac", "1"},
             {7, "Dit", "1"}, {7, "Tbdad", "1"}, {7, "Ldir", "2"},
             {8, "Mem", "1"}, {8, "Rd", "1"},
             {9, "Rd", "1"}, {9, "Tmem", "1"}, {9, "Dir_A", "CX"}, {9, "X", "Dir_A"}, {9, "Y", "BD"},
             {9, "Selop", "ADD"}, {9, "Lflags", "2"}, {9, "Lac", "2"},
             {10, "Tac", "1"}, {10, "Dir_A", "CX"}, {10, "Lr", "2"}, {10, "Reset", "2"}}})},
    {"PUSH, counter by itself, shared bus", maquina(1, 2, 0, kPropio), "7", {"SP", "AX"}, "PUSH", 7,
     filas({kComienzo,
            {{5, "Inc", "2"}, {5, "Lcp", "2"}, {5, "Dir_A", "SP"}, {5, "X", "Dir_A"}, {5, "Selop", "Tr."},
             {5, "Talu", "1"}, {5, "Ldir", "2"},
             {6, "Dir_A", "AX"}, {6, "X", "Dir_A"}, {6, "Selop", "Tr."}, {6, "Talu", "1"}, {6, "Mem", "1"},
             {6, "Wr", "1"},
             {7, "Dir_A", "SP"}, {7, "X", "Dir_A"}, {7, "Selop", "Dec"}, {7, "Lac", "2"},
             {8, "Dir_A", "SP"}, {8, "Lr", "2"}, {8, "Tac", "1"}, {8, "Reset", "2"}}})},
    {"bank on Y, base plus displacement, separate buses", maquina(2, 2, 1, kPropio), "5",
     {"AL", "BX+ETIQUETA"}, "MOV", 1,
     filas({kComienzo,
            {{5, "Inc", "2"}, {5, "Lcp", "2"}, {5, "Dir_A", "BX"}, {5, "Dit", "1"}, {5, "Y", "Dir_A"},
             {5, "X", "BD"}, {5, "Selop", "+"}, {5, "Lac", "2"},
             {6, "Tac", "1"}, {6, "Tbdad", "1"}, {6, "Ldir", "2"},
             {7, "Mem", "1"}, {7, "Rd", "1"},
             {8, "Rd", "1"}, {8, "Tmem", "1"}, {8, "Dir_A", "AL"}, {8, "Lr", "2"}, {8, "Reset", "2"}}})},
    {"bank on both inputs is X, indexed, shared bus", maquina(1, 2, 2, kPropio), "6",
     {"BL", "VECTOR[SI]"}, "MOV", 1,
     filas({kComienzo,
            {{5, "Inc", "2"}, {5, "Lcp", "2"}, {5, "Dir_A", "SI"}, {5, "Dit", "1"}, {5, "X", "Dir_A"},
             {5, "Y", "BD"}, {5, "Selop", "+"}, {5, "Lac", "2"},
             {6, "Tac", "1"}, {6, "Ldir", "2"},
             {7, "Mem", "1"}, {7, "Rd", "1"},
             {8, "Rd", "1"}, {8, "Tmem", "1"}, {8, "Dir_A", "BL"}, {8, "Lr", "2"}, {8, "Reset", "2"}}})},
    {"registers, ALU, one read port", maquina(1, 1, 0, kPropio), "2", {"AX", "BX"}, "SUB", 4,
     filas({kComienzo,
            {{5, "Inc", "2"}, {5, "Lcp", "2"}, {5, "Dir_A", "BX"}, {5, "X", "Dir_A"}, {5, "Selop", "Tr."},
             {5, "Lac", "2"},
             {6, "X", "Dir_A"}, {6, "Y", "Acum"}, {6, "Dir_A", "AX"}, {6, "Selop", "SUB"}, {6, "Lflags", "2"},
             {6, "Lac", "2"},
             {7, "Tac", "1"}, {7, "Dir_A", "AX"}, {7, "Lr", "2"}, {7, "Reset", "2"}}})},
    {"registers, ALU, two read ports, bank on Y", maquina(1, 2, 1, kPropio), "2", {"AX", "BX"}, "AND", 5,
     filas({kComienzo,
            {{5, "Inc", "2"}, {5, "Lcp", "2"}, {5, "Dir_A", "AX"}, {5, "Dir_B", "BX"}, {5, "Y", "Dir_A"},
             {5, "X", "Dir_B"}, {5, "Selop", "AND"}, {5, "Lflags", "2"}, {5, "Lac", "2"},
             {6, "Tac", "1"}, {6, "Dir_A", "AX"}, {6, "Lr", "2"}, {6, "Reset", "2"}}})},
    {"POP, the stack pointer through the ALU, separate buses", maquina(2, 2, 0, kPropio), "7",
     {"AX", "SP"}, "POP", 7,
     filas({kComienzo,
            {{5, "Inc", "2"}, {5, "Lcp", "2"}, {5, "Dir_A", "SP"}, {5, "X", "Dir_A"}, {5, "Selop", "Tr."},
             {5, "Talu", "1"}, {5, "Tbdad", "1"}, {5, "Ldir", "2"},
             {6, "Mem", "1"}, {6, "Rd", "1"},
             {7, "Rd", "1"}, {7, "Tmem", "1"}, {7, "Dir_A", "AX"}, {7, "Lr", "2"},
             {8, "Dir_A", "SP"}, {8, "X", "Dir_A"}, {8, "Selop", "Inc"}, {8, "Lac", "2"},
             {9, "Dir_A", "SP"}, {9, "Lr", "2"}, {9, "Tac", "1"}, {9, "Reset", "2"}}})},
    {"\"pop\" is not POP: the other stack template", maquina(1, 2, 0, kPropio), "7", {"AX", "SP"}, "pop", 7,
     filas({kComienzo,
            {{5, "Inc", "2"}, {5, "Lcp", "2"}, {5, "Dir_A", "SP"}, {5, "X", "Dir_A"}, {5, "Selop", "Tr."},
             {5, "Talu", "1"}, {5, "Ldir", "2"},
             {6, "Dir_A", "SP"}, {6, "X", "Dir_A"}, {6, "Selop", "Tr."}, {6, "Talu", "1"}, {6, "Mem", "1"},
             {6, "Wr", "1"},
             {7, "Dir_A", "SP"}, {7, "X", "Dir_A"}, {7, "Selop", "Dec"}, {7, "Lac", "2"},
             {8, "Dir_A", "SP"}, {8, "Lr", "2"}, {8, "Tac", "1"}, {8, "Reset", "2"}}})},
    {"counter through the ALU unlinked (-1), immediate: Dit twice", maquina(1, 2, 0, kPorAlu, -1, 2), "1",
     {"AX", "0015h"}, "MOV", 1,
     filas({kComienzo,
            {{5, "Dit", "1"}, {5, "Dit", "1"}, {5, "Dir_A", "AX"}, {5, "Lr", "2"}, {5, "Reset", "2"}}})},
    {"counter through the ALU unlinked (0), jump", maquina(1, 2, 0, kPorAlu, 0, 1), "1", {"ETIQUETA", ""},
     "JMP", 2,
     filas({kComienzo, {{5, "Dit", "1"}, {5, "Dit", "1"}, {5, "Lcp", "2"}, {5, "Reset", "2"}}})},
    {"counter option 0 counts by itself, jump: Lcp twice", maquina(1, 2, 0, 0), "1", {"ETIQUETA", ""}, "JMP", 2,
     filas({kComienzo, {{5, "Inc", "2"}, {5, "Lcp", "2"}, {5, "Dit", "1"}, {5, "Lcp", "2"}, {5, "Reset", "2"}}})},
    {"ALU on memory in mode 4 writes no register, bus option 0", maquina(0, 2, 0, kPropio), "4",
     {"ETIQUETA", ""}, "CMP", 6,
     filas({kComienzo,
            {{5, "Inc", "2"}, {5, "Lcp", "2"}, {5, "Dit", "1"}, {5, "Tbdad", "1"}, {5, "Ldir", "2"},
             {6, "Mem", "1"}, {6, "Rd", "1"},
             {7, "Rd", "1"}, {7, "Tmem", "1"}, {7, "Dir_A", "ETIQUETA"}, {7, "X", "Dir_A"}, {7, "Y", "BD"},
             {7, "Selop", "CMP"}, {7, "Lflags", "2"}, {7, "Lac", "2"},
             {8, "Tac", "1"}, {8, "Reset", "2"}}})},
    {"both links on Y: no BD row", maquina(1, 2, 0, kPorAlu, 2, 2), "2", {"AX", "BX"}, "MOV", 1,
     filas({kComienzo,
            {{5, "Dit", "1"}, {5, "Y", "CP"}, {5, "Selop", "+"}, {5, "Lac", "2"},
             {6, "Lcp", "2"}, {6, "Tac", "1"},
             {7, "Dir_A", "BX"}, {7, "X", "Dir_A"}, {7, "Talu", "1"},
             {8, "Dir_A", "AX"}, {8, "Lr", "2"}, {8, "Reset", "2"}}})},
    {"counter on Y, data bus on X; mode 8 and a transfer write nothing", maquina(1, 2, 0, kPorAlu, 2, 1), "8",
     {"BX", ""}, "MOV", 1,
     filas({kComienzo,
            {{5, "Dit", "1"}, {5, "Y", "CP"}, {5, "X", "BD"}, {5, "Selop", "+"}, {5, "Lac", "2"},
             {6, "Lcp", "2"}, {6, "Tac", "1"}, {7, "Reset", "2"}}})},
    {"roles without a signal", maquina(1, 2, 0, kPropio), "2", {"AX", "BX"}, "MOV", 1,
     filas({{{1, "0", "1"}, {1, "Ldir", "2"}, {2, "Mem", "1"}, {2, "Rd", "1"},
             {3, "Rd", "1"}, {3, "Tmem", "1"}, {3, "Li", "2"}, {4, "0", "--"},
             {5, "Inc", "2"}, {5, "Lcp", "2"}, {5, "0", "BX"}, {5, "X", "Dir_A"}, {5, "Talu", "1"},
             {6, "0", "AX"}, {6, "Lr", "2"}, {6, "0", "2"}}}),
     {"Tcp", "Dir_A", "Reset"}},
    {"a kind outside the tables (0)", maquina(1, 2, 0, kPropio), "1", {"AX", "0015h"}, "MOV", 0,
     filas({kComienzo, {{5, "Inc", "2"}, {5, "Lcp", "2"}, {5, "Dit", "1"}, {5, "Reset", "2"}}})},
    {"a kind outside the tables (8)", maquina(1, 2, 0, kPropio), "3", {"CX", "ETIQUETA"}, "MOV", 8,
     filas({kComienzo,
            {{5, "Inc", "2"}, {5, "Lcp", "2"}, {5, "Dit", "1"}, {5, "Ldir", "2"},
             {6, "Mem", "1"}, {6, "Rd", "1"}, {7, "Rd", "1"}, {7, "Tmem", "1"}, {7, "Reset", "2"}}})},
    {"a mode outside the tables (\" 1\"): no addressing, the jump still runs", maquina(1, 2, 0, kPropio), " 1",
     {"ETIQUETA", ""}, "JMP", 2,
     filas({kComienzo, {{5, "Inc", "2"}, {5, "Lcp", "2"}, {5, "Lcp", "2"}, {5, "Reset", "2"}}})},
};

}  // namespace

// Both sides are compared as text, so a missing, repeated or misplaced row fails and the
// difference names roles. EXPECT_EQ lets the remaining cases run after a failure, and the trace
// tells which case it was.
TEST(Plantillas, CadaMaquinaModoYTipoDaSusFilas) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(texto(GenerarSolucion(datosDe(c))), texto(c.esperadas));
    }
}

// ---- SolucionTemp on the seeded database ----

namespace {

// Reads the stored rows in the order they were inserted. Without ORDER BY, SQL promises no order,
// and the comparisons depend on it.
FilasSolucion solucionTemp() {
    FilasSolucion f;
    for (const auto& x : prueba::filas(QStringLiteral(
             "SELECT SECUENCIA_NUMERO, SEÑAL_NUMERO, VALOR FROM SolucionTemp ORDER BY rowid")))
        f.append({x.value(0).toInt(), x.value(1).toInt(), x.value(2).toString()});
    return f;
}

// The first case's instruction, stored as instruction 1 with the seed's MOV, and open.
class SolucionTemp : public BaseDatosSembrada {
protected:
    // The base SetUp runs first because everything after it writes to the seeded database. The
    // stored instruction and the open one must agree with kCasos[0], whose expected rows the tests
    // compare against.
    void SetUp() override {
        BaseDatosSembrada::SetUp();
        prueba::guardar({.numero = 1, .operacion = 1, .operandos = {"AX", "BX"}, .modo = "2"});
        abrir(1, "MOV", "2", {"AX", "BX"}, kCasos[0].maquina);
        // Another instruction's solution, left from an earlier run.
        sql(QStringLiteral("INSERT INTO SolucionTemp VALUES (1, 16, '1'), (1, 17, '2'), (2, 0, '--')"));
        // Taken after the insert, so it holds the three leftover rows. The first two equal the
        // start of the new solution, Tcp and Ldir in period 1, and the third differs, so a
        // comparison that stopped early would wrongly report no change.
        antes_ = solucionTemp();
    }

    // Sets only the in-memory state of the open instruction and stores nothing. A test that needs
    // the instruction's row in the database calls prueba::guardar as well.
    void abrir(int16_t instruccion, const char* mnemonico, const char* modo, std::array<QString, 2> operandos,
               const ConfiguracionMaquina& m) {
        Estado& e = estado();
        e.InstruccionActual = instruccion;
        e.OperacionActual = QString::fromUtf8(mnemonico);
        e.ModoDireccionamientoActual = QString::fromLatin1(modo);
        e.OperandosActuales = operandos;
        e.Configuracion = m;
        e.ModoApertura = 2;
    }

    // The solution in the table before the test acts; a refused write must leave exactly these
    // rows.
    FilasSolucion antes_;
};

}  // namespace

TEST_F(SolucionTemp, GuardaLasFilasDeLaInstruccionAbiertaUnaVez) {
    // The three leftover rows must be replaced, not added to: the table ends with the 16 rows of
    // the first case, 8 of fetch and 8 of its own.
    const ResultadoSolucion r = ResolverInstruccionParalela();
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.cambiada);
    EXPECT_EQ(texto(solucionTemp()), texto(kCasos[0].esperadas));
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    // The shared result sets were reopened and show the new rows.
    EXPECT_EQ(rs(QStringLiteral("SolucionTemp")).RecordCount(), kCasos[0].esperadas.size());

    // A second run finds its rows there already.
    const ResultadoSolucion otra = ResolverInstruccionParalela();
    EXPECT_TRUE(otra.ok);
    EXPECT_FALSE(otra.cambiada);
    EXPECT_EQ(texto(solucionTemp()), texto(kCasos[0].esperadas));

    // A role unbound in the roles row writes signal 0.
    sql(QStringLiteral("UPDATE SYS_Parametros_Maquina SET Tcp = NULL"));
    // The update above went straight to the database, so the shared result sets are refreshed
    // before the roles are needed again.
    RefrescarRecordsets();
    EXPECT_TRUE(ResolverInstruccionParalela().cambiada);
    // Two rows are enough: Tcp appears once in this solution, in the first row, which goes from
    // signal 16 to 0 and keeps its value, while Ldir beside it stays as it was.
    EXPECT_EQ(texto(solucionTemp().mid(0, 2)), texto(filas({{{1, "0", "1"}, {1, "Ldir", "2"}}})));
}

TEST_F(SolucionTemp, UnaEscrituraRechazadaDejaLaSolucionQueHabiaYLoDice) {
    // One way for the write to fail: preparar installs it just before the run, and motivo is the
    // reason that must reach both the result and the message.
    struct Fallo {
        const char* nombre;
        std::function<void()> preparar;
        const char* motivo;
    };
    // Declared outside the table because the hook holds a reference to it and counts across
    // separate calls.
    int inserciones = 0;
    const Fallo fallos[] = {
        {"the fifth row refused, in the middle of the fetch",
         [&] {
             // The counter moves only for INSERT statements, as the test on its left must hold
             // first. The fifth is Rd in period 3, so by then the old rows have been deleted and
             // four new ones written, and all of that has to be undone.
             ConexionBD().Tutorial().fallarEscritura = [&](const QString& s) {
                 return s.startsWith(QLatin1String("INSERT")) && ++inserciones == 5;
             };
         },
         "escritura rechazada"},
        {"the emptying refused",
         [&] {
             // Here the failure comes before any new row is written, and the reason reported is
             // the same as for a refused insert.
             ConexionBD().Tutorial().fallarEscritura = [](const QString& s) {
                 return s.startsWith(QLatin1String("DELETE"));
             };
         },
         "escritura rechazada"},
        {"a trigger refusing the last row",
         [&] {
             // Signal 3 is Reset, which this solution uses only in its last row, so the 15 rows
             // before it are accepted first. The reason comes from the database itself. The
             // trigger is not dropped afterwards, so this entry has to remain the last one.
             sql(QStringLiteral("CREATE TRIGGER rechazar BEFORE INSERT ON SolucionTemp WHEN "
                                "NEW.SEÑAL_NUMERO = 3 BEGIN SELECT RAISE(ABORT, 'tabla bloqueada'); END"));
         },
         "tabla bloqueada"},
    };
    for (const Fallo& f : fallos) {
        SCOPED_TRACE(f.nombre);
        // Messages pile up across the loop; clearing them makes the count of one below belong to
        // this failure alone.
        mensajes.vistos.clear();
        f.preparar();
        const ResultadoSolucion r = ResolverInstruccionParalela();
        // Removed right after the run, so that the hook cannot disturb the next entry.
        ConexionBD().Tutorial().fallarEscritura = nullptr;
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.cambiada);
        EXPECT_EQ(r.motivo, QString::fromUtf8(f.motivo));
        // The old rows must return with the same values and in the same order, not merely in the
        // same number.
        EXPECT_EQ(texto(solucionTemp()), texto(antes_));
        ASSERT_EQ(mensajes.vistos.size(), 1);
        EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
        EXPECT_TRUE(mensajes.vistos[0].texto.contains(QString::fromUtf8(f.motivo)));
        EXPECT_TRUE(mensajes.vistos[0].texto.contains(QStringLiteral("Se conserva la solución anterior")));
        // The shared result set must show the three old rows too, and none of the refused ones.
        EXPECT_EQ(rs(QStringLiteral("SolucionTemp")).RecordCount(), antes_.size());
    }
}

TEST_F(SolucionTemp, SinFilaDeLaInstruccionNiDeSuOperacionNoHayEjecucion) {
    // A jump in mode 1; another jump's row stands current in the operations, where a lookup
    // that did not find the instruction would have taken its kind from.
    prueba::guardar({.numero = 2, .operacion = 99, .operandos = {"ETIQUETA"}, .modo = "1"});
    // The fetch, the counter and the addressing of mode 1 remain. A jump's kind would add a second
    // Lcp just before Reset, and its absence shows that no kind was used.
    const FilasSolucion sinEjecucion =
        filas({kComienzo, {{5, "Inc", "2"}, {5, "Lcp", "2"}, {5, "Dit", "1"}, {5, "Reset", "2"}}});
    // Instruction 2 is stored but names operation 99, which has no row; instruction 77 is not
    // stored at all. Both must give the same rows.
    for (const int16_t instruccion : {int16_t(2), int16_t(77)}) {
        SCOPED_TRACE(instruccion);
        abrir(instruccion, "JMP", "1", {"ETIQUETA", ""}, maquina(1, 2, 0, kPropio));
        plat::Recordset& operaciones = rs(QStringLiteral("TB_Operaciones"));
        // Leaves the jump's row current on purpose. If a failed lookup fell back on the current
        // row, it would find kind 2 and the extra Lcp would appear.
        ASSERT_TRUE(operaciones.setFilter(plat::Criterio::igual(QStringLiteral("OPERACION_NUMERO"), 2)));
        EXPECT_TRUE(ResolverInstruccionParalela().ok);
        EXPECT_EQ(texto(solucionTemp()), texto(sinEjecucion));
    }
    // Missing rows count as an instruction without execution, not as an error, so the user is told
    // nothing.
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(SolucionTemp, MnemonicoYOperandosSeGuardanComoSeEscribieron) {
    // The three texts hold quotes, semicolons and SQL comment marks, which must arrive in the
    // table as plain values, character for character.
    const char* const mnemonico = "A'B;--";
    const char* const op1 = "AX'); DROP TABLE SolucionTemp;--";
    const char* const op2 = "B; --'";
    // Kind 5 is an ALU operation, so the mnemonic itself becomes the value of Selop and both
    // operands become register addresses. All three texts therefore reach VALOR.
    sql(QStringLiteral("INSERT INTO TB_Operaciones (OPERACION_NUMERO, DESCRIPCION, NUMERO_DE_ELEMENTOS, "
                       "TIPO) VALUES (40, ?, 2, 5)"),
        {QString::fromUtf8(mnemonico)});
    prueba::guardar({.numero = 3, .operacion = 40, .operandos = {op1, op2}, .modo = "2"});
    abrir(3, mnemonico, "2", {op1, op2}, maquina(1, 2, 0, kPropio));

    ASSERT_TRUE(ResolverInstruccionParalela().ok);
    // This is the two-port ALU pattern with the bank on X: Dir_A feeds X and Dir_B feeds Y, the
    // reverse of the AND case in the table. The first operand appears twice, read in period 5 and
    // written back in period 6. Reading the rows at all also shows that the table is still there.
    EXPECT_EQ(texto(solucionTemp()),
              texto(filas({kComienzo,
                           {{5, "Inc", "2"}, {5, "Lcp", "2"}, {5, "Dir_A", op1}, {5, "Dir_B", op2},
                            {5, "X", "Dir_A"}, {5, "Y", "Dir_B"}, {5, "Selop", mnemonico}, {5, "Lflags", "2"},
                            {5, "Lac", "2"},
                            {6, "Tac", "1"}, {6, "Dir_A", op1}, {6, "Lr", "2"}, {6, "Reset", "2"}}})));
}
