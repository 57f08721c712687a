#pragma once
// The automatic solution of the open instruction, worked out by the templates of
// SolucionPlantillas and kept in the work table SolucionTemp, where the solution commands
// read it to show it beside the user's sequence and to store it. The table outlives the
// program: it holds the solution of the instruction for which the last run was made.
#include "views/SolucionPlantillas.h"

#include "platform/db/Conexion.h"

#include <QString>
#include <optional>

struct ResultadoSolucion {
    bool ok = false;        // SolucionTemp holds this run's rows
    bool cambiada = false;  // and they differ from the rows it held before the run
    QString motivo;         // why they could not be written, as the database gives it
};

// The inputs of the open instruction: the shared state, the kind of its operation (0 when
// the instruction or its operation has no row) and the role row, read once.
DatosSolucion LeerDatosSolucion();

// Works out the solution of the open instruction and puts it into SolucionTemp in place of
// what the table held, in one transaction; rows equal to those held are not written again.
// On failure the table keeps its rows and one message says so: callers show nothing more,
// a solution command stops, the end of the editor and reopening go on. Ends by reopening
// every shared result set.
ResultadoSolucion ResolverInstruccionParalela();

// The rows of SolucionTemp (of `periodo` only, when given) as the solution wrote them: by
// period, and within a period in the order written.
plat::ResultadoConsulta ConsultarSolucionTemp(std::optional<int> periodo = std::nullopt);
