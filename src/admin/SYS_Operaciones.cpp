/*
 * Defines the catalogue of TB_Operaciones as one constant: the window's layout, the edited fields
 * with their checks, and the SQL that guards and accompanies a deletion. The class hands that
 * constant to VentanaCatalogo and adds one decision of its own, which search window to open.
 */
#include "admin/SYS_Operaciones.h"

#include "admin/MostrarVentana.h"
#include "admin/SYS_Operaciones_Buscar.h"

namespace {

// The members must stay in the order in which DefinicionCatalogo declares them, as C++ designated
// initializers require; a member left out takes its default, as the long description does with its
// missing-text message. The type field draws on TB_TipoOperacion, with TipoOperacion as list field
// and NumeroTipo as bound column. Both SQL texts have a single placeholder, compared with
// OPERACION_NUMERO.
const DefinicionCatalogo kOperaciones = {
    .prefijo = "SYS_OPE",
    .titulo = "Operaciones.",
    .ancho = 5250, .alto = 3090,
    .marco = "Tabla Operaciones",
    .altoMarco = 2145,
    .tabla = "TB_Operaciones",
    .clave = "OPERACION_NUMERO",
    .contador = "OPE",
    .controlCodigo = "SYS_OPE_TXT_Codigo",
    .anchoCodigo = 900,
    .xCampos = 2280,
    .campos = {
        {.control = "SYS_OPE_TXT_Descripcion", .etiqueta = "Descripción :",
         .columna = "DESCRIPCION", .limite = 4, .x = 2280, .y = 630, .ancho = 900,
         .faltaMensaje = "Debe escribir una descripción."},
        {.control = "SYS_OPE_TXT_NElementos", .etiqueta = "Número de Elementos :",
         .columna = "NUMERO_DE_ELEMENTOS", .limite = 4, .x = 2280, .y = 990, .ancho = 900,
         .faltaMensaje = "Debe escribir el número de operandos que tiene la operación.",
         .comprobacion = Comprobacion::Entero, .nombre = "Número de Elementos",
         .terminaPaseo = true},
        {.control = "SYS_OPE_TXT_DescripcionLarga", .etiqueta = "Descripción larga :",
         .columna = "DESCRIPCION_LARGA", .limite = 255, .x = 2280, .y = 1350, .ancho = 2640},
        {.control = "SYS_OPE_DCM_Tipo", .etiqueta = "Tipo de operación :", .columna = "TIPO",
         .x = 2280, .y = 1710, .ancho = 2400, .tipo = TipoCampo::ListaDatos,
         .faltaMensaje = "Debe seleccionar el tipo de operación", .nombre = "Tipo de operación",
         .tablaLista = "TB_TipoOperacion", .campoLista = "TipoOperacion",
         .columnaLigada = "NumeroTipo"},
    },
    .pregunta = "¿Está seguro de borrar la operación seleccionada?",
    .tituloPregunta = "Borrar operación.",
    // Read from the database: the shared result set of the instructions may be closed or
    // stale.
    .usos = {"SELECT count(*) FROM TB_Instrucciones WHERE OPERACION_NUMERO = ?"},
    .mensajeEnUso = "Incapaz de borrar elemento debido a que existen instrucciones dadas de alta",
    .hijos = {"DELETE FROM TB_Operaciones_Direccionamientos WHERE OPERACION_NUMERO = ?"},
    // Instructions find their operation by its mnemonic: a repeated one would make every
    // instruction of the second be stored as the first.
    .columnaUnica = "DESCRIPCION",
    .mensajeRepetida = "Error: Ya existe una operación con la descripción \"%1\". Las "
                       "descripciones de las operaciones no se pueden repetir.",
};

}  // namespace

SYS_Operaciones::SYS_Operaciones(QWidget* parent) : VentanaCatalogo(kOperaciones, parent) {}

// The template argument alone ties this catalogue to its search window; the base class gets the
// window back as a plain VentanaBusqueda.
VentanaBusqueda* SYS_Operaciones::abrirBusqueda() {
    return MostrarVentana<SYS_Operaciones_Buscar>();
}
