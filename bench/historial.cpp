// Times the signal list on the largest computer (23 signals) with an instruction of 200
// periods in a database of 10,000 stored instructions: ActualizarHistorial for every period
// with the list open, as each navigation step runs it, and "Mostrar Historial" from the
// toolbar with the list closed, until the reopened list has been painted.
#include "Escenario.h"
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "views/CPU_Historial.h"
#include "views/CargarInstruccion.h"
#include "views/MDIForm1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kPeriodos = 200;
constexpr int kVeces = 30;

// 10,000 stored instructions of five sequence rows each, all completed, on the largest
// computer: separate linked buses, two read ports, a self-incrementing counter.
void sembrarInstrucciones(plat::Conexion& c) {
    const int op = c.Consultar(QStringLiteral("SELECT MIN(OPERACION_NUMERO) FROM TB_Operaciones"))
                       .filas.value(0).value(0).toInt();
    c.Begin();
    for (int n = 1; n <= kInstrucciones; ++n) {
        c.Execute(QStringLiteral("INSERT INTO TB_Instrucciones VALUES (?, ?, 'A', '2024-03-01', '2024-03-02')"),
                  {n, op});
        c.Execute(QStringLiteral("INSERT INTO TB_Instrucciones_Elementos VALUES (?, 1, 'AX'), (?, 2, 'BX')"),
                  {n, n});
        c.Execute(QStringLiteral("INSERT INTO TB_Instrucciones_Caracteristicas VALUES "
                                 "(?, 2, 1, 2, 0, 1, 2, 1, '1', 1, 1, 2)"),
                  {n});
        for (int p = 1; p <= 5; ++p)
            c.Execute(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (?, ?, 1, '1')"),
                      {n, p});
    }
    c.Commit();
}

// 200 periods of the mounted computer: a few level, edge and selector signals active in each.
void llenarSenalesTemp(plat::Conexion& c) {
    const Estado& e = estado();
    const QString x = QString::number(ObtenerNumeroSenalMaquina(QStringLiteral("X")));
    const QString dirA = QString::number(ObtenerNumeroSenalMaquina(QStringLiteral("Dir_A")));
    c.Begin();
    for (int p = 1; p <= kPeriodos; ++p) {
        QStringList columnas, marcas;
        QVariantList valores;
        for (int i = 1; i <= e.NumeroSenalesMaquina; ++i) {
            const QString s = e.SenalesMaquina[size_t(i)];
            columnas << QStringLiteral("\"%1\"").arg(s);
            marcas << QStringLiteral("?");
            if (s == x || s == dirA)
                valores << (p % 2 ? QStringLiteral("AX") : QStringLiteral("-"));
            else
                valores << ((i + p) % 4 == 0 ? QStringLiteral("1")
                            : (i + p) % 7 == 0 ? QStringLiteral("2")
                                               : QStringLiteral("0"));
        }
        c.Execute(QStringLiteral("INSERT INTO SenalesTemp (%1, Secuencia) VALUES (%2, ?)")
                      .arg(columnas.join(u','), marcas.join(u',')),
                  valores + QVariantList{p});
    }
    c.Commit();
}

// Wall time and the thread's own processor time: the difference is mostly the commit waiting
// for the disk to sync the journal and the database file.
struct Cronometro {
    QElapsedTimer pared;
    timespec cpu0{};
    void empezar() {
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
        pared.start();
    }
    std::pair<double, double> ms() const {
        const double p = pared.nsecsElapsed() / 1e6;
        timespec cpu1{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
        return {p, (cpu1.tv_sec - cpu0.tv_sec) * 1e3 + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e6};
    }
};

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void informar(const char* que, const std::vector<std::pair<double, double>>& medidas) {
    std::vector<double> pared, cpu;
    for (const auto& [p, c] : medidas) {
        pared.push_back(p);
        cpu.push_back(c);
    }
    std::printf("%s (23 senales, %d periodos, %d instrucciones): mediana %.3f ms, peor %.3f ms, "
                "procesador mediana %.3f ms (%zu veces; objetivo 16 ms)\n",
                que, kPeriodos, kInstrucciones, mediana(pared),
                *std::max_element(pared.begin(), pared.end()), mediana(cpu), pared.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBanco dir;
    if (!crearBase(dir)) return 1;
    plat::Conexion& c = ConexionBD().Tutorial();
    sembrarInstrucciones(c);
    RefrescarRecordsets();

    MDIForm1 principal;
    principal.showMaximized();
    QApplication::processEvents();
    // Opening stored instruction 1 as the start dialog does mounts its computer.
    Estado& e = estado();
    e.ModoApertura = 3;
    e.InstruccionActual = 1;
    CargarInstruccion();
    QApplication::processEvents();
    if (e.NumeroSenalesMaquina != 23) {
        std::fprintf(stderr, "registradas %d senales, se esperaban 23\n", e.NumeroSenalesMaquina);
        return 1;
    }
    llenarSenalesTemp(c);

    std::vector<std::pair<double, double>> lista;
    for (int p = 1; p <= kPeriodos; ++p) {
        e.PeriodoActual = int16_t(p);
        Cronometro t;
        t.empezar();
        QString error;
        if (!ActualizarHistorial(&error)) {
            std::fprintf(stderr, "ActualizarHistorial: %s\n", qPrintable(error));
            return 1;
        }
        QApplication::processEvents();
        lista.push_back(t.ms());
    }
    informar("ActualizarHistorial por periodo", lista);

    std::vector<std::pair<double, double>> mostrar;
    for (int i = 0; i < kVeces; ++i) {
        e.PeriodoActual = int16_t(1 + i * 7 % kPeriodos);
        qobject_cast<QMdiSubWindow*>(CPU_Historial::actual()->parentWidget())->close();
        QApplication::processEvents();
        Cronometro t;
        t.empezar();
        principal.EjecutarImagen(18);  // "Mostrar Historial"
        QApplication::processEvents();
        mostrar.push_back(t.ms());
        if (!CPU_Historial::actual() || CPU_Historial::actual()->DataGrid1() == nullptr) {
            std::fprintf(stderr, "la lista no se ha abierto\n");
            return 1;
        }
    }
    informar("Mostrar Historial con la lista cerrada", mostrar);
    return 0;
}
