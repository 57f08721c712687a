/*
 * Builds a read-only list of instructions: the constructor makes the grid and its data control,
 * joins them, and then runs the query through ListarTodasLasInstrucciones.
 */
#include "admin/SYS_Instrucciones.h"

#include "design/Controles.h"
#include "design/INI_Abrir.h"
#include "platform/db/DataControl.h"
#include "platform/ui/Colocacion.h"
#include "store/ConexionBD.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

SYS_Instrucciones::SYS_Instrucciones()
    : HijaAdministracion("SYS_Instrucciones", QStringLiteral("Instrucciones."), 6105, 3360) {
    grid_ = CrearRejillaInstrucciones(this, "DGD_Instrucciones",
                                      plat::rectTwips(this, 120, 120, 5895, 2655));
    adodc_ = CrearListaInstrucciones(this);
    // The model goes in before the listing, which hides, sizes and selects through the grid and
    // needs its columns and rows there.
    grid_->setModel(adodc_->model());
    QPushButton* salir = crearBoton(this, "SYS_INS_CMD_Salir", QStringLiteral("Salir"),
                                    plat::rectTwips(this, 4920, 2880, 1095, 375));
    connect(salir, &QPushButton::clicked, this, &SYS_Instrucciones::SYS_INS_CMD_Salir_Click);
    ListarTodasLasInstrucciones(grid_, *adodc_);
}

plat::DataControl* CrearListaInstrucciones(QObject* duena) {
    auto* lista = new plat::DataControl(ConexionBD().Tutorial(), duena,
                                        plat::DataControl::Lectura::PorPartes);
    lista->setObjectName(QStringLiteral("Adodc1"));
    return lista;
}

bool ListarTodasLasInstrucciones(QTableView* grid, plat::DataControl& lista) {
    // Takes just the SQL text of the shared result set; the rows are read through this list's own
    // data control.
    lista.setRecordSource(rs(QStringLiteral("INI_Abrir_Busqueda")).Source());
    if (!lista.Refresh()) return false;
    AjustarColumnasRejillaInstrucciones(grid);
    // Comes after the shared column rules so that these settings for the state column prevail; a
    // query without that column still counts as success.
    const int estado = lista.model()->indiceColumna(QStringLiteral("ESTADO_FLAG"));
    if (estado >= 0) {
        grid->setColumnHidden(estado, false);
        lista.model()->setCaption(estado, QStringLiteral("Est."));
        // 300 twips, widened only as far as its heading needs to show whole.
        grid->horizontalHeader()->setSectionResizeMode(estado, QHeaderView::Fixed);
        // The heading is measured after its caption is set: if 300 twips make 20 pixels and "Est."
        // needs 34, the column gets 34.
        grid->setColumnWidth(estado, std::max(plat::rectTwips(grid, 0, 0, 300, 0).width(),
                                              grid->horizontalHeader()->sectionSizeHint(estado)));
    }
    if (lista.model()->rowCount() > 0) grid->selectRow(0);
    return true;
}
