/*
 * Start dialog of the designer: it opens the wizard for a new computer or reopens a stored
 * instruction, incomplete or completed. The chosen option picks a condition that consultar() adds
 * to a stored query, and the grid shows the result. Accepting writes the opening mode and the
 * instruction number into the shared Estado and only then starts the next step, which is called
 * without arguments. The live dialogs are kept in a list so that abierto() can give the newest.
 * The two grid functions at the end are free functions, usable with other grids over a
 * RecordsetModel.
 */
#include "design/INI_Abrir.h"

#include "design/Controles.h"
#include "design/OPC_Uc.h"
#include "platform/db/DataControl.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/Mensajes.h"
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "views/CargarInstruccion.h"
#include "views/ComandosSolucion.h"
#include "views/MDIForm1.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// The live start dialogs, oldest first. A reset nests a new one inside the old one's work,
// and they need not close in the opposite order; a deleted dialog drops out on its own.
QList<QPointer<INI_Abrir>>& abiertos() {
    // QPointer turns null when its dialog is destroyed, so an entry can go stale but never dangle.
    static QList<QPointer<INI_Abrir>> lista;
    return lista;
}

// These are appended to the text of a stored query, so each starts with a space and "and", and
// that query must end inside its WHERE clause.
const char* const kNinguna = " and 1=2";
const char* const kIncompletas = " and TB_INSTRUCCIONES.ESTADO_FLAG = 'I'";
const char* const kCompletas = " and TB_INSTRUCCIONES.ESTADO_FLAG = 'A'";

// The three options share the frame as parent, which is what makes Qt treat them as exclusive.
QRadioButton* opcion(QWidget* marco, const char* nombre, const QString& texto, int arriba,
                     int ancho) {
    auto* b = new QRadioButton(texto, marco);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(plat::rectTwips(marco, 360, arriba, ancho, 375));
    return b;
}

// Unlike crearBoton, this leaves autoDefault as Qt sets it in a dialog, so Enter presses the
// focused button; the focus frame shows which one that is.
QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, int izquierda) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(plat::rectTwips(padre, izquierda, 4440, 1335, 375));
    mostrarFoco(b);
    return b;
}

}  // namespace

INI_Abrir::INI_Abrir(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    abiertos().append(this);
    setObjectName(QStringLiteral("INI_Abrir"));
    setWindowTitle(QStringLiteral("Diseñador de máquina"));
    setFixedSize(plat::rectTwips(this, 0, 0, 5265, 4905).size());

    auto* marco = new QGroupBox(QStringLiteral("Abrir "), this);
    marco->setGeometry(plat::rectTwips(this, 120, 240, 5055, 2175));
    optAsistente_ = opcion(marco, "OPT_Asistente",
                           QStringLiteral("Asistente para la creación de una nueva computadora."),
                           240, 4455);
    optIncompleta_ = opcion(marco, "OPT_Incompleta",
                            QStringLiteral("Recuperar instrucción incompleta."), 840, 4215);
    optCompleta_ = opcion(marco, "OPT_Completa",
                          QStringLiteral("Recuperar instrucción completada."), 1440, 4215);
    // Checked before toggled is connected: seleccionarOpcion uses grid_ and adodc_, which do not
    // exist yet. The constructor runs the first query itself at its end.
    optAsistente_->setChecked(true);

    grid_ = CrearRejillaInstrucciones(this, "DGD_Instruccion", plat::rectTwips(this, 120, 2520, 5055, 1815));

    // The list may hold thousands of instructions: its rows are read as the grid shows them.
    adodc_ = new plat::DataControl(ConexionBD().Tutorial(), this, plat::DataControl::Lectura::PorPartes);
    adodc_->setObjectName(QStringLiteral("Adodc1"));
    // The model must be in place before the first consultar(), since the column adjustment works
    // on the grid's model.
    grid_->setModel(adodc_->model());

    QPushButton* aceptar = boton(this, "CMD_Aceptar", QStringLiteral("Aceptar"), 2400);
    QPushButton* cancelar = boton(this, "CMD_Cancelar", QStringLiteral("Cancelar"), 3840);
    aceptar->setDefault(true);
    ignorarDobleClic(aceptar);

    // A change of option fires toggled twice, once for the button that goes off and once for the
    // one that comes on; acting only on the latter runs one query.
    for (QRadioButton* o : {optAsistente_, optIncompleta_, optCompleta_}) {
        connect(o, &QRadioButton::toggled, this, [this, o](bool marcada) {
            if (marcada) seleccionarOpcion(o);
        });
    }
    connect(aceptar, &QPushButton::clicked, this, &INI_Abrir::CMD_Aceptar_Click);
    connect(cancelar, &QPushButton::clicked, this, &INI_Abrir::CMD_Cancelar_Click);
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        // Makes the clicked row the current one, which is where instruccionElegida() looks.
        grid_->selectRow(i.row());
        CMD_Aceptar_Click();
    });

    // Loading: nothing is open yet; the list starts empty.
    estado().ModoApertura = 0;
    plat::CentrarFormulario(this);
    consultar(QString::fromLatin1(kNinguna));
}

INI_Abrir::~INI_Abrir() { abiertos().removeAll(this); }

// Clears the null entries first, so that the last one left is the newest live dialog; null when
// there is none.
INI_Abrir* INI_Abrir::abierto() {
    QList<QPointer<INI_Abrir>>& l = abiertos();
    l.removeAll(nullptr);
    return l.isEmpty() ? nullptr : l.last().data();
}

// The wizard needs no instruction, so its option disables the grid and empties it with a condition
// that is never true.
void INI_Abrir::seleccionarOpcion(QRadioButton* o) {
    grid_->setEnabled(o != optAsistente_);
    consultar(QString::fromLatin1(o == optIncompleta_ ? kIncompletas
                                  : o == optCompleta_ ? kCompletas
                                                      : kNinguna));
}

void INI_Abrir::consultar(const QString& condicion) {
    adodc_->setRecordSource(rs(QStringLiteral("INI_Abrir_Busqueda")).Source() + condicion);
    // A query that fails leaves the grid showing what it showed, its current row included.
    if (!adodc_->Refresh()) return;
    // Run after each successful query, before a row is selected, because the hidden columns depend
    // on what the query returned.
    AjustarColumnasRejillaInstrucciones(grid_);
    // Selecting the first row lets the user accept at once; an empty result selects nothing.
    if (adodc_->model()->rowCount() > 0) grid_->selectRow(0);
}

// Falls back to the first row when the grid has no current one. It needs a list with rows, which
// reabrir() checks beforehand.
int16_t INI_Abrir::instruccionElegida() const {
    const plat::RecordsetModel* lista = adodc_->model();
    const QModelIndex actual = grid_->currentIndex();
    const int fila = actual.isValid() ? actual.row() : 0;
    return static_cast<int16_t>(
        lista->valor(fila, QStringLiteral("TB_INSTRUCCIONES.INSTRUCCION_NUMERO")).toInt());
}

void INI_Abrir::reabrir(int16_t modo) {
    // With an empty list there is nothing to reopen: the dialog stays open and Estado keeps its
    // values.
    if (adodc_->model()->rowCount() <= 0) return;
    Estado& e = estado();
    // Both fields are set before CargarInstruccion(), which receives nothing else. The number is
    // read while the list is still open, since done() closes it.
    e.ModoApertura = modo;
    e.InstruccionActual = instruccionElegida();
    CargarInstruccion();
}

void INI_Abrir::CMD_Aceptar_Click() {
    // Without the database nothing can be designed or reopened: the wizard would mount a
    // computer with no units or signals and the lists are empty.
    if (!ConexionBD().Tutorial().abierta()) {
        plat::MsgBox(QStringLiteral("No se puede diseñar una computadora nueva ni recuperar una "
                                    "instrucción sin la base de datos \"%1\".")
                         .arg(QString::fromLatin1(kNombreBaseDatos)),
                     plat::Icono::Critico);
        return;
    }
    if (optAsistente_->isChecked()) {
        // Mode 1 with instruction 0 stands for a new design; the lists reopen with mode 2 for an
        // incomplete instruction and 3 for a completed one.
        estado().ModoApertura = 1;
        estado().InstruccionActual = 0;
        // Closes this dialog first: accept() goes through done(), so the list has let go of its
        // query before the wizard starts.
        accept();
        MostrarOPC_Uc();
    } else if (optIncompleta_->isChecked()) {
        reabrir(2);
    } else if (optCompleta_->isChecked()) {
        reabrir(3);
        if (estado().InstruccionActual > 0) ResolverYRetirarSolucionVieja();
    }
}

// reject() also runs done(); the main window is brought forward only after that, and only if it
// exists.
void INI_Abrir::CMD_Cancelar_Click() {
    reject();
    if (MDIForm1* m = MDIForm1::instancia()) m->activateWindow();
}

// Both accept() and reject() end here, so the list is released whichever way the dialog closes.
void INI_Abrir::done(int r) {
    // The work started from here writes the tables the list reads: the list lets its query go
    // rather than have those writes read it first.
    adodc_->Close();
    if (MDIForm1* m = MDIForm1::instancia()) m->setCaption(QStringLiteral("MELDORA"));
    QDialog::done(r);
}

void INI_Abrir::keyPressEvent(QKeyEvent* ev) {
    if (ev->key() == Qt::Key_Escape) {
        // QDialog's own Esc would only reject; going through the button's method also activates
        // the main window.
        CMD_Cancelar_Click();
        return;
    }
    QDialog::keyPressEvent(ev);
}

void MostrarINI_Abrir() {
    // exec() returns only when the dialog has closed, so it can live on the stack; its destructor
    // then takes it off the list of live dialogs.
    INI_Abrir d(MDIForm1::instancia());
    d.exec();
}

QTableView* CrearRejillaInstrucciones(QWidget* padre, const char* nombre, QRect lugar) {
    auto* grid = new QTableView(padre);
    grid->setObjectName(QString::fromLatin1(nombre));
    grid->setGeometry(lugar);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Columns share the width evenly by default; AjustarColumnasRejillaInstrucciones later takes
    // the date columns out of that.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    grid->verticalHeader()->setFixedWidth(14);
    return grid;
}

void AjustarColumnasRejillaInstrucciones(QTableView* grid) {
    // Does nothing when the grid has no model yet or one of another class.
    auto* modelo = qobject_cast<plat::RecordsetModel*>(grid->model());
    if (!modelo) return;
    const QStringList columnas = modelo->columnas();
    // The operand columns are named 1, 2, 3 and so on, and are shown only while they come in that
    // order. With columns X, 1, 2, Y, 3, the columns 1, 2 and 3 stay and Y is hidden. Column 0 is
    // outside the loop and is left as it is.
    int esperado = 1;
    for (int c = 1; c < columnas.size(); ++c) {
        const bool operando = columnas[c] == QString::number(esperado);
        grid->setColumnHidden(c, !operando);
        if (operando) ++esperado;
    }
    const int alta = modelo->indiceColumna(QStringLiteral("DIA_CREADO"));
    const int modificada = modelo->indiceColumna(QStringLiteral("ULTIMO_DIA_MODIFICADO"));
    // The loop above has hidden the dates, as their names are not numbers, so they are shown again
    // after it. A negative index means that the query has no such column.
    if (alta >= 0) {
        grid->setColumnHidden(alta, false);
        modelo->setCaption(alta, QStringLiteral("F.Alta"));
    }
    if (modificada >= 0) {
        grid->setColumnHidden(modificada, false);
        modelo->setCaption(modificada, QStringLiteral("F.Ult.mod."));
    }
    // The dates keep their full width; the mnemonic and the operands share the rest.
    for (const int c : {alta, modificada}) {
        if (c < 0) continue;
        // Fixed replaces the Stretch mode for this column; while a column stretches, the header
        // sets its width and setColumnWidth would have no effect.
        grid->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        grid->setColumnWidth(c, grid->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 12);
    }
}
