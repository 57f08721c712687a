// Times printing the largest computer (23 signals) with 200 periods and a solution row for
// each into a PDF file, the printer dialog excluded: composing the report of each kind (the
// signal list reads the whole work table and the catalog) and painting it, in all and per
// page. The computer diagram is drawn on its window's canvas first, and the timing diagram's
// picture box (when its window has one) gets strokes over its whole image, so both pictures
// are as large as the views make them. Then opening the About box from the help menu.
#include "diagram/Registro.h"
#include "platform/db/Conexion.h"
#include "platform/print/Impresora.h"
#include "platform/print/Informe.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/VistaImagen.h"
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "store/SenalesTemp.h"
#include "views/AYU_AcercaDe.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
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

void configurarMayor(Estado& e) {
    e.reiniciarTrabajo();
    e.ModoApertura = 3;
    e.OperacionActual = QStringLiteral("ADD");
    e.OperandosActuales = {QStringLiteral("AX"), QStringLiteral("BX")};
    e.TotalPeriodos = kPeriodos;
    ConfiguracionMaquina& c = e.Configuracion;
    c.OpcionBus = 2;
    c.OpcionConexionBuses = 1;
    c.OpcionNumeroAlu = 1;
    c.OpcionEntradasBancoRegistro = 1;
    c.OpcionSalidasBancoRegistro = 2;
    c.OpcionSalidasBancoRegistroAlu = {0, 0, 1};
    c.OpcionTipoCp = 2;
    c.OpcionConexionCpAlu = 1;
    c.OpcionConexionBdAlu = 2;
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

void rayar(plat::VistaImagen& v) {
    plat::LoteTrazos lote(v.lienzo());
    const double ancho = plat::TamanoEnTwips(v.imagen()).width();
    const double alto = plat::TamanoEnTwips(v.imagen()).height();
    for (double x = 0; x < ancho; x += 150) v.lienzo().Line(x, 0, x + 150, alto, 0);
}

void informar(const char* que, std::vector<double> ms, double paginas) {
    const double primero = ms.front();
    std::sort(ms.begin(), ms.end());
    std::printf("%s: primero %.2f ms, mediana %.2f ms, peor %.2f ms; %.0f paginas, %.2f ms por pagina\n",
                que, primero, ms[ms.size() / 2], ms.back(), paginas, ms[ms.size() / 2] / paginas);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const AperturaBD r = AbrirBaseDatos();
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(r.mensaje));
        return 1;
    }
    RefrescarRecordsets();
    Estado& e = estado();
    LeerColores(e.ColorActivacion, e.ColorColision, e.ColorNormal, e.ColorSolucion);
    LeerParametrosCronograma();
    configurarMayor(e);

    MDIForm1 principal;
    principal.showMaximized();
    CargarPosicionesElementos();
    DibujarComputadora(CPU_Grafico::abrir().lienzo());
    if (e.NumeroSenalesMaquina != 23 || !CrearTablaSenalesTemp() || !llenarPeriodos()) {
        std::fprintf(stderr, "no se pudo preparar la computadora (%d senales)\n", e.NumeroSenalesMaquina);
        return 1;
    }
    CPU_Cronograma& cronograma = CPU_Cronograma::abrir();
    auto* picture = cronograma.findChild<plat::VistaImagen*>();
    if (!picture) {
        // A window without a picture box of its own gets one here, as wide as the widest
        // diagram a picture holds.
        picture = new plat::VistaImagen(&cronograma);
        picture->resize(32767, 1200);
    }
    rayar(*picture);
    QApplication::processEvents();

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
        informar(qPrintable(QStringLiteral("imprimir %1 (23 senales, %2 periodos y sus soluciones)")
                                .arg(QString::fromLatin1(c.nombre))
                                .arg(kPeriodos)),
                 ms, paginas);
        informar("  de ello, componer", composicion, paginas);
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
    informar("abrir Acerca de", acerca, 1);
    return 0;
}
