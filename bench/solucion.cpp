// Times the automatic solution on the largest computer (23 signals) over a seeded database
// holding 10,000 stored instructions with their sequences; the open one has 200 periods,
// each storing every signal of the computer. Each scenario is one line of main(): the
// generator's, then the five solution commands with the views of the mounted computer up.
// Every write is timed twice: waiting for the disk at the commit, and without that wait (the
// program's own share), last, as it changes the connection.
#include "Escenario.h"
#include "diagram/Registro.h"
#include "store/SenalesTemp.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/CPU_Historial.h"
#include "views/ComandosSolucion.h"
#include "views/MDIForm1.h"
#include "views/Navegacion.h"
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
constexpr int kVecesComando = 40;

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
// Instruction 1's 200 periods of every signal, stored again (after a store replaced them).
bool guardarPeriodosDe1(plat::Conexion& c) {
    return c.Execute(QStringLiteral("DELETE FROM TB_Instrucciones_Secuencias WHERE INSTRUCCION_NUMERO = 1")) &&
           c.Execute(QStringLiteral(
                         "WITH RECURSIVE n(p) AS (SELECT 1 UNION ALL SELECT p + 1 FROM n WHERE p < ?), "
                         "s(s) AS (SELECT 1 UNION ALL SELECT s + 1 FROM s WHERE s < 23) "
                         "INSERT INTO TB_Instrucciones_Secuencias SELECT 1, p, s, '1' FROM n, s"),
                     {kPeriodos});
}

bool guardarInstrucciones() {
    plat::Conexion& c = ConexionBD().Tutorial();
    bool ok = c.Begin();
    ok = ok && c.Execute(QStringLiteral(
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                  "INSERT INTO TB_Instrucciones SELECT i, CASE i WHEN 1 THEN 4 WHEN 2 THEN 16 "
                  "ELSE i % 16 + 1 END, 'I', '2024-03-01', '2024-03-01' FROM n"),
              {kInstrucciones});
    ok = ok && guardarPeriodosDe1(c);
    ok = ok && guardarSecuenciasDeRelleno(2);
    return c.Commit() && ok;
}

// Runs `paso` kVeces times (`antes` untimed before each) and prints the median and the worst.
void medir(const char* que, const std::function<void()>& paso,
           const std::function<void()>& antes = [] {}, int veces = kVeces) {
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < veces; ++i) {
        antes();
        t.start();
        paso();
        ms.push_back(t.nsecsElapsed() / 1e6);
        QApplication::processEvents();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s (23 senales, %d instrucciones): mediana %.3f ms, peor %.3f ms\n", que,
                kInstrucciones, ms[ms.size() / 2], ms.back());
}

// The largest computer mounted in the main window with its three views, instruction 1 open
// for editing on its stored periods.
bool montar() {
    Estado& e = estado();
    e.SenalesMaquina = {};
    e.NumeroSenalesMaquina = 0;
    CargarPosicionesElementos();
    DibujarComputadora(CPU_Grafico::abrir().lienzo());
    CPU_Historial::abrir();
    if (e.NumeroSenalesMaquina != 23 || !CrearTablaSenalesTemp()) return false;
    DibujarRejillaCronograma(CPU_Cronograma::abrir());
    e.PeriodoActual = 1;
    return GenerarCronograma();
}

// Each command on period 3 (and its preparation, untimed), waiting for the disk or not.
void medirComandos(const char* disco) {
    Estado& e = estado();
    plat::Conexion& c = ConexionBD().Tutorial();
    const auto enPeriodo3 = [&] {
        e.ModoApertura = 2;
        IrAPeriodo(3);
    };
    // A scenario's name with the disk's part.
    const auto titulo = [disco](const char* que) { return QByteArray(que) + disco; };
    // The commands' own writes, without the drawing and the timing diagram's rebuild.
    medir(titulo("filas de solucion en SenalesTemp, todas").constData(),
          [] { EscribirFilasSolucion(kTodosLosPeriodos, 3, nullptr, nullptr, nullptr); });
    medir(titulo("copia de la solucion a la instruccion, entera").constData(),
          [] { CopiarSolucionAInstruccion(1, kTodosLosPeriodos, true, nullptr); },
          [&] { guardarPeriodosDe1(c); }, kVecesComando);
    medir(titulo("Solucion de un periodo").constData(), SolucionDeUnPeriodo, enPeriodo3, kVecesComando);
    medir(titulo("Solucion total").constData(), SolucionTotal, enPeriodo3, kVecesComando);
    const auto conSolucionMostrada = [&] {
        enPeriodo3();
        SolucionTotal();
    };
    medir(titulo("Borrar la solucion").constData(), BorrarSolucion, conSolucionMostrada, kVecesComando);
    medir(titulo("Guardar un periodo de solucion").constData(), GuardarPeriodoSolucionEnInstruccion, enPeriodo3,
          kVecesComando);
    medir(titulo("Guardar solucion en la instruccion").constData(), GuardarSolucionEnInstruccion, [&] {
        c.Execute(QStringLiteral("UPDATE TB_Instrucciones SET ESTADO_FLAG = 'I' WHERE INSTRUCCION_NUMERO = 1"));
        guardarPeriodosDe1(c);
        RefrescarRecordsets();
        enPeriodo3();
    }, kVecesComando);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBanco dir;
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

    MDIForm1 principal;
    principal.showMaximized();
    QApplication::processEvents();
    abrir(kAdd);
    if (!montar()) {
        std::fprintf(stderr, "no se ha podido montar la computadora\n");
        return 1;
    }
    medirComandos("");
    // Last, as it changes the connection: the same writes without waiting for the disk, the
    // program's own share of a run that writes.
    ConexionBD().Tutorial().Execute(QStringLiteral("PRAGMA synchronous=OFF"));
    medir("ResolverInstruccionParalela, filas nuevas, sin esperar al disco", resolver, alternar);
    abrir(kAdd);
    medirComandos(", sin esperar al disco");
    if (fallo || filas == 0) {
        std::fprintf(stderr, "ResolverInstruccionParalela fallo\n");
        return 1;
    }
    return 0;
}
