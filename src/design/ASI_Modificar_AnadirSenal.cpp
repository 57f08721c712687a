/*
 * Lets the user add one signal, with its value, to the sequence selected in the editor. The combo
 * offers the catalog signals whose numbers appear as column names of the work table. Accepting
 * first runs the checks, then reloads the sequence's rows and writes through that same recordset,
 * so the reload has to come before the write. After a successful write the editor refreshes its
 * views and the dialog closes, which also closes the recordsets used here.
 */
#include "design/ASI_Modificar_AnadirSenal.h"

#include "design/ASI_Modificar.h"
#include "design/Controles.h"
#include "design/ControlesSecuencia.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataControl.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/ValorSenal.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The signals of the computer on screen: one bound value per signal column of the work table.
const char* const kCandidatas =
    "SELECT SEÑAL_NUMERO, SEÑAL_NOMBRE FROM TB_Señales WHERE SEÑAL_NUMERO <> 0 AND "
    "SEÑAL_NUMERO IN (%1) ORDER BY SEÑAL_NOMBRE";
// Same two columns as the query above but no rows, so the combo's list and bound fields still
// exist when there is nothing to offer.
const char* const kNingunaCandidata = "SELECT SEÑAL_NUMERO, SEÑAL_NOMBRE FROM TB_Señales WHERE 1=2";
// Serves both the duplicate search and the write: guardarFila deletes and adds rows through this
// result.
const char* const kFilas =
    "select * from TB_Instrucciones_Secuencias where INSTRUCCION_NUMERO = ? and SECUENCIA_NUMERO = ?";

QString sql(const char* texto) { return QString::fromUtf8(texto); }

void avisar(const QString& texto) { plat::MsgBox(texto, plat::Icono::Critico); }

// A key that would type an ampersand or a double quote into the signal's text. Only keys
// are dropped: a name chosen from the list keeps its text, whatever its characters.
bool tecleaComillaOAmpersand(const QKeyEvent* tecla) {
    // Tests the text the key produces, not its key code, so keyboard layout and Shift are already
    // accounted for.
    return tecla->text().contains(QLatin1Char('&')) || tecla->text().contains(QLatin1Char('"'));
}

}  // namespace

ASI_Modificar_AnadirSenal::ASI_Modificar_AnadirSenal(ASI_Modificar* editor)
    : QDialog(editor, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      editor_(editor) {
    setObjectName(QStringLiteral("ASI_Modificar_AnadirSenal"));
    setWindowTitle(QStringLiteral("Añadir señal."));
    if (auto e = plat::DimensionarFormulario(this, 3585, 4770)) plat::MostrarErrorColocacion(*e);
    // Freezes the size just set, so it has to follow the sizing call.
    setFixedSize(size());
    construir();
    plat::CentrarFormulario(this);
    // Needs the combo and the data controls that construir creates.
    cargarCandidatas();
}

ASI_Modificar_AnadirSenal::~ASI_Modificar_AnadirSenal() = default;

void ASI_Modificar_AnadirSenal::construir() {
    Etiqueta(this, "Label1", QStringLiteral("Señal :"), 360, 360, 855, Qt::AlignRight);
    senal_ = new plat::DataCombo(this);
    senal_->setObjectName(QStringLiteral("DCMB_Senal"));
    senal_->setGeometry(plat::rectTwips(this, 1320, 240, 2175, 315));
    senal_->setListField(QStringLiteral("SEÑAL_NOMBRE"));
    senal_->setBoundColumn(QStringLiteral("SEÑAL_NUMERO"));
    senal_->installEventFilter(this);
    // The combo and its line edit are separate objects, and a filter on one does not see the
    // events of the other.
    senal_->lineEdit()->installEventFilter(this);

    Etiqueta(this, "Label2", QStringLiteral("Valor :"), 360, 720, 855, Qt::AlignRight);
    valor_ = new QLineEdit(this);
    valor_->setObjectName(QStringLiteral("TXT_Valor"));
    valor_->setGeometry(plat::rectTwips(this, 1320, 720, 615, 285));
    valor_->installEventFilter(this);

    LeyendaValores(this, 2280, 720, 4650, QStringLiteral("* 2 -> Señal activa por flanco"));

    const auto boton = [this](const char* nombre, const QString& texto, int izquierda) {
        QPushButton* b =
            crearBoton(this, nombre, texto, plat::rectTwips(this, izquierda, 2760, 1095, 375));
        b->installEventFilter(this);
        return b;
    };
    QPushButton* aceptar = boton("CMD_Aceptar", QStringLiteral("Aceptar"), 2400);
    QPushButton* cancelar = boton("CMD_Cancelar", QStringLiteral("Cancelar"), 3480);
    connect(aceptar, &QPushButton::clicked, this, &ASI_Modificar_AnadirSenal::CMD_Aceptar_Click);
    connect(cancelar, &QPushButton::clicked, this, &ASI_Modificar_AnadirSenal::CMD_Cancelar_Click);

    candidatas_ = new plat::DataControl(ConexionBD().Tutorial(), this);
    filas_ = new plat::DataControl(ConexionBD().Tutorial(), this);
    // A control of its own, so that looking up a signal's type does not replace the rows held in
    // filas_.
    catalogo_ = new plat::DataControl(ConexionBD().Tutorial(), this);
}

void ASI_Modificar_AnadirSenal::cargarCandidatas() {
    // The work table's columns are the computer's signals, named by their numbers.
    plat::Recordset& aux2 = rs(QStringLiteral("Aux2"));
    // This recordset is fetched by name, so it may still be open from another use; it is closed
    // before its source changes and reopened to read the present columns.
    aux2.Close();
    aux2.setSource(QStringLiteral("select * from SenalesTemp"));
    aux2.Open();
    // Both lists grow together, one marker per bound value. Columns "Secuencia", "3" and "17" give
    // the values 3 and 17 and the condition IN (?, ?).
    QVariantList numeros;
    QStringList marcas;
    for (const QString& columna : aux2.columnas()) {
        if (columna == QLatin1String("Secuencia")) continue;
        bool esNumero = false;
        const int n = columna.toInt(&esNumero);
        if (!esNumero) continue;
        numeros << n;
        marcas << QStringLiteral("?");
    }
    if (numeros.isEmpty())
        candidatas_->setRecordSource(sql(kNingunaCandidata));
    else
        candidatas_->setRecordSource(sql(kCandidatas).arg(marcas.join(QStringLiteral(", "))),
                                     numeros);
    candidatas_->Refresh();
    senal_->setRowSource(candidatas_->Recordset_());
    // Starts with no entry chosen and no text, so accepting at once is refused as incomplete.
    senal_->setCurrentIndex(-1);
    senal_->setEditText(QString());
}

// Besides answering, this leaves filas_ holding the current rows of the selected sequence, which
// guardarFila relies on.
bool ASI_Modificar_AnadirSenal::yaEnSecuencia(int senal) {
    filas_->setRecordSource(sql(kFilas),
                            {estado().InstruccionActual, editor_->secuenciaElegida().value_or(0)});
    filas_->Refresh();
    plat::Recordset& r = filas_->Recordset_();
    // A sequence without rows cannot contain the signal.
    if (!r.MoveFirst()) return false;
    return r.Find(plat::Criterio::igual(QStringLiteral("SEÑAL_NUMERO"), senal));
}

// Expects filas_ freshly loaded by yaEnSecuencia. Removing the mark and adding the signal share
// one transaction, and the early returns leave before the commit. For a sequence holding just
// signal 0, adding signal 7 deletes row 0 and then inserts row 7.
bool ASI_Modificar_AnadirSenal::guardarFila(int senal) {
    plat::Recordset& r = filas_->Recordset_();
    plat::Transaccion t(ConexionBD().Tutorial());
    // An empty period becomes a period with signals: its mark goes with the first signal.
    while (r.MoveFirst() && r.Find(plat::Criterio::igual(QStringLiteral("SEÑAL_NUMERO"), 0)))
        if (!r.Delete()) return false;
    // The chain stops at the first step that fails, so Update runs only once every field has been
    // accepted.
    const bool escrita =
        r.AddNew() && r.setField(QStringLiteral("INSTRUCCION_NUMERO"), estado().InstruccionActual) &&
        r.setField(QStringLiteral("SECUENCIA_NUMERO"), editor_->secuenciaElegida().value_or(0)) &&
        r.setField(QStringLiteral("SEÑAL_NUMERO"), senal) &&
        r.setField(QStringLiteral("VALOR"), valor_->text()) && r.Update();
    if (!escrita) {
        // Drops the half-filled new row so that no edit stays pending in the recordset.
        r.CancelUpdate();
        return false;
    }
    return t.commit();
}

void ASI_Modificar_AnadirSenal::CMD_Aceptar_Click() {
    if (senal_->Text().isEmpty() || valor_->text().isEmpty()) {
        avisar(QStringLiteral("Error: Debe indicar el tipo de señal y su valor."));
        return;
    }
    // Every check runs before anything is written: a refused signal leaves the sequence as
    // it was, its empty-period mark included.
    const int senal = senal_->elegido() ? senal_->BoundText().toInt() : 0;
    // Typed text that matches no entry gives 0. Searching for 0 would find the mark of an empty
    // period and wrongly report a duplicate, so that case goes on to the check below.
    if (senal != 0 && yaEnSecuencia(senal)) {
        avisar(QStringLiteral("Error: La señal que ha intentado añadir ya se encuentra en la "
                              "secuencia seleccionada, ") +
               QStringLiteral(" elija otra señal o vuelva a seleccionar otra secuencia."));
        return;
    }
    QVariant tipo;
    const bool enCatalogo = LeerTipoSenal(*catalogo_, senal, &tipo);
    if (senal == 0 || !enCatalogo) {
        avisar(QStringLiteral("Error: Debe indicar un nombre de señal seleccionado de la lista"));
        senal_->setFocus();
        return;
    }
    if (!ValorAcordeConTipo(tipo, valor_->text(), UsoValor::Anadir)) {
        avisar(MensajeValorIncorrecto(tipo));
        return;
    }
    // Called for its reload alone; the answer is already known from the check above.
    yaEnSecuencia(senal);  // the rows as they stand now
    // On failure the dialog stays open with the name and value still entered.
    if (!guardarFila(senal)) {
        ASI_Modificar::avisarFalloEscritura(QStringLiteral("añadir la señal"));
        return;
    }
    // The editor does nothing after exec returns, so its views have to be refreshed from here.
    editor_->senalAnadida();
    accept();
}

void ASI_Modificar_AnadirSenal::CMD_Cancelar_Click() { reject(); }

// Both accept and reject end here; the flag keeps the recordsets from being closed twice.
void ASI_Modificar_AnadirSenal::done(int r) {
    if (!cerrado_) {
        cerrado_ = true;
        for (plat::DataControl* d : {candidatas_, filas_, catalogo_}) d->Recordset_().Close();
        rs(QStringLiteral("Aux2")).Close();
    }
    QDialog::done(r);
}

bool ASI_Modificar_AnadirSenal::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    const auto* pulsada = static_cast<QKeyEvent*>(evento);
    const int tecla = pulsada->key();
    const bool intro = EsIntro(tecla);
    const bool enCombo = objeto == senal_ || objeto == senal_->lineEdit();
    // Returning true consumes the key, so the character never reaches the text.
    if (enCombo && tecleaComillaOAmpersand(pulsada)) return true;
    // Esc in any control cancels; the combo's open list takes it first.
    if (tecla == Qt::Key_Escape) {
        CMD_Cancelar_Click();
        return true;
    }
    if (!intro) return false;
    // Enter in the combo moves on to the value instead of accepting; a second Enter, now in the
    // value box, accepts.
    if (enCombo) {
        valor_->setFocus();
        return true;
    }
    if (objeto->objectName() == QLatin1String("CMD_Cancelar"))
        CMD_Cancelar_Click();
    else
        CMD_Aceptar_Click();  // the value box and "Aceptar"
    return true;
}

// Receives the keys that the focused control left unhandled, Esc included.
void ASI_Modificar_AnadirSenal::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape)
        CMD_Cancelar_Click();
    else if (!IgnorarEscEIntro(evento))
        QDialog::keyPressEvent(evento);
}
