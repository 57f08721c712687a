/*
 * Drives a one-row editing window from a DefinicionCatalogo, which supplies the fields, the table
 * and column names for the SQL, the messages and the rule for system rows. The constructor fills
 * controles_ and botones_ in the order of d_.campos and kBotones, and the other methods reach the
 * widgets through those same positions. Navigation moves the shared result set and then
 * mostrarFilaActual() copies its row into the fields; an edit lives only in the fields and clave_
 * until guardar() writes it. After a save or a deletion volverA() requeries the result set and
 * finds a row by key, because the position held before can no longer be relied on.
 */
#include "admin/VentanaCatalogo.h"

#include "admin/VentanaBusqueda.h"
#include "design/Controles.h"
#include "platform/db/DataControl.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"
#include "store/Contadores.h"
#include "views/MDIForm1.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <optional>

namespace {

// Both sizes are in twips: the height shared by boxes and labels, and the side of the square
// buttons.
constexpr int kAltoCampo = 285;
constexpr int kLadoBoton = 495;

// The name has three uses: the tail of the button's object name, its tooltip (except for Buscar)
// and the word that boton() looks up.
struct BotonCatalogo {
    const char* nombre;
    int imagen;  // of the main window's image list: coloured, so that disabled shows grey
};

// Left to right under the frame.
constexpr BotonCatalogo kBotones[] = {
    {"Nuevo", 5}, {"Modificar", 22}, {"Guardar", 15},   {"Eliminar", 8},
    {"Buscar", 14}, {"Anterior", 2}, {"Siguiente", 3}, {"Salir", 24},
};
// These are positions in kBotones and in botones_, so a button added or moved there must be added
// or moved here too.
enum { kNuevo, kModificar, kGuardar, kEliminar, kBuscar, kAnterior, kSiguiente, kSalir };

QString u8(const char* s) { return QString::fromUtf8(s); }

plat::Conexion& conexion() { return ConexionBD().Tutorial(); }

// The open test comes first so that the position is asked only of an open result set.
bool tieneFila(const plat::Recordset& r) { return r.isOpen() && !r.EOF_() && !r.BOF_(); }

// A whole number typed into a box; blanks around it are allowed.
std::optional<int> entero(const QString& texto) {
    // toInt() also fails on empty text and on values outside the range of int: " 12 " gives 12,
    // while "", "12a" and "3.5" give nullopt.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// A failed query returns 0 just as "no uses" does, so the caller must look at `ok` before it
// believes the count.
qint64 contar(const char* sql, const QVariant& clave, bool* ok) {
    const plat::ResultadoConsulta r = conexion().Consultar(u8(sql), {clave});
    *ok = r.ok && !r.filas.isEmpty();
    return *ok ? r.filas[0].value(0).toLongLong() : 0;
}

void avisarFallo(const QString& que, const QString& motivo, const QString& consecuencia) {
    // The three-argument arg() fills the places in one pass, so a "%1" inside the reason stays
    // plain text.
    plat::MsgBox(QStringLiteral("%1: %2. %3").arg(que, motivo, consecuencia), plat::Icono::Critico);
}

// Besides being shown, this text is compared in Eliminar_Click() to tell a vanished row from other
// failures, so both sides must use this constant.
const QString kYaNoExiste = QStringLiteral("el registro ya no está en la tabla");

}  // namespace

// Key_Return is the main key and Key_Enter the keypad one. The type is tested before the cast
// because only key events are a QKeyEvent.
bool esEnter(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<const QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

bool esEscape(const QEvent* e) {
    return e->type() == QEvent::KeyPress &&
           static_cast<const QKeyEvent*>(e)->key() == Qt::Key_Escape;
}

// Tries the cheapest way first: the row it already stands on, then a search from the first row
// under the current filter, then a search with the filter removed. The filter is dropped only when
// it may be what hides the row, and it is not put back, so other users of the shared set then see
// it unfiltered.
bool SituarEnClave(plat::Recordset& r, const QString& columna, const QVariant& clave) {
    r.Open();  // already open: the open one serves
    if (!r.isOpen() || !clave.isValid()) return false;
    const plat::Criterio esa = plat::Criterio::igual(columna, clave);
    // When the set already stands on the wanted row nothing moves.
    if (tieneFila(r) && plat::Criterio::compara(r.Fields(columna), plat::Op::Igual, clave))
        return true;
    if (r.MoveFirst() && r.Find(esa)) return true;
    // With no filter the search above covered the whole set, so the row is not there.
    if (r.Filter().vacio()) return false;
    r.clearFilter();
    return r.Find(esa);
}

// Looks among the subwindows of the main window, or among the top-level windows when there is no
// main window. The table names are compared as text, so equal names match wherever their strings
// are stored.
VentanaCatalogo* VentanaCatalogo::abierta(const char* tabla) {
    QWidgetList ventanas;
    if (MDIForm1* m = MDIForm1::instancia()) {
        for (QMdiSubWindow* s : m->area()->subWindowList()) ventanas << s->widget();
    } else {
        ventanas = QApplication::topLevelWidgets();
    }
    for (QWidget* w : ventanas) {
        auto* v = qobject_cast<VentanaCatalogo*>(w);
        // A closed window waits hidden for its deletion.
        if (v && v->isVisible() && qstrcmp(v->d_.tabla, tabla) == 0)
            return v;
    }
    return nullptr;
}

// ---- building ----

VentanaCatalogo::VentanaCatalogo(const DefinicionCatalogo& d, QWidget* parent)
    : QWidget(parent), d_(d) {
    // d_ is a reference, not a copy: the definition must outlive the window.
    setWindowTitle(u8(d.titulo));
    setFixedSize(plat::rectTwips(this, 0, 0, d.ancho, d.alto).size());
    auto* marco = crearMarco(this, "FRM_Tabla", u8(d.marco),
                             plat::rectTwips(this, 120, 60, d.ancho - 240, d.altoMarco));
    // The order matters: llenarListas() needs the combos in controles_, and ponerEstado() needs
    // both the fields and the buttons. clave_ is still invalid at that point, so Modificar and
    // Eliminar start disabled until mostrarFilaActual() finds a row.
    crearCampos(marco);
    crearBotones();
    llenarListas();
    ponerEstado(false);

    plat::Recordset& r = tabla();
    r.Open();  // an instruction save leaves some result sets closed
    if (d.abreEnLaPrimera) {
        // A filter left by another part of the program would otherwise decide which row counts as
        // the first.
        r.clearFilter();
        r.MoveFirst();
    } else if (r.isOpen() && (r.EOF_() || r.BOF_()) && r.RecordCount() > 0) {
        r.MoveFirst();  // another part walked it past its end
    }
    mostrarFilaActual();
}

void VentanaCatalogo::crearCampos(QWidget* marco) {
    // Labels end 60 twips before their box. In the left column they start at 60: with xCampos 1500
    // the width is 1380 and the left edge 1500 - 60 - 1380 = 60.
    const auto etiqueta = [&](const char* texto, int xCaja, int y) {
        // Right-aligned against its box; as wide as the labels of the left column, so that
        // a label of the right column does not cover a box of the left one.
        const int ancho = d_.xCampos - 120;
        crearEtiqueta(marco, "", u8(texto),
                      plat::rectTwips(marco, xCaja - 60 - ancho, y, ancho, kAltoCampo),
                      Qt::AlignRight | Qt::AlignVCenter);
    };
    codigo_ = new QLineEdit(marco);
    codigo_->setObjectName(u8(d_.controlCodigo));
    codigo_->setGeometry(plat::rectTwips(marco, d_.xCampos, 270, d_.anchoCodigo, kAltoCampo));
    // The key is never typed. The box is not in controles_, so ponerEstado() does not enable it
    // when an edit starts.
    codigo_->setEnabled(false);
    codigo_->setToolTip(QStringLiteral("Número indicativo del elemento."));
    QPalette p = codigo_->palette();
    // The box is permanently disabled, so its look is set in the Disabled group: a yellow base,
    // and the active text colour to keep the number from being greyed.
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(255, 255, 128));
    p.setColor(QPalette::Disabled, QPalette::Text, palette().color(QPalette::Active, QPalette::Text));
    codigo_->setPalette(p);
    etiqueta("Código :", d_.xCampos, 270);

    for (const CampoCatalogo& c : d_.campos) {
        const QRect lugar = plat::rectTwips(marco, c.x, c.y, c.ancho, kAltoCampo);
        QWidget* w = nullptr;
        if (c.tipo == TipoCampo::Texto) {
            auto* t = new QLineEdit(marco);
            if (c.limite > 0) t->setMaxLength(c.limite);
            w = t;
        } else if (c.tipo == TipoCampo::Lista) {
            auto* l = new QComboBox(marco);
            l->setEditable(true);
            // Typed text stays a value of this row: Enter does not add it to the items, and
            // without a completer it is not completed into one of them.
            l->setInsertPolicy(QComboBox::NoInsert);
            l->setCompleter(nullptr);
            l->addItems(u8(c.elementos).split(','));
            // Qt selects the first item when an empty combo is filled; -1 leaves it with no
            // choice.
            l->setCurrentIndex(-1);
            if (c.limite > 0) l->lineEdit()->setMaxLength(c.limite);
            // The filter goes on the inner line edit as well as on the combo, so Enter and Esc are
            // caught whichever of the two receives the key.
            l->lineEdit()->installEventFilter(this);
            w = l;
        } else {
            auto* l = new plat::DataCombo(marco);
            l->setListField(u8(c.campoLista));
            l->setBoundColumn(u8(c.columnaLigada));
            l->lineEdit()->installEventFilter(this);
            w = l;
        }
        w->setObjectName(u8(c.control));
        w->setGeometry(lugar);
        w->installEventFilter(this);
        // Exactly one push per field keeps controles_[i] paired with d_.campos[i]. The casts by
        // `tipo` elsewhere depend on this.
        controles_.push_back(w);
        etiqueta(c.etiqueta, c.x, c.y);
    }
}

void VentanaCatalogo::crearBotones() {
    const int n = int(std::size(kBotones));
    // Centres the row of buttons: eight of 495 take 3960 twips, so a window 6000 wide leaves 1020
    // on each side.
    const int izquierda = (d_.ancho - n * kLadoBoton) / 2;
    // 60 is the top of the frame as the constructor places it, and 90 the gap beneath it.
    const int arriba = 60 + d_.altoMarco + 90;
    for (int i = 0; i < n; ++i) {
        const BotonCatalogo& b = kBotones[i];
        const QString nombre = u8(d_.prefijo) + QStringLiteral("_CMD_") + u8(b.nombre);
        // The temporary from toUtf8() lives until the end of this whole statement, so the pointer
        // is valid during the call but must not be kept.
        QPushButton* boton = crearBoton(
            this, nombre.toUtf8().constData(), QString(),
            plat::rectTwips(this, izquierda + i * kLadoBoton, arriba, kLadoBoton, kLadoBoton));
        boton->setIcon(MDIForm1::ImageList1(b.imagen));
        boton->setToolTip(i == kBuscar ? QStringLiteral("Busqueda") : u8(b.nombre));
        boton->installEventFilter(this);
        botones_.push_back(boton);
    }
    connect(botones_[kNuevo], &QPushButton::clicked, this, &VentanaCatalogo::Nuevo_Click);
    connect(botones_[kModificar], &QPushButton::clicked, this, &VentanaCatalogo::Modificar_Click);
    connect(botones_[kGuardar], &QPushButton::clicked, this, &VentanaCatalogo::Guardar_Click);
    connect(botones_[kEliminar], &QPushButton::clicked, this, &VentanaCatalogo::Eliminar_Click);
    connect(botones_[kBuscar], &QPushButton::clicked, this, &VentanaCatalogo::Buscar_Click);
    connect(botones_[kAnterior], &QPushButton::clicked, this, &VentanaCatalogo::Anterior_Click);
    connect(botones_[kSiguiente], &QPushButton::clicked, this, &VentanaCatalogo::Siguiente_Click);
    connect(botones_[kSalir], &QPushButton::clicked, this, &VentanaCatalogo::Salir_Click);
}

// The data combos list their tables through data controls of their own: the shared result
// sets of those tables may be filtered or closed by others.
void VentanaCatalogo::llenarListas() {
    for (size_t i = 0; i < d_.campos.size(); ++i) {
        const CampoCatalogo& c = d_.campos[i];
        if (c.tipo != TipoCampo::ListaDatos) continue;
        plat::DataControl dc(conexion());
        dc.setRecordSource(QStringLiteral("SELECT * FROM ") + u8(c.tablaLista));
        // The cast holds because crearCampos() made a DataCombo for this same `tipo`. If Refresh()
        // fails, this combo gets no row source and the loop goes on with the next one.
        if (dc.Refresh()) static_cast<plat::DataCombo*>(controles_[i])->setRowSource(dc.Recordset_());
    }
}

void VentanaCatalogo::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Centred on the first showing only, so a window hidden and shown again stays where the user
    // left it.
    if (colocada_) return;
    colocada_ = true;
    plat::CentrarFormulario(this);
}

void VentanaCatalogo::closeEvent(QCloseEvent* e) {
    // cancelar() also puts the shared result set back on the row shown before the edit, if it
    // still exists.
    if (editando()) cancelar();  // a pending edit is discarded as by the cancel
    QWidget::closeEvent(e);
}

// The set is asked for by name at each use; the window keeps no pointer to it.
plat::Recordset& VentanaCatalogo::tabla() const { return rs(u8(d_.tabla)); }

// Null when the definition has no field for that column.
QWidget* VentanaCatalogo::campo(const char* columna) const {
    for (size_t i = 0; i < d_.campos.size(); ++i)
        if (qstrcmp(d_.campos[i].columna, columna) == 0) return controles_[i];
    return nullptr;
}

QPushButton* VentanaCatalogo::boton(const char* nombre) const {
    for (size_t i = 0; i < botones_.size(); ++i)
        if (qstrcmp(kBotones[i].nombre, nombre) == 0) return botones_[i];
    return nullptr;
}

// ---- fields and states ----

QString VentanaCatalogo::texto(size_t i) const {
    // Whatever is not a line edit is a combo of either kind, and its visible text is returned: for
    // a data combo that is the column shown, not the one stored.
    if (auto* t = qobject_cast<QLineEdit*>(controles_[i])) return t->text();
    return static_cast<QComboBox*>(controles_[i])->currentText();
}

void VentanaCatalogo::ponerValor(size_t i, const QVariant& v) {
    const QString s = v.isNull() ? QString() : v.toString();
    switch (d_.campos[i].tipo) {
        case TipoCampo::Texto: {
            auto* t = static_cast<QLineEdit*>(controles_[i]);
            t->setText(s);
            t->setCursorPosition(0);  // a long text shows its beginning
            break;
        }
        case TipoCampo::Lista: {
            auto* l = static_cast<QComboBox*>(controles_[i]);
            // findText() gives -1 for a value outside the items. The text is set afterwards
            // because changing the index also changes the text; this way a stored value that is
            // not in the list still shows.
            l->setCurrentIndex(l->findText(s));
            l->setEditText(s);
            break;
        }
        // Takes the stored value, not the visible one; texto() then reads what the combo displays
        // for it.
        case TipoCampo::ListaDatos: static_cast<plat::DataCombo*>(controles_[i])->setBoundText(s); break;
    }
}

void VentanaCatalogo::limpiarCampos() {
    codigo_->clear();
    // A null value becomes empty text in each kind of field.
    for (size_t i = 0; i < controles_.size(); ++i) ponerValor(i, QVariant());
}

// There is no separate flag: the enabled state of Nuevo is the state itself, so Nuevo must be
// switched only through ponerEstado().
bool VentanaCatalogo::editando() const { return !botones_[kNuevo]->isEnabled(); }

void VentanaCatalogo::ponerEstado(bool edicion) {
    for (int b : {kNuevo, kModificar, kBuscar, kAnterior, kSiguiente}) botones_[b]->setEnabled(!edicion);
    botones_[kGuardar]->setEnabled(edicion);
    // Eliminar stays enabled during an edit because there it works as the cancel button.
    botones_[kEliminar]->setEnabled(true);
    for (QWidget* w : controles_) w->setEnabled(edicion);
    // Applied last because it narrows what was enabled above. It is left out while editing, where
    // it could take away Guardar or the cancel role of Eliminar.
    if (!edicion) aplicarReglaSistema();
}

void VentanaCatalogo::aplicarReglaSistema() {
    QPushButton* modificar = botones_[kModificar];
    QPushButton* eliminar = botones_[kEliminar];
    if (!clave_.isValid()) {  // no row shown: nothing to modify or delete
        modificar->setEnabled(false);
        eliminar->setEnabled(false);
        return;
    }
    const bool si = sistema_ == QLatin1String("Si");
    switch (d_.regla) {
        case ReglaSistema::Ninguna:
            modificar->setEnabled(true);
            eliminar->setEnabled(true);
            break;
        case ReglaSistema::Elementos:
            modificar->setEnabled(!si);
            eliminar->setEnabled(!si);
            botones_[kGuardar]->setEnabled(false);
            break;
        case ReglaSistema::Senales:
            // With any other value neither button is touched, so they keep the state they had when
            // the previous row was shown.
            if (si || sistema_ == QLatin1String("No")) {
                modificar->setEnabled(!si);
                eliminar->setEnabled(!si);
            }
            break;
    }
}

// Brings the key, the system mark, the fields and the buttons in line with the result set's
// position. Without a current row the key becomes invalid, which is how the other methods know
// that nothing is shown.
void VentanaCatalogo::mostrarFilaActual() {
    plat::Recordset& r = tabla();
    const bool hay = tieneFila(r);
    clave_ = hay ? r.Fields(u8(d_.clave)) : QVariant();
    sistema_ = hay ? r.Texto(QStringLiteral("Sistema")) : QString();
    if (!hay) {
        limpiarCampos();
    } else {
        codigo_->setText(clave_.toString());
        for (size_t i = 0; i < d_.campos.size(); ++i) ponerValor(i, r.Fields(u8(d_.campos[i].columna)));
    }
    // Both branches end by applying the system rule to the new row, since ponerEstado(false) calls
    // it too.
    if (editando()) ponerEstado(false);
    else aplicarReglaSistema();
}

bool VentanaCatalogo::situar() { return SituarEnClave(tabla(), u8(d_.clave), clave_); }

// ---- buttons ----

void VentanaCatalogo::empezarEdicion() {
    // The fields must be enabled first, as a disabled widget cannot take the focus.
    ponerEstado(true);
    if (!controles_.empty()) controles_.front()->setFocus();
}

// Back in browse the focus leaves the button just pressed (Guardar, now disabled, would hand
// it on to Eliminar, one Enter away from the deletion question) for the first of Nuevo,
// Modificar and the first field that can take it.
void VentanaCatalogo::enfocarSeguro() {
    QWidget* primerCampo = controles_.empty() ? nullptr : controles_.front();
    for (QWidget* w :
         std::initializer_list<QWidget*>{botones_[kNuevo], botones_[kModificar], primerCampo}) {
        if (w && w->isEnabled()) {
            w->setFocus();
            return;
        }
    }
}

void VentanaCatalogo::Nuevo_Click() {
    if (editando()) return;
    // The number is taken before the edit opens, and cancelar() does nothing to give it back, so
    // gaps in the keys are normal.
    const std::optional<int> n = TomarNuevoNumero(u8(d_.contador));
    if (!n) {
        plat::MsgBox(QStringLiteral("No se puede dar un número al registro nuevo: el contador "
                                    "\"%1\" falta, ha llegado a 32767 o no se ha podido escribir.")
                         .arg(u8(d_.contador)),
                     plat::Icono::Critico);
        return;
    }
    // Saved before clave_ is overwritten. With row 7 shown and 12 handed out, clave_ is 12 and
    // claveAnterior_ is 7: Guardar inserts 12, a cancel returns to 7.
    claveAnterior_ = clave_;
    filaNueva_ = true;
    // This also empties the code box, so the new number is written after it.
    limpiarCampos();
    clave_ = *n;
    sistema_ = d_.sistemaNuevo ? u8(d_.sistemaNuevo) : QString();
    codigo_->setText(QString::number(*n));
    empezarEdicion();
}

void VentanaCatalogo::Modificar_Click() {
    if (editando() || !clave_.isValid()) return;
    filaNueva_ = false;
    empezarEdicion();
}

void VentanaCatalogo::cancelar() {
    // Chosen before filaNueva_ is reset: a new row goes back to the row shown earlier, a modified
    // one stays on its own key.
    const QVariant volver = filaNueva_ ? claveAnterior_ : clave_;
    filaNueva_ = false;
    clave_ = volver;
    ponerEstado(false);
    // The stored values of the row shown before, wherever others moved the result set.
    if (situar()) mostrarFilaActual();
    else {
        // The row to return to is gone, or there was none before Nuevo, so the window is left
        // blank without moving to another row.
        clave_ = QVariant();
        limpiarCampos();
        aplicarReglaSistema();
    }
    enfocarSeguro();
}

// False means the caller must not step: the click has already been spent on showing the first row,
// and stepping as well would skip it.
bool VentanaCatalogo::situarParaMover() {
    if (situar()) return true;
    // The row shown is gone (deleted meanwhile) or none is shown: the first row, if any.
    plat::Recordset& r = tabla();
    if (r.RecordCount() > 0) {
        r.MoveFirst();
        mostrarFilaActual();
    }
    return false;
}

// The set is first put back on the row shown, so the step starts from what the user sees and not
// from where another part left it.
void VentanaCatalogo::Anterior_Click() {
    if (!situarParaMover()) return;
    plat::Recordset& r = tabla();
    r.MovePrevious();
    if (r.BOF_()) r.MoveFirst();  // no wrap, no message
    mostrarFilaActual();
}

void VentanaCatalogo::Siguiente_Click() {
    if (!situarParaMover()) return;
    plat::Recordset& r = tabla();
    r.MoveNext();
    // On the last row the step runs past the end and comes back: with keys 1, 2, 5, Siguiente on 5
    // shows 5 again.
    if (r.EOF_()) r.MoveLast();
    mostrarFilaActual();
}

void VentanaCatalogo::Buscar_Click() {
    if (editando()) return;
    if (VentanaBusqueda* b = abrirBusqueda()) b->setOrigen(this);
}

void VentanaCatalogo::Salir_Click() {
    // Inside the main window it is the frame that is closed; Qt then closes the widget within it,
    // so closeEvent() still discards a pending edit.
    if (auto* s = qobject_cast<QMdiSubWindow*>(parentWidget())) s->close();
    else close();
}

void VentanaCatalogo::activar() {
    auto* s = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (s && s->mdiArea()) s->mdiArea()->setActiveSubWindow(s);
    // The area's own choice of a control skips only those that never take the focus, so in
    // browse it may fall on a disabled field and give the keyboard to none.
    if (!isAncestorOf(QApplication::focusWidget())) enfocarSeguro();
}

// ---- saving ----

bool VentanaCatalogo::faltaAlgo() {
    for (size_t i = 0; i < d_.campos.size(); ++i) {
        const CampoCatalogo& c = d_.campos[i];
        // A field without a message is optional. Only the first empty field is reported, and it
        // gets the focus.
        if (!c.faltaMensaje || !texto(i).isEmpty()) continue;  // blanks are not empty
        plat::MsgBox(u8(c.faltaMensaje), plat::Icono::Informacion);
        controles_[i]->setFocus();
        return true;
    }
    return false;
}

// The values to store, in the order of the fields. A text that its column cannot hold is
// refused here: the engine would store letters in a number column without complaint.
bool VentanaCatalogo::valores(QVariantList* v) {
    // Values are appended as they pass, so on false the list is only partly filled and must be
    // discarded.
    for (size_t i = 0; i < d_.campos.size(); ++i) {
        const CampoCatalogo& c = d_.campos[i];
        const QString t = texto(i);
        QString error;
        QVariant valor = t;
        if (c.tipo == TipoCampo::ListaDatos) {
            auto* l = static_cast<plat::DataCombo*>(controles_[i]);
            // An empty data combo stores null. Otherwise the bound key is stored as a number, and
            // text that is not a choice from the list is refused.
            if (t.isEmpty()) valor = QVariant();
            else if (l->elegido()) valor = l->BoundText().toLongLong();
            else error = QStringLiteral("Error: %1 debe ser uno de la lista.").arg(u8(c.nombre));
        } else if (c.comprobacion == Comprobacion::Entero) {
            // Empty text is no number either, so such a field is refused when blank even if it has
            // no missing-value message.
            if (const auto n = entero(t)) valor = *n;
            else error = QStringLiteral("Error: %1 debe ser un número entero.").arg(u8(c.nombre));
        } else if (c.comprobacion == Comprobacion::TipoSenal) {
            const auto n = entero(t);
            // " 2 " is stored as 2; "4" and "x" are refused.
            if (n && *n >= 1 && *n <= 3) valor = *n;
            else error = QStringLiteral("Error: %1 debe ser 1, 2 o 3.").arg(u8(c.nombre));
        }
        if (!error.isEmpty()) {
            plat::MsgBox(error, plat::Icono::Critico);
            controles_[i]->setFocus();
            return false;
        }
        v->append(valor);
    }
    return true;
}

// The row's own key is left out of the count, so saving a row with its unique text unchanged is
// not taken for a repeat.
bool VentanaCatalogo::repetida() {
    if (!d_.columnaUnica) return false;
    // The search has no end test: columnaUnica must be the column of one of the fields.
    size_t i = 0;
    while (qstrcmp(d_.campos[i].columna, d_.columnaUnica) != 0) ++i;
    const plat::ResultadoConsulta r = conexion().Consultar(
        QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND %3 <> ?")
            .arg(u8(d_.tabla), u8(d_.columnaUnica), u8(d_.clave)),
        {texto(i), clave_});
    if (!r.ok || r.filas.isEmpty() || r.filas[0].value(0).toLongLong() == 0) return false;
    plat::MsgBox(u8(d_.mensajeRepetida).arg(texto(i)), plat::Icono::Critico);
    controles_[i]->setFocus();
    return true;
}

// Returns false with `error` still empty when a check has already shown its own box. Table and
// column names come from the definition and are joined into the SQL; the values typed go in as
// parameters.
bool VentanaCatalogo::guardar(QString* error) {
    QVariantList v;
    if (!valores(&v)) return false;
    if (repetida()) return false;
    QStringList columnas;
    for (const CampoCatalogo& c : d_.campos) columnas << u8(c.columna);
    QString sql;
    // Columns and values must grow in step, since the parameters are matched by position. With
    // fields A and B and key K this gives "INSERT INTO T (A, B, K) VALUES (?, ?, ?)".
    if (filaNueva_) {
        columnas << u8(d_.clave);
        v << clave_;
        // Written on insertion only; an update leaves the stored `Sistema` as it is.
        if (d_.sistemaNuevo) {
            columnas << QStringLiteral("Sistema");
            v << u8(d_.sistemaNuevo);
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(u8(d_.tabla), columnas.join(QStringLiteral(", ")),
                       QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    } else {
        // With the same fields: "UPDATE T SET A = ?, B = ? WHERE K = ?". The key is appended last
        // because its place is the last one.
        for (QString& c : columnas) c += QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(u8(d_.tabla), columnas.join(QStringLiteral(", ")), u8(d_.clave));
        v << clave_;
    }
    // Opened only after the checks, so their message boxes do not appear in the middle of a
    // transaction. An UPDATE that finds no row is not an SQL error, which is why the number of
    // changed rows is tested as well.
    plat::Transaccion t(conexion());
    if (!t.activa()) {
        *error = QStringLiteral("no se puede empezar la escritura");
    } else if (!conexion().Execute(sql, v)) {
        *error = conexion().motivoFallo();
    } else if (conexion().FilasCambiadas() != 1) {
        *error = kYaNoExiste;
    } else if (!t.commit()) {
        *error = conexion().motivoFallo();
    } else {
        return true;
    }
    avisarFallo(QStringLiteral("El registro no se ha guardado"), *error,
                QStringLiteral("No se ha cambiado nada."));
    return false;
}

void VentanaCatalogo::Guardar_Click() {
    if (!editando() || faltaAlgo()) return;
    QString error;
    if (!guardar(&error)) return;  // the edit stays open
    // The row now exists, so from here on it is an ordinary one.
    filaNueva_ = false;
    volverA(clave_);
}

// Guardar_Click() passes clave_ itself by reference, and mostrarFilaActual() reassigns it, so
// `clave` must not be read after that call.
void VentanaCatalogo::volverA(const QVariant& clave) {
    plat::Recordset& r = tabla();
    // The write went through SQL and not through the result set, which shows the change only once
    // it is queried again.
    if (r.isOpen()) r.Requery();
    if (!SituarEnClave(r, u8(d_.clave), clave) && r.isOpen()) {
        // Going one past the last row leaves no current row, so mostrarFilaActual() blanks the
        // fields. An invalid key, as after deleting the only row, ends here.
        r.MoveLast();  // no such row: show none
        r.MoveNext();
    }
    clave_ = clave;
    if (editando()) ponerEstado(false);
    mostrarFilaActual();
    enfocarSeguro();
}

// ---- deleting ----

bool VentanaCatalogo::borrar(const QVariant& clave, bool* enUso, QString* error) {
    // On false either `enUso` is set or `error` holds the reason; the caller must pass `enUso` as
    // false. The uses are counted inside the same transaction as the deletion.
    plat::Transaccion t(conexion());
    if (!t.activa()) {
        *error = QStringLiteral("no se puede empezar la escritura");
        return false;
    }
    for (const char* uso : d_.usos) {
        bool ok = false;
        const qint64 n = contar(uso, clave, &ok);
        // An unanswered count stops the deletion, because its 0 would read as "not in use".
        if (!ok) {
            *error = QStringLiteral("no se ha podido comprobar si el registro está en uso");
            return false;
        }
        if (n > 0) {
            *enUso = true;
            return false;
        }
    }
    bool escrito = true;
    // The first failure stops the remaining statements. The main row goes last, so the count of
    // changed rows checked below is that of its own DELETE.
    for (const char* hijo : d_.hijos) escrito = escrito && conexion().Execute(u8(hijo), {clave});
    escrito = escrito &&
              conexion().Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(u8(d_.tabla), u8(d_.clave)),
                                 {clave});
    if (!escrito) {
        *error = conexion().motivoFallo();
        return false;
    }
    if (conexion().FilasCambiadas() != 1) {
        *error = kYaNoExiste;
        return false;
    }
    if (!t.commit()) {
        *error = conexion().motivoFallo();
        return false;
    }
    return true;
}

void VentanaCatalogo::Eliminar_Click() {
    if (editando()) {
        // While editing, this button discards the edit and asks nothing.
        cancelar();
        return;
    }
    if (!clave_.isValid()) return;
    if (plat::MsgBox(u8(d_.pregunta), plat::Icono::Critico, plat::Botones::YesNo,
                     plat::Respuesta::Yes, u8(d_.tituloPregunta)) != plat::Respuesta::Yes)
        return;
    // The row that will show next: the following one, or the previous one after the last.
    plat::Recordset& r = tabla();
    QVariant siguiente;
    // Worked out before the deletion, while the row still marks its place. With keys 3, 5, 8,
    // deleting 5 gives 8; deleting 8 runs past the end, returns to 8 and steps back to 5. A lone
    // row leaves the key invalid, and the window ends up blank.
    if (situar()) {
        r.MoveNext();
        if (r.EOF_() && situar()) r.MovePrevious();
        if (tieneFila(r)) siguiente = r.Fields(u8(d_.clave));
    }
    bool enUso = false;
    QString error;
    if (borrar(clave_, &enUso, &error)) {
        volverA(siguiente);
    } else if (enUso) {
        plat::MsgBox(u8(d_.mensajeEnUso), plat::Icono::Critico);
        // Looking for the neighbour moved the set off this row; this brings it back to the row
        // still on screen.
        situar();
        enfocarSeguro();
    } else {
        avisarFallo(QStringLiteral("El registro no se ha borrado"), error,
                    QStringLiteral("No se ha borrado nada."));
        // If the row had already vanished the neighbour is shown; after any other failure the row
        // is still there and stays shown.
        volverA(error == kYaNoExiste ? siguiente : clave_);
    }
}

// ---- keys ----

// Enter presses a focused button and walks the fields on; Esc closes the window, or cancels
// the edit from the fields, from Guardar and from Eliminar while editing.
bool VentanaCatalogo::eventFilter(QObject* o, QEvent* e) {
    // Installed on the buttons, the fields and the inner line edits of the combos. Returning true
    // consumes the key, so Qt does not act on it a second time.
    const bool enter = esEnter(e), escape = esEscape(e);
    if (!enter && !escape) return QWidget::eventFilter(o, e);
    if (auto* b = qobject_cast<QPushButton*>(o)) {
        if (enter) b->click();
        else if (b == botones_[kGuardar] || (b == botones_[kEliminar] && editando())) cancelar();
        else Salir_Click();
        return true;
    }
    for (size_t i = 0; i < controles_.size(); ++i) {
        QWidget* w = controles_[i];
        auto* combo = qobject_cast<QComboBox*>(w);
        // A key aimed at a combo's inner line edit counts as one for the combo.
        if (o != w && !(combo && o == combo->lineEdit())) continue;
        if (escape) {
            // The fields are enabled only during an edit, so Esc here has one to cancel.
            cancelar();
        } else if (d_.campos[i].terminaPaseo || i + 1 == controles_.size()) {
            botones_[kGuardar]->setFocus();
        } else {
            controles_[i + 1]->setFocus();
        }
        return true;
    }
    return QWidget::eventFilter(o, e);
}
