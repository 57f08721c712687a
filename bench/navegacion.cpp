// Times stepping through the periods on the largest computer (23 signals) over a seeded
// database on disk, with a solution row for every period: a step between two periods that
// both have solution rows, at 200 and at 20 periods; "Mover al siguiente" from the toolbar
// with all three views open; the same click reopening all three views first; and the steps
// of "Finalizar" after the save (rows rebuilt, timing diagram reopened, back to period 1),
// without the automatic solution.
#include "Escenario.h"
#include "design/ASI_Modificar.h"
#include "diagram/Registro.h"
#include "store/SenalesTemp.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/CPU_Historial.h"
#include "views/MDIForm1.h"
#include "views/Montaje.h"
#include "views/Navegacion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

namespace {


// Signal m of period p: runs of 1, edges, bus values, as its type takes them.
QString valor(int tipo, int m, int p) {
    if (tipo == 3) return (p + m) % 3 == 0 ? QStringLiteral("-") : QStringLiteral("CP");
    if (tipo == 2) return (p + m) % 4 == 0 ? QStringLiteral("2") : QStringLiteral("0");
    return (p / 3 + m) % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0");
}

// Instruction `ins` with `periodos` stored periods; the work table gets a solution row for
// each when `solucion`.
bool sembrar(int ins, int periodos) {
    const Estado& e = estado();
    plat::Conexion& c = ConexionBD().Tutorial();
    plat::Transaccion t(c);
    for (int m = 1; m <= e.NumeroSenalesMaquina; ++m) {
        const int senal = e.SenalesMaquina[size_t(m)].toInt();
        const auto tipo = c.Consultar(QStringLiteral("SELECT TIPO FROM TB_Señales WHERE SEÑAL_NUMERO = ?"), {senal});
        const int ti = tipo.filas.isEmpty() ? 1 : tipo.filas[0][0].toInt();
        for (int p = 1; p <= periodos; ++p)
            if (!c.Execute(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (?, ?, ?, ?)"),
                           {ins, p, senal, valor(ti, m, p)}))
                return false;
    }
    return t.commit();
}

bool solucionPara(int periodos) {
    const Estado& e = estado();
    plat::Conexion& c = ConexionBD().Tutorial();
    plat::Transaccion t(c);
    if (!c.Execute(QStringLiteral("DELETE FROM SenalesTemp WHERE Secuencia > 10000"))) return false;
    QString columnas, marcas;
    for (int m = 1; m <= e.NumeroSenalesMaquina; ++m) {
        columnas += QStringLiteral("\"%1\", ").arg(e.SenalesMaquina[size_t(m)]);
        marcas += QStringLiteral("'%1', ").arg(m % 2);
    }
    for (int p = 1; p <= periodos; ++p)
        if (!c.Execute(QStringLiteral("INSERT INTO SenalesTemp (%1Secuencia) VALUES (%2?)").arg(columnas, marcas),
                       {10000 + p}))
            return false;
    return t.commit();
}

// The instruction `ins` of `periodos` periods open on every view at period 1.
bool abrirInstruccion(int ins, int periodos) {
    Estado& e = estado();
    e.InstruccionActual = int16_t(ins);
    if (!solucionPara(periodos)) return false;
    RefrescarRecordsets();
    MostrarVentanaCronograma();
    MostrarVentanaHistorial();
    IrAPeriodo(1);
    return e.TotalPeriodos == periodos && CPU_Grafico::actual() && CPU_Historial::actual();
}

void cerrar(QWidget* vista) {
    if (vista) vista->parentWidget()->close();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBanco dir;
    if (!abrirBaseSembrada(dir)) return 1;
    Estado& e = estado();
    empezarMayor(e);
    e.OperacionActual = QStringLiteral("MOV");

    MDIForm1 principal;
    principal.showMaximized();
    QApplication::processEvents();
    CargarPosicionesElementos();
    DibujarComputadora(CPU_Grafico::abrir().lienzo());
    if (e.NumeroSenalesMaquina != 23 || !CrearTablaSenalesTemp() || !sembrar(1, 200) || !sembrar(2, 20)) {
        std::fprintf(stderr, "no se han podido preparar las instrucciones\n");
        return 1;
    }

    for (int periodos : {200, 20}) {
        if (!abrirInstruccion(periodos == 200 ? 1 : 2, periodos)) {
            std::fprintf(stderr, "la instruccion de %d periodos no se ha abierto\n", periodos);
            return 1;
        }
        const QString detalle = QStringLiteral("23 senales, %1 periodos, filas de solucion").arg(periodos);
        // From the middle, so that both periods of every step have solution rows.
        const auto alMedio = [periodos] {
            if (estado().PeriodoActual >= periodos - 1) IrAPeriodo(int16_t(periodos / 2));
        };
        IrAPeriodo(int16_t(periodos / 2));
        informar("Un paso (IrPeriodoSiguiente)", detalle, medir(alMedio, [] { IrPeriodoSiguiente(); }));
        informar("\"Mover al siguiente\", las tres vistas abiertas", detalle,
                 medir(alMedio, [&] { principal.EjecutarImagen(3); }));
        informar("\"Mover al siguiente\" abriendo las tres vistas", detalle,
                 medir(
                     [&] {
                         alMedio();
                         cerrar(CPU_Historial::actual());
                         cerrar(CPU_Cronograma::actual());
                         cerrar(CPU_Grafico::actual());
                         QApplication::processEvents();
                     },
                     [&] { principal.EjecutarImagen(3); }));
        informar("\"Finalizar\" tras guardar, sin la solucion", detalle,
                 medir([] {}, [] { MostrarCronogramaDesdeElPrincipio(); }));
    }
    return 0;
}
