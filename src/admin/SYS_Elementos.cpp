/*
 * Describes the machine elements' table to the generic catalog window: its key, its counter, its
 * fields with their places and messages, and the rule and question for deleting. The class adds no
 * behaviour beyond handing this definition to VentanaCatalogo and opening its own search window,
 * so a change to a field is made in kElementos.
 */
#include "admin/SYS_Elementos.h"

#include "admin/MostrarVentana.h"
#include "admin/SYS_Elementos_Buscar.h"

namespace {

// Builds the fields that must hold whole numbers: both ends of the element and its line thickness.
// They share limit, width and check, and differ in column, place and texts. The designated
// initialisers have to follow the order in which CampoCatalogo declares its members, or the code
// does not compile.
CampoCatalogo posicion(const char* control, const char* etiqueta, const char* columna, int x,
                       int y, const char* falta, const char* nombre) {
    return {.control = control, .etiqueta = etiqueta, .columna = columna, .limite = 4, .x = x,
            .y = y, .ancho = 900, .faltaMensaje = falta, .comprobacion = Comprobacion::Entero,
            .nombre = nombre};
}

// The end point stands to the right of the start point, on the same lines.
const DefinicionCatalogo kElementos = {
    .prefijo = "SYS_ELE",
    .titulo = "Elementos - Máquina. Tabla.",
    .ancho = 5265, .alto = 3360,
    .marco = "Tabla Elementos Máquina",
    .altoMarco = 2505,
    .tabla = "TB_Elementos",
    .clave = "ELEMENTO_NUMERO",
    .contador = "ELE",
    .controlCodigo = "SYS_ELE_TXT_Codigo",
    .anchoCodigo = 900,
    .xCampos = 1500,
    .campos = {
        {.control = "SYS_ELE_TXT_Alias", .etiqueta = "Alias :", .columna = "DESCRIPCION",
         .limite = 4, .x = 1500, .y = 630, .ancho = 900,
         .faltaMensaje = "Debe escribir un alias para el elemento."},
        {.control = "SYS_ELE_TXT_Descripcion", .etiqueta = "Descripción :",
         .columna = "DESCRIPCION_LARGA", .limite = 50, .x = 1500, .y = 990, .ancho = 3300,
         .faltaMensaje = "Debe escribir una descripción para el elemento."},
        posicion("SYS_ELE_TXT_X", "Punto inicio X :", "X", 1500, 1350,
                 "Debe escribir una posición inicial X para el elemento.", "Punto inicio X"),
        posicion("SYS_ELE_TXT_Y", "Punto inicio Y :", "Y", 1500, 1710,
                 "Debe escribir una posición inicial Y para el elemento.", "Punto inicio Y"),
        posicion("SYS_ELE_TXT_Xf", "Punto fin X :", "Xf", 3900, 1350,
                 "Debe escribir una posición final X para el elemento.", "Punto fin X"),
        posicion("SYS_ELE_TXT_Yf", "Punto fin Y :", "Yf", 3900, 1710,
                 "Debe escribir una posición final Y para el elemento.", "Punto fin Y"),
        posicion("SYS_ELE_TXT_Grosor", "Grosor :", "Grosor", 1500, 2070,
                 "Debe indicar un grosor de línea para el elemento.", "Grosor"),
    },
    .regla = ReglaSistema::Elementos,
    .pregunta = "¿Está seguro de borrar el elemento seleccionado?",
    .tituloPregunta = "Borrar Elemento.",
};

}  // namespace

// The definition has static storage, so it lasts longer than any window built from it.
SYS_Elementos::SYS_Elementos(QWidget* parent) : VentanaCatalogo(kElementos, parent) {}

// With a main window the search opens as its child; without one it is a window of its own that
// deletes itself on closing, so the caller must not delete the returned pointer.
VentanaBusqueda* SYS_Elementos::abrirBusqueda() { return MostrarVentana<SYS_Elementos_Buscar>(); }
