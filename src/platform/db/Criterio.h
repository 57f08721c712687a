#pragma once
// Typed filter and find criteria, evaluated in C++ over a result set's snapshot.
// They are never turned into SQL text, so no value can change what a query does.
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

namespace plat {


enum class Op { Igual, Distinto, Menor, MenorIgual, Mayor, MayorIgual };

// One comparison: column, operator, value.
struct Termino {
    QString columna;
    Op op = Op::Igual;
    QVariant valor;
};

// Terms joined by AND inside a group; groups joined by OR. This covers every criterion the
// program writes ("A = 1 AND B = 2", "A = 'x' OR A = 'y'").
class Criterio {
public:
    Criterio() = default;  // empty: matches every row
    Criterio(QString columna, Op op, QVariant valor);
    static Criterio igual(const QString& columna, const QVariant& valor) {
        return Criterio(columna, Op::Igual, valor);
    }

    Criterio operator&&(const Criterio& otro) const;
    Criterio operator||(const Criterio& otro) const;

    bool vacio() const { return grupos_.isEmpty(); }
    // Evaluates against a row; `campo` reads a field by name (null QVariant when absent).
    bool cumple(const std::function<QVariant(const QString&)>& campo) const;

    // Engine-like comparison: numbers with numbers, text with text, NULL never matches.
    static bool compara(const QVariant& a, Op op, const QVariant& b);

private:
    QVector<QVector<Termino>> grupos_;
};

}  // namespace plat
