#include "support/Fixtures.h"

#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"

#include <QDir>

void BuzonMensajes::instalar() {
    plat::setRespondedor([this](const plat::Mensaje& m) {
        vistos.append(m);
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
    ConexionBD().reiniciar();
    estado() = Estado{};
    qunsetenv("MELDORA_DB_PASSWORD");
    mensajes.instalar();
}

void DirectorioTemporal::TearDown() {
    ConexionBD().reiniciar();
    ConexionBD().Tutorial().fallarEscritura = nullptr;
    BuzonMensajes::quitar();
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
