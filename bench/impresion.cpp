// Times printing the largest computer (23 signals) with 200 periods and a solution row for
// each into a PDF file, the printer dialog excluded: composing the report of each kind (the
// signal list reads the whole work table and the catalog) and painting it, in all and per
// page. The computer diagram is drawn on its window's canvas first, and the timing diagram's
// grid and every period on its picture, which grows to hold column 200; each report prints
// what its view has drawn. Then opening the About box from the help menu.
#include "Escenario.h"
#include "diagram/Registro.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataControl.h"
#include "platform/print/Impresora.h"
#include "platform/print/Informe.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/SenalesTemp.h"
#include "views/AYU_AcercaDe.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/Cronograma.h"
#include "views/Impresion.h"
#include "views/MDIForm1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPeriodos = 200;
constexpr int kVeces = 10;

// A completed instruction open on the largest computer.
void abrirMayor(Estado& e) {
    empezarMayor(e);
    e.ModoApertura = 3;
    e.OperacionActual = QStringLiteral("ADD");
    e.OperandosActuales = {QStringLiteral("AX"), QStringLiteral("BX")};
    e.TotalPeriodos = kPeriodos;
}

// Every signal of every row listed: levels at 1, selectors with a value.
bool llenarPeriodos() {
    const Estado& e = estado();
    plat::Conexion& c = ConexionBD().Tutorial();
    plat::Transaccion t(c);
    QStringList marcas;
    QVariantList valores;
    for (int i = 1; i <= e.NumeroSenalesMaquina; ++i) {
        marcas << QStringLiteral("?");
        valores << (i % 5 == 0 ? QStringLiteral("R1") : QStringLiteral("1"));
    }
    const QString fila = QStringLiteral("INSERT INTO SenalesTemp VALUES (%1, ?)").arg(marcas.join(u','));
    for (int p = 1; p <= kPeriodos; ++p)
        for (int s : {p, p + 10000})
            if (!c.Execute(fila, valores + QVariantList{s})) return false;
    return t.commit();
}

// The grid and every period of the work table on the timing diagram's picture.
bool dibujarCronograma() {
    CPU_Cronograma& v = CPU_Cronograma::abrir();
    DibujarRejillaCronograma(v);
    v.ensanchar(AnchoHastaColumna(kPeriodos));
    plat::DataControl filas(ConexionBD().Tutorial());
    filas.setRecordSource(QStringLiteral("SELECT * FROM SENALESTEMP ORDER BY SECUENCIA"));
    return filas.Refresh() &&
           DibujarFilasCronograma(filas.Recordset_(), estado().ColorNormal, v.Picture1().lienzo());
}

// The times of one report, then the median per page.
void informarInforme(const QString& que, std::vector<double> ms, int paginas) {
    informar(que, QStringLiteral("23 senales, %1 periodos y sus soluciones").arg(kPeriodos), ms);
    std::sort(ms.begin(), ms.end());
    std::printf("  %d paginas, mediana %.3f ms por pagina\n", paginas, ms[ms.size() / 2] / paginas);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBanco dir;
    if (!abrirBaseSembrada(dir)) return 1;
    Estado& e = estado();
    abrirMayor(e);

    MDIForm1 principal;
    principal.showMaximized();
    CargarPosicionesElementos();
    DibujarComputadora(CPU_Grafico::abrir().lienzo());
    if (e.NumeroSenalesMaquina != 23 || !CrearTablaSenalesTemp() || !llenarPeriodos() ||
        !dibujarCronograma()) {
        std::fprintf(stderr, "no se pudo preparar la computadora (%d senales)\n", e.NumeroSenalesMaquina);
        return 1;
    }
    QApplication::processEvents();
    // What each report prints: the part of the view's image that holds the drawing.
    const QRect crono = CPU_Cronograma::actual()->Picture1().extension();
    const QRect grafico = CPU_Grafico::actual()->extension();
    std::printf("figuras: cronograma %d x %d, grafico %d x %d pixeles\n", crono.width(),
                crono.height(), grafico.width(), grafico.height());

    const struct {
        int clase;
        const char* nombre;
    } clases[] = {{0, "cabecera"}, {1, "cronograma"}, {2, "historial"}, {3, "grafico"}, {4, "todo"}};
    for (const auto& c : clases) {
        std::vector<double> ms, composicion;
        int paginas = 0;
        for (int i = 0; i < kVeces; ++i) {
            QPrinter impresora(QPrinter::HighResolution);
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(QDir(dir.path()).filePath(QStringLiteral("informe.pdf")));
            QElapsedTimer t;
            t.start();
            plat::PrepararImpresora(impresora);
            plat::Informe informe = plat::Informe::Para(impresora);
            QString error;
            if (!ComponerInforme(int16_t(c.clase), informe, &error)) {
                std::fprintf(stderr, "%s: %s\n", c.nombre, qPrintable(error));
                return 1;
            }
            composicion.push_back(t.nsecsElapsed() / 1e6);
            if (!plat::EndDoc(informe, impresora, &error)) {
                std::fprintf(stderr, "%s: %s\n", c.nombre, qPrintable(error));
                return 1;
            }
            ms.push_back(t.nsecsElapsed() / 1e6);
            paginas = int(informe.paginas().size());
        }
        informarInforme(QStringLiteral("imprimir ") + QString::fromLatin1(c.nombre), ms, paginas);
        informar(QStringLiteral("  de ello, componer"), QString::fromLatin1(c.nombre), composicion);
    }

    std::vector<double> acerca;
    for (int i = 0; i < 30; ++i) {
        QElapsedTimer t;
        t.start();
        MostrarAYU_AcercaDe();
        acerca.push_back(t.nsecsElapsed() / 1e6);
        QApplication::processEvents();
        if (QMdiSubWindow* s = principal.buscarHija(AYU_AcercaDe::staticMetaObject)) delete s;
    }
    informar(QStringLiteral("abrir Acerca de"), QStringLiteral("desde el menu"), acerca);
    return 0;
}
