/*
 * Keeps the one shared state, built on the first call of estado(), and puts the open work back to
 * its blank values.
 */
#include "store/Estado.h"

void Estado::reiniciarTrabajo() {
    InstruccionActual = 0;
    OperacionActual.clear();
    ModoDireccionamientoActual.clear();
    OperandosActuales = {};
    ModoApertura = 0;
    FilasTrabajoDesfasadas = false;
    Configuracion = ConfiguracionMaquina{};
    Configuracion.OpcionConexionCpAlu = -1;
    Configuracion.OpcionConexionBdAlu = -1;
}

Estado& estado() {
    static Estado e;
    return e;
}
