#include "views/Montaje.h"

#include "design/INI_Abrir.h"
#include "design/OPC_SeleccionarIns.h"
#include "diagram/Registro.h"
#include "platform/ui/Colocacion.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/SenalesTemp.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/CPU_Historial.h"
#include "views/MDIForm1.h"

#include <QEvent>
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

// Gives a view's toolbar entry back the moment the view closes, whoever closes it.
class VigiaVista : public QObject {
public:
    VigiaVista(int posicion, QObject* vista) : QObject(vista), posicion_(posicion) {}
    // A view deleted without being closed is closed all the same.
    ~VigiaVista() override { habilitarBoton(posicion_, true); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == parent() && e->type() == QEvent::Close) habilitarBoton(posicion_, true);
        return false;
    }

private:
    int posicion_;
};

// A view opens as a child of the main window, with its toolbar entry disabled while open.
void presentar(QWidget* vista, int posicion, Qt::WindowFlags banderas) {
    MDIForm1* m = MDIForm1::instancia();
    if (!m) {
        vista->show();
        return;
    }
    vista->installEventFilter(new VigiaVista(posicion, vista));
    // The frame takes the view's border buttons; its kind is always a sub-window.
    QMdiSubWindow* marco =
        m->area()->addSubWindow(vista, Qt::SubWindow | (banderas & ~Qt::WindowType_Mask));
    habilitarBoton(posicion, false);
    marco->show();
}

}  // namespace

void InstalarPresentadoresVistas() {
    CPU_Grafico::setPresentador(
        [](QWidget* w) { presentar(w, kBotonGrafico, CPU_Grafico::banderas()); });
    CPU_Cronograma::setPresentador(
        [](QWidget* w) { presentar(w, kBotonCronograma, CPU_Cronograma::banderas()); });
    CPU_Historial::setPresentador(
        [](QWidget* w) { presentar(w, kBotonHistorial, CPU_Historial::banderas()); });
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

void mostrarGrafico() { ColocarFormulario(0, 0, 7500, 10995, &CPU_Grafico::abrir()); }

// Draws the units on the diagram in ColorNormal and registers their signals, in the order
// that fixes the signal list: control unit with buses and memory, ALU, register bank,
// program counter, then the data paths, which register X and Y last.
void dibujarYRegistrar() { DibujarComputadora(CPU_Grafico::abrir().lienzo()); }

void mostrarHistorial() { ColocarFormulario(7500, 0, 2550, 10995, &CPU_Historial::abrir()); }

void mostrarCronograma() { ColocarFormulario(0, 11000, 10050, 4300, &CPU_Cronograma::abrir()); }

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
    CrearTablaSenalesTemp();
    if (e.InstruccionActual > 0 && e.ModoApertura == 3) {
        // A completed instruction: its timing diagram is built and the views move from here
        // to period 1 once navigation exists.
        GenerarCronograma();
        e.PeriodoActual = 2;
    } else {
        MostrarOPC_SeleccionarIns();
    }
}

void MostrarVentanaHistorial() {
    if (estado().InstruccionActual == 0) return;
    mostrarHistorial();
    // The list of the current period is rebuilt here once that view lists. Views that are
    // closed stay closed.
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
    // Every view moves to the current period here once navigation exists.
    if (sinGrafico) cerrarVista(CPU_Grafico::actual());
    if (sinHistorial) cerrarVista(CPU_Historial::actual());
}

void CerrarVentanaCronograma() { cerrarVista(CPU_Cronograma::actual()); }

void MostrarVentanaGrafico() {
    if (estado().InstruccionActual == 0) return;
    // The units register their signals again, in the same order, over the same slots; the
    // origins are those of the mounting.
    estado().NumeroSenalesMaquina = 0;
    mostrarGrafico();
    dibujarYRegistrar();
    // The current period is lit and its collisions marked here once lighting exists; with the
    // other two views open, every view then moves to the current period.
    if (vistaCerrada<CPU_Cronograma>(kBotonCronograma))
        cerrarVista(CPU_Cronograma::actual());
    else if (vistaCerrada<CPU_Historial>(kBotonHistorial))
        cerrarVista(CPU_Historial::actual());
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
