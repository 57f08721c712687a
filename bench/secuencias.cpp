// Times every write of the sequence editor (a signal's value, a new sequence, deleting a
// signal, deleting a sequence) through the editor itself, on a database of 10,000 stored
// instructions with 20 sequence rows each. Before each round every shared result set is
// reopened and left unread, as a mounting leaves them, so each write meets the shared result
// set of the sequence table open on 200,000 unread rows.
#include "Escenario.h"
#include "design/ASI_Modificar.h"
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kVeces = 30;

// Ten periods with two signals each ("Dit" and "Tac", both of type 1) per instruction.
bool sembrar(plat::Conexion& c) {
    const QString guion = QStringLiteral(
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO TB_Instrucciones (INSTRUCCION_NUMERO, OPERACION_NUMERO, ESTADO_FLAG, "
        "DIA_CREADO, ULTIMO_DIA_MODIFICADO) SELECT i, (SELECT min(OPERACION_NUMERO) FROM "
        "TB_Operaciones), 'I', '2026-01-01', '2026-01-01' FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
        "p(s) AS (SELECT 1 UNION ALL SELECT s + 1 FROM p WHERE s < 10) "
        "INSERT INTO TB_Instrucciones_Secuencias (INSTRUCCION_NUMERO, SECUENCIA_NUMERO, "
        "SEÑAL_NUMERO, VALOR) SELECT i, s, g, '1' FROM n, p, (SELECT 2 AS g UNION ALL SELECT 9);"
        "UPDATE TB_Sistema_Tipo SET Codigo = %1 WHERE TIPO = 'INS';"
        "CREATE TABLE SenalesTemp (\"2\" STRING, \"9\" STRING, Secuencia INTEGER);"
        "COMMIT;")
                               .arg(kInstrucciones);
    QString error;
    if (!c.ExecuteScript(guion, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}

void informar(const char* que, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-28s mediana %.3f ms, peor %.3f ms (%zu veces)\n", que, ms[ms.size() / 2],
                ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBanco dir;
    if (!crearBase(dir)) return 1;
    if (!sembrar(ConexionBD().Tutorial())) return 1;
    Estado& e = estado();
    e.InstruccionActual = kInstrucciones / 2;
    e.PeriodoActual = 0;  // no period on screen: deleting redraws nothing

    std::vector<double> valor, nueva, borrarSenal, borrarSecuencia;
    const auto medir = [](std::vector<double>& destino, const std::function<void()>& escribir) {
        RefrescarRecordsets();
        QElapsedTimer t;
        t.start();
        escribir();
        destino.push_back(t.nsecsElapsed() / 1e6);
    };
    ASI_Modificar editor;
    for (int i = 0; i < kVeces; ++i) {
        editor.elegirSecuencia(1);
        editor.elegirSenal(2);
        medir(valor, [&] {
            editor.TXT_ValorSenal()->setText(i % 2 ? QStringLiteral("1") : QStringLiteral("0"));
            editor.ComprobarValorSenal();
        });
        medir(nueva, [&] { editor.CMD_AnadirSec_Click(); });  // period 11, chosen
        editor.elegirSecuencia(2);
        editor.elegirSenal(9);
        medir(borrarSenal, [&] { editor.CMD_EliminarSen_Click(); });
        editor.elegirSecuencia(11);
        medir(borrarSecuencia, [&] { editor.CMD_EliminarSec_Click(); });
        // Signal 9 of period 2 back, for the next round.
        ConexionBD().Tutorial().Execute(
            QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (?, 2, 9, '1')"),
            {e.InstruccionActual});
    }
    // The writes were made: the instruction has its 20 rows again, the value last typed in.
    const plat::ResultadoConsulta hecho = ConexionBD().Tutorial().Consultar(
        QStringLiteral("SELECT count(*), sum(SECUENCIA_NUMERO = 1 AND SEÑAL_NUMERO = 2 AND "
                       "VALOR = '1') FROM TB_Instrucciones_Secuencias WHERE INSTRUCCION_NUMERO = ?"),
        {e.InstruccionActual});
    if (hecho.filas.value(0) != QVector<QVariant>{qlonglong(20), qlonglong(1)}) {
        std::fprintf(stderr, "las escrituras del editor no se han hecho\n");
        return 1;
    }
    std::printf("%d instrucciones, 20 filas de secuencia cada una\n", kInstrucciones);
    informar("valor de una senal:", valor);
    informar("nueva secuencia:", nueva);
    informar("eliminar una senal:", borrarSenal);
    informar("eliminar una secuencia:", borrarSecuencia);
    return 0;
}
