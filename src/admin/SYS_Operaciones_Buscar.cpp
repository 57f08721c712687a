/*
 * Describes a search over TB_Operaciones as data for VentanaBusqueda, with five grid columns and
 * three search boxes.
 */
#include "admin/SYS_Operaciones_Buscar.h"

namespace {

// The code box compares by pattern, the other two by prefix. TIPO and DESCRIPCION_LARGA are shown
// but have no box, so they cannot be searched here.
const DefinicionBusqueda kOperaciones = {
    .prefijo = "SYS_OPE_BUS",
    .titulo = "Búsqueda de Operaciones.",
    .ancho = 5010, .alto = 3915,
    .rejilla = "SYS_OPE_BUS_DGD_Operaciones",
    .anchoRejilla = 4815, .altoRejilla = 1695,
    .columnas = {{"Num", "OPERACION_NUMERO"}, {"N. Elem.", "NUMERO_DE_ELEMENTOS"},
                 {"Desc.", "DESCRIPCION"}, {"TYPE", "TIPO"}, {"Desc. Larga", "DESCRIPCION_LARGA"}},
    .columnaLarga = "DESCRIPCION_LARGA",
    .cajas = {{"SYS_OPE_BUS_TXT_Codigo", "Código :", "OPERACION_NUMERO", 0, Condicion::Patron},
              {"SYS_OPE_BUS_TXT_Descripcion", "Descripción :", "DESCRIPCION", 50,
               Condicion::Prefijo},
              {"SYS_OPE_BUS_TXT_NElementos", "Número de elementos :", "NUMERO_DE_ELEMENTOS", 4,
               Condicion::Prefijo}},
    .tabla = "TB_Operaciones",
};

}  // namespace

SYS_Operaciones_Buscar::SYS_Operaciones_Buscar(QWidget* parent)
    : VentanaBusqueda(kOperaciones, parent) {}
