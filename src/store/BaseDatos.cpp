#include "store/BaseDatos.h"

#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <sqlcipher/sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace {

// The same line as in schema.sql.
const char* const kIndiceSecuenciasPorSenal =
    "CREATE INDEX IF NOT EXISTS IX_Instrucciones_Secuencias_Senal ON "
    "TB_Instrucciones_Secuencias (SEÑAL_NUMERO, INSTRUCCION_NUMERO, SECUENCIA_NUMERO);";

// The companions the engine keeps beside a database file.
const char* const kCompaneros[] = {"-wal", "-shm", "-journal"};

QString leerRecurso(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

QString nombreDe(const QString& ruta) { return QFileInfo(ruta).fileName(); }

void borrarConCompaneros(const QString& ruta) {
    QFile::remove(ruta);
    for (const char* c : kCompaneros) QFile::remove(ruta + QLatin1String(c));
}

// The rename of the new file reaches the disk with the folder's entry.
void sincronizarCarpeta(const QString& ruta) {
    const int fd = ::open(QFile::encodeName(QFileInfo(ruta).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

AperturaBD fallo(const char* que, const QString& ruta, const QString& porque) {
    AperturaBD r;
    r.mensaje = QStringLiteral("No se puede %1 la base de datos \"%2\": %3.")
                    .arg(QLatin1String(que), nombreDe(ruta), porque);
    return r;
}

// A new database is written whole under another name in the same folder, schema and seed in
// one transaction with a rollback journal, then switched to the write-ahead log (which its
// header then records, so that opening it later writes nothing), and closed, so that the file
// alone holds them; only then does it take the database's name. A crash at any moment leaves
// either no database or a complete one.
AperturaBD crear(plat::Conexion& c, const QString& ruta, const QString& clave) {
    const QString nueva = ruta + QStringLiteral(".nueva");
    borrarConCompaneros(nueva);  // left by a start that did not finish
    QString error;
    if (!c.Abrir(nueva, clave, &error, plat::Conexion::Modo::Nueva)) {
        borrarConCompaneros(nueva);
        return fallo("crear", ruta, error);
    }
    bool ok = c.Begin() &&
              c.ExecuteScript(leerRecurso(QStringLiteral(":/resources/schema.sql"))) &&
              (!FallarTrasEsquema || !FallarTrasEsquema()) &&
              c.ExecuteScript(leerRecurso(QStringLiteral(":/resources/seed.sql"))) && c.Commit() &&
              c.PasarARegistroWal();
    const QString porque = c.motivoFallo();
    if (!ok) c.Rollback();
    ok = c.Cerrar() && ok;
    // An empty file at the database's name holds nothing; its log, if any, would be replayed
    // onto the new file.
    if (ok) borrarConCompaneros(ruta);
    if (!ok || !QFile::rename(nueva, ruta)) {
        borrarConCompaneros(nueva);
        return fallo("crear", ruta, ok ? QStringLiteral("no se puede escribir en la carpeta") : porque);
    }
    sincronizarCarpeta(ruta);
    AperturaBD r;
    r.ok = true;
    return r;
}

// One copy of the program per database: a lock file beside it, which the next start finds
// stale once its holder has died. Held as long as the connection is open.
struct Cerrojo {
    std::unique_ptr<QLockFile> archivo;
    QString de;  // the canonical path of the database it locks
};

Cerrojo& cerrojo() {
    static Cerrojo c;
    return c;
}

// The file itself, whatever links lead to it; for a missing file, its folder's canonical path
// and its name. Two links to one file give one path, and so one lock.
QString rutaCanonica(const QString& ruta) {
    const QFileInfo f(ruta);
    const QString archivo = f.canonicalFilePath();
    if (!archivo.isEmpty()) return archivo;
    const QString carpeta = QFileInfo(f.absolutePath()).canonicalFilePath();
    return carpeta.isEmpty() ? f.absoluteFilePath() : carpeta + QLatin1Char('/') + f.fileName();
}

}  // namespace

std::function<bool()> FallarTrasEsquema;

QString ClaveBaseDatos() { return qEnvironmentVariable("MELDORA_DB_PASSWORD"); }

AperturaBD ReservarBaseDatos(const QString& ruta) {
    const QString canonica = rutaCanonica(ruta);
    Cerrojo& c = cerrojo();
    AperturaBD r;
    if (c.archivo && c.de == canonica) {
        r.ok = true;
        return r;
    }
    c = Cerrojo();
    auto candado = std::make_unique<QLockFile>(canonica + QStringLiteral(".lock"));
    if (!candado->tryLock(0)) {
        if (candado->error() == QLockFile::LockFailedError) {
            r.enOtraCopia = true;
            r.mensaje = QStringLiteral("La base de datos \"%1\" está abierta en otra copia de "
                                       "MELDORA; esta copia se cierra sin tocarla.")
                            .arg(nombreDe(ruta));
            return r;
        }
        // A folder where nothing can be written.
        return fallo("abrir", ruta, plat::MotivoFallo(SQLITE_READONLY, plat::Fallo::AlAbrir));
    }
    c = {std::move(candado), canonica};
    r.ok = true;
    return r;
}

AperturaBD AbrirBaseDatos(const QString& ruta) {
    ConexionBD().reiniciar();
    AperturaBD r = ReservarBaseDatos(ruta);
    if (!r.ok) return r;
    // A file that cannot be opened is left to whichever copy starts next.
    const auto soltar = [](AperturaBD fallida) {
        cerrojo() = Cerrojo();
        return fallida;
    };
    plat::Conexion& c = ConexionBD().Tutorial();
    const QString clave = ClaveBaseDatos();
    if (QFileInfo(ruta).size() == 0) {  // missing, or empty after a crash
        const AperturaBD creada = crear(c, ruta, clave);
        if (!creada.ok) return soltar(creada);
        r.creada = true;
    }
    QString error;
    if (!c.Abrir(ruta, clave, &error)) return soltar(fallo("abrir", ruta, error));
    // Files made before the signal index existed get it now.
    c.Execute(QString::fromUtf8(kIndiceSecuenciasPorSenal));
    return r;
}

AperturaBD AbrirBaseDatosAvisando(const QString& ruta) {
    const AperturaBD r = AbrirBaseDatos(ruta);
    if (!r.ok) plat::MsgBox(r.mensaje, plat::Icono::Critico);
    return r;
}

bool CerrarBaseDatos() {
    const bool ok = ConexionBD().reiniciar();
    cerrojo() = Cerrojo();
    return ok;
}

bool CerrarBaseDatosAvisando() {
    plat::Conexion& c = ConexionBD().Tutorial();
    const QString nombre = nombreDe(c.ruta());
    if (CerrarBaseDatos()) return true;
    plat::MsgBox(QStringLiteral("No se ha podido completar el archivo \"%1\": %2. El trabajo está "
                                "a salvo en \"%1-wal\", que debe quedarse junto a él; el archivo "
                                "se completará la próxima vez que MELDORA se cierre normalmente.")
                     .arg(nombre, c.motivoFallo()),
                 plat::Icono::Critico);
    return false;
}

int SalidaTrasCerrarBaseDatos(int salida) {
    return CerrarBaseDatosAvisando() || salida != 0 ? salida : 1;
}
