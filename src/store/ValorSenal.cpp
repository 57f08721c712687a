/*
 * Reads loosely typed cell values as numbers or trimmed text and answers yes/no questions about
 * them. NumeroDeValor does the parsing, LeeComo compares its result with an integer, and the
 * activity, listing and type checks build on these.
 */
#include "store/ValorSenal.h"

#include <QRegularExpression>

std::optional<double> NumeroDeValor(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return std::nullopt;
    // A bool is not among these types, so it goes through its text, "true" or "false", and gives
    // no number.
    switch (valor.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::Double:
        case QMetaType::Float:
            return valor.toDouble();
        default:
            break;
    }
    // A comma is not a decimal point here: "1,0" is not a number.
    static const QRegularExpression numero(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    const QString t = valor.toString().trimmed();
    // Whole numbers, the common case, need no pattern.
    bool entero = false;
    // Fails beyond 32 bits: "3000000000" goes on to the pattern and returns as a double.
    const int n = t.toInt(&entero);
    if (entero) return n;
    if (!numero.match(t).hasMatch()) return std::nullopt;
    return t.toDouble();
}

bool LeeComo(const QVariant& valor, int numero) {
    const std::optional<double> n = NumeroDeValor(valor);
    // Exact comparison, without rounding: "1.0" equals 1, "1.5" does not.
    return n && *n == numero;
}

bool CeldaEs(const QVariant& valor, QAnyStringView texto) {
    return valor.isValid() && !valor.isNull() && valor.toString().trimmed() == texto;
}

bool ValorActivo(const QVariant& valor) { return LeeComo(valor, 1) || LeeComo(valor, 2); }

bool CeldaListada(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return false;
    return !LeeComo(valor, 0) && !CeldaEs(valor, QLatin1String("-"));
}

bool ValorAcordeConTipo(const QVariant& tipo, const QString& texto, UsoValor uso) {
    bool esNumero = false;
    const int t = tipo.toInt(&esNumero);
    if (!esNumero) return false;
    switch (t) {
        // The text is compared as a number, so "01" passes too.
        case 1: return LeeComo(texto, 0) || LeeComo(texto, 1);
        case 2:
            return LeeComo(texto, 0) || LeeComo(texto, 2) ||
                   (uso == UsoValor::Edicion && LeeComo(texto, 1));
        case 3: return true;
        default: return false;
    }
}

QString MensajeValorIncorrecto(const QVariant& tipo) {
    return QStringLiteral("Error: Debe indicar un valor de señal correcto, acorde con el tipo de señal ") +
           tipo.toString();
}
