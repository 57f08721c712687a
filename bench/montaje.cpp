// Times mounting the largest computer (23 signals: separate linked buses, two read ports,
// self-incrementing counter) over a fresh seeded database: first registering and drawing it on
// the diagram window's canvas alone, then the whole of MostrarComputadora as the wizard's
// confirmation runs it, with the main window up, until the instruction chooser is on screen.
// Every drawing reads the role table and the signal names afresh, as mounting does.
// Then one step of the highlight on that computer's diagram: the period left lit again in the
// normal colour and the next one in the activation colour, each with its data paths, as
// navigation paints them, over a work table of 20 or 200 periods with a solution row for
// each. Every cell is active and the selectors read the bank's ports, so each lighting draws
// the most it can.
#include "Escenario.h"
#include "design/OPC_SeleccionarIns.h"
#include "diagram/Registro.h"
#include "platform/db/Conexion.h"
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "store/SenalesTemp.h"
#include "views/CPU_Grafico.h"
#include "views/MDIForm1.h"
#include "views/Montaje.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void informar(const QString& que, std::vector<double> ms) {
    informar(que, QStringLiteral("23 senales"), std::move(ms));
}

constexpr int16_t kInstruccion = 1;

// The value a role takes in every period of the lighting scenario.
QString valorDe(const QString& rol) {
    if (rol == QLatin1String("X")) return ObtenerNombreSenalMaquina(QStringLiteral("Dir_A"));
    if (rol == QLatin1String("Y")) return ObtenerNombreSenalMaquina(QStringLiteral("Dir_B"));
    if (rol == QLatin1String("Dir_A")) return QStringLiteral("R1");
    if (rol == QLatin1String("Dir_B")) return QStringLiteral("R2");
    if (rol == QLatin1String("Selop")) return QStringLiteral("+");
    return QStringLiteral("1");
}

const char* const kRoles[] = {"Li",  "Reset", "Lflags", "Dit", "Tadbd", "Tbdad", "Ldir", "Mem",
                              "Rd",  "Wr",    "Tmem",   "Talu", "Lac",  "Tac",   "Selop", "Lr",
                              "Dir_A", "Dir_B", "Lcp",  "Tcp", "Inc",  "X",     "Y"};

// The work table's rows and the stored sequence of `periodos` periods, in one commit.
bool llenarPeriodos(int periodos) {
    plat::Conexion& c = ConexionBD().Tutorial();
    plat::Transaccion t(c);
    if (!c.Execute(QStringLiteral("DELETE FROM SenalesTemp")) ||
        !c.Execute(QStringLiteral("DELETE FROM TB_Instrucciones_Secuencias WHERE INSTRUCCION_NUMERO = ?"),
                   {kInstruccion}))
        return false;
    QString columnas, marcas;
    QVariantList valores;
    for (const char* r : kRoles) {
        const QString rol = QString::fromUtf8(r);
        columnas += QStringLiteral("\"%1\", ").arg(ObtenerNumeroSenalMaquina(rol));
        marcas += QStringLiteral("?, ");
        valores.append(valorDe(rol));
    }
    const QString fila = QStringLiteral("INSERT INTO SenalesTemp (%1Secuencia) VALUES (%2?)").arg(columnas, marcas);
    for (int p = 1; p <= periodos; ++p) {
        for (int s : {p, p + 10000})
            if (!c.Execute(fila, valores + QVariantList{s})) return false;
        for (const char* r : kRoles) {
            const QString rol = QString::fromUtf8(r);
            if (!c.Execute(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (?, ?, ?, ?)"),
                           {kInstruccion, p, ObtenerNumeroSenalMaquina(rol), valorDe(rol)}))
                return false;
        }
    }
    return t.commit();
}

// Steps from each period to the next (or between their solution rows).
bool pasosDeIluminacion() {
    Estado& e = estado();
    empezarMayor(e);
    e.InstruccionActual = kInstruccion;
    delete CPU_Grafico::actual();
    e.SenalesMaquina = {};
    e.NumeroSenalesMaquina = 0;
    CargarPosicionesElementos();
    DibujarComputadora(CPU_Grafico::abrir().lienzo());
    if (!CrearTablaSenalesTemp()) return false;
    for (int periodos : {20, 200}) {
        if (!llenarPeriodos(periodos)) return false;
        for (bool solucion : {false, true}) {
            const int16_t base = solucion ? 10000 : 0;
            std::vector<double> pasos;
            e.PeriodoActual = static_cast<int16_t>(base + 1);
            DibujarPeriodoGrafico(e.ColorActivacion);
            for (int p = 1; p < periodos; ++p) {
                QElapsedTimer t;
                t.start();
                DibujarPeriodoGrafico(e.ColorNormal);
                e.PeriodoActual = static_cast<int16_t>(base + p + 1);
                DibujarPeriodoGrafico(e.ColorActivacion);
                pasos.push_back(t.nsecsElapsed() / 1e6);
                QApplication::processEvents();
            }
            informar(QStringLiteral("paso del diagrama, %1 periodos%2")
                         .arg(periodos)
                         .arg(solucion ? QStringLiteral(", filas de solucion") : QString()),
                     pasos);
        }
    }
    delete CPU_Grafico::actual();
    return true;
}

constexpr int kVeces = 30;

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBanco dir;
    if (!abrirBaseSembrada(dir)) return 1;
    Estado& e = estado();
    empezarMayor(e);

    std::vector<double> dibujo;
    for (int i = 0; i < kVeces; ++i) {
        // A fresh window each time, as a mounting after a reset draws on an empty canvas.
        delete CPU_Grafico::actual();
        plat::Lienzo& lienzo = CPU_Grafico::abrir().lienzo();
        QElapsedTimer t;
        t.start();
        CargarPosicionesElementos();
        DibujarComputadora(lienzo);
        dibujo.push_back(t.nsecsElapsed() / 1e6);
    }
    delete CPU_Grafico::actual();
    if (e.NumeroSenalesMaquina != 23) {
        std::fprintf(stderr, "registradas %d senales, se esperaban 23\n", e.NumeroSenalesMaquina);
        return 1;
    }
    informar(QStringLiteral("montaje del diagrama"), dibujo);

    MDIForm1 principal;
    principal.showMaximized();
    QApplication::processEvents();
    std::vector<double> completo;
    for (int i = 0; i < kVeces; ++i) {
        empezarMayor(e);
        QElapsedTimer t;
        // The chooser is on screen once its modal loop runs: take the time there and close it
        // without its Cancelar, which would start a new session.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<OPC_SeleccionarIns*>(QApplication::activeModalWidget())) {
                completo.push_back(t.nsecsElapsed() / 1e6);
                d->done(0);
            }
        });
        t.start();
        MostrarComputadora();
        principal.area()->closeAllSubWindows();
        QApplication::processEvents();
    }
    if (completo.size() != kVeces) {
        std::fprintf(stderr, "el selector apareció %zu veces de %d\n", completo.size(), kVeces);
        return 1;
    }
    informar(QStringLiteral("MostrarComputadora hasta el selector"), completo);
    principal.area()->closeAllSubWindows();
    QApplication::processEvents();
    if (!pasosDeIluminacion()) {
        std::fprintf(stderr, "no se pudo preparar la tabla de trabajo\n");
        return 1;
    }
    return 0;
}
