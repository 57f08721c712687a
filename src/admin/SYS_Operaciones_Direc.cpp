/*
 * Lists the operation and addressing mode pairs and deletes the chosen one. Rows pass from the
 * data control's model through a prefix filter to the grid, so a grid row is a row of the filter,
 * not of the query. A reload goes query, columns, filter, in that order. Deleting works through
 * the shared result set Aux2 inside a transaction, after which the shared set of pairs and the
 * list are read again.
 */
#include "admin/SYS_Operaciones_Direc.h"

#include "admin/ControlesAdmin.h"
#include "admin/SYS_Operaciones_Direc_Nuevo.h"
#include "platform/db/DataControl.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace {

// Keeps the rows whose mnemonic begins with the typed text, taken literally (no character
// of it is a wildcard or a quote), letter case ignored.
class FiltroMnemonico : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Without the invalidation the proxy would go on showing the rows accepted for the previous
    // prefix.
    void setPrefijo(const QString& prefijo) {
        prefijo_ = prefijo;
        invalidateFilter();
    }
    // Does not filter again by itself; ponerColumnas calls it before filtrar, whose setPrefijo
    // then applies the new column.
    void setColumna(int columna) { columna_ = columna; }

protected:
    // With "ad" typed, "ADD" stays and "LOAD" goes, since the match is at the start. An empty
    // prefix accepts the row before the column is looked at.
    bool filterAcceptsRow(int fila, const QModelIndex& padre) const override {
        if (prefijo_.isEmpty()) return true;
        const QString mnemonico =
            sourceModel()->index(fila, columna_, padre).data().toString();
        return mnemonico.startsWith(prefijo_, Qt::CaseInsensitive);
    }

private:
    QString prefijo_;
    int columna_ = 0;
};

// The placeholders are operation first, mode second; AbrirPar binds its values in that order.
const char* const kSqlPar =
    "SELECT * FROM TB_Operaciones_Direccionamientos WHERE OPERACION_NUMERO = ? AND "
    "DIRECCIONAMIENTO = ?";

// The grid's columns: the query's column, its heading, and whether it is shown (the two
// numbers only identify the pair).
const struct {
    const char* campo;
    const char* titulo;
    bool visible;
} kColumnas[] = {{"DESCRIPCION", "Operación", true},
                 {"ModoDireccionamiento", "Modo de Direccionamiento", true},
                 {"OPERACION_NUMERO", "OPERACION_NUMERO", false},
                 {"DIRECCIONAMIENTO", "DIRECCIONAMIENTO", false}};

}  // namespace

// Closing first drops whatever an earlier user left in Aux2. Callers reach the rows through their
// own rs("Aux2"), so nothing else may use that set between this call and their work on it.
bool AbrirPar(const QVariant& operacion, const QVariant& modo) {
    plat::Recordset& aux = rs(QStringLiteral("Aux2"));
    aux.Close();
    aux.setSource(QString::fromLatin1(kSqlPar), {operacion, modo});
    return aux.Open();
}

// A closed set is left closed, as there are no stale rows in it to replace.
void ReleerPares() {
    plat::Recordset& pares = rs(QStringLiteral("TB_Operaciones_Direccionamientos"));
    if (pares.isOpen()) pares.Requery();
}

SYS_Operaciones_Direc::SYS_Operaciones_Direc(QWidget* parent) : VentanaCentrada(parent) {
    setObjectName(QStringLiteral("SYS_Operaciones_Direc"));
    setWindowTitle(QStringLiteral("Operaciones - Direccionamientos"));
    setFixedSize(plat::rectTwips(this, 0, 0, 4695, 3225).size());
    const auto twips = [this](double l, double t, double w, double h) {
        return plat::rectTwips(this, l, t, w, h);
    };

    rejilla_ = new QTableView(this);
    rejilla_->setObjectName(QStringLiteral("DataGrid1"));
    rejilla_->setGeometry(twips(120, 0, 4455, 2415));
    rejilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rejilla_->setSelectionMode(QAbstractItemView::SingleSelection);
    rejilla_->verticalHeader()->setDefaultSectionSize(rejilla_->fontMetrics().height() + 4);
    adodc_ = new plat::DataControl(ConexionBD().Tutorial(), this);
    adodc_->setObjectName(QStringLiteral("Adodc1"));
    // The filter sits between the query's model and the grid, so typing narrows the list without a
    // new query.
    lista_ = new FiltroMnemonico(this);
    lista_->setSourceModel(adodc_->model());
    rejilla_->setModel(lista_);

    crearEtiqueta(this, "Label1", QStringLiteral("Filtro de búsqueda :"), twips(120, 2640, 1575, 255));
    filtro_ = new QLineEdit(this);
    filtro_->setObjectName(QStringLiteral("SYS_OPE_DIR_TXT_Filtro"));
    filtro_->setGeometry(twips(1680, 2640, 615, 285));
    // The filter box takes at most three characters, so longer prefixes cannot be told apart here.
    filtro_->setMaxLength(3);
    nuevo_ = crearBotonImagen(this, "SYS_OPE_DIR_CMD_Nuevo", 5, QStringLiteral("Nuevo"),
                              twips(2520, 2520, 615, 615));
    eliminar_ = crearBotonImagen(this, "SYS_OPE_DIR_CMD_Eliminar", 8, QStringLiteral("Eliminar"),
                                 twips(3240, 2520, 615, 615));
    salir_ = crearBotonImagen(this, "SYS_OPE_DIR_CMD_Salir", 24, QStringLiteral("Salir"),
                              twips(3960, 2520, 615, 615));

    connect(filtro_, &QLineEdit::textChanged, this, &SYS_Operaciones_Direc::SYS_OPE_DIR_TXT_Filtro_Change);
    connect(nuevo_, &QPushButton::clicked, this, &SYS_Operaciones_Direc::SYS_OPE_DIR_CMD_Nuevo_Click);
    connect(eliminar_, &QPushButton::clicked, this,
            &SYS_Operaciones_Direc::SYS_OPE_DIR_CMD_Eliminar_Click);
    connect(salir_, &QPushButton::clicked, this, &SYS_Operaciones_Direc::SYS_OPE_DIR_CMD_Salir_Click);

    // Loading.
    QString sql = rs(QStringLiteral("VW_Oper_Direc")).Source();
    // The clause is appended to the shared query's text, which therefore must not end in an ORDER
    // BY of its own; the line break keeps it apart from the last word. Sorting by mnemonic keeps
    // the pairs of one operation together.
    sql += QStringLiteral(
        "\r\nORDER BY TB_OPERACIONES.DESCRIPCION, TB_OPERACIONES_DIRECCIONAMIENTOS.DIRECCIONAMIENTO");
    adodc_->setRecordSource(sql);
    consultarLista();
}

// Looks the columns up by name, so their order in the query may change, and skips one that the
// query lacks. The proxy filters rows but not columns, so a query column index also serves for the
// grid. The cast holds because the constructor puts a FiltroMnemonico in lista_.
void SYS_Operaciones_Direc::ponerColumnas() {
    auto* filtro = static_cast<FiltroMnemonico*>(lista_);
    const plat::Recordset& r = adodc_->Recordset_();
    for (const auto& col : kColumnas) {
        const int i = r.indiceColumna(QString::fromLatin1(col.campo));
        if (i < 0) continue;
        adodc_->model()->setCaption(i, QString::fromUtf8(col.titulo));
        rejilla_->setColumnHidden(i, !col.visible);
    }
    filtro->setColumna(r.indiceColumna(QStringLiteral("DESCRIPCION")));
    rejilla_->horizontalHeader()->setStretchLastSection(true);
}

void SYS_Operaciones_Direc::consultarLista() {
    adodc_->Refresh();
    ponerColumnas();
    filtrar();
}

void SYS_Operaciones_Direc::SYS_OPE_DIR_TXT_Filtro_Change() {
    if (filtro_->text().isEmpty())
        consultarLista();
    else
        filtrar();
}

void SYS_Operaciones_Direc::filtrar() {
    // When no row passes the filter, index(0, 0) is invalid and the grid is left with no current
    // row.
    static_cast<FiltroMnemonico*>(lista_)->setPrefijo(filtro_->text());
    // The grid stands on the first pair shown, as the user sees it.
    rejilla_->setCurrentIndex(lista_->index(0, 0));
}

// Reads through lista_ because the grid's row number counts filtered rows: with two rows filtered
// out above it, grid row 0 is query row 2. With no current row it falls back to the first one
// shown.
QVariant SYS_Operaciones_Direc::valorActual(const char* columna) const {
    const int c = adodc_->Recordset_().indiceColumna(QString::fromLatin1(columna));
    const int fila = rejilla_->currentIndex().isValid() ? rejilla_->currentIndex().row() : 0;
    return lista_->index(fila, c).data();
}

void SYS_Operaciones_Direc::SYS_OPE_DIR_CMD_Eliminar_Click() {
    // With no rows, valorActual would yield null values instead of a pair.
    if (lista_->rowCount() == 0) return;
    if (plat::MsgBox(QStringLiteral("¿Está seguro de borrar la asociación operación-direccionamiento?"),
                     plat::Icono::Pregunta, plat::Botones::YesNo) != plat::Respuesta::Yes)
        return;
    plat::Conexion& c = ConexionBD().Tutorial();
    bool ok = false;
    {
        // The inner block ends the transaction before any message box or new query runs.
        plat::Transaccion t(c);
        plat::Recordset& aux = rs(QStringLiteral("Aux2"));
        // The pair is read from the grid here, before consultarLista moves the current row.
        // AbrirPar is skipped if the transaction did not start.
        ok = t.activa() && AbrirPar(valorActual("OPERACION_NUMERO"), valorActual("DIRECCIONAMIENTO"));
        // A pair deleted meanwhile is simply no longer there.
        if (ok && aux.RecordCount() > 0) ok = aux.MoveFirst() && aux.Delete();
        // Finding zero rows leaves ok true, so a pair that had already gone counts as deleted.
        ok = ok && t.commit();
    }
    if (ok)
        ReleerPares();
    else
        plat::MsgBox(QStringLiteral("Error: No se ha podido borrar la asociación "
                                    "operación-direccionamiento: %1. No se ha borrado nada.")
                         .arg(c.motivoFallo()),
                     plat::Icono::Critico);
    // Runs after a failure too, so the list shows what the table now holds.
    consultarLista();
}

void SYS_Operaciones_Direc::SYS_OPE_DIR_CMD_Nuevo_Click() {
    if (MDIForm1* m = MDIForm1::instancia()) m->mostrarHija<SYS_Operaciones_Direc_Nuevo>();
}

void SYS_Operaciones_Direc::SYS_OPE_DIR_CMD_Salir_Click() { cerrarVentanaHija(this); }

// The focus goes back to the main window here, not in the button's handler, so that closing by the
// title bar does the same.
void SYS_Operaciones_Direc::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    enfocarPrincipal();
}
