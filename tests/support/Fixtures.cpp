/*
 * Gives each test its own directory and shared state, and stands in for the user at message boxes.
 * SetUp changes directory before a database is opened there; TearDown closes it, clears the shared
 * hooks and goes back. BaseDatosSembrada adds the opened database on top.
 */
#include "support/Fixtures.h"

#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>

QString TextoDelMotor(const QString& texto) {
    static const QStringList frases = [] {
        QStringList f = {QStringLiteral("already exists"), QStringLiteral("no such "),
                         QStringLiteral("syntax error"), QStringLiteral("constraint failed")};
        for (int codigo = SQLITE_ERROR; codigo <= SQLITE_NOTADB; ++codigo)
            f << QString::fromUtf8(sqlite3_errstr(codigo));
        // sqlite3_errstr returns this for codes without a text of their own, so it identifies no
        // engine message.
        f.removeAll(QStringLiteral("unknown error"));
        return f;
    }();
    for (const QString& f : frases)
        if (texto.contains(f, Qt::CaseInsensitive)) return f;
    return QString();
}

void BuzonMensajes::instalar() {
    // The handler captures this, so it must be removed before the mailbox is destroyed; TearDown
    // does that.
    plat::setRespondedor([this](const plat::Mensaje& m) {
        const QString ingles = TextoDelMotor(m.texto);
        EXPECT_TRUE(ingles.isEmpty()) << "the engine's own words in a message: \""
                                      << ingles.toStdString() << "\" in " << m.texto.toStdString();
        vistos.append(m);
        // Queued answers are used up in order: with one queued, the second box falls through to
        // the switch.
        if (!respuestas.isEmpty()) return respuestas.takeFirst();
        switch (m.botones) {
            case plat::Botones::YesNo:
            case plat::Botones::YesNoCancel: return m.porDefecto;
            default: return plat::Respuesta::Ok;
        }
    });
}

void BuzonMensajes::quitar() { plat::setRespondedor({}); }

void DirectorioTemporal::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    anterior_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    CerrarBaseDatos();
    estado() = Estado{};
    qunsetenv("MELDORA_DB_PASSWORD");
    mensajes.instalar();
}

void DirectorioTemporal::TearDown() {
    CerrarBaseDatos();
    // The connection is shared between tests, so a hook left set would act in the next one.
    ConexionBD().Tutorial().fallarEscritura = nullptr;
    ConexionBD().Tutorial().nombreParaAbrir = nullptr;
    FallarTrasEsquema = nullptr;
    BuzonMensajes::quitar();
    // Must happen before dir_ is destroyed, which deletes the directory.
    QDir::setCurrent(anterior_);
}

void BaseDatosSembrada::SetUp() {
    DirectorioTemporal::SetUp();
    const AperturaBD r = AbrirBaseDatos();
    ASSERT_TRUE(r.ok) << r.mensaje.toStdString();
    RefrescarRecordsets();
}

void BaseDatosSembrada::sql(const QString& sentencia, const QVariantList& params) {
    QString e;
    ASSERT_TRUE(ConexionBD().Tutorial().Execute(sentencia, params, &e)) << e.toStdString();
}
