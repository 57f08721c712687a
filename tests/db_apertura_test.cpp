// Opening the database file: new seeded file, encryption with the password setting, and
// files that exist but cannot be opened.
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "support/Fixtures.h"

#include <QFile>

namespace {

QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Apertura : public DirectorioTemporal {
protected:
    // Creates the seeded file with `clave` and closes it again.
    void crear(const char* clave) {
        qputenv("MELDORA_DB_PASSWORD", clave);
        const AperturaBD r = AbrirBaseDatos();
        ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
        ASSERT_TRUE(r.creada);
        ConexionBD().reiniciar();
    }
    void esperarRechazo(const char* clave, const char* motivo) {
        const QByteArray antes = contenido(QString::fromLatin1(kNombreBaseDatos));
        qputenv("MELDORA_DB_PASSWORD", clave);
        EXPECT_FALSE(AbrirBaseDatosAvisando().ok);
        ASSERT_EQ(mensajes.vistos.size(), 1);
        const plat::Mensaje& m = mensajes.vistos[0];
        EXPECT_EQ(m.icono, plat::Icono::Critico);
        EXPECT_TRUE(m.texto.contains(QLatin1String(kNombreBaseDatos))) << m.texto.toStdString();
        EXPECT_TRUE(m.texto.contains(QString::fromUtf8(motivo))) << m.texto.toStdString();
        if (*clave) EXPECT_FALSE(m.texto.contains(QString::fromUtf8(clave)));
        EXPECT_EQ(contenido(QString::fromLatin1(kNombreBaseDatos)), antes);  // byte for byte
        // The program goes on with every list empty.
        RefrescarRecordsets();
        EXPECT_FALSE(rs(QStringLiteral("TB_Señales")).isOpen());
        EXPECT_EQ(rs(QStringLiteral("TB_Señales")).RecordCount(), -1);
    }
};

TEST_F(Apertura, MissingFileIsCreatedFromSchemaAndSeedAndReopened) {
    crear("");
    EXPECT_TRUE(contenido(QString::fromLatin1(kNombreBaseDatos)).startsWith("SQLite format 3"));
    const AperturaBD r = AbrirBaseDatos();
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.creada);
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(Apertura, EncryptedFileOpensOnlyWithItsPassword) {
    crear("s3cr3to!");
    const QByteArray bytes = contenido(QString::fromLatin1(kNombreBaseDatos));
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("TB_Instrucciones"));  // nothing readable in the clear
    qputenv("MELDORA_DB_PASSWORD", "s3cr3to!");
    EXPECT_TRUE(AbrirBaseDatos().ok);
}

TEST_F(Apertura, EncryptedFileWithoutPasswordIsRefusedAndLeftAsItWas) {
    crear("s3cr3to!");
    esperarRechazo("", "contraseña");
}

TEST_F(Apertura, WrongPasswordIsRefusedAndNeverNamed) {
    crear("s3cr3to!");
    esperarRechazo("otra-clave", "contraseña");
}

TEST_F(Apertura, CorruptFileIsNeverOverwritten) {
    QFile f(QString::fromLatin1(kNombreBaseDatos));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, '\x5a'));
    f.close();
    esperarRechazo("", "no es una base de datos");
}

TEST_F(Apertura, LockedFileIsReportedAndLeftAlone) {
    crear("");
    plat::Conexion otro;
    ASSERT_TRUE(otro.Abrir(QString::fromLatin1(kNombreBaseDatos), QString(), nullptr));
    // Another program holding the file for itself alone; one that only writes to it does not
    // stop the reading, since the database keeps a write-ahead log.
    ASSERT_TRUE(otro.ExecuteScript(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;")));
    esperarRechazo("", "bloqueado");
    otro.Rollback();
}

TEST_F(Apertura, MissingTableLeavesItsResultSetClosedAndTheRestWorking) {
    crear("");
    ASSERT_TRUE(AbrirBaseDatos().ok);
    ASSERT_TRUE(ConexionBD().Tutorial().Execute(QStringLiteral("DROP TABLE SYS_Colores")));
    RefrescarRecordsets();
    EXPECT_FALSE(rs(QStringLiteral("SYS_Colores")).isOpen());
    EXPECT_TRUE(rs(QStringLiteral("SYS_Cronograma")).isOpen());
}

}  // namespace
