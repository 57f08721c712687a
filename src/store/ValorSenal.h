#pragma once
// Reading a signal's value. Cells of the work table and stored VALOR texts are text; where
// the program compares one with 0, 1 or 2 it compares numbers: " 1 ", "1" and "01" read as 1,
// while "-", "AX", "CP" and the empty text read as no number, without any error.
#include <QAnyStringView>
#include <QString>
#include <QVariant>
#include <optional>

// The number a value reads as: a decimal number with an optional sign and a decimal point,
// blanks around it ignored. No value (NULL), the empty text and any other text give none.
std::optional<double> NumeroDeValor(const QVariant& valor);

// Whether the value reads as `numero`.
bool LeeComo(const QVariant& valor, int numero);

// Whether the value is the text `texto` once its surrounding blanks are removed, letter case
// included: how every view reads "-" (inactive or no address), "BD" or "BDir" (a bus) and the
// sources a selector names ("CP", "Acum", a read port's name). No value is no text.
bool CeldaEs(const QVariant& valor, QAnyStringView texto);

// A cell is active when it reads as 1 or 2; a cell with no value is inactive.
bool ValorActivo(const QVariant& valor);
// Whether a signal list (on screen or printed) names the cell: not when it reads as 0, is
// "-" or holds no value; the empty text is named.
bool CeldaListada(const QVariant& valor);

// Where a value is checked: editing a stored value, or adding a signal to a period. They
// differ for edge-activated signals (type 2): 0, 1 or 2 when editing, only 0 or 2 when adding.
enum class UsoValor { Edicion, Anadir };

// Whether `texto` is a value a signal of type `tipo` takes: type 1 a number equal to 0 or 1;
// type 2 as above; type 3 any text; any other type (or none) nothing.
bool ValorAcordeConTipo(const QVariant& tipo, const QString& texto, UsoValor uso);

// The message for a value the signal's type refuses; the type follows the text directly.
QString MensajeValorIncorrecto(const QVariant& tipo);
