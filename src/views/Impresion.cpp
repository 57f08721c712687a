#include "views/Impresion.h"

#include "design/PlantillaOperandos.h"
#include "platform/print/Impresora.h"
#include "platform/print/Informe.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/VistaImagen.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/ValorSenal.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/Montaje.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QPrinter>
#include <algorithm>

namespace {

// Where a view's picture goes: 100 twips from the left, 1000 from the top or below the line
// above it.
constexpr double kXFigura = 100;
constexpr double kYFigura = 1000;

const QString kSangria = QStringLiteral("     ");

bool fallo(QString* error, const QString& motivo) {
    if (error) *error = motivo;
    return false;
}

void Cabecera(plat::Informe& informe) {
    const Estado& e = estado();
    informe.Print(QStringLiteral("Instrucción  : ") +
                  TextoInstruccion(e.OperacionActual, e.OperandosActuales[0],
                                   e.OperandosActuales[1]));
    informe.Print(QStringLiteral("Fecha        : ") +
                  QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    informe.Print();
}

// What the view has drawn, at its own size, below the last line, shrunk evenly when it would
// not fit in the rest of the page; never enlarged or cut. The blank rest of the view's image,
// as large as the screen, is not part of it.
void PonerFigura(plat::Informe& informe, const plat::VistaImagen* lienzo) {
    if (!lienzo || lienzo->extension().isEmpty()) return;
    const QImage& imagen = lienzo->imagen();
    const QRect parte = lienzo->extension();
    const double y = std::max(kYFigura, informe.CurrentY());
    const QSizeF propio = plat::TamanoEnTwips(imagen, parte);
    const QSizeF hueco(informe.area().width() - kXFigura, informe.area().height() - y);
    const double f = std::min({1.0, hueco.width() / propio.width(), hueco.height() / propio.height()});
    if (f <= 0) return;
    informe.PaintPicture(imagen, kXFigura, y, propio.width() * f, propio.height() * f, parte);
}

void SeccionCronograma(plat::Informe& informe) {
    informe.Print(QStringLiteral("Cronograma - Número de periodos : ") +
                  QString::number(estado().TotalPeriodos));
    if (!CPU_Cronograma::actual()) MostrarVentanaCronograma();
    if (CPU_Cronograma* v = CPU_Cronograma::actual()) PonerFigura(informe, &v->Picture1());
}

void SeccionGrafico(plat::Informe& informe) {
    informe.Print(estado().ModoApertura == 3 ? QStringLiteral("Máquina - Instruccion acabada")
                                             : QStringLiteral("Máquina - Instruccion inacabada"));
    if (!CPU_Grafico::actual()) MostrarVentanaGrafico();
    PonerFigura(informe, CPU_Grafico::actual());
}

// The catalog descriptions of the work table's signals, each read once with a bound query,
// so that the shared catalog result set keeps no filter. A signal missing from the catalog
// is named by its number.
class Descripciones {
public:
    bool de(const QString& columna, QString* descripcion, QString* error) {
        auto it = leidas_.constFind(columna);
        if (it == leidas_.constEnd()) {
            const plat::ResultadoConsulta r = ConexionBD().Tutorial().Consultar(
                QStringLiteral("SELECT DESCRIPCION FROM TB_Señales WHERE SEÑAL_NUMERO = ?"),
                {columna.toLongLong()});
            if (!r.ok)
                return fallo(error, QStringLiteral("no se puede leer el catálogo de señales (%1)")
                                        .arg(r.error));
            it = leidas_.insert(columna, r.filas.isEmpty()
                                             ? QStringLiteral("Señal ") + columna
                                             : r.filas[0].value(0).toString());
        }
        *descripcion = *it;
        return true;
    }

private:
    QHash<QString, QString> leidas_;
};

// Every row of the work table in Secuencia order: its "Secuencia" line, then one line per
// listed signal, from the last signal column to the first. "-", a value that reads as 0 and
// a cell with no value are not listed.
bool SeccionHistorial(plat::Informe& informe, QString* error) {
    const plat::ResultadoConsulta tabla = ConexionBD().Tutorial().Consultar(
        QStringLiteral("SELECT * FROM SenalesTemp ORDER BY Secuencia"));
    if (!tabla.ok)
        return fallo(error, QStringLiteral("no se puede leer la tabla de trabajo de las señales (%1)")
                                .arg(tabla.error));
    const int secuencia = int(tabla.columnas.size()) - 1;  // always the last column
    Descripciones descripciones;
    QString descripcion;
    for (const QVector<QVariant>& fila : tabla.filas) {
        informe.Print(QStringLiteral("Secuencia ") + fila.value(secuencia).toString());
        for (int c = secuencia - 1; c >= 0; --c) {
            const QVariant& v = fila[c];
            if (!CeldaListada(v)) continue;
            if (!descripciones.de(tabla.columnas[c], &descripcion, error)) return false;
            informe.Print(ValorActivo(v) ? kSangria + descripcion
                                         : kSangria + v.toString() + QStringLiteral("->") + descripcion);
        }
    }
    return true;
}

}  // namespace

bool ComponerInforme(int16_t clase, plat::Informe& informe, QString* error) {
    Cabecera(informe);
    switch (clase) {
        case 1: SeccionCronograma(informe); return true;
        case 2: return SeccionHistorial(informe, error);
        case 3: SeccionGrafico(informe); return true;
        case 4:
            SeccionCronograma(informe);
            informe.NewPage();
            if (!SeccionHistorial(informe, error)) return false;
            informe.NewPage();
            SeccionGrafico(informe);
            return true;
        default: return true;
    }
}

void ImprimirInstruccion(int16_t clase) {
    QPrinter impresora(QPrinter::HighResolution);
    if (!plat::ElegirImpresora(impresora, VentanaPrincipal())) return;
    plat::PrepararImpresora(impresora);
    plat::Informe informe = plat::Informe::Para(impresora);
    QString error;
    if (!ComponerInforme(clase, informe, &error) ||
        !plat::EndDoc(informe, impresora, &error))
        plat::MsgBox(QStringLiteral("Error: No se ha podido imprimir: %1.").arg(error),
                     plat::Icono::Critico);
}
