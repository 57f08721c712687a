#include "views/SolucionPlantillas.h"

#include <span>

namespace {

// One row of a template: period counted from the phase's first, role, value. Some roles and
// values stand for what the machine or the instruction gives:
//   roles  "{banco}" the ALU input fed by read port 1, "{libre}" the other input,
//          "{cp}" the input the program counter is linked to, "{bd}" the input the data bus
//          is linked to when it is linked and not to the counter's input,
//          "{m1}" Tbdad before a memory address load on separate buses;
//   values "{op1}", "{op2}" the operands, "{mnemonico}" the operation,
//          "{base}" the base register of modes "5" (BX) and "6" (SI).
// A role that stands for nothing here writes no row.
struct Celda {
    int periodo;
    const char* rol;
    const char* valor;
};

// The rows of a phase and how far it moves the period counter.
struct Plantilla {
    std::span<const Celda> celdas;
    int avance;
};

// ---- fetch, decode, program-counter increment ----

constexpr Celda kBusqueda[] = {
    {0, "Tcp", "1"}, {0, "Ldir", "2"},
    {1, "Mem", "1"}, {1, "Rd", "1"},
    {2, "Rd", "1"},  {2, "Tmem", "1"}, {2, "Li", "2"},
};

constexpr Celda kDecodificacion[] = {{0, "0", "--"}};

constexpr Celda kIncrementoPropio[] = {{0, "Inc", "2"}, {0, "Lcp", "2"}};

// Through the ALU, with the counter not linked to it.
constexpr Celda kIncrementoSinEnlace[] = {{0, "Dit", "1"}};

constexpr Celda kIncrementoPorAlu[] = {
    {0, "Dit", "1"}, {0, "{cp}", "CP"}, {0, "{bd}", "BD"}, {0, "Selop", "+"}, {0, "Lac", "2"},
    {1, "Lcp", "2"}, {1, "Tac", "1"},
};

// ---- operand addressing ----

constexpr Celda kInmediato[] = {{0, "Dit", "1"}};

constexpr Celda kDirecto[] = {
    {0, "Dit", "1"}, {0, "{m1}", "1"}, {0, "Ldir", "2"},
    {1, "Mem", "1"}, {1, "Rd", "1"},
    {2, "Rd", "1"},  {2, "Tmem", "1"},
};

// Base register plus the displacement that follows the instruction.
constexpr Celda kIndexado[] = {
    {0, "Dir_A", "{base}"}, {0, "Dit", "1"}, {0, "{banco}", "Dir_A"}, {0, "{libre}", "BD"},
    {0, "Selop", "+"},      {0, "Lac", "2"},
    {1, "Tac", "1"}, {1, "{m1}", "1"}, {1, "Ldir", "2"},
    {2, "Mem", "1"}, {2, "Rd", "1"},
    {3, "Rd", "1"},  {3, "Tmem", "1"},
};

constexpr Celda kPila[] = {
    {0, "Dir_A", "SP"}, {0, "{banco}", "Dir_A"}, {0, "Selop", "Tr."}, {0, "Talu", "1"},
};

// ---- execution ----

// Register to register: the source through the ALU, then into the destination.
constexpr Celda kTransferenciaRegistros[] = {
    {0, "Dir_A", "{op2}"}, {0, "{banco}", "Dir_A"}, {0, "Talu", "1"},
    {1, "Dir_A", "{op1}"}, {1, "Lr", "2"},
};

constexpr Celda kTransferencia[] = {{0, "Dir_A", "{op1}"}, {0, "Lr", "2"}};

constexpr Celda kSalto[] = {{0, "Lcp", "2"}};

// Register to register with one read port: the second operand waits in the accumulator.
constexpr Celda kAluUnPuerto[] = {
    {0, "Dir_A", "{op2}"}, {0, "{banco}", "Dir_A"}, {0, "Selop", "Tr."}, {0, "Lac", "2"},
    {1, "{banco}", "Dir_A"}, {1, "{libre}", "Acum"}, {1, "Dir_A", "{op1}"},
    {1, "Selop", "{mnemonico}"}, {1, "Lflags", "2"}, {1, "Lac", "2"},
    {2, "Tac", "1"}, {2, "Dir_A", "{op1}"}, {2, "Lr", "2"},
};

constexpr Celda kAluDosPuertos[] = {
    {0, "Dir_A", "{op1}"}, {0, "Dir_B", "{op2}"}, {0, "{banco}", "Dir_A"}, {0, "{libre}", "Dir_B"},
    {0, "Selop", "{mnemonico}"}, {0, "Lflags", "2"}, {0, "Lac", "2"},
    {1, "Tac", "1"}, {1, "Dir_A", "{op1}"}, {1, "Lr", "2"},
};

// The register with the value read from memory (or following the instruction). In mode "4"
// there is no register to write: the template without its last two rows.
constexpr Celda kAluMemoria[] = {
    {0, "Dir_A", "{op1}"}, {0, "{banco}", "Dir_A"}, {0, "{libre}", "BD"},
    {0, "Selop", "{mnemonico}"}, {0, "Lflags", "2"}, {0, "Lac", "2"},
    {1, "Tac", "1"}, {1, "Dir_A", "{op1}"}, {1, "Lr", "2"},
};

// Both stack templates end by moving the stack pointer through the ALU.
constexpr Celda kPop[] = {
    {0, "{m1}", "1"}, {0, "Ldir", "2"},
    {1, "Mem", "1"},  {1, "Rd", "1"},
    {2, "Rd", "1"},   {2, "Tmem", "1"}, {2, "Dir_A", "{op1}"}, {2, "Lr", "2"},
    {3, "Dir_A", "SP"}, {3, "{banco}", "Dir_A"}, {3, "Selop", "Inc"}, {3, "Lac", "2"},
    {4, "Dir_A", "SP"}, {4, "Lr", "2"}, {4, "Tac", "1"},
};

constexpr Celda kPush[] = {
    {0, "{m1}", "1"}, {0, "Ldir", "2"},
    {1, "Dir_A", "{op2}"}, {1, "{banco}", "Dir_A"}, {1, "Selop", "Tr."}, {1, "Talu", "1"},
    {1, "Mem", "1"}, {1, "Wr", "1"},
    {2, "Dir_A", "SP"}, {2, "{banco}", "Dir_A"}, {2, "Selop", "Dec"}, {2, "Lac", "2"},
    {3, "Dir_A", "SP"}, {3, "Lr", "2"}, {3, "Tac", "1"},
};

constexpr Plantilla kNada{{}, 0};

// ---- placeholders ----

// Link options name an ALU input as 1 (X) or 2 (Y); anything else is no link.
QString entradaDeEnlace(int16_t enlace) {
    return enlace == 1 ? QStringLiteral("X") : enlace == 2 ? QStringLiteral("Y") : QString();
}

QString entradaBanco(const ConfiguracionMaquina& c) {
    return c.OpcionSalidasBancoRegistroAlu[1] == 1 ? QStringLiteral("Y") : QStringLiteral("X");
}

QString rolDe(const DatosSolucion& d, const char* rol) {
    const ConfiguracionMaquina& c = d.configuracion;
    const QLatin1String r(rol);
    if (r == QLatin1String("{banco}")) return entradaBanco(c);
    if (r == QLatin1String("{libre}"))
        return entradaBanco(c) == QLatin1String("X") ? QStringLiteral("Y") : QStringLiteral("X");
    if (r == QLatin1String("{cp}")) return entradaDeEnlace(c.OpcionConexionCpAlu);
    if (r == QLatin1String("{bd}")) {
        const QString bd = entradaDeEnlace(c.OpcionConexionBdAlu);
        return bd == entradaDeEnlace(c.OpcionConexionCpAlu) ? QString() : bd;
    }
    if (r == QLatin1String("{m1}")) return c.OpcionBus != 1 ? QStringLiteral("Tbdad") : QString();
    return QString::fromLatin1(rol);
}

QString valorDe(const DatosSolucion& d, const char* valor) {
    const QLatin1String v(valor);
    if (v == QLatin1String("{op1}")) return d.operandos[0];
    if (v == QLatin1String("{op2}")) return d.operandos[1];
    if (v == QLatin1String("{mnemonico}")) return d.mnemonico;
    if (v == QLatin1String("{base}"))
        return d.modo == QLatin1String("5") ? QStringLiteral("BX") : QStringLiteral("SI");
    return QString::fromLatin1(valor);
}

void aplicar(SolucionEnCurso& s, const Plantilla& t, int& p) {
    for (const Celda& c : t.celdas) {
        const QString rol = rolDe(s.datos, c.rol);
        if (!rol.isEmpty()) AnadirFilaSolucion(s, p + c.periodo, rol, valorDe(s.datos, c.valor));
    }
    p += t.avance;
}

bool esModo(const DatosSolucion& d, std::initializer_list<const char*> modos) {
    for (const char* m : modos)
        if (d.modo == QLatin1String(m)) return true;
    return false;
}

Plantilla plantillaDireccionamiento(const DatosSolucion& d) {
    if (esModo(d, {"1"})) return {kInmediato, 0};
    if (esModo(d, {"3", "4"})) return {kDirecto, 2};
    if (esModo(d, {"5", "6"})) return {kIndexado, 3};
    if (esModo(d, {"7"})) return {kPila, 0};
    return kNada;  // "2" (registers), "8" and anything else
}

Plantilla plantillaEjecucion(const DatosSolucion& d) {
    switch (d.tipo) {
        case 1:
            if (esModo(d, {"2"})) return {kTransferenciaRegistros, 1};
            if (esModo(d, {"1", "3", "5", "6"})) return {kTransferencia, 0};
            return kNada;
        case 2: return {kSalto, 0};
        case 3: case 4: case 5: case 6:
            if (esModo(d, {"2"}))
                return d.configuracion.OpcionSalidasBancoRegistro == 1 ? Plantilla{kAluUnPuerto, 2}
                                                                      : Plantilla{kAluDosPuertos, 1};
            if (esModo(d, {"4"})) return {std::span(kAluMemoria).first(std::size(kAluMemoria) - 2), 1};
            return {kAluMemoria, 1};
        case 7:
            if (d.mnemonico == QLatin1String("POP")) return {kPop, 4};
            return {kPush, 3};
        default: return kNada;
    }
}

}  // namespace

const QStringList& RolesSolucion() {
    static const QStringList r = {"Li",  "Dit", "Reset", "Lflags", "X",    "Y",   "Selop", "Lac",
                                  "Tac", "Talu", "Lr",   "Dir_A",  "Dir_B", "Lcp", "Inc",  "Tcp",
                                  "Ldir", "Mem", "Rd",   "Wr",     "Tmem", "Tbdad"};
    return r;
}

void AnadirFilaSolucion(SolucionEnCurso& s, int periodo, const QString& rol, const QString& valor) {
    const int32_t senal = rol == QLatin1String("0") ? 0 : s.datos.roles.value(rol, 0);
    s.filas.append({periodo, senal, valor});
}

void GenerarFaseBusqueda(SolucionEnCurso& s, int& p) { aplicar(s, {kBusqueda, 3}, p); }

void GenerarPeriodoDecodificacion(SolucionEnCurso& s, int& p) { aplicar(s, {kDecodificacion, 1}, p); }

void GenerarIncrementoCp(SolucionEnCurso& s, int& p) {
    const ConfiguracionMaquina& c = s.datos.configuracion;
    if (c.OpcionTipoCp != 1)
        aplicar(s, {kIncrementoPropio, 0}, p);
    else if (entradaDeEnlace(c.OpcionConexionCpAlu).isEmpty())
        aplicar(s, {kIncrementoSinEnlace, 0}, p);
    else
        aplicar(s, {kIncrementoPorAlu, 2}, p);
}

void GenerarDireccionamientoOperando(SolucionEnCurso& s, int& p) {
    aplicar(s, plantillaDireccionamiento(s.datos), p);
}

void GenerarEjecucionOperacion(SolucionEnCurso& s, int& p) {
    aplicar(s, plantillaEjecucion(s.datos), p);
}

FilasSolucion GenerarSolucion(const DatosSolucion& datos) {
    SolucionEnCurso s{datos, {}};
    s.filas.reserve(48);
    int p = 1;
    GenerarFaseBusqueda(s, p);
    GenerarPeriodoDecodificacion(s, p);
    GenerarIncrementoCp(s, p);
    GenerarDireccionamientoOperando(s, p);
    GenerarEjecucionOperacion(s, p);
    // The control unit's phase counter is reset in the last period the execution wrote.
    AnadirFilaSolucion(s, p, QStringLiteral("Reset"), QStringLiteral("2"));
    return s.filas;
}
