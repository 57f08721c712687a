#pragma once
// Moving an instruction between its tables and the shared state: reading a stored one,
// saving the one on screen, deleting one with all its rows.
#include <cstdint>

// Reads instruction InstruccionActual into the shared state: its machine options, addressing
// mode, operation and up to two operands. An instruction without its characteristics row is
// refused with a message; nothing is read then, and ModoApertura and InstruccionActual go
// back to 0. Returns whether it was read.
bool LeerInstruccion();

// Stores the instruction on screen in one transaction: a new one takes the next number and
// its configuration row; an existing one gets its date, operation, operands and addressing
// mode. Writes nothing for read-only work (ModoApertura 3). On any failure nothing of this
// save stays, InstruccionActual keeps its value and the user is told. Returns whether it
// was stored.
bool GuardarInstruccion();

// Deletes every row of instruction `numero` (characteristics, operands, sequences, then the
// instruction itself) in one transaction, and tells the user how it went.
bool EliminarInstruccion(int32_t& numero);
