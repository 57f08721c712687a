// Another copy of the program on the database of its working directory, for the tests that
// need one in a process of its own.
// "abrir": opens the database, writes 12345 into the first colour and waits to be killed,
//   leaving the write in the log; a refused opening prints its message and ends with 2.
// "crear": dies half-way through creating the database, right after its schema.
// "diario": another program's write to the file with a rollback journal, waiting to be killed
//   in the middle of its transaction, after part of it reached the file: a hot journal.
// "lleno": as "abrir", then a table of 64 pages, and ends as the program does, on a disk
//   where the file can no longer grow (a file-size limit): every message is printed.
#include "platform/db/Conexion.h"
#include "platform/ui/Mensajes.h"
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void avisar(const char* que) {
    std::puts(que);
    std::fflush(stdout);
}

[[noreturn]] void esperarMuerte() {
    for (;;) pause();
}

int escribirEnMitadDeTransaccion() {
    plat::Conexion c;
    if (!c.Abrir(QString::fromLatin1(kNombreBaseDatos), ClaveBaseDatos(), nullptr)) return 2;
    // A small cache spills the transaction's pages into the file before its commit.
    if (!c.ExecuteScript(QStringLiteral(
            "PRAGMA journal_mode=DELETE; PRAGMA cache_size=8; BEGIN; "
            "UPDATE SYS_Colores SET Valor = 999; "
            "CREATE TABLE Relleno (x); INSERT INTO Relleno VALUES (zeroblob(400000));")))
        return 2;
    avisar("en transaccion");
    esperarMuerte();
}

int terminarSinSitio() {
    plat::Conexion& c = ConexionBD().Tutorial();
    if (!c.ExecuteScript(QStringLiteral(
            "CREATE TABLE Relleno (x); INSERT INTO Relleno VALUES (zeroblob(262144));")))
        return 2;
    // The log holds the new pages; the file may not grow to take them.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{rlim_t(QFileInfo(c.ruta()).size()), RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limite) != 0) return 2;
    plat::setRespondedor([](const plat::Mensaje& m) {
        std::printf("mensaje: %s\n", m.texto.toUtf8().constData());
        return plat::Respuesta::Ok;
    });
    return SalidaTrasCerrarBaseDatos(0);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const char* modo = argc > 1 ? argv[1] : "abrir";
    if (std::strcmp(modo, "crear") == 0) {
        FallarTrasEsquema = []() -> bool { std::_Exit(3); };
        AbrirBaseDatos();
        return 1;
    }
    if (std::strcmp(modo, "diario") == 0) return escribirEnMitadDeTransaccion();
    const AperturaBD r = AbrirBaseDatos();
    if (!r.ok) {
        avisar(r.mensaje.toUtf8().constData());
        return 2;
    }
    ConexionBD().Tutorial().Execute(QStringLiteral(
        "UPDATE SYS_Colores SET Valor = 12345 WHERE rowid = (SELECT min(rowid) FROM SYS_Colores)"));
    if (std::strcmp(modo, "lleno") == 0) return terminarSinSitio();
    avisar("abierta");
    esperarMuerte();
}
