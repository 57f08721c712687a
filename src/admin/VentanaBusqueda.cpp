#include "admin/VentanaBusqueda.h"

#include "admin/VentanaCatalogo.h"
#include "design/Controles.h"
#include "platform/db/DataControl.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"
#include "views/MDIForm1.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace {

constexpr int kAltoCaja = 285;
// In twips: boxes 285 high, 360 apart, leave 75 between them.
constexpr int kPasoCajas = 360;
constexpr int kLadoBoton = 495;
constexpr int kXCajas = 2280;

QString u8(const char* s) { return QString::fromUtf8(s); }

void informar(const QString& texto) {
    plat::MsgBox(texto, plat::Icono::Informacion, plat::Botones::Ok, plat::Respuesta::Ok,
                 QStringLiteral("Información"));
}

// The columns wider than an equal share of `disponible` give up `exceso` in equal parts, none
// going below that share. The shares together never exceed the width, so all of it goes.
void quitarExceso(std::vector<int>& anchos, int disponible, int exceso) {
    const int parte = disponible / int(anchos.size());
    while (exceso > 0) {
        const auto anchas = std::count_if(anchos.begin(), anchos.end(), [&](int a) { return a > parte; });
        const int cada = int((exceso + anchas - 1) / anchas);
        for (int& a : anchos) {
            if (a <= parte) continue;
            const int menos = std::min({cada, a - parte, exceso});
            a -= menos;
            exceso -= menos;
        }
    }
}

}  // namespace

VentanaBusqueda::VentanaBusqueda(const DefinicionBusqueda& d, QWidget* parent)
    : QWidget(parent), d_(d) {
    setWindowTitle(u8(d.titulo));
    setFixedSize(plat::rectTwips(this, 0, 0, d.ancho, d.alto).size());
    datos_ = new plat::DataControl(ConexionBD().Tutorial(), this);
    crearControles();
    // Comes last because it reads the boxes and sizes the grid's columns. The boxes are still
    // empty, so the first query has no WHERE and lists the whole table.
    Filtrar();
}

VentanaBusqueda::~VentanaBusqueda() = default;

void VentanaBusqueda::crearControles() {
    rejilla_ = new QTableView(this);
    rejilla_->setObjectName(u8(d_.rejilla));
    rejilla_->setGeometry(plat::rectTwips(this, 120, 120, d_.anchoRejilla, d_.altoRejilla));
    rejilla_->setModel(datos_->model());
    rejilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rejilla_->setSelectionMode(QAbstractItemView::ExtendedSelection);  // several rows
    rejilla_->verticalHeader()->setDefaultSectionSize(rejilla_->fontMetrics().height() + 4);
    rejilla_->verticalHeader()->setFixedWidth(14);  // the row selectors
    rejilla_->installEventFilter(this);
    rejilla_->viewport()->installEventFilter(this);  // its width sets the columns'
    connect(rejilla_, &QTableView::doubleClicked, this, [this] {
        if (filasElegidas() == 1) Aceptar_Click();  // otherwise nothing, with no message
    });

    const int arribaMarco = 120 + d_.altoRejilla + 60;
    const int altoMarco = int(d_.cajas.size()) * kPasoCajas + 120;
    auto* marco = crearMarco(this, "FRM_Busqueda", QString(),
                             plat::rectTwips(this, 120, arribaMarco, d_.ancho - 240, altoMarco));
    int y = 120;
    for (const CajaBusqueda& c : d_.cajas) {
        crearEtiqueta(marco, "", u8(c.etiqueta), plat::rectTwips(marco, 60, y, kXCajas - 120, kAltoCaja),
                      Qt::AlignRight | Qt::AlignVCenter);
        auto* caja = new QLineEdit(marco);
        caja->setObjectName(u8(c.control));
        caja->setGeometry(plat::rectTwips(marco, kXCajas, y, d_.ancho - 240 - kXCajas - 180, kAltoCaja));
        if (c.limite > 0) caja->setMaxLength(c.limite);
        caja->installEventFilter(this);
        connect(caja, &QLineEdit::textChanged, this, &VentanaBusqueda::Filtrar);
        cajas_.push_back(caja);
        y += kPasoCajas;
    }

    const int arribaBotones = arribaMarco + altoMarco + 60;
    const auto boton = [&](const char* nombre, int izquierda, int imagen) {
        const QString n = u8(d_.prefijo) + QStringLiteral("_CMD_") + u8(nombre);
        QPushButton* b = crearBoton(this, n.toUtf8().constData(), QString(),
                                    plat::rectTwips(this, izquierda, arribaBotones, kLadoBoton, kLadoBoton));
        b->setIcon(MDIForm1::ImageList1(imagen));
        b->installEventFilter(this);
        return b;
    };
    const int derecha = d_.ancho - 120;
    aceptar_ = boton("Aceptar", derecha - 2 * kLadoBoton, 23);
    salir_ = boton("Salir", derecha - kLadoBoton, 24);
    connect(aceptar_, &QPushButton::clicked, this, &VentanaBusqueda::Aceptar_Click);
    connect(salir_, &QPushButton::clicked, this, &VentanaBusqueda::Salir_Click);
}

// Finds a box by the column it filters, not by its control name; null when no box filters that
// column.
QLineEdit* VentanaBusqueda::caja(const char* columna) const {
    for (size_t i = 0; i < d_.cajas.size(); ++i)
        if (qstrcmp(d_.cajas[i].columna, columna) == 0) return cajas_[i];
    return nullptr;
}

QPushButton* VentanaBusqueda::boton(const char* nombre) const {
    // Any name other than "Aceptar" gives the exit button.
    return qstrcmp(nombre, "Aceptar") == 0 ? aceptar_ : salir_;
}

void VentanaBusqueda::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Centred on the first showing only, so that a window hidden and shown again stays where the
    // user moved it.
    if (colocada_) return;
    colocada_ = true;
    plat::CentrarFormulario(this);
}

// Joins one condition per filled box with AND. "Li" as name and "1" as type in the signal search
// give WHERE SEÑAL_NOMBRE LIKE ? AND TIPO LIKE ?, with "Li%" and "1%" as values. Typed text
// travels as bound values; only table and column names, taken from the definition, are written
// into the SQL, so `valores` must keep the order of the question marks.
void VentanaBusqueda::Filtrar() {
    QStringList condiciones;
    QVariantList valores;
    for (size_t i = 0; i < d_.cajas.size(); ++i) {
        const CajaBusqueda& c = d_.cajas[i];
        const QString texto = cajas_[i]->text();
        // Tested untrimmed: a lone blank counts as a filter, and in a NumeroExacto box it matches
        // no row.
        if (texto.isEmpty()) continue;
        const QString columna = u8(c.columna);
        switch (c.condicion) {
            case Condicion::NumeroExacto: {
                bool ok = false;
                const qlonglong n = texto.trimmed().toLongLong(&ok);
                if (!ok) {
                    condiciones << QStringLiteral("0");  // not a whole number: no row
                } else {
                    condiciones << columna + QStringLiteral(" = ?");
                    valores << n;
                }
                break;
            }
            // The text is the whole pattern: without a wildcard it must match the entire value,
            // and the user may type % or _.
            case Condicion::Patron:
                condiciones << columna + QStringLiteral(" LIKE ?");
                valores << texto;
                break;
            case Condicion::Prefijo:
                condiciones << columna + QStringLiteral(" LIKE ?");
                valores << texto + QLatin1Char('%');
                break;
        }
    }
    QString sql = QStringLiteral("SELECT * FROM ") + u8(d_.tabla);
    if (!condiciones.isEmpty()) sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    datos_->setRecordSource(sql, valores);
    // If the query fails, the columns keep their present layout.
    if (datos_->Refresh()) ajustarColumnas();
}

// The grid shows its columns in the order of the table, under their captions; every other
// column of the query stays hidden. Each column's own width is that of its caption and texts.
void VentanaBusqueda::ajustarColumnas() {
    plat::RecordsetModel* m = datos_->model();
    QHeaderView* h = rejilla_->horizontalHeader();
    for (int c = 0; c < m->columnCount(); ++c) h->setSectionHidden(c, true);
    anchos_.clear();
    int visual = 0;
    for (const ColumnaBusqueda& col : d_.columnas) {
        const int c = m->indiceColumna(u8(col.columna));
        if (c < 0) continue;
        m->setCaption(c, u8(col.titulo));
        h->setSectionHidden(c, false);
        h->moveSection(h->visualIndex(c), visual++);
        rejilla_->resizeColumnToContents(c);
        anchos_.emplace_back(c, rejilla_->columnWidth(c));
    }
    repartirAncho();
}

// Every column shows without scrolling, in the viewport's width as it is now (after the
// vertical scroll bar took its part). When the own widths leave room, the long description
// takes it; when they exceed it, the widest columns give the excess up and the grid cuts
// what no longer fits with "…".
void VentanaBusqueda::repartirAncho() {
    if (anchos_.empty()) return;
    std::vector<int> ancho;
    int suma = 0;
    for (const auto& [c, propio] : anchos_) ancho.push_back(propio), suma += propio;
    const int disponible = rejilla_->viewport()->width();
    if (suma > disponible) {
        quitarExceso(ancho, disponible, suma - disponible);
    } else {
        const int larga = datos_->model()->indiceColumna(u8(d_.columnaLarga));
        for (size_t i = 0; i < anchos_.size(); ++i)
            if (anchos_[i].first == larga) ancho[i] += disponible - suma;
    }
    for (size_t i = 0; i < anchos_.size(); ++i) rejilla_->setColumnWidth(anchos_[i].first, ancho[i]);
}

int VentanaBusqueda::filasElegidas() const {
    return int(rejilla_->selectionModel()->selectedRows().size());
}

void VentanaBusqueda::Aceptar_Click() {
    const int n = filasElegidas();
    if (n == 0) {
        informar(QStringLiteral("Debe seleccionar un registro"));
        return;
    }
    if (n > 1) {
        informar(QStringLiteral("Solamente puede seleccionar un registro"));
        return;
    }
    // The record window of this table open now, whichever window opened the search: it may
    // have been closed and opened again meanwhile. A pending edit in it is neither saved
    // half-filled nor dropped behind the user's back.
    VentanaCatalogo* registro = VentanaCatalogo::abierta(d_.tabla);
    if (registro && registro->editando()) {
        informar(QStringLiteral("Termine o cancele el alta o la modificación del registro antes "
                                "de elegir otro."));
        return;
    }
    const QString clave = u8(d_.columnas.front().columna);
    const int fila = rejilla_->selectionModel()->selectedRows().front().row();
    const QVariant codigo = datos_->model()->valor(fila, clave);
    plat::Recordset& r = rs(u8(d_.tabla));
    r.Open();  // already open: the open one serves
    r.clearFilter();
    r.MoveFirst();
    r.Find(plat::Criterio::igual(clave, codigo));  // a row deleted since: no row shown
    if (registro) registro->mostrarFilaActual();
    cerrarYActivar(registro);
}

void VentanaBusqueda::setOrigen(VentanaCatalogo* ventana) { origen_ = ventana; }

void VentanaBusqueda::Salir_Click() { cerrarYActivar(origen_); }

// Closes the window, leaving `ventana` the active one (see closeEvent).
void VentanaBusqueda::cerrarYActivar(VentanaCatalogo* ventana) {
    activarAlCerrar_ = ventana;
    if (auto* s = qobject_cast<QMdiSubWindow*>(parentWidget())) s->close();
    else close();
}

// However the window closes (its buttons, Esc, its close box), the record window is activated
// first: were this, the active window, to close, the area would activate the one after it in
// its own order, a view of the instruction that covers the record window. The close box gives
// the activation back as Salir does.
void VentanaBusqueda::closeEvent(QCloseEvent* e) {
    VentanaCatalogo* ventana = activarAlCerrar_ ? activarAlCerrar_.data() : origen_.data();
    if (ventana && ventana->isVisible()) ventana->activar();
    QWidget::closeEvent(e);
}

// Enter in a box or on the grid chooses, on a button presses it; Esc closes the window.
bool VentanaBusqueda::eventFilter(QObject* o, QEvent* e) {
    if (o == rejilla_->viewport()) {
        if (e->type() == QEvent::Resize) repartirAncho();
        return QWidget::eventFilter(o, e);
    }
    const bool enter = esEnter(e), escape = esEscape(e);
    if (!enter && !escape) return QWidget::eventFilter(o, e);
    if (escape) Salir_Click();
    else if (auto* b = qobject_cast<QPushButton*>(o)) b->click();
    else Aceptar_Click();
    return true;
}
