/*
 * Lists the stored instructions in a grid and deletes the chosen one. The button, a double click
 * and Enter on the grid all lead to CMD_Borrar_Click, which checks that no instruction is open,
 * asks, notes the row and its number, closes the list's query and only then deletes. Success
 * closes the window; failure lists everything again and goes back to the same row.
 */
#include "admin/SYS_BorrarInstruccion.h"

#include "admin/SYS_Instrucciones.h"
#include "design/Controles.h"
#include "design/INI_Abrir.h"
#include "platform/db/DataControl.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/Mensajes.h"
#include "store/Estado.h"
#include "store/Instrucciones.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

SYS_BorrarInstruccion::SYS_BorrarInstruccion()
    : HijaAdministracion("SYS_BorrarInstruccion", QStringLiteral("Borrar instrucción."), 6120,
                         2505) {
    grid_ = CrearRejillaInstrucciones(this, "DGD_instruccion",
                                      plat::rectTwips(this, 120, 120, 5895, 1815));
    adodc_ = CrearListaInstrucciones(this);
    grid_->setModel(adodc_->model());
    QPushButton* borrar = crearBoton(this, "CMD_Borrar", QStringLiteral("Eliminar"),
                                     plat::rectTwips(this, 3000, 2040, 1455, 375));
    QPushButton* cancelar = crearBoton(this, "CMD_Cancelar", QStringLiteral("Cancelar"),
                                       plat::rectTwips(this, 4560, 2040, 1455, 375));
    connect(borrar, &QPushButton::clicked, this, &SYS_BorrarInstruccion::CMD_Borrar_Click);
    connect(cancelar, &QPushButton::clicked, this, &SYS_BorrarInstruccion::CMD_Cancelar_Click);
    // The click before a double click has made its row current.
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) CMD_Borrar_Click();
    });
    ListarTodasLasInstrucciones(grid_, *adodc_);
}

// An instruction counts as open while OperacionActual is not empty. The message is shown here, so
// a caller only has to stop on false.
bool PermitidoBorrarInstrucciones() {
    if (estado().OperacionActual.isEmpty()) return true;
    plat::MsgBox(QStringLiteral("No se puede eliminar instrucciones en este momento. Cierre la "
                                "instrucción que tiene abierta para poder abrir la opción "
                                "eliminar."),
                 plat::Icono::Critico);
    return false;
}

void SYS_BorrarInstruccion::CMD_Borrar_Click() {
    if (!PermitidoBorrarInstrucciones()) return;
    // An empty list ends here without a question, which also guarantees that row 0, the fallback
    // below, exists.
    if (adodc_->model()->rowCount() <= 0) return;
    if (plat::MsgBox(QStringLiteral("¿Está seguro de borrar la instrucción?"), plat::Icono::Pregunta,
                     plat::Botones::YesNo, plat::Respuesta::Yes) != plat::Respuesta::Yes)
        return;
    // Row and number are both taken while the list is still open: the number identifies what to
    // delete, the row is needed only to restore the selection after a failure.
    const QModelIndex actual = grid_->currentIndex();
    const int fila = actual.isValid() ? actual.row() : 0;
    int32_t numero =
        adodc_->model()->valor(fila, QStringLiteral("TB_INSTRUCCIONES.INSTRUCCION_NUMERO")).toInt();
    // The list lets its query go first: a deletion from the tables it reads would make it read
    // every row it has not shown yet.
    adodc_->Close();
    if (!EliminarInstruccion(numero)) {
        // Nothing was deleted (its message said why): the same list, on the same row.
        ListarTodasLasInstrucciones(grid_, *adodc_);
        elegirFila(fila);
        return;
    }
    cerrarYVolver();
}

// The model loads its rows in portions, so a list just read again may not hold the wanted row yet.
// To reach row 120 it fetches until there are at least 121 rows or no more to fetch; if the list
// has become shorter, the selection is left alone.
void SYS_BorrarInstruccion::elegirFila(int fila) {
    QAbstractItemModel* m = grid_->model();
    while (m->rowCount() <= fila && m->canFetchMore({})) m->fetchMore({});
    if (fila < m->rowCount()) grid_->selectRow(fila);
}

void SYS_BorrarInstruccion::keyPressEvent(QKeyEvent* e) {
    // Enter on the grid stands for "Eliminar" and still passes through its check and its question.
    // Other keys, and Enter elsewhere, keep the shared handling, so a focused "Cancelar" is
    // clicked as usual.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == grid_) {
        CMD_Borrar_Click();
        return;
    }
    HijaAdministracion::keyPressEvent(e);
}
