#include "store/BaseDatos.h"

#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>

namespace {

// The same line as in schema.sql.
const char* const kIndiceSecuenciasPorSenal =
    "CREATE INDEX IF NOT EXISTS IX_Instrucciones_Secuencias_Senal ON "
    "TB_Instrucciones_Secuencias (SEÑAL_NUMERO, INSTRUCCION_NUMERO, SECUENCIA_NUMERO);";

QString leerRecurso(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// What the user is told about a file that exists but cannot be opened.
QString motivo(int codigo, const QString& motor) {
    switch (codigo & 0xff) {
        case SQLITE_NOTADB:
            return QStringLiteral(
                "el archivo no es una base de datos válida, está dañado o la contraseña de la "
                "base de datos (MELDORA_DB_PASSWORD) no es la correcta");
        case SQLITE_CORRUPT:
            return QStringLiteral("el archivo está dañado");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("el archivo está bloqueado por otro programa");
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
            return QStringLiteral("no se puede abrir el archivo para lectura y escritura");
        default:
            return motor;
    }
}

// A new database: schema and seed in one transaction. A failure leaves no file behind, so the
// next start tries again.
AperturaBD crear(plat::Conexion& c, const QString& ruta, const QString& clave) {
    AperturaBD r;
    QString error;
    if (!c.Abrir(ruta, clave, &error)) {
        r.mensaje = QStringLiteral("No se puede crear la base de datos \"%1\": %2.")
                        .arg(QFileInfo(ruta).fileName(), error);
        QFile::remove(ruta);
        return r;
    }
    const QString guion = leerRecurso(QStringLiteral(":/resources/schema.sql")) +
                          leerRecurso(QStringLiteral(":/resources/seed.sql"));
    const bool ok = c.Begin() && c.ExecuteScript(guion, &error) && c.Commit();
    if (!ok) {
        c.Rollback();
        c.Cerrar();
        QFile::remove(ruta);
        r.mensaje = QStringLiteral("No se puede crear la base de datos \"%1\": %2.")
                        .arg(QFileInfo(ruta).fileName(), error);
        return r;
    }
    r.ok = true;
    r.creada = true;
    return r;
}

}  // namespace

QString ClaveBaseDatos() { return qEnvironmentVariable("MELDORA_DB_PASSWORD"); }

AperturaBD AbrirBaseDatos(const QString& ruta) {
    plat::DataEnvironment& de = ConexionBD();
    de.reiniciar();
    plat::Conexion& c = de.Tutorial();
    const QString clave = ClaveBaseDatos();
    if (!QFile::exists(ruta)) return crear(c, ruta, clave);

    AperturaBD r;
    QString error;
    if (!c.Abrir(ruta, clave, &error)) {
        r.mensaje = QStringLiteral("No se puede abrir la base de datos \"%1\": %2.")
                        .arg(QFileInfo(ruta).fileName(), motivo(c.codigoError(), error));
        return r;
    }
    // Files made before the signal index existed get it now; one that cannot be written
    // (read-only) still opens, only slower to delete a signal.
    c.Execute(QString::fromUtf8(kIndiceSecuenciasPorSenal));
    r.ok = true;
    return r;
}

bool AbrirBaseDatosAvisando(const QString& ruta) {
    const AperturaBD r = AbrirBaseDatos(ruta);
    if (!r.ok) plat::MsgBox(r.mensaje, plat::Icono::Critico);
    return r.ok;
}
