#pragma once
// The automatic solution as templates: the instruction cycle is cut into phases (fetch,
// decode, program-counter increment, operand addressing, execution, reset), each a fixed list
// of (period, role, value) rows picked by the machine configuration, the addressing mode and
// the operation kind. A phase may start in the period in which the one before ended. No
// collision is checked and the user's own sequence is not looked at: the rows depend only on
// the inputs below, so working them out needs no database.
#include "store/Estado.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>

// One row of SolucionTemp: period (from 1), the signal that plays the row's role (0 for the
// empty decode period and for a role without a signal), its value.
struct FilaSolucion {
    int periodo = 0;
    int32_t senal = 0;
    QString valor;
    bool operator==(const FilaSolucion&) const = default;
};
using FilasSolucion = QVector<FilaSolucion>;

// Everything the solution depends on.
struct DatosSolucion {
    ConfiguracionMaquina configuracion;
    QString modo;                      // addressing mode, the text "1" to "8"
    std::array<QString, 2> operandos;  // register names written on Dir_A and Dir_B
    QString mnemonico;                 // the ALU operation on Selop; "POP" picks its template
    int tipo = 0;  // the operation's kind, 1 to 7; 0 when the instruction has none
    QHash<QString, int32_t> roles;  // signal of each role; a role missing here has none
};

// The roles the templates write (every role but Tadbd).
const QStringList& RolesSolucion();

// The rows of the solution, in the order they are generated (period order).
FilasSolucion GenerarSolucion(const DatosSolucion& datos);

// The steps of GenerarSolucion, for the solution `s` being built. Each phase starts at period
// p and leaves p where the next phase starts, which may be the phase's own last period.
struct SolucionEnCurso {
    const DatosSolucion& datos;
    FilasSolucion filas;
};
// Appends one row; role "0" is the row without a signal.
void AnadirFilaSolucion(SolucionEnCurso& s, int periodo, const QString& rol, const QString& valor);
void GenerarFaseBusqueda(SolucionEnCurso& s, int& p);
void GenerarPeriodoDecodificacion(SolucionEnCurso& s, int& p);
void GenerarIncrementoCp(SolucionEnCurso& s, int& p);
void GenerarDireccionamientoOperando(SolucionEnCurso& s, int& p);
void GenerarEjecucionOperacion(SolucionEnCurso& s, int& p);
