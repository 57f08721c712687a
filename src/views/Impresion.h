#pragma once
// Printing the open instruction: a header with the instruction and the date, then the timing
// diagram (kind 1), the active signals of every row of the work table (kind 2), the computer
// diagram (kind 3), or the three of them, the second and third each from a new page (kind 4).
// Any other kind prints the header alone.
#include <QString>
#include <cstdint>

namespace plat {
class Informe;
}

// Asks for the printer, composes the report of `clase` and prints it. Cancelling the dialog
// prints nothing and says nothing; on any failure nothing is printed and a message says what
// failed.
void ImprimirInstruccion(int16_t clase);

// Composes the report of `clase` into `informe`. A closed view is opened through its
// "Mostrar" command first, so that its picture holds its drawing; a view that still cannot be
// shown prints its title line alone. False, with what failed in `error`, when a read fails:
// the report is then incomplete and must not be printed.
bool ComponerInforme(int16_t clase, plat::Informe& informe, QString* error = nullptr);
