#pragma once
// The work table SenalesTemp: one text column per signal of the computer on screen, named by
// the signal's number, then Secuencia. Row p holds period p, row 10000 + p its solution.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <cstdint>

// Drops and creates the table again, empty, for slots 1..NumeroSenalesMaquina of
// SenalesMaquina, in that order. A signal that two roles share (or the 0 of several roles
// without a signal) gets one column, and the user is told which roles are at fault and where
// they are set. Returns whether the table was created; when not, `error` gets the database's
// reason and nothing is said about the roles.
bool CrearTablaSenalesTemp(QString* error = nullptr);

// The creation statement for the given signal numbers: each distinct number once, in order,
// quoted as an identifier, then "Secuencia INTEGER".
QString SentenciaCrearSenalesTemp(const QStringList& senales);

// The cells of row `secuencia` of the work table, by signal number, for the registered
// signals in the order of SenalesMaquina (a signal that has no column is left out). Empty when
// the table has no such row; false in `ok` when it cannot be read.
struct CeldaTrabajo {
    int32_t senal = 0;
    QVariant valor;
};
QVector<CeldaTrabajo> LeerFilaTrabajo(int secuencia, bool* ok = nullptr);
