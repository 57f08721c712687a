/*
 * Describes a search over TB_Elementos as data: one constant names the grid columns, the boxes and
 * the comparison of each box, and VentanaBusqueda receives it.
 */
#include "admin/SYS_Elementos_Buscar.h"

namespace {

// "Alias" stands for DESCRIPCION and "Descripción" for DESCRIPCION_LARGA, so match boxes to
// columns by column name, not by label.
const DefinicionBusqueda kElementos = {
    .prefijo = "SYS_ELE_BUS",
    .titulo = "Busqueda de Elementos",
    .ancho = 6105, .alto = 3585,
    .rejilla = "SYS_ELE_BUS_DGD_Elementos",
    .anchoRejilla = 5895, .altoRejilla = 1335,
    .columnas = {{"Código", "ELEMENTO_NUMERO"}, {"Alias", "DESCRIPCION"},
                 {"Descripción", "DESCRIPCION_LARGA"}},
    .columnaLarga = "DESCRIPCION_LARGA",
    .cajas = {{"SYS_ELE_BUS_TXT_Codigo", "Código :", "ELEMENTO_NUMERO", 0, Condicion::NumeroExacto},
              {"SYS_ELE_BUS_TXT_Alias", "Alias :", "DESCRIPCION", 4, Condicion::Prefijo},
              {"SYS_ELE_BUS_TXT_Descripcion", "Descripción :", "DESCRIPCION_LARGA", 50,
               Condicion::Prefijo}},
    .tabla = "TB_Elementos",
};

}  // namespace

SYS_Elementos_Buscar::SYS_Elementos_Buscar(QWidget* parent) : VentanaBusqueda(kElementos, parent) {}
