// Times the automatic solution on the largest computer (23 signals) over a seeded database
// holding 10,000 stored instructions with their sequences; the open one has 200 periods,
// each storing every signal of the computer. Each scenario is one line of main(): the solution
// commands add theirs after those of the generator.
#include "Escenario.h"
#include "views/Solucion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kPeriodos = 200;
constexpr int kVeces = 200;

// Two instructions whose solutions differ, so that each run in turn writes SolucionTemp:
// 1, ADD in mode "5" (the longest addressing), and 2, POP (the longest execution).
struct Abierta {
    int16_t numero;
    const char* mnemonico;
    const char* modo;
    std::array<QString, 2> operandos;
};
const Abierta kAdd{1, "ADD", "5", {"AL", "BX+ETIQUETA"}};
const Abierta kPop{2, "POP", "7", {"AX", "SP"}};

void abrir(const Abierta& a) {
    Estado& e = estado();
    e.InstruccionActual = a.numero;
    e.OperacionActual = QString::fromLatin1(a.mnemonico);
    e.ModoDireccionamientoActual = QString::fromLatin1(a.modo);
    e.OperandosActuales = a.operandos;
    e.ModoApertura = 2;
}

// Instruction 1 stores every signal in each of its 200 periods; the others, five periods of
// four signals. The operations go round the seed's sixteen, ADD for 1 and POP for 2.
bool guardarInstrucciones() {
    plat::Conexion& c = ConexionBD().Tutorial();
    bool ok = c.Begin();
    ok = ok && c.Execute(QStringLiteral(
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                  "INSERT INTO TB_Instrucciones SELECT i, CASE i WHEN 1 THEN 4 WHEN 2 THEN 16 "
                  "ELSE i % 16 + 1 END, 'I', '2024-03-01', '2024-03-01' FROM n"),
              {kInstrucciones});
    ok = ok && c.Execute(QStringLiteral(
                  "WITH RECURSIVE n(p) AS (SELECT 1 UNION ALL SELECT p + 1 FROM n WHERE p < ?), "
                  "s(s) AS (SELECT 1 UNION ALL SELECT s + 1 FROM s WHERE s < 23) "
                  "INSERT INTO TB_Instrucciones_Secuencias SELECT 1, p, s, '1' FROM n, s"),
              {kPeriodos});
    ok = ok && guardarSecuenciasDeRelleno(2);
    return c.Commit() && ok;
}

// Runs `paso` kVeces times (`antes` untimed before each) and prints the median and the worst.
void medir(const char* que, const std::function<void()>& paso,
           const std::function<void()>& antes = [] {}) {
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < kVeces; ++i) {
        antes();
        t.start();
        paso();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s (23 senales, %d instrucciones): mediana %.3f ms, peor %.3f ms\n", que,
                kInstrucciones, ms[ms.size() / 2], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!abrirBaseSembrada(dir)) return 1;
    if (!guardarInstrucciones()) {
        std::fprintf(stderr, "no se pudieron guardar las instrucciones\n");
        return 1;
    }
    RefrescarRecordsets();
    configurarMayor(estado(), 2, 0);
    abrir(kAdd);

    bool fallo = false;
    const auto resolver = [&] { fallo = !ResolverInstruccionParalela().ok || fallo; };
    bool add = true;
    const auto alternar = [&] { abrir((add = !add) ? kAdd : kPop); };

    const DatosSolucion datos = LeerDatosSolucion();
    qsizetype filas = 0;
    medir("GenerarSolucion", [&] { filas += GenerarSolucion(datos).size(); });
    medir("LeerDatosSolucion", [] { LeerDatosSolucion(); });
    medir("ResolverInstruccionParalela, filas nuevas", resolver, alternar);
    medir("ResolverInstruccionParalela, las mismas filas", resolver);
    // Last, as it changes the connection: the same writes without waiting for the disk, the
    // program's own share of a run that writes.
    ConexionBD().Tutorial().Execute(QStringLiteral("PRAGMA synchronous=OFF"));
    medir("ResolverInstruccionParalela, filas nuevas, sin esperar al disco", resolver, alternar);
    if (fallo || filas == 0) {
        std::fprintf(stderr, "ResolverInstruccionParalela fallo\n");
        return 1;
    }
    return 0;
}
