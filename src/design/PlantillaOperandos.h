#pragma once
// The operands of a new instruction are never typed: they follow from the addressing mode
// and the operation's operand count, by a fixed template per mode.
#include <QString>

struct TextosInstruccion {
    QString operando1;
    QString operando2;
    QString instruccion;  // the instruction as it reads, "MOV AX,0015h"
};

// Applies the template of mode `modo` ("1" to "8") for an operation `op` with `n` operands to
// `t`. A template writes only the boxes it names; the others keep what they hold. Returns
// false, changing nothing, when no template fits. Texts compare exactly.
bool AplicarPlantillaOperandos(const QString& modo, int n, const QString& op, TextosInstruccion& t);

// "op a" or "op a,b": the instruction text of an operation and its two operands.
QString TextoInstruccion(const QString& op, const QString& operando1, const QString& operando2);
