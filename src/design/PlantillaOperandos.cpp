#include "design/PlantillaOperandos.h"

namespace {

// Both operands written by the template.
void dos(const QString& op, const char* a, const char* b, TextosInstruccion& t) {
    t.operando1 = QString::fromLatin1(a);
    t.operando2 = QString::fromLatin1(b);
    t.instruccion = TextoInstruccion(op, t.operando1, t.operando2);
}

// Operand 1 only; operand 2 keeps what it holds and is not part of the text.
void uno(const QString& op, const char* a, TextosInstruccion& t) {
    t.operando1 = QString::fromLatin1(a);
    t.instruccion = TextoInstruccion(op, t.operando1, QString());
}

}  // namespace

QString TextoInstruccion(const QString& op, const QString& operando1, const QString& operando2) {
    QString s = op + QLatin1Char(' ') + operando1;
    if (!operando2.isEmpty()) s += QLatin1Char(',') + operando2;
    return s;
}

bool AplicarPlantillaOperandos(const QString& modo, int n, const QString& op,
                               TextosInstruccion& t) {
    const auto es = [&modo](const char* m) { return modo == QLatin1String(m); };
    if (es("1") && n == 2) {
        dos(op, "AX", "0015h", t);
    } else if (es("1")) {
        // Immediate with another count: operand 1 is left as it is, operand 2 emptied.
        t.operando2.clear();
        t.instruccion = TextoInstruccion(op, t.operando1, QString());
    } else if (es("2") && n == 2) {
        dos(op, "AX", "BX", t);
    } else if (es("3") && n == 2) {
        dos(op, "CX", "ETIQUETA", t);
    } else if (es("4")) {
        uno(op, "ETIQUETA", t);
    } else if (es("5") && n == 2) {
        dos(op, "AL", "BX+ETIQUETA", t);
    } else if (es("6") && n == 2) {
        dos(op, "BL", "VECTOR[SI]", t);
    } else if (es("7") && n == 1 && op == QLatin1String("PUSH")) {
        // The stack pointer is the other operand; the text names the register alone.
        t.operando1 = QStringLiteral("SP");
        t.operando2 = QStringLiteral("AX");
        t.instruccion = TextoInstruccion(op, t.operando2, QString());
    } else if (es("7") && n == 1 && op == QLatin1String("POP")) {
        t.operando1 = QStringLiteral("AX");
        t.operando2 = QStringLiteral("SP");
        t.instruccion = TextoInstruccion(op, t.operando1, QString());
    } else if (es("8")) {
        uno(op, "BX", t);
    } else {
        return false;
    }
    return true;
}
