#include "views/CargarInstruccion.h"

#include "design/INI_Abrir.h"
#include "store/Estado.h"
#include "store/Instrucciones.h"
#include "views/MDIForm1.h"
#include "views/Montaje.h"

void CargarInstruccion() {
    if (!LeerInstruccion()) return;  // refused with its message; the start dialog stays open
    const Estado& e = estado();
    const int16_t modo = e.ModoApertura;
    const int16_t numero = e.InstruccionActual;

    if (INI_Abrir* d = INI_Abrir::abierto()) d->accept();
    // For an incomplete instruction the chooser runs inside the mounting.
    MostrarComputadora();

    // A reset inside the nested work (the chooser cancelled, "Nuevo") has left its own
    // caption; only the work that is still this one names itself.
    if (e.ModoApertura != modo || e.InstruccionActual != numero) return;
    if (MDIForm1* m = MDIForm1::instancia()) m->setCaption(MDIForm1::TituloTrabajo());
}
