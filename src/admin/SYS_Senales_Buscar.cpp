/*
 * Supplies the grid columns, search boxes and sizes for searching TB_Señales; VentanaBusqueda
 * builds the window from them and runs it.
 */
#include "admin/SYS_Senales_Buscar.h"

namespace {

// The code box matches its text as a LIKE pattern, so 1 finds 1 but 1% also finds 10; its limit of
// 0 sets no maximum length.
const DefinicionBusqueda kSenales = {
    .prefijo = "SYS_SEN_BUS",
    .titulo = "Búsqueda de señales.",
    .ancho = 5160, .alto = 4215,
    .rejilla = "SYS_SEN_BUS_DGD_Senales",
    .anchoRejilla = 4935, .altoRejilla = 1695,
    .columnas = {{"Código", "SEÑAL_NUMERO"}, {"Nombre", "SEÑAL_NOMBRE"},
                 {"Descripción", "DESCRIPCION"}, {"Tipo", "TIPO"}},
    .columnaLarga = "DESCRIPCION",
    .cajas = {{"SYS_SEN_BUS_TXT_Codigo", "Código :", "SEÑAL_NUMERO", 0, Condicion::Patron},
              {"SYS_SEN_BUS_TXT_Nombre", "Nombre :", "SEÑAL_NOMBRE", 50, Condicion::Prefijo},
              {"SYS_SEN_BUS_TXT_Descripcion", "Descripción :", "DESCRIPCION", 50,
               Condicion::Prefijo},
              {"SYS_SEN_BUS_TXT_Tipo", "Tipo :", "TIPO", 50, Condicion::Prefijo}},
    .tabla = "TB_Señales",
};

}  // namespace

SYS_Senales_Buscar::SYS_Senales_Buscar(QWidget* parent) : VentanaBusqueda(kSenales, parent) {}
