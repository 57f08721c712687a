#include "store/SenalesTemp.h"

#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"

#include <QMap>
#include <QSet>

namespace {

// The signal roles, in the order of the roles table.
const char* const kRoles[] = {"Li",   "Dit",  "Reset", "Lflags", "X",     "Y",     "Selop", "Lac",
                              "Tac",  "Talu", "Lr",    "Dir_A",  "Dir_B", "Lcp",   "Inc",   "Tcp",
                              "Ldir", "Mem",  "Rd",    "Wr",     "Tmem",  "Tbdad", "Tadbd"};

// A slot's signal number; what is no whole number counts as no signal.
qint64 numeroDe(const QString& ranura) {
    bool ok = false;
    const qint64 n = ranura.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QStringList senalesRegistradas() {
    const Estado& e = estado();
    QStringList l;
    for (int i = 1; i <= e.NumeroSenalesMaquina && i < int(e.SenalesMaquina.size()); ++i)
        l << e.SenalesMaquina[size_t(i)];
    return l;
}

QString enumerar(const QStringList& roles) {
    if (roles.size() < 2) return roles.join(QString());
    return QStringList(roles.mid(0, roles.size() - 1)).join(QStringLiteral(", ")) +
           QStringLiteral(" y ") + roles.last();
}

// One message naming the roles that share a signal or have none. Roles are matched on the
// roles table, so a role of another computer that shares the signal is named too.
void avisarRolesRepetidos(const QSet<qint64>& repetidas, bool vacia) {
    QMap<qint64, QStringList> rolesDe;
    for (const char* rol : kRoles) {
        const qint64 n = ObtenerNumeroSenalMaquina(QString::fromLatin1(rol));
        if (repetidas.contains(n)) rolesDe[n] << QString::fromLatin1(rol);
    }
    QStringList lineas;
    if (vacia) lineas << QStringLiteral("- La computadora no ha registrado ninguna señal.");
    for (auto it = rolesDe.cbegin(); it != rolesDe.cend(); ++it) {
        lineas
            << (it.key() == 0
                    ? QStringLiteral("- Los roles %1 no tienen señal asignada.").arg(enumerar(*it))
                    : QStringLiteral("- Los roles %1 tienen asignada la misma señal (número %2).")
                          .arg(enumerar(*it))
                          .arg(it.key()));
    }
    plat::MsgBox(QStringLiteral("Las señales de la computadora no están bien asignadas; la tabla "
                                "de trabajo tiene una sola columna por señal:\n\n") +
                     lineas.join(QLatin1Char('\n')) +
                     QStringLiteral("\n\nLas señales de cada rol se asignan en \"Máquina - "
                                    "Señales\" (menú Administración)."),
                 plat::Icono::Exclamacion);
}

}  // namespace

QString SentenciaCrearSenalesTemp(const QStringList& senales) {
    QString sql = QStringLiteral("CREATE TABLE SenalesTemp (");
    QSet<qint64> vistas;
    for (const QString& s : senales) {
        const qint64 n = numeroDe(s);
        if (vistas.contains(n)) continue;
        vistas.insert(n);
        // The column's name is built from the integer alone, so no data reaches the SQL text.
        sql += QLatin1Char('"') + QString::number(n) + QStringLiteral("\" TEXT, ");
    }
    return sql + QStringLiteral("Secuencia INTEGER)");
}

bool CrearTablaSenalesTemp(QString* error) {
    plat::Conexion& c = ConexionBD().Tutorial();
    // One commit for both statements: each commit waits for the disk. Either statement may
    // fail on its own; what the other did stays.
    plat::Transaccion t(c);
    // Absent at the first mounting. A refusal here (another program writing the file) is the
    // reason the table cannot be made, and is the one told.
    if (!c.Execute(QStringLiteral("DROP TABLE IF EXISTS SenalesTemp;"), {}, error)) return false;

    const QStringList senales = senalesRegistradas();
    QSet<qint64> vistas, repetidas;
    for (const QString& s : senales) {
        const qint64 n = numeroDe(s);
        if (vistas.contains(n)) repetidas.insert(n);
        vistas.insert(n);
    }
    bool ok = c.Execute(SentenciaCrearSenalesTemp(senales), {}, error);
    if (ok && !t.commit()) {
        // Rolled back: the old table, with the old signals' columns, is still there.
        ok = false;
        if (error) *error = c.motivoFallo();
    }
    if (ok && (senales.isEmpty() || !repetidas.isEmpty()))
        avisarRolesRepetidos(repetidas, senales.isEmpty());
    return ok;
}

QVector<CeldaTrabajo> LeerFilaTrabajo(int secuencia, bool* ok) {
    const plat::ResultadoConsulta r = ConexionBD().Tutorial().Consultar(
        QStringLiteral("SELECT * FROM SenalesTemp WHERE Secuencia = ?"), {secuencia});
    if (ok) *ok = r.ok;
    QVector<CeldaTrabajo> celdas;
    if (!r.ok || r.filas.isEmpty()) return celdas;
    const Estado& e = estado();
    for (int m = 1; m <= e.NumeroSenalesMaquina && m < int(e.SenalesMaquina.size()); ++m) {
        const QString& numero = e.SenalesMaquina[size_t(m)];
        const int c = int(r.columnas.indexOf(numero.trimmed()));
        if (c >= 0) celdas.append({numero.toInt(), r.filas[0].value(c)});
    }
    return celdas;
}
