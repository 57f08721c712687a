#pragma once
// Opening the database file: creating a new seeded one, or opening an existing one with the
// password setting. An existing file that cannot be opened is never touched.
#include <QString>
#include <functional>

inline constexpr const char* kNombreBaseDatos = "BD_Meldora.MDB";

struct AperturaBD {
    bool ok = false;
    bool creada = false;
    bool enOtraCopia = false;  // another copy of the program holds the file: this one ends
    QString mensaje;  // for the user, Spanish, names the file, never the password
};

// The password setting: MELDORA_DB_PASSWORD from the environment; empty means no encryption.
QString ClaveBaseDatos();

// Takes the lock of `ruta` for this copy of the program (a lock file beside the file itself,
// links resolved), unless it holds it already. Refused with `enOtraCopia` while another copy
// holds it; a folder where the lock cannot be made is refused as read-only.
AperturaBD ReservarBaseDatos(const QString& ruta = QString::fromLatin1(kNombreBaseDatos));
// Opens (or creates) `ruta` on the data environment's connection, and locks it against other
// copies of the program until CerrarBaseDatos (ReservarBaseDatos). A missing or empty file is
// created whole; one the engine can only read is refused. Result sets stay closed;
// RefrescarRecordsets opens them.
AperturaBD AbrirBaseDatos(const QString& ruta = QString::fromLatin1(kNombreBaseDatos));
// The same, and tells the user through the message box when the file cannot be opened.
AperturaBD AbrirBaseDatosAvisando(const QString& ruta = QString::fromLatin1(kNombreBaseDatos));
// Closes every result set and the connection, folding the log into the file, and lets the
// lock go. False when the log could not be folded in (a full disk) or the engine could not
// close the connection: the log then stays beside the file and the next start recovers it.
bool CerrarBaseDatos();
// The same, and tells the user once when the file could not be completed.
bool CerrarBaseDatosAvisando();
// The program's exit status once the database is closed (CerrarBaseDatosAvisando): 1 instead
// of 0 when the file could not be completed.
int SalidaTrasCerrarBaseDatos(int salida);

// Tests make the creation of a new file stop right after its schema: true fails it there.
extern std::function<bool()> FallarTrasEsquema;
