/*
 * Passes PDF bytes on to the destination, latching the first failure for the caller to check after
 * painting, then words the reason.
 */
#include "platform/print/SalidaPdf.h"

#include <QFileDevice>

namespace plat {

EscrituraVigilada::EscrituraVigilada(QIODevice& destino) : destino_(destino) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 EscrituraVigilada::writeData(const char* datos, qint64 largo) {
    if (fallida_) return -1;
    // A device may take part: 60 of 100 bytes accepted leaves 40 for the next turn.
    for (qint64 hecho = 0; hecho < largo;) {
        const qint64 n = destino_.write(datos + hecho, largo - hecho);
        // Zero counts as failure too, or the loop could spin forever.
        if (n <= 0) {
            fallida_ = true;
            setErrorString(destino_.errorString());
            return -1;
        }
        hecho += n;
    }
    return largo;
}

QString MotivoEscritura(const QIODevice& destino, const QString& nombre) {
    const auto* archivo = qobject_cast<const QFileDevice*>(&destino);
    if (archivo && archivo->error() == QFileDevice::ResourceError)
        return QStringLiteral("el disco está lleno, no cabe %1").arg(nombre);
    const QString razon = destino.errorString();
    // QIODevice's default text gives no reason, so it is left out.
    if (razon.isEmpty() || razon == QLatin1String("Unknown error"))
        return QStringLiteral("no se puede escribir %1").arg(nombre);
    return QStringLiteral("no se puede escribir %1 (%2)").arg(nombre, razon);
}

}  // namespace plat
