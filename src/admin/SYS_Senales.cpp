#include "admin/SYS_Senales.h"

#include "admin/MostrarVentana.h"
#include "admin/SYS_Senales_Buscar.h"

namespace {

const DefinicionCatalogo kSenales = {
    .prefijo = "SYS_SEN",
    .titulo = "Señales - Máquina. Tabla.",
    .ancho = 5160, .alto = 3945,
    .marco = "Tabla Señales",  // a taller window: the rows stand further apart
    .altoMarco = 2955,
    .tabla = "TB_Señales",
    .clave = "SEÑAL_NUMERO",
    .contador = "SEN",
    .controlCodigo = "SYS_SEN_TXT_Codigo",
    .anchoCodigo = 900,
    .xCampos = 2280,
    .campos = {
        {.control = "SYS_SEN_TXT_Nombre", .etiqueta = "Nombre :", .columna = "SEÑAL_NOMBRE",
         .limite = 50, .x = 2280, .y = 720, .ancho = 2520,
         .faltaMensaje = "Debe escribir un nombre."},
        {.control = "SYS_SEN_TXT_Descripcion", .etiqueta = "Descripción :",
         .columna = "DESCRIPCION", .limite = 50, .x = 2280, .y = 1170, .ancho = 2520,
         .faltaMensaje = "Debe escribir una descripción."},
        {.control = "SYS_SEN_CMB_Tipo", .etiqueta = "Tipo :", .columna = "TIPO", .x = 2280,
         .y = 1620, .ancho = 900, .tipo = TipoCampo::Lista,
         .faltaMensaje = "Debe escribir el tipo de la señal.",
         .comprobacion = Comprobacion::TipoSenal, .nombre = "Tipo", .elementos = "1,2,3"},
        {.control = "SYS_SEN_DCM_Funcion", .etiqueta = "Función del elemento :",
         .columna = "uso_numero", .x = 2280, .y = 2070, .ancho = 2520,
         .tipo = TipoCampo::ListaDatos, .nombre = "Función del elemento",
         .tablaLista = "TB_Señales_Usos", .campoLista = "Uso_nombre",
         .columnaLigada = "uso_numero"},
        {.control = "SYS_SEN_DCM_Elemento", .etiqueta = "Elemento asociado :",
         .columna = "ELEMENTO_NUMERO", .x = 2280, .y = 2520, .ancho = 1500,
         .tipo = TipoCampo::ListaDatos, .nombre = "Elemento asociado",
         .tablaLista = "TB_Elementos", .campoLista = "DESCRIPCION",
         .columnaLigada = "ELEMENTO_NUMERO"},
    },
    .regla = ReglaSistema::Senales,
    // A signal lookup may have left the shared result set filtered on one signal.
    .abreEnLaPrimera = true,
    .sistemaNuevo = "No",
    .pregunta = "¿Está seguro de borrar la señal seleccionada?",
    .tituloPregunta = "Borrar operación.",
    // A signal that plays a role or that stored sequences name is kept: its sequence rows
    // would drop out of the editor's join and its role would draw a label that never lights.
    .usos = {"SELECT count(*) FROM SYS_Parametros_Maquina WHERE ? IN (Li, Dit, Reset, Lflags, "
             "X, Y, Selop, Lac, Tac, Talu, Lr, Dir_A, Dir_B, Lcp, Inc, Tcp, Ldir, Mem, Rd, Wr, "
             "Tmem, Tbdad, Tadbd)",
             "SELECT count(*) FROM (SELECT 1 FROM TB_Instrucciones_Secuencias WHERE "
             "SEÑAL_NUMERO = ? LIMIT 1)"},
    .mensajeEnUso = "Incapaz de borrar la señal debido a que está asignada a una función de la "
                    "máquina o la usan instrucciones dadas de alta",
};

}  // namespace

SYS_Senales::SYS_Senales(QWidget* parent) : VentanaCatalogo(kSenales, parent) {}

VentanaBusqueda* SYS_Senales::abrirBusqueda() { return MostrarVentana<SYS_Senales_Buscar>(); }
