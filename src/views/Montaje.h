#pragma once
// Mounting the computer of the work on screen: the three period views opened and tiled in
// the main window, the computer drawn and its signals registered, the work table made for
// them; reopening one closed view; and the reset that abandons the work and starts anew.
class QWidget;

// Mounts the computer of ConfiguracionMaquina, then opens the instruction chooser (a new or an
// incomplete instruction) or shows the first period (a completed one).
void MostrarComputadora();

// Places `ventana` (its frame, for a child of the main window) at the given top and left,
// with the given outer height and width, in twips.
void ColocarFormulario(double arriba, double izquierda, double alto, double ancho,
                       QWidget* ventana);

// Reopen one closed view of the open instruction and show its current period; with no
// stored instruction open they do nothing.
void MostrarVentanaHistorial();
void MostrarVentanaCronograma();
void MostrarVentanaGrafico();
// Closes the timing-diagram window with its frame, at once; nothing when it is closed.
void CerrarVentanaCronograma();
// The same for the computer-diagram window.
void CerrarVentanaGrafico();

// Abandons the work on screen: the instruction and every machine option are cleared, the
// views closed, and a new start dialog runs; then the result sets are reopened.
void ReiniciarSesion();

// Makes the period views open as children of the main window, each with its toolbar entry
// disabled exactly while it is open. The main window calls it when it is created.
void InstalarPresentadoresVistas();

// The main window, the parent of the dialogs of the work (null before it exists).
QWidget* VentanaPrincipal();

// Toolbar entries that are disabled exactly while their view is open.
inline constexpr int kBotonHistorial = 18;
inline constexpr int kBotonCronograma = 19;
inline constexpr int kBotonGrafico = 20;
