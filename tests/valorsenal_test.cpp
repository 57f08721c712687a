// Reading a signal's value as a number, and the check of a value against its signal's type.
#include "store/ValorSenal.h"

#include <gtest/gtest.h>

namespace {

// The value is a QVariant because the cases pass text, integers, doubles and a null variant
// through the same reading.
struct Lectura {
    QVariant valor;
    // Empty means "no number", which is kept apart from a real zero: "0" expects 0, while "" and
    // "AX" expect an empty optional.
    std::optional<double> numero;
};

TEST(ValorSenal, TextReadsAsItsNumberOrAsNoNumberWithoutError) {
    const Lectura casos[] = {
        {QStringLiteral("1"), 1},      {QStringLiteral("01"), 1},    {QStringLiteral(" 1 "), 1},
        {QStringLiteral("\t2"), 2},    {QStringLiteral("0"), 0},     {QStringLiteral("+2"), 2},
        {QStringLiteral("1.0"), 1},    {QStringLiteral("-1"), -1},   {QVariant(2), 2},
        {QVariant(qlonglong(1)), 1},   {QVariant(1.0), 1},
        {QStringLiteral("-"), {}},     {QStringLiteral("--"), {}},   {QStringLiteral("AX"), {}},
        {QStringLiteral("CP"), {}},    {QStringLiteral(""), {}},     {QStringLiteral("  "), {}},
        {QVariant(), {}},              {QStringLiteral("1,0"), {}},  {QStringLiteral("abc"), {}},
        {QStringLiteral("1e0"), {}},   {QStringLiteral("0x1"), {}},  {QStringLiteral("1 1"), {}},
        {QStringLiteral("inf"), {}},   {QStringLiteral("nan"), {}},  {QStringLiteral("."), {}},
    };
    for (const Lectura& c : casos) {
        EXPECT_EQ(NumeroDeValor(c.valor), c.numero) << c.valor.toString().toStdString();
    }
}

TEST(ValorSenal, ComparesWithZeroOneAndTwoByValueAndCountsOnlyOneAndTwoAsActive) {
    EXPECT_TRUE(LeeComo(QStringLiteral(" 01 "), 1));
    EXPECT_FALSE(LeeComo(QStringLiteral("01"), 0));
    // Text without a number and a null value do not count as 0, so a caller cannot take either for
    // an inactive signal's "0".
    EXPECT_FALSE(LeeComo(QStringLiteral("AX"), 0));
    EXPECT_FALSE(LeeComo(QVariant(), 0));
    EXPECT_TRUE(ValorActivo(QStringLiteral("2")));
    EXPECT_TRUE(ValorActivo(QStringLiteral(" 1")));
    EXPECT_FALSE(ValorActivo(QStringLiteral("0")));
    EXPECT_FALSE(ValorActivo(QStringLiteral("-")));
    EXPECT_FALSE(ValorActivo(QStringLiteral("Acum")));
    EXPECT_FALSE(ValorActivo(QVariant()));
}

struct Caso {
    QVariant tipo;
    const char* texto;
    // The two expectations differ in one row: type 2 takes "1" when editing but refuses it when
    // adding.
    bool edicion;
    bool anadir;
};

TEST(ValorSenal, EachTypeAcceptsItsValuesWhenEditingAndWhenAdding) {
    // Types 1 and 2 are judged by the number read, so " 01" passes as 1 for type 1. Type 3 takes
    // free text, even quotes and signs. Types 4, 0 and null refuse values that type 1 accepts.
    const Caso casos[] = {
        {1, "0", true, true},      {1, "1", true, true},       {1, " 01", true, true},
        {1, "2", false, false},    {1, "1,0", false, false},   {1, "abc", false, false},
        {1, "-", false, false},    {2, "0", true, true},       {2, "2", true, true},
        {2, "1", true, false},     {2, " 02 ", true, true},    {2, "1,0", false, false},
        {2, "abc", false, false},  {2, "3", false, false},     {3, "Acum", true, true},
        {3, "+", true, true},      {3, "7", true, true},       {3, "'; --%", true, true},
        {4, "1", false, false},    {0, "0", false, false},     {QVariant(), "1", false, false},
        {QStringLiteral("1"), "1", true, true},
    };
    for (const Caso& c : casos) {
        const QString t = QString::fromUtf8(c.texto);
        EXPECT_EQ(ValorAcordeConTipo(c.tipo, t, UsoValor::Edicion), c.edicion)
            << "tipo " << c.tipo.toString().toStdString() << " '" << c.texto << "'";
        EXPECT_EQ(ValorAcordeConTipo(c.tipo, t, UsoValor::Anadir), c.anadir)
            << "tipo " << c.tipo.toString().toStdString() << " '" << c.texto << "'";
    }
}

TEST(ValorSenal, TheRefusalNamesTheTypeRightAfterTheText) {
    // The whole text is compared, so a change to its wording or spacing fails here too.
    EXPECT_EQ(MensajeValorIncorrecto(2),
              QStringLiteral("Error: Debe indicar un valor de señal correcto, acorde con el tipo "
                             "de señal 2"));
}

}  // namespace
