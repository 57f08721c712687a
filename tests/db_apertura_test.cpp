// Opening the database file: new seeded file, encryption with the password setting, files
// that exist but cannot be opened, the file left whole at the end, and one copy of the
// program per file.
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Instrucciones.h"
#include "support/Fixtures.h"
#include "support/Guion.h"
#include "support/Modal.h"
#include "views/MDIForm1.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <memory>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace {

const QString kBD = QString::fromLatin1(kNombreBaseDatos);

QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file's fingerprint, "" when it is missing.
std::string md5(const QString& ruta) {
    if (!QFile::exists(ruta)) return {};
    return QCryptographicHash::hash(contenido(ruta), QCryptographicHash::Md5).toHex().toStdString();
}

void escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

int filas(plat::Conexion& c, const char* sql) {
    return c.Consultar(QString::fromUtf8(sql)).filas.value(0).value(0, -1).toInt();
}

// Another copy of the program in a process of its own, on the folder `carpeta` (the working
// directory by default), killed by its PID as a crash would end it. With `como`, it runs as
// that user.
class OtraCopia {
public:
    explicit OtraCopia(const char* modo, const QByteArray& clave = {},
                       const QString& carpeta = QDir::currentPath(), const passwd* como = nullptr,
                       const QString& programa = QStringLiteral(MELDORA_OTRA_COPIA)) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MELDORA_DB_PASSWORD"), QString::fromUtf8(clave));
        p_.setProcessEnvironment(env);
        p_.setWorkingDirectory(carpeta);
        if (como) {
            const uid_t uid = como->pw_uid;
            const gid_t gid = como->pw_gid;
            p_.setChildProcessModifier([uid, gid] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                    ::_exit(99);
            });
        }
        p_.start(programa, {QString::fromLatin1(modo)});
    }
    ~OtraCopia() { matar(); }
    // The other process has printed `que` (for "abrir": the database open, and written to).
    bool dice(const char* que) {
        while (!salida_.contains(que) && p_.waitForReadyRead(20000)) salida_ += p_.readAll();
        return salida_.contains(que);
    }
    bool abierta() { return dice("abierta"); }
    int terminar() {
        p_.waitForFinished(20000);
        return p_.exitCode();
    }
    // Everything it printed, once it has ended.
    QString salida() {
        terminar();
        return QString::fromUtf8(salida_ + p_.readAll());
    }
    void matar() {
        if (p_.state() == QProcess::NotRunning) return;
        ::kill(pid_t(p_.processId()), SIGKILL);
        p_.waitForFinished(20000);
    }

private:
    QProcess p_;
    QByteArray salida_;
};

// The names of the files of a folder, hidden ones included.
std::string archivos(const QString& carpeta = QStringLiteral(".")) {
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name).join(' ').toStdString();
}

int primerColor(plat::Conexion& c) {
    return filas(c, "SELECT Valor FROM SYS_Colores WHERE rowid = (SELECT min(rowid) FROM SYS_Colores)");
}

class Apertura : public DirectorioTemporal {
protected:
    // Creates the seeded file with `clave` and closes it again.
    void crear(const char* clave) {
        qputenv("MELDORA_DB_PASSWORD", clave);
        const AperturaBD r = AbrirBaseDatos();
        ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
        ASSERT_TRUE(r.creada);
        CerrarBaseDatos();
    }
    void esperarRechazo(const char* clave, const char* motivo) {
        const QByteArray antes = contenido(QString::fromLatin1(kNombreBaseDatos));
        const std::string junto = archivos();
        qputenv("MELDORA_DB_PASSWORD", clave);
        EXPECT_FALSE(AbrirBaseDatosAvisando().ok);
        EXPECT_FALSE(ConexionBD().Tutorial().abierta());
        ASSERT_EQ(mensajes.vistos.size(), 1);
        const plat::Mensaje& m = mensajes.vistos[0];
        EXPECT_EQ(m.icono, plat::Icono::Critico);
        EXPECT_TRUE(m.texto.contains(QLatin1String(kNombreBaseDatos))) << m.texto.toStdString();
        EXPECT_TRUE(m.texto.contains(QString::fromUtf8(motivo))) << m.texto.toStdString();
        if (*clave) EXPECT_FALSE(m.texto.contains(QString::fromUtf8(clave)));
        EXPECT_EQ(contenido(QString::fromLatin1(kNombreBaseDatos)), antes);  // byte for byte
        EXPECT_EQ(archivos(), junto);  // no -wal or -shm made beside it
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

// Ended by "Salir" or the close box, the program closes its connection once the main window
// is gone: the file alone then holds every table and the last instruction saved.
TEST_F(Apertura, AfterTheMainWindowClosesTheFileAloneHoldsEverything) {
    int n = 0, tablas = 0;
    {
        MDIForm1 w;
        alAparecerModal([](QWidget* m) { QTest::keyClick(m, Qt::Key_Escape); });
        ASSERT_TRUE(w.Arrancar());
        Estado& e = estado();
        e.ModoApertura = 1;
        e.OperacionActual = QStringLiteral("MOV");
        e.ModoDireccionamientoActual = QStringLiteral("1");
        e.OperandosActuales = {QStringLiteral("AX"), QStringLiteral("BX")};
        ASSERT_TRUE(GuardarInstruccion());
        n = e.InstruccionActual;
        ASSERT_TRUE(ConexionBD().Tutorial().Execute(
            QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (?, 1, 2, '1')"), {n}));
        tablas = filas(ConexionBD().Tutorial(), "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
        EXPECT_TRUE(QFile::exists(kBD + QStringLiteral("-wal")));  // while it runs
        w.close();
    }
    EXPECT_TRUE(CerrarBaseDatos());
    EXPECT_FALSE(QFile::exists(kBD + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(kBD + QStringLiteral("-shm")));

    ASSERT_TRUE(QDir().mkdir(QStringLiteral("copia")));
    ASSERT_TRUE(QFile::copy(kBD, QStringLiteral("copia/") + kBD));
    plat::Conexion copia;
    QString error;
    ASSERT_TRUE(copia.Abrir(QStringLiteral("copia/") + kBD, QString(), &error)) << error.toStdString();
    EXPECT_EQ(filas(copia, "SELECT count(*) FROM sqlite_master WHERE type = 'table'"), tablas);
    EXPECT_GT(filas(copia, "SELECT count(*) FROM TB_Señales"), 0);
    EXPECT_EQ(copia.Consultar(QStringLiteral("SELECT ESTADO_FLAG FROM TB_Instrucciones WHERE "
                                             "INSTRUCCION_NUMERO = ?"), {n}).filas.value(0).value(0),
              QVariant(QStringLiteral("I")));
    EXPECT_EQ(copia.Consultar(QStringLiteral("SELECT VALOR FROM TB_Instrucciones_Secuencias WHERE "
                                             "INSTRUCCION_NUMERO = ?"), {n}).filas.value(0).value(0),
              QVariant(QStringLiteral("1")));
}

// A new database is there complete or not at all: an empty file (a crash during the first
// start) is created like a missing one, with no old log replayed onto it; a creation that
// fails or dies after the schema leaves no database, and the next start creates it whole.
TEST_F(Apertura, AnEmptyFileOrACreationCutShortLeavesACompleteDatabaseOrNone) {
    const auto completa = [] {
        EXPECT_GT(filas(ConexionBD().Tutorial(), "SELECT count(*) FROM TB_Señales"), 0);
        EXPECT_GT(filas(ConexionBD().Tutorial(), "SELECT count(*) FROM SYS_Colores"), 0);
    };
    escribir(kBD, QByteArray());
    escribir(kBD + QStringLiteral("-wal"), QByteArray(8192, '\x33'));
    escribir(kBD + QStringLiteral("-shm"), QByteArray(32768, '\x44'));
    AperturaBD r = AbrirBaseDatos();
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
    EXPECT_TRUE(r.creada);
    completa();
    ASSERT_TRUE(CerrarBaseDatos());

    ASSERT_TRUE(QFile::remove(kBD));
    FallarTrasEsquema = [] { return true; };
    r = AbrirBaseDatos();
    FallarTrasEsquema = nullptr;
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensaje.contains(kBD)) << r.mensaje.toStdString();
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), QStringList());  // nothing at all

    OtraCopia muere("crear");
    EXPECT_EQ(muere.terminar(), 3);
    EXPECT_FALSE(QFile::exists(kBD));
    r = AbrirBaseDatos();
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
    EXPECT_TRUE(r.creada);
    completa();
    EXPECT_FALSE(QDir().entryList(QDir::Files).join(' ').contains(QStringLiteral(".nueva")));
}

// A file that cannot be opened is checked without writing anything: the file and its log
// (here the last write of a copy of the program that was killed) keep every byte.
TEST_F(Apertura, ARefusedOpenLeavesTheFileAndItsLogByteForByte) {
    const auto soloLectura = [](const QString& ruta) {
        return QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath()).toEncoded() + "?mode=ro";
    };
    std::unique_ptr<plat::Conexion> otro;
    const struct {
        const char* caso;
        QByteArray clave, claveAlAbrir;
        std::function<void()> preparar;
        const char* motivo;
    } casos[] = {
        {"wrong password", "s3cr3to!", "otra-clave", [] {}, "contraseña"},
        {"damaged", "", "", [] { escribir(kBD, QByteArray(4096, '\x5a')); }, "no es una base de datos"},
        {"read-only", "", "", [&] { ConexionBD().Tutorial().nombreParaAbrir = soloLectura; },
         "solo lectura"},
        {"locked", "", "",
         [&] {
             otro = std::make_unique<plat::Conexion>();
             ASSERT_TRUE(otro->Abrir(kBD, QString(), nullptr));
             ASSERT_TRUE(otro->ExecuteScript(
                 QStringLiteral("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;")));
         },
         "bloqueado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const QString& f : QDir().entryList(QDir::Files | QDir::Hidden)) QFile::remove(f);
        mensajes.vistos.clear();
        {
            OtraCopia matada("abrir", c.clave);
            ASSERT_TRUE(matada.abierta());
        }
        ASSERT_TRUE(QFile::exists(kBD + QStringLiteral("-wal")));
        c.preparar();
        const std::string archivo = md5(kBD), log = md5(kBD + QStringLiteral("-wal"));
        ASSERT_FALSE(log.empty());
        qputenv("MELDORA_DB_PASSWORD", c.claveAlAbrir);
        EXPECT_FALSE(AbrirBaseDatosAvisando().ok);
        ConexionBD().Tutorial().nombreParaAbrir = nullptr;
        EXPECT_FALSE(ConexionBD().Tutorial().abierta());
        ASSERT_EQ(mensajes.vistos.size(), 1);
        EXPECT_TRUE(mensajes.vistos[0].texto.contains(kBD)) << mensajes.vistos[0].texto.toStdString();
        EXPECT_TRUE(mensajes.vistos[0].texto.contains(QString::fromUtf8(c.motivo)))
            << mensajes.vistos[0].texto.toStdString();
        EXPECT_EQ(md5(kBD), archivo);
        EXPECT_EQ(md5(kBD + QStringLiteral("-wal")), log);
        EXPECT_TRUE(QFile::exists(kBD + QStringLiteral("-shm")));
        otro.reset();
    }
}

// One copy of the program per database: a second one says so and ends without touching the
// file; once the first has died (killed, its lock left behind) the next start goes ahead,
// and finds what the first wrote last.
TEST_F(Apertura, ASecondCopyIsRefusedWhileTheFirstRunsAndAcceptedOnceItIsKilled) {
    crear("");
    OtraCopia primera("abrir");
    ASSERT_TRUE(primera.abierta());
    const std::string archivo = md5(kBD), log = md5(kBD + QStringLiteral("-wal"));
    {
        MDIForm1 w;
        GuionModal g({});
        // Its message is all the refused copy shows: no main window behind it.
        bool ventanaAlAvisar = true;
        plat::setRespondedor([&](const plat::Mensaje& m) {
            ventanaAlAvisar = w.isVisible();
            mensajes.vistos.append(m);
            return plat::Respuesta::Ok;
        });
        EXPECT_FALSE(w.Arrancar());
        mensajes.instalar();
        EXPECT_FALSE(ventanaAlAvisar);
        EXPECT_TRUE(g.vistos().isEmpty());  // no start dialog
        EXPECT_EQ(g.sobrantes(), 0);
        EXPECT_FALSE(w.isVisible());
    }
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_TRUE(mensajes.vistos[0].texto.contains(QStringLiteral("otra copia de MELDORA")))
        << mensajes.vistos[0].texto.toStdString();
    EXPECT_TRUE(mensajes.vistos[0].texto.contains(kBD));
    EXPECT_FALSE(ConexionBD().Tutorial().abierta());
    EXPECT_EQ(md5(kBD), archivo);
    EXPECT_EQ(md5(kBD + QStringLiteral("-wal")), log);

    primera.matar();
    const AperturaBD r = AbrirBaseDatos();
    EXPECT_TRUE(r.ok) << r.mensaje.toStdString();
    // The killed copy's last write, recovered from the log.
    EXPECT_EQ(primerColor(ConexionBD().Tutorial()), 12345);
}

// Two links in two folders to one file lead to one lock: the file is held by one copy.
TEST_F(Apertura, TwoLinksToOneFileAdmitOneCopy) {
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("datos")));
    ASSERT_TRUE(AbrirBaseDatos(QStringLiteral("datos/") + kBD).ok);
    ASSERT_TRUE(CerrarBaseDatos());
    for (const char* carpeta : {"a", "b"}) {
        ASSERT_TRUE(QDir().mkdir(QString::fromLatin1(carpeta)));
        ASSERT_TRUE(QFile::link(QStringLiteral("../datos/") + kBD,
                                QString::fromLatin1(carpeta) + QLatin1Char('/') + kBD));
    }
    OtraCopia primera("abrir", {}, QDir::current().absoluteFilePath(QStringLiteral("a")));
    ASSERT_TRUE(primera.abierta());
    const AperturaBD r = AbrirBaseDatos(QStringLiteral("b/") + kBD);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.enOtraCopia) << r.mensaje.toStdString();
    EXPECT_FALSE(ConexionBD().Tutorial().abierta());
    primera.matar();
    EXPECT_TRUE(AbrirBaseDatos(QStringLiteral("b/") + kBD).ok);
}

// A folder where the lock cannot be made (here one that does not exist) is a folder the
// program cannot write to: read-only, not another copy.
TEST_F(Apertura, AFolderWhereTheLockCannotBeMadeCountsAsReadOnly) {
    const AperturaBD r = AbrirBaseDatosAvisando(QStringLiteral("no-hay/") + kBD);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.enOtraCopia);
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_TRUE(mensajes.vistos[0].texto.contains(QStringLiteral("solo lectura")))
        << mensajes.vistos[0].texto.toStdString();
    EXPECT_FALSE(QDir(QStringLiteral("no-hay")).exists());
}

// The first opening of a new file, right after it took the database's name, finds it in the
// mode it runs in and writes nothing to it: a crash then cannot leave a journal beside it.
TEST_F(Apertura, ANewFileIsOpenedTheFirstTimeWithoutAByteWritten) {
    std::string alAbrir;
    ConexionBD().Tutorial().nombreParaAbrir = [&](const QString& ruta) {
        if (QFileInfo(ruta).fileName() == kBD) alAbrir = md5(ruta);
        return QFile::encodeName(ruta);
    };
    const AperturaBD r = AbrirBaseDatos();
    ConexionBD().Tutorial().nombreParaAbrir = nullptr;
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
    ASSERT_TRUE(r.creada);
    ASSERT_FALSE(alAbrir.empty());
    EXPECT_EQ(md5(kBD), alAbrir);
    EXPECT_FALSE(QFile::exists(kBD + QStringLiteral("-journal")));
}

// Another program that crashed in the middle of a write with a rollback journal left that
// journal hot beside the file, and part of the write in the file: the start rolls it back, as
// the engine does for any program that opens the file, and finds the data as it was before.
TEST_F(Apertura, AHotJournalLeftByACrashedWriterIsRolledBackAndTheFileOpens) {
    crear("");
    const std::string antes = md5(kBD);
    {
        OtraCopia escritor("diario");
        ASSERT_TRUE(escritor.dice("en transaccion"));
    }
    ASSERT_TRUE(QFile::exists(kBD + QStringLiteral("-journal")));
    ASSERT_NE(md5(kBD), antes);  // the file holds part of the write
    const AperturaBD r = AbrirBaseDatosAvisando();
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    EXPECT_FALSE(QFile::exists(kBD + QStringLiteral("-journal")));
    plat::Conexion& c = ConexionBD().Tutorial();
    EXPECT_EQ(filas(c, "SELECT count(*) FROM SYS_Colores WHERE Valor = 999"), 0);
    EXPECT_GT(filas(c, "SELECT count(*) FROM SYS_Colores"), 0);
    EXPECT_EQ(filas(c, "SELECT count(*) FROM sqlite_master WHERE name = 'Relleno'"), 0);
    EXPECT_EQ(c.Consultar(QStringLiteral("PRAGMA integrity_check")).filas.value(0).value(0),
              QVariant(QStringLiteral("ok")));
}

// A disk where the file cannot grow at closing (a file-size limit below what folding the log
// in must write): one message says so and where the work is, the program ends with status 1,
// the log stays, and the next start recovers everything from it.
TEST_F(Apertura, AFileThatCannotBeCompletedAtClosingIsToldOnceAndItsLogKeepsTheWork) {
    crear("");
    OtraCopia sinSitio("lleno");
    EXPECT_EQ(sinSitio.terminar(), 1);
    QStringList avisos = sinSitio.salida().split(QLatin1Char('\n'));
    avisos = avisos.filter(QRegularExpression(QStringLiteral("^mensaje: ")));
    ASSERT_EQ(avisos.size(), 1) << sinSitio.salida().toStdString();
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("No se ha podido completar el archivo \"") + kBD))
        << avisos[0].toStdString();
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("\"") + kBD + QStringLiteral("-wal\"")));
    EXPECT_EQ(TextoDelMotor(avisos[0]), QString());
    ASSERT_TRUE(QFile::exists(kBD + QStringLiteral("-wal")));

    const AperturaBD r = AbrirBaseDatos();
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
    EXPECT_EQ(primerColor(ConexionBD().Tutorial()), 12345);
    EXPECT_EQ(filas(ConexionBD().Tutorial(), "SELECT length(x) FROM Relleno"), 262144);
    ASSERT_TRUE(CerrarBaseDatos());
    EXPECT_FALSE(QFile::exists(kBD + QStringLiteral("-wal")));
}

// A file this user may not write (read-only for everyone, or another user's) is said to be
// read-only, and nothing is made beside it; once the user may write it, it opens. The copy
// runs as an unprivileged user, on a folder that user may write.
TEST_F(Apertura, AFileThisUserMayOnlyReadIsSaidToBeReadOnlyAndGainsNoCompanion) {
    if (::geteuid() != 0) GTEST_SKIP() << "running a copy as another user needs root";
    const passwd* nadie = ::getpwnam("nobody");
    ASSERT_NE(nadie, nullptr);
    const auto todos = [](bool escribir) {
        QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                     QFileDevice::ReadOther | QFileDevice::ExeOwner |
                                     QFileDevice::ExeGroup | QFileDevice::ExeOther;
        if (escribir) p |= QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        return p;
    };
    // The test's own folder is its owner's alone; the other user passes through it, runs the
    // program from it, and may write one folder.
    ASSERT_TRUE(QFile::setPermissions(QDir::currentPath(), todos(false) | QFileDevice::WriteOwner));
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("compartida")));
    ASSERT_TRUE(QFile::setPermissions(QStringLiteral("compartida"), todos(true)));
    const QString programa = QDir::current().absoluteFilePath(QStringLiteral("otra_copia"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MELDORA_OTRA_COPIA), programa));
    ASSERT_TRUE(QFile::setPermissions(programa, todos(false)));
    const QString carpeta = QDir::current().absoluteFilePath(QStringLiteral("compartida"));
    const QString bd = carpeta + QLatin1Char('/') + kBD;
    ASSERT_TRUE(AbrirBaseDatos(bd).ok);
    ASSERT_TRUE(CerrarBaseDatos());

    const struct {
        const char* caso;
        QFileDevice::Permissions modo;
    } casos[] = {
        {"read-only for everyone (0444)", QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther},
        {"another user's (0644)", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ReadOther},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(QFile::setPermissions(bd, c.modo));
        const std::string antes = archivos(carpeta);
        const std::string bytes = md5(bd);
        OtraCopia rechazada("abrir", {}, carpeta, nadie, programa);
        EXPECT_EQ(rechazada.terminar(), 2);
        const QString salida = rechazada.salida();
        EXPECT_TRUE(salida.contains(QStringLiteral("solo lectura"))) << salida.toStdString();
        EXPECT_TRUE(salida.contains(kBD)) << salida.toStdString();
        EXPECT_EQ(archivos(carpeta), antes);
        EXPECT_EQ(md5(bd), bytes);
    }
    ASSERT_TRUE(QFile::setPermissions(bd, todos(true) & ~(QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                          QFileDevice::ExeOther)));
    OtraCopia admitida("abrir", {}, carpeta, nadie, programa);
    EXPECT_TRUE(admitida.abierta()) << admitida.salida().toStdString();
}

// A file damaged past its schema (here the page of the instructions, whose row is still
// listed in the schema) is found at the start, refused as damaged, and keeps its bytes.
TEST_F(Apertura, AFileDamagedPastItsSchemaIsRefusedAtTheStartAndKeepsItsBytes) {
    crear("");
    ASSERT_TRUE(AbrirBaseDatos().ok);
    plat::Conexion& c = ConexionBD().Tutorial();
    ASSERT_TRUE(c.Execute(QStringLiteral("INSERT INTO TB_Instrucciones VALUES (900, 1, 'I', "
                                         "'2024-03-01', '2024-03-02')")));
    const int pagina = filas(c, "SELECT rootpage FROM sqlite_master WHERE name = 'TB_Instrucciones'");
    const int tamano = filas(c, "PRAGMA page_size");
    ASSERT_GT(pagina, 1);
    ASSERT_TRUE(CerrarBaseDatos());
    {
        QFile f(kBD);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(qint64(pagina - 1) * tamano));
        ASSERT_EQ(f.write(QByteArray(64, '\x5a')), 64);
    }
    esperarRechazo("", "dañado");
}

// The reasons the connection gives are the program's own words, never the engine's English.
TEST_F(Apertura, AStatementTheEngineRefusesIsToldInSpanish) {
    crear("");
    ASSERT_TRUE(AbrirBaseDatos().ok);
    plat::Conexion& c = ConexionBD().Tutorial();
    QString error;
    EXPECT_FALSE(c.Execute(QStringLiteral("CREATE TABLE SYS_Colores (a)"), {}, &error));
    EXPECT_EQ(TextoDelMotor(error), QString()) << error.toStdString();
    EXPECT_FALSE(error.isEmpty());
    const plat::ResultadoConsulta r = c.Consultar(QStringLiteral("SELECT * FROM NoHay"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(TextoDelMotor(r.error), QString()) << r.error.toStdString();
}

}  // namespace
