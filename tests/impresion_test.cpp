// Printing the open instruction: the composed report (pages of lines and pictures in twips),
// the same reports printed into PDF files and read back with poppler-utils, the printer
// dialog, the failures, and every print command of a reopened instruction end to end.
#include "platform/db/Conexion.h"
#include "platform/print/Impresora.h"
#include "platform/print/Informe.h"
#include "platform/print/SalidaPdf.h"
#include "platform/ui/VistaImagen.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/SenalesTemp.h"
#include "support/ConVentanaPrincipal.h"
#include "support/Guion.h"
#include "support/InstruccionesPrueba.h"
#include "support/Modal.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/Impresion.h"
#include "views/MDIForm1.h"
#include "views/Montaje.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRadioButton>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <QElapsedTimer>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace prueba;

namespace {

// A printable area near A4's, and a line of Courier New 10.
const QSizeF kArea(11000, 16000);
// In twips, 20 to a point: 240 are 12 points, six lines to the inch. A page of kArea holds 66
// whole lines, since 66 x 240 = 15840 and one more would pass 16000.
constexpr double kLinea = 240;

// Formatted with the system locale at the moment of the call, to match the date line of a report
// composed in the same test.
QString fecha() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); }

// The texts alone, in the order they were added. Tests that care about positions read `lugar`
// directly.
QStringList lineasDe(const plat::Informe::Pagina& p) {
    QStringList t;
    for (const auto& l : p.lineas) t << l.texto;
    return t;
}

// Joins the pages, so the tests of content do not depend on where a page breaks.
QStringList todasLasLineas(const plat::Informe& inf) {
    QStringList t;
    for (const auto& p : inf.paginas()) t << lineasDe(p);
    return t;
}

// The work table for the given signal columns, with these rows (Secuencia last in each).
void ponerTabla(const QStringList& senales, const QVector<QVariantList>& filas) {
    // The columns are the signals themselves, so a different set of signals needs a new table and
    // not just new rows.
    sql(QStringLiteral("DROP TABLE IF EXISTS SenalesTemp"));
    sql(SentenciaCrearSenalesTemp(senales));
    QStringList marcas;
    // One mark more than there are signals, for the Secuencia that ends each row: three signals
    // give four marks.
    for (int i = 0; i <= senales.size(); ++i) marcas << QStringLiteral("?");
    // A single transaction takes all the rows, so a table of 200 periods costs one commit instead
    // of 200.
    plat::Transaccion t(ConexionBD().Tutorial());
    for (const QVariantList& f : filas)
        sql(QStringLiteral("INSERT INTO SenalesTemp VALUES (%1)").arg(marcas.join(u',')), f);
    ASSERT_TRUE(t.commit());
}

// The canvas the timing diagram is drawn on: the picture box of its window.
plat::VistaImagen& lienzoCronograma() { return CPU_Cronograma::abrir().Picture1(); }

// What a view has drawn, as printing takes it.
QImage dibujado(const plat::VistaImagen& v) { return v.imagen().copy(v.extension()); }

// At 15 twips a pixel the figure runs to pixel 200 across and 100 down. With the 2-pixel line the
// drawn extent is 202 x 102, the size the tests below expect.
void dibujarAlgo(plat::Lienzo& l) {
    l.Box(200, 200, 3000, 1500, 0);
    l.Line(200, 200, 3000, 1500, 0, plat::Pluma::Solida2);
}

// Strokes of many greys across the canvas: a picture that JPEG would store smaller, and
// blur.
void dibujarRuido(plat::Lienzo& l) {
    plat::LoteTrazos lote(l);
    // A fixed seed, so each run draws the same strokes and the size of the resulting PDF does not
    // vary from run to run.
    uint32_t r = 12345;
    // A linear congruential generator. The product wraps modulo 2^32, which is well defined for
    // unsigned numbers, and the division drops the low 16 bits, the least random ones. The result
    // lies in 0 to n - 1.
    const auto azar = [&r](uint32_t n) { return (r = r * 1103515245u + 12345u) / 65536u % n; };
    for (int i = 0; i < 3000; ++i) {
        // Multiplying by 0x010101 copies the level into the three colour bytes: 0x80 becomes
        // 0x808080, a grey.
        const int32_t gris = int32_t(azar(256) * 0x010101u);
        l.Line(azar(12000), azar(9000), azar(12000), azar(9000), gris);
    }
}

// ---- poppler-utils ----

QString correr(const QString& programa, const QStringList& argumentos) {
    // Runs a tool to its end and returns its standard output. A failure is recorded with
    // ADD_FAILURE, which works in a function that returns a value and lets the test go on; the
    // caller then gets an empty text.
    QProcess p;
    p.start(programa, argumentos);
    // A program that cannot be started ends up here as well, because waitForFinished() returns
    // false for it.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the text after "field:" with its padding removed, so "Pages:          3" gives "3". The
// colon keeps a field from matching a longer name. A missing field gives an empty text, which
// toInt() turns into 0.
QString campoPdfinfo(const QString& pdf, const QString& campo) {
    for (const QString& l : correr(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
        if (l.startsWith(campo + u':')) return l.mid(campo.size() + 1).simplified();
    return {};
}

// The PDF's text, one line per text line, runs of blanks collapsed (pdftotext keeps none).
QStringList textoPdf(const QString& pdf) {
    QStringList t;
    // The final "-" sends the text to standard output, and -layout keeps the lines as they stand
    // on the page.
    for (const QString& l : correr(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(u'\n'))
        if (!l.simplified().isEmpty()) t << l.simplified();
    return t;
}

// Gives expected lines the form textoPdf() returns: "Instrucción  : MOV AX,BX" loses its double
// blank, and the empty line that ends the header disappears.
QStringList simplificadas(const QStringList& lineas) {
    QStringList t;
    for (const QString& l : lineas)
        if (!l.simplified().isEmpty()) t << l.simplified();
    return t;
}

// pdfimages -list: one entry per picture, its page, size in pixels, encoding and pixels per
// inch of paper.
struct ImagenPdf {
    int pagina;
    QString codificacion;
    QSize pixeles;
    QSizeF ppi;
};
// Splits the table of pdfimages on blanks: column 0 is the page, 3 and 4 the size in pixels, 8 the
// encoding, 12 and 13 the pixels per inch.
QVector<ImagenPdf> imagenesPdf(const QString& pdf) {
    QVector<ImagenPdf> r;
    const QStringList l = correr(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    // The first two lines are the column names and a rule of dashes.
    for (int i = 2; i < l.size(); ++i) {
        const QStringList c = l[i].simplified().split(u' ');
        // Column 13 is the last one read, so shorter lines, such as the empty one after the final
        // line break, are skipped.
        if (c.size() > 13)
            r.append({c[0].toInt(), c[8], QSize(c[3].toInt(), c[4].toInt()),
                      QSizeF(c[12].toDouble(), c[13].toDouble())});
    }
    return r;
}

// The pictures of the PDF as pdfimages extracts them, in order.
QVector<QImage> figurasPdf(const QString& pdf, const QString& carpeta) {
    // pdfimages does not create the folder it writes to.
    QDir().mkpath(carpeta);
    correr(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, QDir(carpeta).filePath(QStringLiteral("f"))});
    QVector<QImage> r;
    // The files are named f-000.png, f-001.png and so on. The zero padding makes the order by name
    // the order of extraction.
    for (const QString& f : QDir(carpeta).entryList({QStringLiteral("f-*.png")}, QDir::Files, QDir::Name))
        r.append(QImage(QDir(carpeta).filePath(f)));
    return r;
}

// Every text line and picture of the PDF, in points from the top left of its page.
QVector<QRectF> cajasPdf(const QString& pdf, const QString& carpeta) {
    QVector<QRectF> r;
    const QString salida = QDir(carpeta).filePath(QStringLiteral("cajas"));
    // With -zoom 1 a unit of the XML is one point. The tool's default is larger, and the boxes
    // could not be compared with measures of the paper.
    correr(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-q"), QStringLiteral("-zoom"),
                                         QStringLiteral("1"), pdf, salida});
    QFile f(salida + QStringLiteral(".xml"));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no XML from pdftohtml";
        return r;
    }
    QXmlStreamReader x(&f);
    while (!x.atEnd()) {
        // readNextStartElement() returns false at an end tag. Carrying on from there, instead of
        // stopping, takes the loop through the whole tree, whatever the nesting.
        if (!x.readNextStartElement()) continue;
        if (x.name() != QLatin1String("image") && x.name() != QLatin1String("text")) continue;
        const auto a = x.attributes();
        r.append(QRectF(a.value(QStringLiteral("left")).toDouble(), a.value(QStringLiteral("top")).toDouble(),
                        a.value(QStringLiteral("width")).toDouble(), a.value(QStringLiteral("height")).toDouble()));
    }
    return r;
}

// pdftohtml -xml: the tops of the pictures and of the lines that hold `texto`, per page.
struct Tops {
    QVector<QPair<int, double>> imagenes;  // page, top
    QVector<QPair<int, double>> textos;
};
// Leaves the zoom at its default, so the tops are not in points. That is enough to tell which of
// two things on a page lies lower.
Tops topsPdf(const QString& pdf, const QString& texto, const QString& carpeta) {
    Tops t;
    const QString salida = QDir(carpeta).filePath(QStringLiteral("xml"));
    correr(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-q"), pdf, salida});
    QFile f(salida + QStringLiteral(".xml"));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no XML from pdftohtml";
        return t;
    }
    QXmlStreamReader x(&f);
    int pagina = 0;
    while (!x.atEnd()) {
        if (!x.readNextStartElement()) continue;
        // Pictures and texts are nested in their page element, so the last number seen is theirs.
        if (x.name() == QLatin1String("page")) pagina = x.attributes().value(QStringLiteral("number")).toInt();
        if (x.name() == QLatin1String("image"))
            t.imagenes.append({pagina, x.attributes().value(QStringLiteral("top")).toDouble()});
        if (x.name() == QLatin1String("text")) {
            // Read before the text: readElementText() moves the reader on to the end tag, where
            // the attributes are no longer available.
            const double top = x.attributes().value(QStringLiteral("top")).toDouble();
            // Bold or italic runs are child elements inside a text, and the default behaviour of
            // readElementText() is to raise an error on them.
            if (x.readElementText(QXmlStreamReader::IncludeChildElements).contains(texto))
                t.textos.append({pagina, top});
        }
    }
    return t;
}

// ---- fixture ----

class Impresion : public ConVentanaPrincipal {
protected:
    // Sets up an open instruction, MOV AX,BX with two periods, without a stored one behind it.
    // That is enough to compose the header, while the "Mostrar" commands still have nothing to
    // open.
    void SetUp() override {
        ConVentanaPrincipal::SetUp();
        Estado& e = estado();
        e.OperacionActual = QStringLiteral("MOV");
        e.OperandosActuales = {QStringLiteral("AX"), QStringLiteral("BX")};
        e.TotalPeriodos = 2;
        // No signals and no rows: the table exists, so a signal list can be read and comes out
        // empty.
        ponerTabla({}, {});
    }
    void TearDown() override {
        // The hook is global and often captures the fixture, so it is removed before the fixture
        // goes away.
        plat::setRespondedorImpresora({});
        ConVentanaPrincipal::TearDown();
    }

    // Composes one kind on the A4-like area and checks the outcome against `exito`. The check is
    // an EXPECT because the function returns a value; the report comes back even when the check
    // fails.
    plat::Informe componer(int clase, bool exito = true) {
        plat::Informe inf(kArea, kLinea);
        QString error;
        EXPECT_EQ(ComponerInforme(int16_t(clase), inf, &error), exito) << error.toStdString();
        return inf;
    }

    // The dialog answered with a PDF file in the test's folder; counts the dialogs.
    QString imprimirEnPdf(int clase, const QString& nombre = QStringLiteral("informe.pdf")) {
        // The path is returned whether or not a file was written, so the caller has to check that
        // it exists. The hook stays installed afterwards and keeps answering with this path.
        const QString pdf = ruta(nombre);
        plat::setRespondedorImpresora([this, pdf]() -> std::optional<QString> {
            ++dialogos;
            return pdf;
        });
        ImprimirInstruccion(int16_t(clase));
        return pdf;
    }

    // The three lines that open a report for MOV AX,BX, the last of them empty.
    QStringList cabecera() const {
        return {QStringLiteral("Instrucción  : MOV AX,BX"), QStringLiteral("Fecha        : ") + fecha(),
                QString()};
    }

    // How often the hook has been asked. GoogleTest builds a new fixture for each test, so it
    // starts at zero in each.
    int dialogos = 0;
};

TEST_F(Impresion, TheHeaderNamesTheInstructionAndTheDateAndAStrangeKindPrintsItAlone) {
    struct Caso {
        QString op1, op2, linea;
    };
    // The comma appears only with a second operand. With no operands the blank after the operation
    // remains.
    const Caso casos[] = {
        {"AX", "BX", "Instrucción  : MOV AX,BX"},
        {"CX", "", "Instrucción  : MOV CX"},
        {"", "", "Instrucción  : MOV "},
    };
    for (const Caso& c : casos) {
        estado().OperandosActuales = {c.op1, c.op2};
        // Kinds 1 to 4 have sections of their own; these three lie outside that range and must not
        // be taken for an error.
        for (int clase : {0, 5, -1}) {
            const plat::Informe inf = componer(clase);
            ASSERT_EQ(inf.paginas().size(), 1);
            EXPECT_EQ(lineasDe(inf.paginas()[0]),
                      (QStringList{c.linea, QStringLiteral("Fecha        : ") + fecha(), QString()}));
            EXPECT_TRUE(inf.paginas()[0].figuras.isEmpty());
        }
    }
    // The lines flow down from the top left, one line apart.
    const plat::Informe inf = componer(0);
    // Tops of 0, 240 and 480 twips.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(inf.paginas()[0].lineas[i].lugar, QPointF(0, i * kLinea));
}

TEST_F(Impresion, EachListedCellPrintsItsDescriptionOrItsValueAndArrow) {
    struct Caso {
        QString senal;
        QVariant valor;
        QStringList lineas;  // after "Secuencia 1"
    };
    const QString tcp = QStringLiteral("Contador de programa al bus de direcciones");
    // Cells that read as 1 or 2 print the description alone, and other active cells put their
    // value and an arrow before it. Fillers, zeros and NULL print nothing. A number without a
    // catalogue row is printed as "Señal" and the number.
    const QVector<Caso> casos = {
        {"16", "1", {"     " + tcp}},
        {"1", "2", {"     Carga del registro de instrucción"}},
        {"16", " 01", {"     " + tcp}},
        {"5", "CP", {"     CP->Fuente de la entrada X de la ALU"}},
        {"7", "3", {"     3->Operación de la ALU"}},
        {"7", "", {"     ->Operación de la ALU"}},
        {"5", "-", {}},
        {"16", "0", {}},
        {"16", "00", {}},
        {"16", QVariant(), {}},
        {"999", "1", {"     Señal 999"}},
        {"999", "AX", {"     AX->Señal 999"}},
    };
    for (const Caso& c : casos) {
        // One column and one row, so whatever follows "Secuencia 1" comes from the cell under
        // test.
        ponerTabla({c.senal}, {{c.valor, 1}});
        const plat::Informe inf = componer(2);
        EXPECT_EQ(todasLasLineas(inf), cabecera() + QStringList{"Secuencia 1"} + c.lineas)
            << c.senal.toStdString() << " = '" << c.valor.toString().toStdString() << "'";
    }
}

TEST_F(Impresion, TheListRunsOverTheRowsInSecuenciaOrderFromTheLastSignalToTheFirst) {
    // Written out of order: a solution row, a row of fillers, an empty table's neighbour.
    ponerTabla({"17", "18", "12"}, {{"0", "0", "-", 2},
                                     {"2", "1", "AX", 1},
                                     {"0", "1", "-", 10003}});
    // Counted before composing, to find out whether the report leaves the shared result set
    // filtered or replaced.
    const int filas = rs(QStringLiteral("TB_Señales")).RecordCount();
    const plat::Informe inf = componer(2);
    // The columns were created as 17, 18, 12, so a row lists 12 first and 17 last. Rows go by
    // Secuencia: 1, 2 and then 10003. Row 2 has only fillers and still prints its heading.
    EXPECT_EQ(todasLasLineas(inf),
              cabecera() + (QStringList{"Secuencia 1", "     AX->Registro leído por la salida 1 del banco",
                                       "     Ciclo de memoria",
                                       "     Carga del registro de direcciones de memoria",
                                       "Secuencia 2", "Secuencia 10003", "     Ciclo de memoria"}));
    // The catalog's shared result set still shows every signal.
    EXPECT_EQ(rs(QStringLiteral("TB_Señales")).RecordCount(), filas);
    // Compares with the table itself, in case the result set was already short when it was first
    // counted.
    EXPECT_EQ(filas, valor(QStringLiteral("SELECT COUNT(*) FROM TB_Señales")).toInt());

    // An empty work table: the header alone.
    ponerTabla({"17"}, {});
    EXPECT_EQ(todasLasLineas(componer(2)), cabecera());
}

TEST_F(Impresion, TwoHundredPeriodsRunOverPagesWithNoLineBelowTheBottom) {
    QStringList senales;
    for (int s = 1; s <= 23; ++s) senales << QString::number(s);
    QVector<QVariantList> filas;
    for (int p = 1; p <= 200; ++p) {
        QVariantList f;
        // Periods 1, 2 and 3 each light six signals and period 4 five: 23 in every four periods,
        // so 50 x 23 = 1150 in 200.
        for (int s = 1; s <= 23; ++s) f << QVariant((s + p) % 4 == 0 ? "1" : "0");
        f << p;
        filas << f;
    }
    ponerTabla(senales, filas);
    const plat::Informe inf = componer(2);
    int lineas = 0;
    for (const auto& p : inf.paginas()) {
        ASSERT_FALSE(p.lineas.isEmpty());
        for (int i = 0; i < p.lineas.size(); ++i) {
            EXPECT_EQ(p.lineas[i].lugar, QPointF(0, i * kLinea));  // from the top of each page
            EXPECT_LE(p.lineas[i].lugar.y() + kLinea, kArea.height());
        }
        lineas += p.lineas.size();
    }
    // 3 header lines, 200 "Secuencia" lines and 23 / 4 signals per period, 1150 in all.
    EXPECT_EQ(lineas, 3 + 200 + 1150);
    // Rounded up: 1353 lines at 66 a page fill 20 pages and half of another, so (1353 + 65) / 66 =
    // 21.
    EXPECT_EQ(inf.paginas().size(), (lineas + 65) / 66);  // 66 lines a page
    // Period 200 lists signals 20, 16, 12, 8 and 4 last.
    EXPECT_EQ(todasLasLineas(inf).last(), QStringLiteral("     Carga del registro de estado"));
}

// A value of 90 characters, in tens that show their order.
QString valorLargo() {
    QString v;
    for (int i = 0; i < 9; ++i) v += QStringLiteral("%1BCDEFGHIJ").arg(i);
    return v;
}

// How wide a line of the report is, in twips, as the report's font sets it.
double anchoEnTwips(const QString& texto) {
    QFont f = plat::FuenteInforme();
    f.setPixelSize(200);  // 10 points
    return QFontMetricsF(f).horizontalAdvance(texto);
}

TEST_F(Impresion, ALineWiderThanThePageGoesOnBelowFromTheLeftEdgeAndThePagesCountIt) {
    const QString linea = QStringLiteral("     ") + valorLargo() + QStringLiteral("->Operación de la ALU");
    ASSERT_GT(anchoEnTwips(linea), kArea.width());
    // One period: the line in two pieces, one below the other, each from the left edge.
    ponerTabla({"7"}, {{valorLargo(), 1}});
    const plat::Informe una = componer(2);
    ASSERT_EQ(una.paginas().size(), 1);
    const QVector<plat::Informe::Linea>& lineas = una.paginas()[0].lineas;
    ASSERT_EQ(lineas.size(), 3 + 1 + 2);
    EXPECT_EQ(lineas[4].texto + lineas[5].texto, linea);
    EXPECT_TRUE(lineas[4].texto.startsWith(QStringLiteral("     0BCDEFGHIJ")));
    for (int i = 0; i < lineas.size(); ++i) {
        EXPECT_EQ(lineas[i].lugar, QPointF(0, i * kLinea));
        EXPECT_LE(anchoEnTwips(lineas[i].texto), kArea.width()) << lineas[i].texto.toStdString();
    }

    // 200 periods of three lines each: the pages hold 66 lines, the second piece of a line
    // among them, and none passes the bottom.
    QVector<QVariantList> filas;
    for (int p = 1; p <= 200; ++p) filas.append({valorLargo(), p});
    ponerTabla({"7"}, filas);
    const plat::Informe muchas = componer(2);
    QStringList texto;
    for (const auto& p : muchas.paginas()) {
        ASSERT_LE(p.lineas.size(), 66);
        for (int i = 0; i < p.lineas.size(); ++i) {
            EXPECT_EQ(p.lineas[i].lugar, QPointF(0, i * kLinea));
            EXPECT_LE(p.lineas[i].lugar.y() + kLinea, kArea.height());
        }
        texto << lineasDe(p);
    }
    EXPECT_EQ(texto.size(), 3 + 200 * 3);
    EXPECT_EQ(muchas.paginas().size(), (texto.size() + 65) / 66);
    EXPECT_EQ(texto.last(), lineas[5].texto);
}

// A picture lies at x 100, below its title line and at y 1000 or lower, inside the printable
// area, at its own size when it fits and shrunk evenly when not.
void comprobarFigura(const plat::Informe& inf, int pagina, const QString& titulo, const QImage& imagen) {
    // Expects exactly one picture on the page, with its title as the last line of text there.
    // Works for a first page with the header and for a later page that holds the title alone.
    const auto& p = inf.paginas()[pagina];
    ASSERT_EQ(p.figuras.size(), 1);
    ASSERT_FALSE(p.lineas.isEmpty());
    EXPECT_EQ(p.lineas.last().texto, titulo);
    const QRectF r = p.figuras[0].lugar;
    EXPECT_EQ(r.left(), 100);
    // The greater of the two limits counts: under the header the title ends at 4 x 240 = 960, so
    // 1000 rules.
    EXPECT_GE(r.top(), std::max(1000.0, p.lineas.last().lugar.y() + inf.altoLinea()));
    // The small allowances here and below absorb the rounding of scaled floating-point sizes.
    EXPECT_LE(r.right(), inf.area().width() + 1e-6);
    EXPECT_LE(r.bottom(), inf.area().height() + 1e-6);
    // The size the picture has at its own resolution. Printing may shrink it but not enlarge it.
    const QSizeF propio = plat::TamanoEnTwips(imagen);
    EXPECT_LE(r.width(), propio.width() + 1e-6);
    EXPECT_NEAR(r.width() / r.height(), propio.width() / propio.height(), 1e-9);
    // The offsets count too: a picture fits only if it still ends inside the area when placed at x
    // 100, y 1000.
    const bool cabe = propio.width() + 100 <= inf.area().width() && propio.height() + 1000 <= inf.area().height();
    if (cabe) EXPECT_EQ(r.size(), propio);
    else EXPECT_TRUE(qFuzzyCompare(r.right(), inf.area().width()) || qFuzzyCompare(r.bottom(), inf.area().height()));
    // The report may hold a larger image and print only `parte` of it, so that part is what is
    // compared, pixel by pixel.
    EXPECT_EQ(p.figuras[0].imagen.copy(p.figuras[0].parte), imagen);
}

TEST_F(Impresion, TheTimingAndComputerDiagramsPrintTheirPicturesBelowTheirTitles) {
    dibujarAlgo(lienzoCronograma().lienzo());
    dibujarAlgo(CPU_Grafico::abrir().lienzo());
    const QImage crono = dibujado(lienzoCronograma());
    const QImage grafico = dibujado(*CPU_Grafico::actual());
    // What was drawn, to the right and bottom edges of the 2-pixel line, not the whole canvas.
    EXPECT_EQ(crono.size(), QSize(202, 102));
    EXPECT_EQ(grafico.size(), QSize(202, 102));
    // The part taken starts at the canvas's origin, so the blank strip left of and above the
    // drawing is printed too.
    EXPECT_EQ(crono, lienzoCronograma().imagen().copy(0, 0, 202, 102));
    struct Caso {
        int clase;
        int16_t modo;
        QString titulo;
        QImage imagen;
    };
    // For the computer diagram the opening mode chooses the title: 2 gives "inacabada" and 3 gives
    // "acabada".
    const Caso casos[] = {
        {1, 1, "Cronograma - Número de periodos : 2", crono},
        {3, 2, "Máquina - Instruccion inacabada", grafico},
        {3, 3, "Máquina - Instruccion acabada", grafico},
    };
    for (const Caso& c : casos) {
        estado().ModoApertura = c.modo;
        // On a page that holds the picture whole, and on A4.
        for (const QSizeF area : {QSizeF(40000, 40000), kArea}) {
            plat::Informe inf(area, kLinea);
            // Called directly and not through componer(), which is tied to kArea.
            ASSERT_TRUE(ComponerInforme(int16_t(c.clase), inf));
            ASSERT_EQ(inf.paginas().size(), 1);
            EXPECT_EQ(lineasDe(inf.paginas()[0]), cabecera() + QStringList{c.titulo});
            comprobarFigura(inf, 0, c.titulo, c.imagen);
        }
    }
}

TEST_F(Impresion, PrintingEverythingGivesTheThreeSectionsTheLastTwoOnNewPages) {
    dibujarAlgo(lienzoCronograma().lienzo());
    dibujarAlgo(CPU_Grafico::abrir().lienzo());
    ponerTabla({"16"}, {{"1", 1}, {"0", 2}});
    estado().ModoApertura = 3;
    const plat::Informe inf = componer(4);
    ASSERT_EQ(inf.paginas().size(), 3);
    // The first page carries the header, the title and the timing diagram together.
    comprobarFigura(inf, 0, QStringLiteral("Cronograma - Número de periodos : 2"), dibujado(lienzoCronograma()));
    EXPECT_EQ(lineasDe(inf.paginas()[0]).mid(0, 3), cabecera());
    // The header is not repeated: the page of the list opens with its first sequence.
    EXPECT_EQ(lineasDe(inf.paginas()[1]),
              (QStringList{"Secuencia 1", "     Contador de programa al bus de direcciones", "Secuencia 2"}));
    EXPECT_TRUE(inf.paginas()[1].figuras.isEmpty());
    EXPECT_EQ(lineasDe(inf.paginas()[2]), QStringList{"Máquina - Instruccion acabada"});
    comprobarFigura(inf, 2, QStringLiteral("Máquina - Instruccion acabada"), dibujado(*CPU_Grafico::actual()));
}

TEST_F(Impresion, AViewThatCannotBeShownPrintsItsTitleAlone) {
    // No stored instruction: the "Mostrar" commands open nothing.
    ASSERT_EQ(CPU_Grafico::actual(), nullptr);
    ASSERT_EQ(CPU_Cronograma::actual(), nullptr);
    estado().ModoApertura = 1;
    for (int clase : {1, 3}) {
        const plat::Informe inf = componer(clase);
        ASSERT_EQ(inf.paginas().size(), 1);
        // The three header lines and the title. The missing picture is no failure, since
        // componer() expects success.
        EXPECT_EQ(inf.paginas()[0].lineas.size(), 4);
        EXPECT_TRUE(inf.paginas()[0].figuras.isEmpty());
    }
    // Composing tried to show the view, and that must not leave a window behind.
    EXPECT_EQ(CPU_Grafico::actual(), nullptr);
}

// ---- into PDF ----

TEST_F(Impresion, EachKindPrintsIntoAnA4PortraitPdfWithLosslessPicturesBelowTheirTitles) {
    dibujarAlgo(lienzoCronograma().lienzo());
    dibujarAlgo(CPU_Grafico::abrir().lienzo());
    ponerTabla({"16", "5"}, {{"1", "CP", 1}, {"0", "-", 2}});
    estado().ModoApertura = 2;
    // Signal 5 is the second column, so it comes before 16, and row 2 prints only its heading. The
    // indents are gone, as textoPdf() collapses blanks.
    const QStringList lista = {"Secuencia 1", "CP->Fuente de la entrada X de la ALU",
                               "Contador de programa al bus de direcciones", "Secuencia 2"};
    const QStringList cab = simplificadas(cabecera());
    const QString crono = QStringLiteral("Cronograma - Número de periodos : 2");
    const QString maquina = QStringLiteral("Máquina - Instruccion inacabada");
    struct Caso {
        int clase;
        int paginas;
        QStringList texto;
        QVector<QPair<int, QString>> figuras;  // page, title above it
    };
    // Kind 4 takes three pages because the list and the computer diagram each start a new one,
    // which puts the pictures on pages 1 and 3. Kind 7 prints the header alone.
    const Caso casos[] = {
        {1, 1, cab + QStringList{crono}, {{1, crono}}},
        {2, 1, cab + lista, {}},
        {3, 1, cab + QStringList{maquina}, {{1, maquina}}},
        {4, 3, cab + QStringList{crono} + lista + QStringList{maquina}, {{1, crono}, {3, maquina}}},
        {7, 1, cab, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        const QString pdf = imprimirEnPdf(c.clase, QStringLiteral("clase%1.pdf").arg(c.clase));
        ASSERT_TRUE(QFileInfo::exists(pdf));
        EXPECT_TRUE(mensajes.vistos.isEmpty());
        EXPECT_TRUE(campoPdfinfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
        EXPECT_EQ(campoPdfinfo(pdf, QStringLiteral("Page rot")), QStringLiteral("0"));
        const QString tam = campoPdfinfo(pdf, QStringLiteral("Page size"));
        // A4 measures about 595 x 842 points and the width comes first, so landscape would start
        // with 842.
        EXPECT_TRUE(tam.startsWith(QStringLiteral("595"))) << tam.toStdString();  // portrait
        EXPECT_EQ(campoPdfinfo(pdf, QStringLiteral("Pages")).toInt(), c.paginas);
        EXPECT_EQ(textoPdf(pdf), c.texto);

        const QVector<ImagenPdf> imagenes = imagenesPdf(pdf);
        // Fatal, because the loop below uses the same index in both lists.
        ASSERT_EQ(imagenes.size(), c.figuras.size());
        for (int i = 0; i < imagenes.size(); ++i) {
            EXPECT_EQ(imagenes[i].pagina, c.figuras[i].first);
            EXPECT_EQ(imagenes[i].codificacion, QStringLiteral("image"));  // lossless, not "jpeg"
            // The first ten characters are enough to find the line: "Cronograma" in one title,
            // "Máquina - " in the other.
            const Tops t = topsPdf(pdf, c.figuras[i].second.left(10), ruta(QString()));
            // -1 means not found. It fails the check for a title above 0, and a figure left at -1
            // fails the comparison with the title.
            double titulo = -1, figura = -1;
            for (const auto& [pagina, top] : t.textos)
                if (pagina == c.figuras[i].first) titulo = top;
            for (const auto& [pagina, top] : t.imagenes)
                if (pagina == c.figuras[i].first) figura = top;
            EXPECT_GT(titulo, 0);
            EXPECT_GT(figura, titulo);
        }
    }
    // One dialog for each of the five cases, so kind 4 asks once for its three sections.
    EXPECT_EQ(dialogos, 5);
}

// Whatever the colour mode, the pictures go into the PDF without JPEG's blur.
TEST_F(Impresion, PicturesAreStoredLosslessEvenInColour) {
    plat::LienzoImagen lienzo(QSize(400, 300), Qt::white);
    dibujarRuido(lienzo);
    plat::Informe inf(kArea, kLinea);
    // 400 x 300 pixels at 15 twips each are 6000 x 4500 twips, so the picture is placed at its own
    // size.
    inf.PaintPicture(lienzo.imagen(), 100, 1000, 6000, 4500);
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    // The dialog starts in grey, so colour is set on a printer made here and the report goes
    // straight to EndDoc().
    impresora.setColorMode(QPrinter::Color);
    const QString pdf = ruta(QStringLiteral("color.pdf"));
    impresora.setOutputFileName(pdf);
    ASSERT_TRUE(plat::EndDoc(inf, impresora));
    const QVector<ImagenPdf> imagenes = imagenesPdf(pdf);
    ASSERT_EQ(imagenes.size(), 1);
    EXPECT_EQ(imagenes[0].codificacion, QStringLiteral("image"));
}

// An earlier report under `pdf`, which a failed print must leave as it is.
void ponerInformeAnterior(const QString& pdf) {
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("el informe anterior");
}

// After failed prints into `nuevo` and over the earlier report `viejo`: nothing under the new
// name, the earlier report under its own, and no temporary file beside them (the folder's
// files are still `antes`).
void comprobarNadaEscrito(const QString& nuevo, const QString& viejo, const QStringList& antes) {
    EXPECT_FALSE(QFileInfo::exists(nuevo));
    QFile f(viejo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("el informe anterior"));
    EXPECT_EQ(QFileInfo(nuevo).dir().entryList(QDir::Files), antes);
}

// In place of ::write while it lives: a disk with room for `cabe` more bytes, taking at most
// `trozo` bytes a call. The write that reaches the end of the room writes what fits (a short
// write); the next fails with `codigo`, as a disk that fills part-way does.
class DiscoQueSeLlena {
public:
    DiscoQueSeLlena(qint64 cabe, int codigo, qint64 trozo = std::numeric_limits<qint64>::max()) {
        plat::setLlamadaEscribir([this, cabe, codigo, trozo](int fd, const char* datos, qint64 largo) -> qint64 {
            const qint64 n = std::min({largo, trozo, cabe - escritos});
            if (n <= 0) {
                errno = codigo;
                return -1;
            }
            const qint64 hecho = ::write(fd, datos, size_t(n));
            if (hecho > 0) escritos += hecho;
            return hecho;
        });
    }
    ~DiscoQueSeLlena() { plat::setLlamadaEscribir({}); }
    qint64 escritos = 0;
};

TEST_F(Impresion, AWriteThatFailsPartWayIsToldOnceWithItsReasonAndLeavesTheNameAsItWas) {
    dibujarRuido(lienzoCronograma().lienzo());
    dibujarAlgo(CPU_Grafico::abrir().lienzo());
    ponerTabla({"16"}, {{"1", 1}});
    const QString nuevo = ruta(QStringLiteral("lleno.pdf"));
    const QString viejo = ruta(QStringLiteral("viejo.pdf"));
    ponerInformeAnterior(viejo);
    const QStringList antes = QDir(ruta(QString())).entryList(QDir::Files);
    const struct {
        int codigo;
        QString motivo;
    } casos[] = {
        {ENOSPC, QStringLiteral("el disco está lleno, no cabe el archivo \"%1\"")},
        {EDQUOT, QStringLiteral("el disco está lleno, no cabe el archivo \"%1\"")},
        {EIO, QStringLiteral("no se puede escribir el archivo \"%1\" (error de lectura o escritura en el disco)")},
    };
    for (const auto& c : casos)
        for (const QString& pdf : {nuevo, viejo})
            for (int clase : {0, 1, 2, 3, 4}) {
                SCOPED_TRACE(QStringLiteral("%1, %2, clase %3").arg(c.codigo).arg(pdf).arg(clase).toStdString());
                plat::setRespondedorImpresora([pdf]() -> std::optional<QString> { return pdf; });
                mensajes.vistos.clear();
                DiscoQueSeLlena disco(2000, c.codigo, 700);
                ImprimirInstruccion(int16_t(clase));
                ASSERT_EQ(mensajes.vistos.size(), 1);
                EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
                EXPECT_TRUE(mensajes.vistos[0].texto.contains(c.motivo.arg(pdf))) << mensajes.vistos[0].texto.toStdString();
                EXPECT_TRUE(mensajes.vistos[0].texto.contains(pdf));
                EXPECT_EQ(disco.escritos, 2000);
            }
    comprobarNadaEscrito(nuevo, viejo, antes);

    // A disk with room that takes little at a time still gets the whole PDF, and nothing is
    // said.
    plat::setRespondedorImpresora([nuevo]() -> std::optional<QString> { return nuevo; });
    mensajes.vistos.clear();
    {
        DiscoQueSeLlena amplio(1 << 26, ENOSPC, 700);
        ImprimirInstruccion(4);
        EXPECT_GT(amplio.escritos, 700);
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    EXPECT_EQ(campoPdfinfo(nuevo, QStringLiteral("Pages")).toInt(), 3);
}

// While it lives, this process writes no file past `bytes`: a disk that fills up. A write
// past the limit fails with EFBIG instead of raising SIGXFSZ.
class LimiteArchivos {
public:
    explicit LimiteArchivos(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &antes_);
        // Ignored before the limit is lowered. With its default action the signal would end the
        // process at the first write that is too long.
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = antes_;
        // Only the soft limit changes. An ordinary process may raise it again up to the hard
        // limit, which is what lets the destructor restore it.
        l.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &l), 0);
    }
    ~LimiteArchivos() {
        // The limit goes back first, so no write can meet it once the signal has its former action
        // again.
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, senal_);
    }

private:
    // Both limits as they were, the hard one included.
    rlimit antes_{};
    // The action that std::signal() replaced, handed back on destruction.
    void (*senal_)(int) = nullptr;
};

// Runs the disabled test `prueba` of this program in a process of its own and fails unless it
// passes within `segundos`: what it does to its process (a lowered limit) stays there, and a
// print that hangs fails here instead of stopping the run.
void pasaEnOtroProceso(const QString& prueba, int segundos = 30) {
    QProcess hijo;
    hijo.setProcessChannelMode(QProcess::MergedChannels);
    hijo.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + prueba});
    ASSERT_TRUE(hijo.waitForStarted());
    const bool terminado = hijo.waitForFinished(segundos * 1000);
    if (!terminado) {
        hijo.kill();
        hijo.waitForFinished();
    }
    const std::string salida = hijo.readAll().toStdString();
    EXPECT_TRUE(terminado) << prueba.toStdString() << " has not ended in " << segundos << " s\n" << salida;
    EXPECT_TRUE(terminado && hijo.exitStatus() == QProcess::NormalExit && hijo.exitCode() == 0) << salida;
    // A filter that matches no test passes too.
    EXPECT_NE(salida.find("[  PASSED  ] 1 test."), std::string::npos) << salida;
}

// Run by the next test in a process of its own: a file size limit that the report passes.
TEST_F(Impresion, DISABLED_PrintsPastALoweredFileSizeLimit) {
    dibujarRuido(lienzoCronograma().lienzo());
    const QString nuevo = ruta(QStringLiteral("nuevo.pdf"));
    const QString viejo = ruta(QStringLiteral("viejo.pdf"));
    ponerInformeAnterior(viejo);
    const QStringList antes = QDir(ruta(QString())).entryList(QDir::Files);
    // The header alone is written in small pieces, the timing diagram's picture in large ones.
    for (int clase : {0, 1})
        for (const QString& pdf : {nuevo, viejo}) {
            SCOPED_TRACE(QStringLiteral("%1, clase %2").arg(pdf).arg(clase).toStdString());
            mensajes.vistos.clear();
            plat::setRespondedorImpresora([pdf]() -> std::optional<QString> { return pdf; });
            {
                LimiteArchivos limite(3000);
                ImprimirInstruccion(int16_t(clase));
            }
            ASSERT_EQ(mensajes.vistos.size(), 1);
            EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
            // The reason is the system's for the write that failed past the limit.
            const QString motivo = QStringLiteral("no se puede escribir el archivo \"%1\" (el archivo "
                                                  "ha llegado al tamaño máximo permitido)")
                                       .arg(pdf);
            EXPECT_TRUE(mensajes.vistos[0].texto.contains(motivo)) << mensajes.vistos[0].texto.toStdString();
        }
    comprobarNadaEscrito(nuevo, viejo, antes);
}

TEST_F(Impresion, AFileThatCannotBeWrittenWholeKeepsItsNameAsItWas) {
    pasaEnOtroProceso(QStringLiteral("Impresion.DISABLED_PrintsPastALoweredFileSizeLimit"));
}

// Run by the next test in a process of its own: a named pipe that no program reads.
TEST_F(Impresion, DISABLED_PrintsIntoAPipeThatNothingReads) {
    dibujarAlgo(lienzoCronograma().lienzo());
    const QString tubo = ruta(QStringLiteral("tubo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
    plat::setRespondedorImpresora([tubo]() -> std::optional<QString> { return tubo; });
    QElapsedTimer reloj;
    reloj.start();
    ImprimirInstruccion(1);
    EXPECT_LT(reloj.elapsed(), 5000);
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
    EXPECT_TRUE(mensajes.vistos[0].texto.contains(QStringLiteral("ningún programa lee el archivo \"%1\"").arg(tubo)))
        << mensajes.vistos[0].texto.toStdString();
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(tubo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(Impresion, APipeThatNothingReadsIsToldAtOnce) {
    pasaEnOtroProceso(QStringLiteral("Impresion.DISABLED_PrintsIntoAPipeThatNothingReads"));
}

// The reader of a named pipe, in a thread of its own: a reader from its construction on, so
// a print finds it there, it takes whatever comes until the writer closes its end.
class LectorTubo {
public:
    explicit LectorTubo(const QString& tubo) : fd_(::open(QFile::encodeName(tubo).constData(), O_RDONLY | O_NONBLOCK)) {
        EXPECT_GE(fd_, 0);
        hilo_.reset(QThread::create([this] { leer(); }));
        hilo_->start();
    }
    ~LectorTubo() {
        hilo_->wait();
        ::close(fd_);
    }
    // All that was read, once the writer has closed.
    QByteArray leido() {
        EXPECT_TRUE(hilo_->wait(30000));
        return leido_;
    }

private:
    // Until a writer has come, poll reports neither data nor a hang-up.
    void leer() {
        pollfd p{fd_, POLLIN, 0};
        char trozo[16384];
        while (::poll(&p, 1, 30000) > 0) {
            const ssize_t n = ::read(fd_, trozo, sizeof trozo);
            if (n > 0) leido_.append(trozo, n);
            else if (n == 0 || errno != EAGAIN) return;
        }
    }

    int fd_;
    QByteArray leido_;
    std::unique_ptr<QThread> hilo_;
};

// A pipe (like a device) at the chosen name is written into, not replaced by a new file; a
// report larger than the pipe's buffer waits for its reader.
TEST_F(Impresion, AnOutputThatIsNoRegularFileIsWrittenInPlace) {
    dibujarRuido(lienzoCronograma().lienzo());
    const QString tubo = ruta(QStringLiteral("tubo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
    LectorTubo lector(tubo);
    plat::setRespondedorImpresora([tubo]() -> std::optional<QString> { return tubo; });
    ImprimirInstruccion(1);
    EXPECT_TRUE(mensajes.vistos.isEmpty()) << (mensajes.vistos.isEmpty() ? "" : mensajes.vistos[0].texto.toStdString());
    const QByteArray leido = lector.leido();
    EXPECT_GT(leido.size(), 64 * 1024);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(tubo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    QFile copia(ruta(QStringLiteral("leido.pdf")));
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write(leido);
    copia.close();
    EXPECT_EQ(campoPdfinfo(copia.fileName(), QStringLiteral("Pages")).toInt(), 1);
    EXPECT_EQ(imagenesPdf(copia.fileName()).size(), 1);
}

// Texts and pictures keep 10 mm (28.35 points) from every edge of the A4 paper.
TEST_F(Impresion, EveryPageKeepsTenMillimetresFromTheEdges) {
    // Strokes across the canvas give pictures wide enough to press against the margins, which a
    // small drawing would not do.
    dibujarRuido(lienzoCronograma().lienzo());
    dibujarRuido(CPU_Grafico::abrir().lienzo());
    QVector<QVariantList> filas;
    // Each period prints two lines, 160 in all, so the list also reaches the bottom of a page and
    // runs on to another.
    for (int p = 1; p <= 80; ++p) filas.append({"1", p});
    ponerTabla({"16"}, filas);
    const QString pdf = imprimirEnPdf(4);
    ASSERT_TRUE(mensajes.vistos.isEmpty());
    // 10 mm over 25.4 mm to the inch, times 72 points, is 28.35.
    const double margen = 10 / 25.4 * 72;
    const QRectF dentro(margen, margen, 595.28 - 2 * margen, 841.89 - 2 * margen);
    const QVector<QRectF> cajas = cajasPdf(pdf, ruta(QString()));
    // Without this a PDF that yielded no boxes would pass the loop below unchecked.
    EXPECT_GT(cajas.size(), 80);
    // Half a point of tolerance on each side covers the rounding in the tool's coordinates.
    for (const QRectF& c : cajas)
        EXPECT_TRUE(dentro.adjusted(-0.5, -0.5, 0.5, 0.5).contains(c))
            << c.left() << ", " << c.top() << " " << c.width() << " x " << c.height();
}

// A line wider than the paper's printable width goes on in the next line, from the left
// margin, and nothing of it is lost.
TEST_F(Impresion, ALongValueStaysOnThePaperWhole) {
    ponerTabla({"7"}, {{valorLargo(), 1}});
    const QString pdf = imprimirEnPdf(2);
    ASSERT_TRUE(mensajes.vistos.isEmpty());
    const QStringList texto = textoPdf(pdf);
    ASSERT_EQ(texto.size(), 2 + 1 + 2);
    EXPECT_EQ(texto[3] + texto[4], valorLargo() + QStringLiteral("->Operación de la ALU"));
    const double margen = 10 / 25.4 * 72;
    const QRectF dentro(margen, margen, 595.28 - 2 * margen, 841.89 - 2 * margen);
    const QVector<QRectF> cajas = cajasPdf(pdf, ruta(QString()));
    ASSERT_EQ(cajas.size(), texto.size());
    for (const QRectF& c : cajas) {
        EXPECT_TRUE(dentro.adjusted(-0.5, -0.5, 0.5, 0.5).contains(c))
            << c.left() << ", " << c.top() << " " << c.width() << " x " << c.height();
        EXPECT_NEAR(c.left(), cajas[0].left(), 0.5);
    }
}

TEST_F(Impresion, CancellingPrintsNothingAndSaysNothing) {
    plat::setRespondedorImpresora([this]() -> std::optional<QString> {
        ++dialogos;
        // An empty answer is what a cancelled dialog gives.
        return std::nullopt;
    });
    for (int clase : {1, 2, 3, 4}) ImprimirInstruccion(int16_t(clase));
    // Each kind got as far as asking, so the absence of files comes from the answer.
    EXPECT_EQ(dialogos, 4);
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    EXPECT_TRUE(QDir(ruta(QString())).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

TEST_F(Impresion, AFailureSendsNothingAndSaysWhatFailed) {
    // A file in a folder that does not exist.
    plat::setRespondedorImpresora([this]() -> std::optional<QString> {
        return ruta(QStringLiteral("no-existe/informe.pdf"));
    });
    ImprimirInstruccion(1);
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
    EXPECT_TRUE(mensajes.vistos[0].texto.contains(QStringLiteral("no-existe/informe.pdf")));
    // The failed print must not create the missing folder either.
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("no-existe"))));

    // No work table: the signal list cannot be read, for kind 2 and for kind 4.
    sql(QStringLiteral("DROP TABLE SenalesTemp"));
    // Kind 4 includes the list as its second section, so it has to fail as a whole and not print
    // the other two.
    for (int clase : {2, 4}) {
        mensajes.vistos.clear();
        const QString pdf = imprimirEnPdf(clase);
        EXPECT_FALSE(QFileInfo::exists(pdf));
        ASSERT_EQ(mensajes.vistos.size(), 1);
        EXPECT_TRUE(mensajes.vistos[0].texto.contains(QStringLiteral("tabla de trabajo")))
            << mensajes.vistos[0].texto.toStdString();
        plat::Informe inf(kArea, kLinea);
        QString error;
        // The same failure one level down: composing reports it and fills in the error text, which
        // is where the printed command's message can come from.
        EXPECT_FALSE(ComponerInforme(int16_t(clase), inf, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST_F(Impresion, WithoutTheHookTheRealPrinterDialogOpensAndRejectingItWritesNothing) {
    QString clase;
    // Set up before printing, because the dialog is modal and ImprimirInstruccion() does not
    // return until it closes. The fixture installs no hook, so the real dialog appears.
    alAparecerModal([&clase](QWidget* m) {
        clase = QString::fromLatin1(m->metaObject()->className());
        // The class name is noted for any modal widget, but only a dialog can be rejected.
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
    });
    ImprimirInstruccion(1);
    EXPECT_EQ(clase, QStringLiteral("QPrintDialog"));
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    EXPECT_TRUE(QDir(ruta(QString())).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

// What the real dialog offers: the report's whole, in grey, into the file chosen last.
struct OfertaDialogo {
    // What the dialog's file field held when it appeared, before the test typed anything.
    QString archivo;
    // True when the group with the page range is hidden.
    bool sinRango = false;
    bool gris = false;
};

TEST_F(Impresion, TheDialogOffersNoPageRangeStartsGreyAndKeepsTheFileForTheSession) {
    dibujarAlgo(lienzoCronograma().lienzo());
    const QString primero = ruta(QStringLiteral("elegido.pdf"));
    QVector<OfertaDialogo> ofertas;
    // Prepares the answer to one dialog, so it is called again before each print. An empty name
    // means accepting the file that is offered.
    const auto responder = [&](const QString& archivo) {
        // The name is captured by value because the callback runs after this function has
        // returned; the list of offers outlives it and is taken by reference.
        alAparecerModal([&, archivo](QWidget* m) {
            auto* dialogo = qobject_cast<QPrintDialog*>(m);
            ASSERT_NE(dialogo, nullptr);
            // These are object names inside Qt's own print dialog, so the three pointers are
            // checked before they are used.
            auto* nombre = m->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* rango = m->findChild<QWidget*>(QStringLiteral("gbPrintRange"));
            auto* gris = m->findChild<QRadioButton*>(QStringLiteral("grayscale"));
            ASSERT_TRUE(nombre && rango && gris);
            // Recorded before the name is changed, so it shows what the program offered.
            ofertas.append({nombre->text(), rango->isHidden(), gris->isChecked()});
            if (!archivo.isEmpty()) nombre->setText(archivo);
            dialogo->accept();
        });
    };
    responder(primero);
    ImprimirInstruccion(1);
    ASSERT_TRUE(QFileInfo::exists(primero));
    // Removed so that finding it again at the end proves that the second print wrote it.
    QFile::remove(primero);
    responder(QString());  // accepted as offered
    ImprimirInstruccion(3);
    ASSERT_EQ(ofertas.size(), 2);
    // The second dialog already holds the name typed into the first.
    EXPECT_EQ(ofertas[1].archivo, primero);
    for (const OfertaDialogo& o : ofertas) {
        EXPECT_TRUE(o.sinRango);
        EXPECT_TRUE(o.gris);
    }
    EXPECT_TRUE(QFileInfo::exists(primero));
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(Impresion, ThePrintCommandsActOnlyWhenSomethingIsOpen) {
    // The fixture leaves an operation open; without it and without a stored instruction, nothing
    // counts as open.
    estado().OperacionActual.clear();
    for (const char* nombre : {"MDI_MEN_ARC_IMP_SoloCronograma", "MDI_MEN_ARC_IMP_Grafico",
                               "MDI_MEN_ARC_Historial", "MDI_MEN_ARC_ImprimirTodo"}) {
        imprimirEnPdf(0);  // installs the answering hook; kind 0 prints the header
        // Taken after the direct print, which asks once itself, so only the menu item can change
        // the count.
        const int antes = dialogos;
        principal().findChild<QAction*>(QString::fromLatin1(nombre))->trigger();
        EXPECT_EQ(dialogos, antes) << nombre;
    }
    EXPECT_FALSE(MDIForm1::AlgoAbierto());
    const int antes = dialogos;
    principal().Toolbar1(4)->trigger();
    EXPECT_EQ(dialogos, antes);
    // A stored instruction alone counts as something open, even with no operation named.
    estado().InstruccionActual = 3;
    EXPECT_TRUE(MDIForm1::AlgoAbierto());
    principal().Toolbar1(4)->trigger();
    // The hook left by the loop answers this print, and exactly one more dialog shows that the
    // earlier silence came from the check and not from the button.
    EXPECT_EQ(dialogos, antes + 1);
}

// ---- end to end ----

class PrintWalk : public BaseDatosSembrada {
protected:
    // A stored completed instruction of two periods on the largest computer (23 signals),
    // reopened from the start dialog of `w`.
    void reabrirCompletada(MDIForm1& w) {
        // Leaves the instruction stored below as the only one.
        sql(QStringLiteral("DELETE FROM TB_Instrucciones"));
        ponerOperacion(9001, QStringLiteral("TSTM"));
        guardar({40, 9001, QStringLiteral("A"), {"AX", "BX"}, QStringLiteral("2")});
        // Signals 16 and 17 in period 1 and signal 5 in period 2, so both periods have something
        // to draw and to list.
        sql(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (40, 1, 16, '1'), (40, 1, 17, '2'), "
                           "(40, 2, 5, 'CP')"));
        // The rows were written by direct SQL, so the shared result sets are refreshed before the
        // start dialog reads them.
        RefrescarRecordsets();
        // Installed before Arrancar(), which waits in the dialog: the script picks the completed
        // instructions and accepts.
        GuionModal g({[](QWidget* m) {
            m->findChild<QRadioButton*>(QStringLiteral("OPT_Completa"))->setChecked(true);
            pulsar(m, "CMD_Aceptar");
        }});
        w.Arrancar();
        // Exactly one dialog, and it is the start dialog. These checks make a failed reopening
        // show here and not as an odd print later.
        ASSERT_EQ(g.vistos(), QStringList{"INI_Abrir"});
        ASSERT_EQ(estado().InstruccionActual, 40);
        ASSERT_EQ(estado().ModoApertura, 3);
        ASSERT_EQ(estado().NumeroSenalesMaquina, 23);
    }
};

TEST_F(PrintWalk, AReopenedCompletedInstructionPrintsFromEveryMenuItemAndTheToolbar) {
    MDIForm1 w;
    reabrirCompletada(w);

    int n = 0;
    QString pdf;
    // Each dialog gets a new file name and leaves it in `pdf`, so the checks read the file of the
    // latest print. The number doubles as the count of dialogs.
    plat::setRespondedorImpresora([&]() -> std::optional<QString> {
        pdf = ruta(QStringLiteral("e2e%1.pdf").arg(++n));
        return pdf;
    });
    // A single blank before the colon, because textoPdf() collapses the two that are printed.
    const QString cab = QStringLiteral("Instrucción : TSTM AX,BX");
    struct Caso {
        const char* item;  // null: the toolbar's "Imprimir"
        QString titulo;
        int minimoPaginas;
    };
    // The page counts are lower limits, since a list may need more than one page. The list has no
    // title of its own, so its text is left empty and not searched for.
    const Caso casos[] = {
        {"MDI_MEN_ARC_IMP_SoloCronograma", "Cronograma - Número de periodos", 1},
        {"MDI_MEN_ARC_Historial", "", 1},
        {"MDI_MEN_ARC_IMP_Grafico", "Máquina - Instruccion acabada", 1},
        {"MDI_MEN_ARC_ImprimirTodo", "Máquina - Instruccion acabada", 3},
        {nullptr, "Máquina - Instruccion acabada", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item ? c.item : "Toolbar1(4)");
        const int antes = n;
        if (c.item)
            w.findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
        else
            w.Toolbar1(4)->trigger();
        // One dialog for each command, also for the one that prints all three sections.
        ASSERT_EQ(n, antes + 1);
        ASSERT_TRUE(QFileInfo::exists(pdf));
        EXPECT_GE(campoPdfinfo(pdf, QStringLiteral("Pages")).toInt(), c.minimoPaginas);
        const QStringList t = textoPdf(pdf);
        // Fatal, because the next check takes the first line.
        ASSERT_FALSE(t.isEmpty());
        EXPECT_EQ(t[0], cab);
        if (!c.titulo.isEmpty()) EXPECT_TRUE(t.join(u'\n').contains(c.titulo));
        const QString capturas = qEnvironmentVariable("MELDORA_CAPTURAS");
        // The toolbar's print has no item name to save under and is left out.
        if (!capturas.isEmpty() && c.item)
            QFile::copy(pdf, QDir(capturas).filePath(QString::fromLatin1(c.item) + QStringLiteral(".pdf")));
    }

    // With the views closed, printing opens the computer diagram again through "Mostrar
    // gráfico", drawn, and prints its picture on the last page.
    CerrarVentanaCronograma();
    // Deleting the window forces the print to build and draw the diagram again.
    delete CPU_Grafico::actual();
    w.Toolbar1(4)->trigger();
    ASSERT_NE(CPU_Grafico::actual(), nullptr);
    const int ultima = campoPdfinfo(pdf, QStringLiteral("Pages")).toInt();
    const QVector<ImagenPdf> imagenes = imagenesPdf(pdf);
    ASSERT_FALSE(imagenes.isEmpty());
    // The computer diagram is the last section, so the last picture must lie on the last page.
    EXPECT_EQ(imagenes.last().pagina, ultima);
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    // The hook refers to local variables, and this fixture has no TearDown() of its own to remove
    // it.
    plat::setRespondedorImpresora({});
}

// Run by the next test in a process of its own, on the screen its environment gives: prints
// the timing diagram and the computer diagram of the reopened instruction into the folder
// MELDORA_PANTALLA_PDF.
TEST_F(PrintWalk, DISABLED_PrintsBothDiagramsOnThisScreen) {
    const QString carpeta = qEnvironmentVariable("MELDORA_PANTALLA_PDF");
    ASSERT_FALSE(carpeta.isEmpty());
    const QSize pantalla = QGuiApplication::primaryScreen()->size();
    ASSERT_EQ(QStringLiteral("%1x%2").arg(pantalla.width()).arg(pantalla.height()),
              qEnvironmentVariable("MELDORA_PANTALLA_ESPERADA"));
    MDIForm1 w;
    w.showMaximized();
    reabrirCompletada(w);
    for (const auto& [item, nombre] : {std::pair{"MDI_MEN_ARC_IMP_SoloCronograma", "cronograma.pdf"},
                                       std::pair{"MDI_MEN_ARC_IMP_Grafico", "grafico.pdf"}}) {
        const QString pdf = QDir(carpeta).filePath(QString::fromLatin1(nombre));
        plat::setRespondedorImpresora([pdf]() -> std::optional<QString> { return pdf; });
        w.findChild<QAction*>(QString::fromLatin1(item))->trigger();
        EXPECT_TRUE(QFileInfo::exists(pdf));
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    plat::setRespondedorImpresora({});
}

// The same instruction printed on a 1600 x 1000 and on a 2560 x 1440 screen gives the same
// pictures, at the same place and size on the paper: 96 pixels an inch.
TEST_F(PrintWalk, ThePrintedPicturesDoNotDependOnTheScreen) {
    const QSize pantallas[] = {QSize(1600, 1000), QSize(2560, 1440)};
    QVector<QString> carpetas;
    for (const QSize& p : pantallas) {
        const QString nombre = QStringLiteral("%1x%2").arg(p.width()).arg(p.height());
        const QString carpeta = ruta(nombre);
        ASSERT_TRUE(QDir().mkpath(carpeta));
        // Qt's offscreen platform reads its screens from a JSON file, one for each size.
        const QString config = ruta(nombre + QStringLiteral(".json"));
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Both screens have the same 96 dots an inch and a pixel ratio of 1, so the size is the
        // only difference between the runs.
        f.write(QStringLiteral("{\"screens\": [{\"name\": \"pantalla\", \"x\": 0, \"y\": 0, "
                               "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                               "\"dpr\": 1}]}")
                    .arg(p.width())
                    .arg(p.height())
                    .toUtf8());
        // Closed before the child starts, so that the buffered text is on disk when it is read.
        f.close();
        QProcess hijo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The platform is chosen when the application starts, so each screen needs a process of
        // its own.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
        env.insert(QStringLiteral("MELDORA_PANTALLA_PDF"), carpeta);
        env.insert(QStringLiteral("MELDORA_PANTALLA_ESPERADA"), nombre);
        hijo.setProcessEnvironment(env);
        // Both outputs go into one channel, so a failing child's whole report appears in the
        // message below.
        hijo.setProcessChannelMode(QProcess::MergedChannels);
        // This same program is run again. The filter picks the one disabled test, and the first
        // option is needed for it to run at all.
        hijo.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_also_run_disabled_tests"),
                    QStringLiteral("--gtest_filter=PrintWalk.DISABLED_PrintsBothDiagramsOnThisScreen")});
        ASSERT_TRUE(hijo.waitForFinished(60000));
        ASSERT_EQ(hijo.exitCode(), 0) << hijo.readAll().toStdString();
        carpetas.append(carpeta);
    }
    for (const char* nombre : {"cronograma.pdf", "grafico.pdf"}) {
        SCOPED_TRACE(nombre);
        // In these three lists index 0 is the smaller screen and index 1 the larger.
        QVector<QVector<ImagenPdf>> listas;
        QVector<QVector<QImage>> figuras;
        QVector<QVector<QRectF>> cajas;
        for (const QString& c : carpetas) {
            const QString pdf = QDir(c).filePath(QString::fromLatin1(nombre));
            listas.append(imagenesPdf(pdf));
            // The extracted pictures go into a folder of their own for each PDF, named after it,
            // so those of the two diagrams do not mix.
            figuras.append(figurasPdf(pdf, QDir(c).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png"))));
            cajas.append(cajasPdf(pdf, c));
        }
        // One picture on each side, which the direct indexing below relies on.
        ASSERT_EQ(listas[0].size(), 1);
        ASSERT_EQ(listas[1].size(), 1);
        const ImagenPdf& a = listas[0][0];
        const ImagenPdf& b = listas[1][0];
        EXPECT_EQ(a.pixeles, b.pixeles);
        EXPECT_EQ(a.ppi, b.ppi);
        // Pixels per inch of paper: 96 means that a pixel of the drawing takes 15 twips on both
        // axes.
        EXPECT_NEAR(a.ppi.width(), 96, 1);
        EXPECT_NEAR(a.ppi.height(), 96, 1);
        // The drawing, not the screen: a few hundred pixels each way.
        EXPECT_LT(a.pixeles.width(), 1000);
        // The lower limits that follow rule out an almost empty picture, which would also be the
        // same on both screens.
        EXPECT_LT(a.pixeles.height(), 800);
        EXPECT_GT(a.pixeles.width(), 300);
        EXPECT_GT(a.pixeles.height(), 200);
        ASSERT_EQ(figuras[0].size(), 1);
        ASSERT_EQ(figuras[1].size(), 1);
        // Equal sizes could still hide different drawings, so the pixels are compared as well.
        EXPECT_EQ(figuras[0][0], figuras[1][0]);
        EXPECT_TRUE(figuras[0][0].allGray());  // printed in grey
        // Positions and sizes on the paper, of the text lines as well as the picture, in points.
        EXPECT_EQ(cajas[0], cajas[1]);
    }
}

}  // namespace
