/*
 * Guides the user from an addressing mode to an operation and shows the operands and the final
 * text that result. Choosing a mode narrows the list of operations through a query; choosing an
 * operation looks up its row and fills the boxes from a template, and only then can the user go
 * on. Accepting puts the choice in the shared Estado, saves it and opens the next dialog, while
 * cancelling restarts the session. When Estado already holds an instruction, the dialog opens on
 * it.
 */
#include "design/OPC_SeleccionarIns.h"

#include "design/ASI_Modificar.h"
#include "design/Controles.h"
#include "design/PlantillaOperandos.h"
#include "platform/db/DataControl.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/DataCombo.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Instrucciones.h"
#include "views/MDIForm1.h"
#include "views/Montaje.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const Qt::Alignment kDerecha = Qt::AlignRight | Qt::AlignVCenter;

// `lista` names the column shown and `valor` the column whose value BoundText gives. The rows come
// later, through setRowSource.
plat::DataCombo* comboDatos(QWidget* padre, const char* nombre, const char* lista,
                            const char* valor, QRect lugar) {
    auto* c = new plat::DataCombo(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setGeometry(lugar);
    c->setListField(QString::fromLatin1(lista));
    c->setBoundColumn(QString::fromLatin1(valor));
    return c;
}

bool esEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

}  // namespace

OPC_SeleccionarIns::OPC_SeleccionarIns(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("OPC_SeleccionarIns"));
    setWindowTitle(QStringLiteral("Asistente carga instrucción."));
    const auto twips = [this](double l, double t, double w, double h) {
        return plat::rectTwips(this, l, t, w, h);
    };

    crearEtiqueta(this, "Label6", QStringLiteral("Modo de direccionamiento:"),
                  twips(120, 120, 1935, 255), kDerecha);
    modo_ = comboDatos(this, "INS_CMB_Modo", "ModoDireccionamiento", "NumeroModo",
                       twips(2160, 120, 3135, 315));
    crearEtiqueta(this, "Label1", QStringLiteral("Código de operación:"),
                  twips(120, 600, 1935, 255), kDerecha);
    operacion_ = comboDatos(this, "DCMB_CodigoOperacion", "DESCRIPCION", "OPERACION_NUMERO",
                            twips(2160, 600, 1095, 315));
    crearEtiqueta(this, "Label2", QStringLiteral("Operador 1:"), twips(240, 1080, 975, 255),
                  kDerecha);
    operador1_ = crearCajaFija(this, "TXT_Operador1", twips(1320, 1080, 1215, 285));
    crearEtiqueta(this, "Label3", QStringLiteral("Operador 2:"), twips(2880, 1080, 975, 255),
                  kDerecha);
    operador2_ = crearCajaFija(this, "TXT_Operador2", twips(3960, 1080, 1215, 285));
    crearEtiqueta(this, "Label4", QStringLiteral("Instrucción final:"), twips(120, 1560, 1215, 255),
                  kDerecha);
    instruccion_ = crearCajaFija(this, "TXT_Instruccion", twips(1560, 1560, 3855, 285));
    aceptar_ = crearBoton(this, "CMD_Aceptar", QStringLiteral("Siguiente >>"),
                          twips(3240, 2040, 1095, 375));
    ignorarDobleClic(aceptar_);
    cancelar_ =
        crearBoton(this, "CMD_Cancelar", QStringLiteral("Cancelar"), twips(4320, 2040, 1095, 375));
    adodc_ = new plat::DataControl(ConexionBD().Tutorial(), this);

    connect(aceptar_, &QPushButton::clicked, this, &OPC_SeleccionarIns::CMD_Aceptar_Click);
    connect(cancelar_, &QPushButton::clicked, this, &OPC_SeleccionarIns::CMD_Cancelar_Click);
    // Connected before the loading below, so that the texts precargar sets can run these rules.
    connect(modo_, &plat::DataCombo::Change, this, &OPC_SeleccionarIns::INS_CMB_Modo_Change);
    connect(operacion_, &plat::DataCombo::Change, this,
            &OPC_SeleccionarIns::DCMB_CodigoOperacion_Change);
    // In an editable combo the keys go to its line edit, so the filter watches both.
    for (QWidget* w :
         {static_cast<QWidget*>(modo_), static_cast<QWidget*>(modo_->lineEdit()),
          static_cast<QWidget*>(operacion_), static_cast<QWidget*>(operacion_->lineEdit())})
        w->installEventFilter(this);

    // Loading.
    plat::DimensionarFormulario(this, 2895, 5730);
    setFixedSize(size());
    plat::CentrarFormulario(this);
    plat::Recordset& modos = rs(QStringLiteral("TB_ModoDireccionamientos"));
    modos.Open();  // already open: fails, and the open result set serves
    modo_->setRowSource(modos);
    consultarOperaciones(false);
    // Off until a mode is chosen. This must come before precargar, which may turn them on again.
    operacion_->setEnabled(false);
    aceptar_->setEnabled(false);
    precargar();
}

OPC_SeleccionarIns::~OPC_SeleccionarIns() = default;

void OPC_SeleccionarIns::consultarOperaciones(bool filtrada) {
    // A copy, so cutting its end leaves the stored query whole for the next call.
    QString sql = rs(QStringLiteral("VW_Operaciones")).Source();
    QVariantList parametros;
    if (filtrada) {
        // The stored text ends in ";" and a line break; the mode enters as a bound value.
        sql.chop(3);
        sql += QStringLiteral(" WHERE TB_OPERACIONES_DIRECCIONAMIENTOS.DIRECCIONAMIENTO = ?");
        parametros << modo_->BoundText().toInt();
    }
    adodc_->setRecordSource(sql, parametros);
    adodc_->Refresh();
    // Handed over again after each Refresh, so that the combo lists the rows of the new query.
    operacion_->setRowSource(adodc_->Recordset_());
}

void OPC_SeleccionarIns::vaciarTextos() {
    operador1_->clear();
    operador2_->clear();
    instruccion_->clear();
}

// A stored or revisited instruction opens on its mode, operation and operands.
void OPC_SeleccionarIns::precargar() {
    const Estado& e = estado();
    // Without both an operation and a mode there is nothing to reopen, and the dialog stays empty.
    if (e.OperacionActual.isEmpty() || e.ModoDireccionamientoActual.isEmpty()) return;
    // The mode goes first because its change rule empties the operation; set the other way round,
    // the operation would be lost.
    modo_->setBoundText(e.ModoDireccionamientoActual);
    operacion_->setText(e.OperacionActual);
    // The operands come after the operation, whose rule fills the same boxes from the template:
    // the stored values must have the last word.
    operador1_->setText(e.OperandosActuales[0]);
    operador2_->setText(e.OperandosActuales[1]);
    instruccion_->setText(
        TextoInstruccion(e.OperacionActual, e.OperandosActuales[0], e.OperandosActuales[1]));
    if (modo_->elegido()) consultarOperaciones(true);
}

void OPC_SeleccionarIns::INS_CMB_Modo_Change() {
    if (modo_->elegido()) {
        // A new mode starts the operation afresh; emptying its text runs the operation rule.
        operacion_->setEnabled(true);
        // Setting an empty text to empty is no change and would run no rule, so the rule is called
        // directly in that case.
        if (operacion_->Text().isEmpty())
            DCMB_CodigoOperacion_Change();
        else
            operacion_->setText(QString());
        return;
    }
    // A text that is no mode of the list closes the way forward and clears what an earlier choice
    // left.
    operacion_->setEnabled(false);
    aceptar_->setEnabled(false);
    operacion_->setText(QString());
    vaciarTextos();
}

void OPC_SeleccionarIns::DCMB_CodigoOperacion_Change() {
    // The list is only ever narrowed by the number of a mode chosen from the catalog.
    if (modo_->elegido()) consultarOperaciones(true);
    // A half-typed or emptied operation is not an element of the list: its boxes are cleared and
    // "Siguiente >>" is turned off.
    if (!operacion_->elegido()) {
        vaciarTextos();
        aceptar_->setEnabled(false);
        return;
    }
    plat::Recordset& lista = adodc_->Recordset_();
    // The search starts from the first row, and the row it finds supplies the element count read
    // below.
    lista.MoveFirst();
    if (!lista.Find(plat::Criterio::igual(QStringLiteral("DESCRIPCION"), operacion_->Text())))
        return;
    // Boxes that a template does not write must not keep the operands of an earlier choice.
    TextosInstruccion t;
    AplicarPlantillaOperandos(modo_->BoundText(),
                              lista.Fields(QStringLiteral("NUMERO_DE_ELEMENTOS")).toInt(),
                              operacion_->Text(), t);
    operador1_->setText(t.operando1);
    operador2_->setText(t.operando2);
    instruccion_->setText(t.instruccion);
    // The only place that enables the button, so the user can go on only with a template applied.
    aceptar_->setEnabled(true);
}

void OPC_SeleccionarIns::CMD_Aceptar_Click() {
    Estado& e = estado();
    // GuardarInstruccion takes no arguments, so the choice has to be in Estado before the call.
    e.OperacionActual = operacion_->Text();
    e.ModoDireccionamientoActual = modo_->BoundText();
    e.OperandosActuales = {operador1_->text(), operador2_->text()};
    if (MDIForm1* m = MDIForm1::instancia()) m->setCaption(MDIForm1::TituloTrabajo());
    // A refused save has told the user why; the chooser stays so the choice is not lost.
    if (!GuardarInstruccion()) return;
    // Set before done, so that a close event during the closing is not taken for a cancel, which
    // would restart the session.
    terminado_ = true;
    done(QDialog::Accepted);
    MostrarASI_Modificar();
}

void OPC_SeleccionarIns::CMD_Cancelar_Click() {
    terminado_ = true;
    done(QDialog::Rejected);
    ReiniciarSesion();
}

void OPC_SeleccionarIns::closeEvent(QCloseEvent* e) {
    e->accept();
    // The window's close button counts as Cancelar, unless one of the two handlers is already
    // closing the dialog.
    if (!terminado_) CMD_Cancelar_Click();
}

bool OPC_SeleccionarIns::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enModo = o == modo_ || o == modo_->lineEdit();
    if (esEnter(k)) {
        // Enter walks forward: from a mode with some text to the operation, and from the operation
        // to "Siguiente >>" once it is enabled.
        if (enModo && !modo_->Text().isEmpty()) operacion_->setFocus();
        if (!enModo && aceptar_->isEnabled()) aceptar_->setFocus();
        // Enter is consumed even when it moves nothing, so it cannot press a default button of the
        // dialog.
        return true;
    }
    // Esc in a combo cancels as it does on the buttons; an open list takes it first.
    if (k->key() != Qt::Key_Escape) return false;
    CMD_Cancelar_Click();
    return true;
}

void OPC_SeleccionarIns::keyPressEvent(QKeyEvent* e) {
    QWidget* foco = focusWidget();
    if (e->key() == Qt::Key_Escape) {
        CMD_Cancelar_Click();
        return;
    }
    if (esEnter(e)) {
        // Enter presses the focused button and does nothing elsewhere; the base class, which would
        // press the default button, is not called.
        if (auto* b = qobject_cast<QPushButton*>(foco)) b->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void MostrarOPC_SeleccionarIns() {
    // Built anew for each modal run, so every opening loads the current Estado.
    OPC_SeleccionarIns d(VentanaPrincipal());
    d.exec();
}
