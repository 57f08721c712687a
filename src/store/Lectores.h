#pragma once
// Readers of the settings tables and of the signal roles.
#include <QString>
#include <QStringList>
#include <QVector>
#include <QVariant>
#include <cstdint>
#include <optional>

// While one is alive, the role readers below answer from one reading of the roles row, taken
// at the first lookup: a drawing operation looks up dozens of labels and reads the row once.
// They nest; the outermost one's reading serves. A role changed meanwhile is seen by the next
// drawing operation.
class LecturaRoles {
public:
    LecturaRoles();
    ~LecturaRoles();
    LecturaRoles(const LecturaRoles&) = delete;
    LecturaRoles& operator=(const LecturaRoles&) = delete;
};

// Signal number of the catalog signal that plays `rol`; 0 when none or anything fails.
int32_t ObtenerNumeroSenalMaquina(const QString& rol);
// The signal numbers of `roles`, in their order, from one reading of the roles row.
QVector<int32_t> ObtenerNumerosSenalesMaquina(const QStringList& roles);
// Its SEÑAL_NOMBRE, "" when none. Leaves rsTB_Señales filtered on that signal.
QString ObtenerNombreSenalMaquina(const QString& rol);
// A stored colour as LeerColores reads it (a whole number of 32 bits, digits allowed);
// nothing when it does not convert.
std::optional<int32_t> ValorColor(const QVariant& v);
void LeerColores(int32_t& activacion, int32_t& colision, int32_t& normal, int32_t& solucion);
void LeerParametrosCronograma();
