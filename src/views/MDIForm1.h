#pragma once
// The main window: the parent of the views, the catalog and settings windows; its menus,
// its toolbar and its caption. Creating it and calling Arrancar is the program's start-up.
#include <QIcon>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVector>

class QAction;
class QMenu;
class QToolBar;

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kEntradasBarra = 27;
    static constexpr int kImagenes = 29;

    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // The one main window; nullptr before it is created and after it is destroyed.
    static MDIForm1* instancia();

    // Start-up: show maximized, open the result sets, read the settings, run the start
    // dialog, then stand on period 1. Each step is attempted on its own. False, with the
    // window closed, when another copy of the program holds the database: this one ends.
    bool Arrancar();

    QMdiArea* area() const { return area_; }
    void setCaption(const QString& titulo) { setWindowTitle(titulo); }
    QString caption() const { return windowTitle(); }
    // "MELDORA " + operation + " " + operand 1, then "," + operand 2 when it is not empty,
    // from the shared state as it stands.
    static QString TituloTrabajo();
    // The caption while the start dialog is open.
    static QString TituloInicio();

    // Toolbar1, by position 1..27 (separators and hidden entries keep their places).
    QAction* Toolbar1(int posicion) const;
    int imagenDe(int posicion) const;  // 0 for separators and blank entries
    bool botonHabilitado(int posicion) const;
    void setBotonHabilitado(int posicion, bool habilitado);
    QToolBar* barra() const { return barra_; }
    // The click on an entry: dispatches on its picture number.
    void Toolbar1_ButtonClick(int posicion);
    void EjecutarImagen(int imagen);
    // The two guards of the toolbar's commands: an operation or a stored instruction is open;
    // a stored instruction is open and it is not a completed one (shown read-only).
    static bool AlgoAbierto();
    static bool InstruccionEditable();

    // Picture n (1..29) of ImageList1, light grey made transparent.
    static QIcon ImageList1(int n);

    // Shows a modeless child of fixed size: created when absent, brought to front otherwise.
    template <class W>
    W* mostrarHija() {
        if (QMdiSubWindow* s = buscarHija(W::staticMetaObject)) {
            traerAlFrente(s);
            return static_cast<W*>(s->widget());
        }
        auto* w = new W;
        agregarHijaFija(w);
        return w;
    }
    QMdiSubWindow* buscarHija(const QMetaObject& clase) const;

protected:
    // "Salir" and the close box: every child window closes through its own closing step
    // before the main window goes.
    void closeEvent(QCloseEvent* e) override;
    // None: the window's own menu would offer to hide the toolbar, whose period navigation
    // and solution commands are found nowhere else.
    QMenu* createPopupMenu() override;

private:
    void crearBarra();
    // Images 1 to 4: the closed views are opened first, each showing the current period, so
    // that the move then takes all three along.
    void abrirVistasCerradas();
    void editarSecuencia();
    // Images 25 to 29.
    void ejecutarSolucion(int imagen);
    void crearMenus();
    void agregarHijaFija(QWidget* w);
    void traerAlFrente(QMdiSubWindow* s);

    void MDI_MEN_ARC_Nuevo_Click();
    void MDI_MEN_INS_Borrar_Click();
    void imprimir(int clase);

    QMdiArea* area_ = nullptr;
    QToolBar* barra_ = nullptr;
    QVector<QAction*> entradas_;  // index 0 is position 1
};
