/*
 * Opens an existing device or pipe for writing, pushes a byte array through a descriptor until
 * nothing is left, and turns errno values into Spanish messages. AbrirEnSuSitio reports its own
 * failures through FallarCon, while EscribirTodo returns a bare errno that MotivoEscritura can put
 * into words. Writes pass through one replaceable function held for the whole process, so
 * setLlamadaEscribir affects every later EscribirTodo.
 */
#include "platform/print/SalidaPdf.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace plat {
namespace {

LlamadaEscribir& llamadaEscribir() {
    static LlamadaEscribir l;
    return l;
}

qint64 escribir(int descriptor, const char* datos, qint64 largo) {
    if (llamadaEscribir()) return llamadaEscribir()(descriptor, datos, largo);
    return ::write(descriptor, datos, size_t(largo));
}

// The system's reason for an errno, in the program's language: the system's own texts
// (strerror) are English.
QString razonDelSistema(int codigo) {
    switch (codigo) {
        case ENOSPC: case EDQUOT: return QStringLiteral("el disco está lleno");
        case EFBIG: return QStringLiteral("el archivo ha llegado al tamaño máximo permitido");
        case EIO: return QStringLiteral("error de lectura o escritura en el disco");
        case EPIPE: return QStringLiteral("el programa que lo leía lo ha cerrado");
        case EACCES: case EPERM: return QStringLiteral("no hay permiso para escribirlo");
        case EROFS: return QStringLiteral("el disco es de solo lectura");
        case ENOENT: return QStringLiteral("la carpeta no existe");
        case EISDIR: return QStringLiteral("es una carpeta");
        case ENXIO: case ENODEV: return QStringLiteral("el dispositivo no está disponible");
        default: return QStringLiteral("error %1 del sistema").arg(codigo);
    }
}

// The output could not be opened, for `razon`.
bool noSeAbre(QString* error, const QString& nombre, const QString& razon) {
    return FallarCon(error, QStringLiteral("no se puede abrir %1 (%2)").arg(nombre, razon));
}

// stat follows symbolic links, so a link to a pipe counts as one; a path that cannot be examined
// gives false.
bool esTubo(const QString& ruta) {
    struct stat st {};
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace

bool FallarCon(QString* error, const QString& motivo) {
    if (error) *error = motivo;
    return false;
}

void setLlamadaEscribir(LlamadaEscribir llamada) { llamadaEscribir() = std::move(llamada); }

int EscribirTodo(int descriptor, const QByteArray& datos) {
    // With 10 bytes and a first write of 4, the next call starts at offset 4 and asks for 6. Empty
    // data returns 0 without any write.
    for (qint64 hecho = 0; hecho < datos.size();) {
        const qint64 n = escribir(descriptor, datos.constData() + hecho, datos.size() - hecho);
        // A signal interrupted the call before it wrote anything, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // Without this exit a write that returns 0 would leave `hecho` unchanged and the loop
        // would never end.
        if (n == 0) return EIO;
        hecho += n;  // a short write: the rest goes in the next call, or gets its errno
    }
    return 0;
}

bool AbrirEnSuSitio(QFile& archivo, const QString& ruta, const QString& nombre, QString* error) {
    // There is no O_CREAT, so a name that has vanished fails with ENOENT instead of becoming a
    // regular file.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved first because the stat inside esTubo may overwrite errno.
        const int codigo = errno;
        // A device can give ENXIO too, so the message about a missing reader needs the check for a
        // pipe.
        if (codigo == ENXIO && esTubo(ruta))
            return FallarCon(error, QStringLiteral("ningún programa lee %1").arg(nombre));
        return noSeAbre(error, nombre, razonDelSistema(codigo));
    }
    // Writes wait for the reader again: without it a PDF larger than the pipe's buffer would
    // fail with EAGAIN.
    const int banderas = ::fcntl(fd, F_GETFL);
    if (banderas < 0 || ::fcntl(fd, F_SETFL, banderas & ~O_NONBLOCK) < 0) {
        const int codigo = errno;
        ::close(fd);
        return noSeAbre(error, nombre, razonDelSistema(codigo));
    }
    // Once this succeeds `archivo` owns the descriptor and closes it; until then each failure path
    // closes it here.
    if (!archivo.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return noSeAbre(error, nombre, archivo.errorString());
    }
    return true;
}

QString MotivoEscritura(int codigo, const QString& nombre) {
    if (codigo == ENOSPC || codigo == EDQUOT) return QStringLiteral("el disco está lleno, no cabe %1").arg(nombre);
    return QStringLiteral("no se puede escribir %1 (%2)").arg(nombre, razonDelSistema(codigo));
}

}  // namespace plat
