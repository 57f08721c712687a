/*
 * Builds a window with two halves: labels describing the configured computer, and a grid fed by a
 * data control over HistorialTemp. A refresh goes through two result sets. The shared set Aux3
 * empties and refills the table inside a transaction, and after the commit the window's own data
 * control reads it again for the grid. The lines come from one row of SenalesTemp, whose column
 * names are signal numbers, joined in memory with the catalogue's descriptions. The current period
 * and the machine options are both read from the shared state.
 */
#include "views/CPU_Historial.h"

#include "platform/db/DataControl.h"
#include "platform/ui/Colocacion.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/ValorSenal.h"

#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QTableView>

namespace {

// Command of the shared set that is emptied and refilled. It asks for no order, because only the
// grid's query below decides what the user sees first.
const char* const kHistorial = "select * from HistorialTemp";
// The grid shows the rows in the order they were written: the last registered signal first.
const char* const kListaHistorial = "SELECT * FROM HistorialTemp ORDER BY rowid";

// Position and width are in twips, converted for `padre`, and the height is fixed at 255. The
// parent widget owns the label, so callers may drop the returned pointer.
QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, int izquierda,
                 int arriba, int ancho, Qt::Alignment alineacion = Qt::AlignLeft) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(plat::rectTwips(padre, izquierda, arriba, ancho, 255));
    l->setAlignment(alineacion | Qt::AlignTop);
    return l;
}

// An option outside 1 to 3 gives an empty text, so its label stays blank instead of naming a wrong
// machine.
QString textoAlu(int opcion) {
    switch (opcion) {
        case 1: return QStringLiteral("1 Alu entera");
        case 2: return QStringLiteral("2 Alu enteras");
        case 3: return QStringLiteral("2 Alu, 1 entera y otra fija");
        default: return {};
    }
}

// The plural stands for one read port too, as the window has always said it.
QString textoBancoRegistro(int entradas, int salidas) {
    // One input and two outputs, for instance, read "1 entrada, 2 salidas".
    return QString::number(entradas) + QStringLiteral(" entrada, ") + QString::number(salidas) +
           QStringLiteral(" salidas");
}

QString textoCp(int opcion) {
    switch (opcion) {
        case 1: return QStringLiteral("incremento manual");
        case 2: return QStringLiteral("autoincremento");
        default: return {};
    }
}

QString textoBus(int opcion) {
    switch (opcion) {
        case 1: return QStringLiteral("Bus compartido");
        case 2: return QStringLiteral("Buses separados");
        default: return {};
    }
}

// Descriptions of the catalogue signals by number. A signal without a catalogue row has none.
bool leerDescripciones(plat::Conexion& c, QHash<qint64, QString>* descripciones,
                       QString* error) {
    // The loop below reads the cells by position, so the number must stay first and the
    // description second. If a number came twice, the later row would replace the earlier one in
    // the hash.
    const plat::ResultadoConsulta r =
        c.Consultar(QStringLiteral("SELECT SEÑAL_NUMERO, DESCRIPCION FROM TB_Señales"));
    if (!r.ok) {
        if (error) *error = r.error;
        return false;
    }
    for (const QVector<QVariant>& f : r.filas) descripciones->insert(f[0].toLongLong(), f[1].toString());
    return true;
}

// Returns false so that a caller can store the reason and leave in one statement; a null `error`
// simply drops the reason.
bool fallar(QString* error, const QString& motivo) {
    if (error) *error = motivo;
    return false;
}

}  // namespace

CPU_Historial::CPU_Historial() {
    setObjectName(QStringLiteral("CPU_Historial"));
    setWindowTitle(QStringLiteral("Historial."));
    // Without this a child widget would not paint its own background, and the palette colour set
    // below would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));  // the system's menu colour
    setPalette(p);

    QLabel* titulo = etiqueta(this, "Label1", QStringLiteral("Opciones de computadora elegidas."),
                              120, 0, 3135);
    QFont negrita = titulo->font();
    negrita.setPointSizeF(8.25);
    negrita.setBold(true);
    titulo->setFont(negrita);
    etiqueta(this, "HIS_LAB_Alu", QStringLiteral("ALU:"), 120, 360, 855, Qt::AlignRight);
    etiqueta(this, "HIS_LAB_BReg", QStringLiteral("Banco reg.:"), 120, 720, 855, Qt::AlignRight);
    etiqueta(this, "HIS_LAB_CP", QStringLiteral("CP:"), 120, 1080, 855, Qt::AlignRight);
    etiqueta(this, "HIS_LAB_Bus", QStringLiteral("BD/BDir:"), 120, 1440, 855, Qt::AlignRight);
    ponerOpciones();

    rejilla_ = new QTableView(this);
    rejilla_->setObjectName(QStringLiteral("DataGrid1"));
    rejilla_->setGeometry(plat::rectTwips(this, 3360, 0, 7455, 2415));
    rejilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row height follows the grid's font, with 4 pixels to spare, instead of the style's default
    // section size.
    rejilla_->verticalHeader()->setDefaultSectionSize(rejilla_->fontMetrics().height() + 4);
    // The control gets its record source in mostrarLista(), not here. Like the grid, it is a child
    // of the window and is destroyed with it.
    adodc_ = new plat::DataControl(ConexionBD().Tutorial(), this);
    adodc_->setObjectName(QStringLiteral("Adodc1"));
    rejilla_->setModel(adodc_->model());
}

// Adds the value labels beside the captions made by the constructor, at the same heights. It
// creates new labels on every call and replaces none, so it is meant to run once per window.
void CPU_Historial::ponerOpciones() {
    const ConfiguracionMaquina& c = estado().Configuracion;
    etiqueta(this, "HIS_LAB_Alu_Desc", textoAlu(c.OpcionNumeroAlu), 1080, 360, 2055);
    etiqueta(this, "HIS_LAB_BReg_Desc",
             textoBancoRegistro(c.OpcionEntradasBancoRegistro, c.OpcionSalidasBancoRegistro), 1080,
             720, 2055);
    etiqueta(this, "HIS_LAB_CP_Desc", textoCp(c.OpcionTipoCp), 1080, 1080, 2055);
    etiqueta(this, "HIS_LAB_Bus_Desc", textoBus(c.OpcionBus), 1080, 1440, 2055);
}

Qt::WindowFlags CPU_Historial::banderas() {
    return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

// Captions and widths are set after the refresh because the column positions are looked up in the
// set just read. A column that is not there is skipped, and the result is that of the refresh
// alone.
bool CPU_Historial::mostrarLista() {
    adodc_->setRecordSource(QString::fromLatin1(kListaHistorial));
    const bool ok = adodc_->Refresh();
    plat::RecordsetModel* modelo = adodc_->model();
    const plat::Recordset& r = adodc_->Recordset_();
    // The numbers keep the width of their headers; the descriptions take the rest.
    const struct {
        const char* campo;
        const char* titulo;
        QHeaderView::ResizeMode ancho;
    } columnas[] = {{"secuencia_numero", "secuencia_numero ", QHeaderView::ResizeToContents},
                    {"señal_numero", "señal_numero", QHeaderView::ResizeToContents},
                    {"descripcion", "Descripción", QHeaderView::Stretch}};
    for (const auto& col : columnas) {
        // The names hold "ñ" and are stored as UTF-8; reading them as Latin-1 would break the
        // lookup.
        const int i = r.indiceColumna(QString::fromUtf8(col.campo));
        if (i < 0) continue;
        modelo->setCaption(i, QString::fromUtf8(col.titulo));
        rejilla_->horizontalHeader()->setSectionResizeMode(i, col.ancho);
    }
    return ok;
}

// Opens no transaction of its own: rows added before a failure stay pending until the caller's
// transaction is undone, so a caller must not commit after a false.
bool LlenarHistorialPeriodo(plat::Recordset& historial, QString* error) {
    plat::Conexion& c = ConexionBD().Tutorial();
    const int periodo = estado().PeriodoActual;
    // The period's row by a query of its own: the grid's data control keeps showing the list.
    const plat::ResultadoConsulta fila =
        c.Consultar(QStringLiteral("SELECT * FROM SenalesTemp WHERE Secuencia = ?"), {periodo});
    if (!fila.ok) return fallar(error, fila.error);
    // A period without a row is no error. Since the caller has already emptied the table, the list
    // simply ends up empty.
    if (fila.filas.isEmpty()) return true;
    QHash<qint64, QString> descripciones;
    if (!leerDescripciones(c, &descripciones, error)) return false;

    // Every column but the last (Secuencia) is a signal, named by its number, in registration
    // order: the list begins with the signal registered last.
    const QVector<QVariant>& celdas = fila.filas.first();
    // Starts at size - 2 to step over Secuencia. With columns 12, 7, 30, Secuencia the indexes run
    // 2, 1, 0 and the signals are written as 30, 7, 12; the grid's order by rowid then keeps that
    // sequence.
    for (int i = int(celdas.size()) - 2; i >= 0; --i) {
        const QVariant& v = celdas[i];
        if (!CeldaListada(v)) continue;
        const qint64 senal = fila.columnas[i].toLongLong();
        const QString descripcion = descripciones.value(senal);
        // An active cell is listed by its description alone. Another listed value goes in front of
        // it, so a cell holding 010 gives "010 -> " and the description.
        const QString linea =
            ValorActivo(v) ? descripcion : v.toString() + QStringLiteral(" -> ") + descripcion;
        if (!historial.AddNew() ||
            !historial.setField(QStringLiteral("SECUENCIA_NUMERO"), periodo) ||
            !historial.setField(QStringLiteral("SEÑAL_NUMERO"), senal) ||
            !historial.setField(QStringLiteral("DESCRIPCION"), linea) || !historial.Update()) {
            // Any of the chained steps may have stopped the row halfway; the pending new row is
            // dropped so that the shared set is not left in the middle of an edit.
            historial.CancelUpdate();
            return fallar(error, historial.ultimoError());
        }
    }
    if (!historial.Requery()) return fallar(error, historial.ultimoError());
    return true;
}

bool ActualizarHistorial(QString* error) {
    CPU_Historial& ventana = CPU_Historial::abrir();
    plat::Conexion& c = ConexionBD().Tutorial();
    plat::Recordset& historial = rs(QStringLiteral("Aux3"));
    // Aux3 is shared and may still be open on another command, so it is closed before it gets a
    // new source.
    historial.Close();
    historial.setSource(QString::fromLatin1(kHistorial));
    if (!historial.Open()) return fallar(error, historial.ultimoError());
    historial.clearFilter();

    // One commit for the whole step; a failure rolls the table back to the previous list and
    // leaves the grid untouched.
    plat::Transaccion t(c);
    // From here to the commit each early return leaves the transaction uncommitted, which is what
    // brings the previous rows back.
    if (!t.activa()) return fallar(error, c.motivoFallo());
    if (!VaciarRecordset(historial)) return fallar(error, historial.ultimoError());
    if (!LlenarHistorialPeriodo(historial, error)) return false;
    if (!t.commit()) return fallar(error, c.motivoFallo());
    // Runs after the commit, so a false here concerns the display only: the table already holds
    // the new list.
    if (!ventana.mostrarLista()) return fallar(error, ventana.Adodc1().Recordset_().ultimoError());
    return true;
}
