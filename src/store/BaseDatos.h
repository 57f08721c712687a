#pragma once
// Opening the database file: creating a new seeded one, or opening an existing one with the
// password setting. An existing file that cannot be opened is never touched.
#include <QString>

inline constexpr const char* kNombreBaseDatos = "BD_Meldora.MDB";

struct AperturaBD {
    bool ok = false;
    bool creada = false;
    QString mensaje;  // for the user, Spanish, names the file, never the password
};

// The password setting: MELDORA_DB_PASSWORD from the environment; empty means no encryption.
QString ClaveBaseDatos();

// Opens (or creates) `ruta` on the data environment's connection. Result sets stay closed;
// RefrescarRecordsets opens them.
AperturaBD AbrirBaseDatos(const QString& ruta = QString::fromLatin1(kNombreBaseDatos));
// The same, and tells the user through the message box when the file cannot be opened.
bool AbrirBaseDatosAvisando(const QString& ruta = QString::fromLatin1(kNombreBaseDatos));
