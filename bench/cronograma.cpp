// Times the timing diagram of the largest computer (23 signals) over a seeded database on
// disk, for an instruction of 200 stored periods with a solution row for each: rebuilding its
// rows and drawing them (GenerarCronograma, the window open), and showing the window again
// after it was closed (MostrarVentanaCronograma: grid, rows, current period), with the main
// window up. A last series repeats the rebuild with the engine not waiting for the disk at its
// commit, which on a slow disk is most of the time.
#include "Escenario.h"
#include "diagram/Registro.h"
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "store/SenalesTemp.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/MDIForm1.h"
#include "views/Montaje.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kPeriodos = 200;
constexpr const char* kDetalle = "23 senales, 200 periodos";

// A value of signal `m` in period `p` that its type takes: runs of 1, edges, bus values.
QString valor(int tipo, int m, int p) {
    if (tipo == 3) return (p + m) % 3 == 0 ? QStringLiteral("-") : QStringLiteral("CP");
    if (tipo == 2) return (p + m) % 4 == 0 ? QStringLiteral("2") : QStringLiteral("0");
    return (p / 3 + m) % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0");
}

// Instruction 1 with kPeriodos stored periods, and a solution row for every period.
bool sembrarInstruccion() {
    const Estado& e = estado();
    plat::Conexion& c = ConexionBD().Tutorial();
    plat::Transaccion t(c);
    for (int m = 1; m <= e.NumeroSenalesMaquina; ++m) {
        const QString senal = e.SenalesMaquina[size_t(m)];
        const auto tipo = c.Consultar(QStringLiteral("SELECT TIPO FROM TB_Señales WHERE SEÑAL_NUMERO = ?"),
                                      {senal.toInt()});
        const int ti = tipo.filas.isEmpty() ? 1 : tipo.filas[0][0].toInt();
        for (int p = 1; p <= kPeriodos; ++p) {
            if (!c.Execute(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (1, ?, ?, ?)"),
                           {p, senal.toInt(), valor(ti, m, p)}))
                return false;
        }
    }
    QString columnas, marcas;
    for (int m = 1; m <= e.NumeroSenalesMaquina; ++m) {
        columnas += QStringLiteral("\"%1\", ").arg(e.SenalesMaquina[size_t(m)]);
        marcas += QStringLiteral("'0', ");
    }
    for (int p = 1; p <= kPeriodos; ++p) {
        if (!c.Execute(QStringLiteral("INSERT INTO SenalesTemp (%1Secuencia) VALUES (%2?)").arg(columnas, marcas),
                       {10000 + p}))
            return false;
    }
    return t.commit();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBanco dir;
    if (!abrirBaseSembrada(dir)) return 1;
    Estado& e = estado();
    empezarMayor(e);

    MDIForm1 principal;
    principal.showMaximized();
    QApplication::processEvents();
    CargarPosicionesElementos();
    DibujarComputadora(CPU_Grafico::abrir().lienzo());
    if (e.NumeroSenalesMaquina != 23 || !CrearTablaSenalesTemp() || !sembrarInstruccion()) {
        std::fprintf(stderr, "no se ha podido preparar la instruccion de %d periodos\n", kPeriodos);
        return 1;
    }
    e.InstruccionActual = 1;
    e.OperacionActual = QStringLiteral("MOV");
    RefrescarRecordsets();
    MostrarVentanaCronograma();

    bool bien = true;
    informar("GenerarCronograma", kDetalle, medir([] {}, [&] { bien = GenerarCronograma() && bien; }));
    informar("MostrarVentanaCronograma", kDetalle,
                    medir([] { CerrarVentanaCronograma(); }, [] { MostrarVentanaCronograma(); }));
    // The same without waiting for the disk at each commit: the program's own share.
    ConexionBD().Tutorial().Execute(QStringLiteral("PRAGMA synchronous = OFF"));
    informar("GenerarCronograma sin esperar al disco", kDetalle,
                    medir([] {}, [&] { bien = GenerarCronograma() && bien; }));
    if (!bien || e.TotalPeriodos != kPeriodos) {
        std::fprintf(stderr, "el cronograma no se ha construido: %d periodos\n", e.TotalPeriodos);
        return 1;
    }
    return 0;
}
