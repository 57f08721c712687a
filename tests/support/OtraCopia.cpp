// Another copy of the program on the database of its working directory, for the tests that
// need one in a process of its own. "abrir": opens the database, writes 12345 into the first
// colour and waits to be killed, leaving the write in the log. "crear": dies half-way through creating the database,
// right after its schema.
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "crear") == 0) {
        FallarTrasEsquema = []() -> bool { std::_Exit(3); };
        AbrirBaseDatos();
        return 1;
    }
    const AperturaBD r = AbrirBaseDatos();
    if (!r.ok) {
        std::puts(r.mensaje.toUtf8().constData());
        return 2;
    }
    ConexionBD().Tutorial().Execute(QStringLiteral(
        "UPDATE SYS_Colores SET Valor = 12345 WHERE rowid = (SELECT min(rowid) FROM SYS_Colores)"));
    std::puts("abierta");
    std::fflush(stdout);
    for (;;) pause();
}
