/*
 * Builds filter conditions as groups of ANDed terms joined by OR and tests them against one row at
 * a time. Both combining operators keep that flat shape, so cumple needs only two nested loops: it
 * asks the caller's function for each term's field and hands it to compara, which chooses a
 * numeric or a text comparison from the types of the two sides.
 */
#include "platform/db/Criterio.h"

namespace plat {
namespace {

bool esNumero(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
        case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

// A text that reads as a number, blanks around it allowed ("01", " 1 ").
bool textoNumerico(const QVariant& v, double* d) {
    bool ok = false;
    *d = v.toString().trimmed().toDouble(&ok);
    return ok;
}

template <typename T>
bool aplica(const T& a, Op op, const T& b) {
    switch (op) {
        case Op::Igual: return a == b;
        case Op::Distinto: return a != b;
        case Op::Menor: return a < b;
        case Op::MenorIgual: return a <= b;
        case Op::Mayor: return a > b;
        case Op::MayorIgual: return a >= b;
    }
    return false;
}

}  // namespace

Criterio::Criterio(QString columna, Op op, QVariant valor) {
    grupos_.append({Termino{std::move(columna), op, std::move(valor)}});
}

Criterio Criterio::operator&&(const Criterio& otro) const {
    // An empty side matches every row, so the other side alone is the answer. Multiplying by its
    // zero groups would give an empty result and lose the condition.
    if (vacio()) return otro;
    if (otro.vacio()) return *this;
    // (a1 | a2) & (b1 | b2) = a1b1 | a1b2 | a2b1 | a2b2
    Criterio r;
    for (const auto& g1 : grupos_)
        for (const auto& g2 : otro.grupos_) r.grupos_.append(g1 + g2);
    return r;
}

Criterio Criterio::operator||(const Criterio& otro) const {
    // Here an empty side makes the whole OR match every row; appending groups would leave only the
    // other side's condition.
    if (vacio() || otro.vacio()) return Criterio();
    Criterio r = *this;
    r.grupos_ += otro.grupos_;
    return r;
}

bool Criterio::compara(const QVariant& a, Op op, const QVariant& b) {
    // Distinto fails on NULL too, not only Igual.
    if (a.isNull() || b.isNull() || !a.isValid() || !b.isValid()) return false;
    const bool na = esNumero(a), nb = esNumero(b);
    if (na && nb) return aplica(a.toDouble(), op, b.toDouble());
    if (!na && !nb) return aplica(a.toString(), op, b.toString());
    // A number against a text: the text counts when it reads as a number; otherwise the
    // number sorts first, as the engine orders them.
    double d = 0;
    const QVariant& texto = na ? b : a;
    if (textoNumerico(texto, &d))
        return na ? aplica(a.toDouble(), op, d) : aplica(d, op, b.toDouble());
    // Fixed ranks keep the sides in order: 5 < "abc" becomes 0 < 1, true, while "abc" < 5 becomes
    // 1 < 0, false.
    return na ? aplica(0, op, 1) : aplica(1, op, 0);
}

bool Criterio::cumple(const std::function<QVariant(const QString&)>& campo) const {
    if (grupos_.isEmpty()) return true;
    for (const auto& g : grupos_) {
        bool todos = true;
        for (const auto& t : g) {
            if (!compara(campo(t.columna), t.op, t.valor)) {
                todos = false;
                break;
            }
        }
        if (todos) return true;
    }
    return false;
}

}  // namespace plat
