/*
 * Turns rows of the settings tables into signal numbers, names, colours and diagram measures. The
 * roles row is read whole into a hash keyed by folded column name. While a LecturaRoles scope is
 * open, the first lookup fills that hash and later ones share it; without a scope, each lookup
 * call reads the row again. Number lookups answer 0 for what they cannot read, while colours and
 * measures keep their earlier value.
 */
#include "store/Lectores.h"

#include "store/ConexionBD.h"
#include "store/Estado.h"

#include <QHash>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Whole number from a stored value (number or digits); false when it does not convert.
bool entero(const QVariant& v, double* d) {
    if (v.isNull() || !v.isValid()) return false;
    bool ok = false;
    *d = v.toString().trimmed().toDouble(&ok);
    // `*d` has already been overwritten here, with 0 for text that is no number, so callers must
    // go by the return value.
    if (!ok) return false;
    *d = std::nearbyint(*d);  // to the nearest, ties to even
    return true;
}

// The signal number in the role column `rol` of the current row, 0 when none.
int32_t numeroEn(const plat::Recordset& p, const QString& rol) {
    double d = 0;
    bool ok = false;
    const QVariant v = p.Fields(rol, &ok);
    // The range is tested first because casting a double that does not fit in an int32_t is
    // undefined behaviour.
    if (ok && entero(v, &d) && d >= std::numeric_limits<int32_t>::min() &&
        d <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(d);
    return 0;
}

// The signal number of every role column of the roles row (folded names); empty when there is
// no row.
QHash<QString, int32_t> leerFilaRoles() {
    plat::Recordset& p = rs(QStringLiteral("SYS_Parametros_Maquina"));
    p.Open();  // already open: fails, and the open result set serves
    p.MoveFirst();
    QHash<QString, int32_t> numeros;
    if (!p.EOF_())
        for (const QString& c : p.columnas()) numeros.insert(plat::plegarNombre(c), numeroEn(p, c));
    // Closed so that the next reading opens the set anew and sees the row as it is then.
    p.Close();
    return numeros;
}

// The reading of the open LecturaRoles scopes, taken at their first lookup.
struct Lectura {
    // A count, not a flag, because scopes can nest: an inner one ending must not drop the reading
    // its outer one still uses.
    int niveles = 0;
    // Unset means not read yet. An empty hash means it was read and there was no row, which is not
    // tried again within the scope.
    std::optional<QHash<QString, int32_t>> fila;
};
Lectura& lectura() {
    static Lectura l;
    return l;
}

}  // namespace

LecturaRoles::LecturaRoles() { ++lectura().niveles; }

LecturaRoles::~LecturaRoles() {
    if (--lectura().niveles == 0) lectura().fila.reset();
}

int32_t ObtenerNumeroSenalMaquina(const QString& rol) {
    return ObtenerNumerosSenalesMaquina({rol}).value(0);
}

QVector<int32_t> ObtenerNumerosSenalesMaquina(const QStringList& roles) {
    std::optional<QHash<QString, int32_t>> suelta;
    // With no scope open the reference binds to the local `suelta`, so the reading lasts for this
    // call only.
    std::optional<QHash<QString, int32_t>>& fila = lectura().niveles > 0 ? lectura().fila : suelta;
    if (!fila) fila = leerFilaRoles();
    QVector<int32_t> n;
    n.reserve(roles.size());
    // The answer keeps the order and length of `roles`: with one role stored as 7 and one unknown,
    // it is {7, 0}.
    for (const QString& rol : roles) n.append(fila->value(plat::plegarNombre(rol), 0));
    return n;
}

QString ObtenerNombreSenalMaquina(const QString& rol) {
    const int32_t n = ObtenerNumeroSenalMaquina(rol);
    plat::Recordset& s = rs(QStringLiteral("TB_Señales"));
    // The filter stays on the shared set after the return, so other code using that set must put
    // its own or clear it.
    if (!s.setFilter(plat::Criterio::igual(QStringLiteral("SEÑAL_NUMERO"), n))) return QString();
    if (s.EOF_()) return QString();
    return s.Texto(QStringLiteral("SEÑAL_NOMBRE"));
}

std::optional<int32_t> ValorColor(const QVariant& v) {
    double d = 0;
    if (!entero(v, &d) || d < std::numeric_limits<int32_t>::min() ||
        d > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(d);
}

void LeerColores(int32_t& activacion, int32_t& colision, int32_t& normal, int32_t& solucion) {
    plat::Recordset& c = rs(QStringLiteral("SYS_Colores"));
    if (!c.MoveFirst()) return;
    while (!c.EOF_()) {
        const QString clave = c.Texto(QStringLiteral("Descripcion"));
        const std::optional<int32_t> valor = ValorColor(c.Fields(QStringLiteral("Valor")));
        int32_t* destino = clave == QStringLiteral("Activación") ? &activacion
                           : clave == QStringLiteral("Colisión")  ? &colision
                           : clave == QStringLiteral("Normal")    ? &normal
                           : clave == QStringLiteral("Solución")  ? &solucion
                                                                  : nullptr;
        // A row with an unknown name or a value that does not convert is skipped, and the caller's
        // variable keeps what it held.
        if (destino && valor) *destino = *valor;
        c.MoveNext();
    }
}

void LeerParametrosCronograma() {
    plat::Recordset& c = rs(QStringLiteral("SYS_Cronograma"));
    if (!c.MoveFirst()) return;
    Estado& e = estado();
    while (!c.EOF_()) {
        const QString clave = c.Texto(QStringLiteral("Descripcion"));
        int16_t* destino = clave == QStringLiteral("Periodo")                     ? &e.TamanoPeriodo
                           : clave == QStringLiteral("Altura periodo")            ? &e.AlturaPeriodo
                           : clave == QStringLiteral("Inicio cronograma")         ? &e.InicioCronograma
                           : clave == QStringLiteral("Inicio separacion periodo") ? &e.InicioSeparacionPeriodo
                           : clave == QStringLiteral("Fin separacion periodo")    ? &e.FinSeparacionPeriodo
                           : clave == QStringLiteral("Numero periodos")           ? &e.NumeroPeriodosCronograma
                           : clave == QStringLiteral("Intervalo senal")           ? &e.IntervaloSenal
                                                                                  : nullptr;
        double d = 0;
        if (destino && entero(c.Fields(QStringLiteral("Valor")), &d) && d >= -32768 && d <= 32767)
            *destino = static_cast<int16_t>(d);
        // Derived from the size now in force, even if the stored one was rejected. Halves round to
        // the even number: 25 gives 12, 27 gives 14.
        if (destino == &e.TamanoPeriodo)
            e.MedioPeriodo = static_cast<int16_t>(std::nearbyint(e.TamanoPeriodo / 2.0));
        c.MoveNext();
    }
}
