#pragma once
// The program-wide state of the work on screen. Every window reads and writes these values
// directly; there is no other carrier of this state.
#include <QString>
#include <array>
#include <climits>
#include <cstdint>

struct ConfiguracionMaquina {
    int16_t OpcionBus = 0;                    // 1 shared bus, 2 separate buses
    int16_t OpcionConexionBuses = 0;          // 1 the two buses are linked
    int16_t OpcionNumeroAlu = 0;              // 1 one integer ALU (the only one drawn)
    int16_t OpcionEntradasBancoRegistro = 0;  // write ports, always 1
    int16_t OpcionSalidasBancoRegistro = 0;   // read ports, 1 or 2
    // ALU input fed by read port 1 and 2 (index 1 and 2; 0 X, 1 Y, 2 both). Index 0 unused.
    std::array<int16_t, 3> OpcionSalidasBancoRegistroAlu{0, 0, 0};
    int16_t OpcionTipoCp = 0;        // 1 through the ALU, 2 self-incrementing
    int16_t OpcionConexionCpAlu = 0;  // 1 input X, 2 input Y, otherwise none (-1 after reset)
    int16_t OpcionConexionBdAlu = 0;  // likewise for the data bus
};

struct Estado {
    // The open work.
    int16_t InstruccionActual = 0;
    QString OperacionActual;
    QString ModoDireccionamientoActual;  // "1" to "8"
    std::array<QString, 2> OperandosActuales;
    int16_t ModoApertura = 0;  // 0 none, 1 wizard, 2 incomplete, 3 complete (read only)
    int16_t PeriodoActual = 0;
    int16_t TotalPeriodos = 0;

    ConfiguracionMaquina Configuracion;

    // The instruction rows of the work table are no longer the stored sequence: the sequence
    // editor may have written the stored rows, and they are not rebuilt until "Finalizar" (or
    // a store of the solution) rebuilds the timing diagram. Meanwhile every part of the
    // computer diagram, its data paths and collision marks included, reads the work table,
    // as its units and the timing diagram do: one picture of one set of rows.
    bool FilasTrabajoDesfasadas = false;

    // The computer on screen: slots 1..NumeroSenalesMaquina hold signal numbers as text.
    std::array<QString, 40> SenalesMaquina{};
    int16_t NumeroSenalesMaquina = 0;

    // Unit origins, twips.
    double PosicionUcX = 0, PosicionUcY = 0;
    double PosicionAluX = 0, PosicionAluY = 0;
    double PosicionBancoRegistroX = 0, PosicionBancoRegistroY = 0;
    double PosicionCpX = 0, PosicionCpY = 0;
    double PosicionMemoriaX = 0;
    float PosicionMemoriaY = 0;

    // Settings read from the database.
    int32_t ColorNormal = 0, ColorActivacion = 0, ColorColision = 0, ColorSolucion = 0;
    int16_t TamanoPeriodo = 0, AlturaPeriodo = 0, MedioPeriodo = 0, InicioCronograma = 0;
    int16_t InicioSeparacionPeriodo = 0, FinSeparacionPeriodo = 0;
    int16_t NumeroPeriodosCronograma = 0, IntervaloSenal = 0;

    // An instruction or an operation is open (guards printing).
    bool hayTrabajo() const { return !OperacionActual.isEmpty() || InstruccionActual > 0; }

    // Reset of the open work: the instruction, its operation and all machine options; links
    // go to -1. Period counts, signal list, origins and settings stay as they are.
    void reiniciarTrabajo();
};

// The one instance.
Estado& estado();

// The work table numbers the solution row of period p as p + kSerieSolucion; PeriodoActual
// names it so while that row is drawn or listed.
constexpr int kSerieSolucion = 10000;
// The highest period whose solution row number PeriodoActual can hold.
constexpr int kUltimoPeriodoConSolucion = INT16_MAX - kSerieSolucion;

// PeriodoActual raised to the solution row of the current period for as long as it lives,
// and set back to the period on every path out.
class EnFilaSolucion {
public:
    EnFilaSolucion() : periodo_(estado().PeriodoActual) {
        estado().PeriodoActual = int16_t(periodo_ + kSerieSolucion);
    }
    ~EnFilaSolucion() { estado().PeriodoActual = periodo_; }
    EnFilaSolucion(const EnFilaSolucion&) = delete;
    EnFilaSolucion& operator=(const EnFilaSolucion&) = delete;

private:
    int16_t periodo_;
};
