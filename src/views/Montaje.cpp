#include "views/Montaje.h"

#include "design/INI_Abrir.h"
#include "design/OPC_SeleccionarIns.h"
#include "diagram/Colisiones.h"
#include "diagram/Registro.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/SenalesTemp.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/CPU_Historial.h"
#include "views/MDIForm1.h"
#include "views/Navegacion.h"

#include <QMdiSubWindow>

namespace {

void habilitarBoton(int posicion, bool habilitado) {
    if (MDIForm1* m = MDIForm1::instancia()) m->setBotonHabilitado(posicion, habilitado);
}

// Enabled toolbar entry: its view is closed. Without a main window the views say it.
template <class Vista>
bool vistaCerrada(int posicion) {
    if (MDIForm1* m = MDIForm1::instancia()) return m->botonHabilitado(posicion);
    return Vista::actual() == nullptr;
}

// The tiling of the views in the main window's inner area, in twips: the diagram upper left,
// the signal list under it, the timing diagram on their right.
struct Lugar {
    double arriba, izquierda, alto, ancho;
};
constexpr Lugar kLugarGrafico{0, 0, 7500, 10995};
constexpr Lugar kLugarCronograma{0, 11000, 10050, 4300};
constexpr Lugar kLugarHistorial{7500, 0, 2550, 10995};

void colocar(QWidget* ventana, const Lugar& l) {
    ColocarFormulario(l.arriba, l.izquierda, l.alto, l.ancho, ventana);
}

// A view opens as a child of the main window, at its own place and size in the tiling
// (whatever opens it: a drawing reaching a closed view too), with its toolbar entry disabled
// while open.
void presentar(QWidget* vista, int posicion, Qt::WindowFlags banderas, const Lugar& lugar) {
    MDIForm1* m = MDIForm1::instancia();
    if (!m) {
        vista->show();
        return;
    }
    // The frame takes the view's border buttons; its kind is always a sub-window.
    m->area()->addSubWindow(vista, Qt::SubWindow | (banderas & ~Qt::WindowType_Mask));
    habilitarBoton(posicion, false);
    colocar(vista, lugar);
}

// The view's toolbar entry follows it: disabled while it is open, enabled when it closes.
template <class Vista>
void instalarPresentador(int posicion, const Lugar& lugar) {
    Vista::setPresentador([posicion, &lugar](QWidget* w) { presentar(w, posicion, Vista::banderas(), lugar); });
    Vista::setAvisoCierre([posicion] { habilitarBoton(posicion, true); });
}

}  // namespace

void InstalarPresentadoresVistas() {
    instalarPresentador<CPU_Grafico>(kBotonGrafico, kLugarGrafico);
    instalarPresentador<CPU_Cronograma>(kBotonCronograma, kLugarCronograma);
    instalarPresentador<CPU_Historial>(kBotonHistorial, kLugarHistorial);
}

namespace {

QWidget* marcoDe(QWidget* ventana) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(ventana->parentWidget())) return sub;
    return ventana;
}

// Closes a view with its frame and discards it at once, so that nothing (a later mounting
// inside a nested dialog included) finds the closed window still there.
void cerrarVista(QWidget* vista) {
    if (!vista) return;
    QWidget* marco = marcoDe(vista);
    marco->close();
    delete marco;
}

void mostrarGrafico() { colocar(&CPU_Grafico::abrir(), kLugarGrafico); }

// Draws the units on the diagram in ColorNormal and registers their signals, in the order
// that fixes the signal list: control unit with buses and memory, ALU, register bank,
// program counter, then the data paths, which register X and Y last.
void dibujarYRegistrar() { DibujarComputadora(CPU_Grafico::abrir().lienzo()); }

void mostrarHistorial() { colocar(&CPU_Historial::abrir(), kLugarHistorial); }

void mostrarCronograma() { colocar(&CPU_Cronograma::abrir(), kLugarCronograma); }

}  // namespace

QWidget* VentanaPrincipal() { return MDIForm1::instancia(); }

void ColocarFormulario(double arriba, double izquierda, double alto, double ancho,
                       QWidget* ventana) {
    if (!ventana) return;
    QWidget* marco = marcoDe(ventana);
    marco->setGeometry(plat::rectTwips(marco, izquierda, arriba, ancho, alto));
    marco->show();
}

void MostrarComputadora() {
    Estado& e = estado();
    e.SenalesMaquina = {};
    e.NumeroSenalesMaquina = 0;
    mostrarGrafico();
    mostrarCronograma();
    mostrarHistorial();
    CargarPosicionesElementos();
    dibujarYRegistrar();
    DibujarRejillaCronograma(CPU_Cronograma::abrir());
    QString error;
    if (!CrearTablaSenalesTemp(&error)) {
        // Without the work table no period can be written or shown: the mounting ends here.
        plat::MsgBox(QStringLiteral("Error: No se ha podido crear la tabla de trabajo de las "
                                    "señales de la computadora (%1). No se puede seguir con "
                                    "esta computadora.")
                         .arg(error),
                     plat::Icono::Critico);
        return;
    }
    if (e.InstruccionActual > 0 && e.ModoApertura == 3) {
        // A completed instruction: its timing diagram is built and the views move to period 1;
        // from 2, so that the move acts and paints period 1 from scratch.
        GenerarCronograma();
        e.PeriodoActual = 2;
        IrPrimerPeriodo();
    } else {
        MostrarOPC_SeleccionarIns();
    }
}

void MostrarVentanaHistorial() {
    if (estado().InstruccionActual == 0) return;
    mostrarHistorial();
    // Only the list is rebuilt; a failure leaves it empty. Views that are closed stay closed.
    ActualizarHistorial();
    if (vistaCerrada<CPU_Cronograma>(kBotonCronograma)) cerrarVista(CPU_Cronograma::actual());
    if (vistaCerrada<CPU_Grafico>(kBotonGrafico)) cerrarVista(CPU_Grafico::actual());
}

void MostrarVentanaCronograma() {
    if (estado().InstruccionActual == 0) return;
    // The views closed now are closed again at the end, whatever the redraw opens meanwhile.
    const bool sinGrafico = vistaCerrada<CPU_Grafico>(kBotonGrafico);
    const bool sinHistorial = vistaCerrada<CPU_Historial>(kBotonHistorial);
    mostrarCronograma();
    DibujarRejillaCronograma(CPU_Cronograma::abrir());
    GenerarCronograma();
    DibujarPeriodoActualCronograma(estado().ColorActivacion);
    IrAPeriodo(estado().PeriodoActual);
    if (sinGrafico) cerrarVista(CPU_Grafico::actual());
    if (sinHistorial) cerrarVista(CPU_Historial::actual());
}

void CerrarVentanaCronograma() { cerrarVista(CPU_Cronograma::actual()); }

void CerrarVentanaGrafico() { cerrarVista(CPU_Grafico::actual()); }

void MostrarVentanaGrafico() {
    if (estado().InstruccionActual == 0) return;
    // The units register their signals again, in the same order, over the same slots; the
    // origins are those of the mounting.
    estado().NumeroSenalesMaquina = 0;
    mostrarGrafico();
    dibujarYRegistrar();
    DibujarPeriodoGrafico(estado().ColorActivacion);
    MarcarColisionesPeriodo(estado().ColorColision, CPU_Grafico::abrir().lienzo());
    // With the other two views open, every view moves to the current period.
    if (vistaCerrada<CPU_Cronograma>(kBotonCronograma))
        cerrarVista(CPU_Cronograma::actual());
    else if (vistaCerrada<CPU_Historial>(kBotonHistorial))
        cerrarVista(CPU_Historial::actual());
    else
        IrAPeriodo(estado().PeriodoActual);
}

void ReiniciarSesion() {
    estado().reiniciarTrabajo();
    cerrarVista(CPU_Cronograma::actual());
    cerrarVista(CPU_Historial::actual());
    cerrarVista(CPU_Grafico::actual());
    if (MDIForm1* m = MDIForm1::instancia())
        m->setCaption(MDIForm1::TituloInicio());
    MostrarINI_Abrir();
    RefrescarRecordsets();
}
