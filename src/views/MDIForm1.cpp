/*
 * Builds the main window with its toolbar, menus and MDI area, and routes the user's commands to
 * the functions that carry them out. A toolbar click travels as a position, is turned into a
 * picture number, and that number selects the command; menu entries call their functions or open
 * child windows directly. Commands guarded here are judged by the shared state from estado(), not
 * by how the entry looks. The enabled state of the three view entries doubles as the record of
 * which views are closed, and the view-mounting code reads and writes it through this window.
 */
#include "views/MDIForm1.h"

#include "admin/SYS_BorrarInstruccion.h"
#include "admin/SYS_Colores.h"
#include "admin/SYS_Elementos.h"
#include "admin/SYS_Instrucciones.h"
#include "admin/SYS_Operaciones.h"
#include "admin/SYS_Operaciones_Direc.h"
#include "admin/SYS_Parametros_Senales.h"
#include "admin/SYS_Senales.h"
#include "admin/SYS_TiemposCronograma.h"
#include "design/ASI_Modificar.h"
#include "diagram/Colisiones.h"
#include "design/INI_Abrir.h"
#include "design/PlantillaOperandos.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/Mensajes.h"
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Instrucciones.h"
#include "store/Lectores.h"
#include "views/AYU_AcercaDe.h"
#include "views/CPU_Grafico.h"
#include "views/ComandosSolucion.h"
#include "views/Impresion.h"
#include "views/Montaje.h"
#include "views/Navegacion.h"

#include <QAction>
#include <QBitmap>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QToolBar>

namespace {

// Set by the constructor and cleared by the destructor; instancia() hands it out, so callers must
// expect nullptr outside that span.
MDIForm1* g_instancia = nullptr;

// The toolbar in position order. Image 0: no picture (separators and blank entries).
struct EntradaBarra {
    // Stored as the action's data and later used to choose the command, so changing a picture here
    // also changes what the button does.
    int imagen;
    bool separador;
    const char* ayuda;
    // A hidden entry is still created and still counts as a position.
    bool visible;
};

// Order matters: index i is position i + 1, and kBotonHistorial, kBotonCronograma and
// kBotonGrafico (18, 19, 20) must keep pointing at the three "Mostrar" entries. Inserting a row
// above them shifts those positions. Position and picture agree there only by arrangement:
// position 25 carries picture 29 and position 26 carries picture 28.
constexpr EntradaBarra kBarra[MDIForm1::kEntradasBarra] = {
    {5, false, "Nuevo", true},
    {17, false, "Asistente instrucciones", true},
    {15, false, "Guardar", false},
    {7, false, "Imprimir", true},
    {0, true, "", true},
    {0, false, "", false},
    {0, false, "", false},
    {0, false, "", false},
    {0, true, "", false},
    {1, false, "Mover al primero", true},
    {2, false, "Mover al anterior", true},
    {3, false, "Mover al siguiente", true},
    {4, false, "Mover al último", true},
    {0, true, "", true},
    {22, false, "Modificar datos", true},
    {8, false, "Eliminar", true},
    {0, true, "", true},
    {18, false, "Mostrar Historial", true},
    {19, false, "Mostrar cronograma", true},
    {20, false, "Mostrar gráfico", true},
    {0, true, "", true},
    {25, false, "Solución de un periodo", true},
    {26, false, "Solución total", true},
    {27, false, "Borrar la solución", true},
    {29, false, "Guardar un periodo de solución en la instrucción", true},
    {28, false, "Guardar solución en la instrucción", true},
    {0, true, "", true},
};

constexpr int kAltoBandaTwips = 420;

// The menu owns the returned action, so callers need only connect it. With the default empty key
// sequence the action has no shortcut.
QAction* item(QMenu* menu, const char* nombre, const QString& texto,
              const QKeySequence& atajo = {}) {
    QAction* a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nombre));
    a->setShortcut(atajo);
    return a;
}

// A template because the parent may be the menu bar or another menu, which share addMenu but no
// base class that declares it.
template <class Padre>
QMenu* menu(Padre* padre, const char* nombre, const QString& texto) {
    QMenu* m = padre->addMenu(texto);
    m->setObjectName(QString::fromLatin1(nombre));
    return m;
}

void separador(QMenu* menu, const char* nombre) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(nombre));
}

}  // namespace

// The instance pointer is set first, so that code called during construction can already find the
// window. The view presenters are installed last but still before Arrancar, whose start dialog may
// lead to views being opened: a view opened without its presenter would not become a child here.
MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
    g_instancia = this;
    setObjectName(QStringLiteral("MDIForm1"));
    setCaption(QStringLiteral("MELDORA"));
    setWindowIcon(ImageList1(20));
    area_ = new QMdiArea(this);
    area_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(area_);
    crearBarra();
    crearMenus();
    InstalarPresentadoresVistas();
}

// Clears the pointer only if it still refers to this object, so destroying one window cannot
// unregister another created after it.
MDIForm1::~MDIForm1() {
    if (g_instancia == this) g_instancia = nullptr;
}

MDIForm1* MDIForm1::instancia() { return g_instancia; }

bool MDIForm1::Arrancar() {
    Estado& e = estado();
    // Where no window manager maximizes, the window still covers the available screen.
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
    // A copy refused because another one holds the file shows only its message.
    const AperturaBD reserva = ReservarBaseDatos();
    // Checked before showMaximized and before the database is opened, so a refused start leaves no
    // main window on screen and opens no result set.
    if (reserva.enOtraCopia) {
        plat::MsgBox(reserva.mensaje, plat::Icono::Critico);
        return false;
    }
    showMaximized();
    AbrirBaseDatosAvisando();
    RefrescarRecordsets();
    setCaption(TituloInicio());
    // The colours and timing settings are read before the start dialog, because the drawing
    // functions take their colours from the shared state.
    LeerColores(e.ColorActivacion, e.ColorColision, e.ColorNormal, e.ColorSolucion);
    LeerParametrosCronograma();
    MostrarINI_Abrir();
    e.PeriodoActual = 1;
    return true;
}

QString MDIForm1::TituloInicio() { return QStringLiteral("MELDORA ") + QStringLiteral("Abrir Nuevo"); }

QString MDIForm1::TituloTrabajo() {
    const Estado& e = estado();
    return QStringLiteral("MELDORA ") +
           TextoInstruccion(e.OperacionActual, e.OperandosActuales[0], e.OperandosActuales[1]);
}

// The children close first, while the toolbar and the instance pointer still exist, because a
// closing view re-enables its toolbar entry through them.
void MDIForm1::closeEvent(QCloseEvent* e) {
    area_->closeAllSubWindows();
    QMainWindow::closeEvent(e);
}

// ---- toolbar ----

QIcon MDIForm1::ImageList1(int n) {
    // The number is padded to two digits: 5 becomes 05.png and 17 stays 17.png.
    QPixmap p(QStringLiteral(":/resources/icons/%1.png").arg(n, 2, 10, QLatin1Char('0')));
    // A picture that cannot be loaded gives an empty icon; the button still exists and still
    // works.
    if (p.isNull()) return {};
    // Only pixels of exactly this grey become transparent; a slightly different shade stays
    // visible.
    p.setMask(p.createMaskFromColor(QColor(192, 192, 192), Qt::MaskInColor));
    return QIcon(p);
}

void MDIForm1::crearBarra() {
    barra_ = new QToolBar(QStringLiteral("Toolbar1"), this);
    barra_->setObjectName(QStringLiteral("Toolbar1"));
    barra_->setMovable(false);
    barra_->setFloatable(false);
    barra_->setIconSize(QSize(16, 18));
    barra_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    barra_->setMinimumHeight(plat::rectTwips(this, 0, 0, 0, kAltoBandaTwips).height());
    addToolBar(Qt::TopToolBarArea, barra_);

    for (int i = 0; i < kEntradasBarra; ++i) {
        const EntradaBarra& d = kBarra[i];
        QAction* a = d.separador ? barra_->addSeparator() : barra_->addAction(QString());
        // Set on separators too, so imagenDe can read every position alike and gets 0 for them.
        a->setData(d.imagen);
        if (!d.separador) {
            if (d.imagen > 0) a->setIcon(ImageList1(d.imagen));
            a->setToolTip(QString::fromUtf8(d.ayuda));
            // Captured by value, so each button keeps its own one-based position after the loop
            // moves on.
            const int posicion = i + 1;
            connect(a, &QAction::triggered, this, [this, posicion] { Toolbar1_ButtonClick(posicion); });
        }
        a->setVisible(d.visible);
        // Appended whether visible or not, which keeps entradas_ aligned with kBarra.
        entradas_.append(a);
    }
}

QMenu* MDIForm1::createPopupMenu() { return nullptr; }

QAction* MDIForm1::Toolbar1(int posicion) const {
    // Positions start at 1: 18 reads index 17, while 0 and 28 give nullptr, which the accessors
    // below turn into 0, false or no action.
    if (posicion < 1 || posicion > entradas_.size()) return nullptr;
    return entradas_[posicion - 1];
}

int MDIForm1::imagenDe(int posicion) const {
    QAction* a = Toolbar1(posicion);
    return a ? a->data().toInt() : 0;
}

bool MDIForm1::botonHabilitado(int posicion) const {
    QAction* a = Toolbar1(posicion);
    return a && a->isEnabled();
}

void MDIForm1::setBotonHabilitado(int posicion, bool habilitado) {
    if (QAction* a = Toolbar1(posicion)) a->setEnabled(habilitado);
}

// Does not test whether the entry is enabled: a user's click cannot come from a disabled one, but
// a direct caller must check for itself.
void MDIForm1::Toolbar1_ButtonClick(int posicion) { EjecutarImagen(imagenDe(posicion)); }

bool MDIForm1::AlgoAbierto() { return estado().hayTrabajo(); }

bool MDIForm1::InstruccionEditable() {
    const Estado& e = estado();
    return e.InstruccionActual != 0 && e.ModoApertura != 3;
}

// A command whose guard does not hold is ignored without a word; no command greys out an
// entry (only the three views toggle theirs as they open and close).
void MDIForm1::EjecutarImagen(int imagen) {
    switch (imagen) {
        case 1:
        case 2:
        case 3:
        case 4:
            // Tested before any view is opened, so a navigation click with no work open changes
            // nothing on screen.
            if (!AlgoAbierto()) return;
            abrirVistasCerradas();
            if (imagen == 1) IrPrimerPeriodo();
            else if (imagen == 2) IrPeriodoAnterior();
            else if (imagen == 3) IrPeriodoSiguiente();
            else IrUltimoPeriodo();
            break;
        case 15: GuardarInstruccion(); break;
        case 5: ReiniciarSesion(); break;
        // The guard for printing is inside imprimir, which the menu entries share.
        case 7: imprimir(4); break;
        case 17:
            if (InstruccionEditable()) editarSecuencia();
            break;
        case 25:
        case 26:
        case 27:
        case 28:
        case 29:
            if (InstruccionEditable()) ejecutarSolucion(imagen);
            break;
        // These three carry no guard here because each function returns at once when no stored
        // instruction is open.
        case 18: MostrarVentanaHistorial(); break;
        case 19: MostrarVentanaCronograma(); break;
        case 20: MostrarVentanaGrafico(); break;
        default: break;  // "Modificar datos", "Eliminar", blank entries and unused pictures
    }
}

// The last branch takes every number not named before it; the caller passes only 25 to 29, so it
// stands for 29.
void MDIForm1::ejecutarSolucion(int imagen) {
    if (imagen == 25) SolucionDeUnPeriodo();
    else if (imagen == 26) SolucionTotal();
    else if (imagen == 27) BorrarSolucion();
    else if (imagen == 28) GuardarSolucionEnInstruccion();
    else GuardarPeriodoSolucionEnInstruccion();
}

void MDIForm1::abrirVistasCerradas() {
    // Each entry's state is read just before its own step: opening one view may close or
    // open another.
    for (int posicion : {kBotonHistorial, kBotonCronograma, kBotonGrafico}) {
        // With an instruction open and all three views closed, 18 opens the list and leaves the
        // others closed, 19 adds the timing diagram and closes the computer diagram again if the
        // redraw opened it, and 20 adds that one last. All three then stay open.
        if (botonHabilitado(posicion)) Toolbar1_ButtonClick(posicion);
    }
}

// The editor un-lights by the rows it leaves, so the current period is put back to its plain
// look first (the signals the edit removes would stay lit or marked), and lit again after:
// from the rows "Finalizar" rebuilt, or, when the editor was closed without it, from the work
// table as it stands, every part of the diagram alike.
void MDIForm1::editarSecuencia() {
    Estado& e = estado();
    // actual() is used rather than abrir(), so a closed diagram is left closed here; there is
    // nothing on it to put back.
    if (CPU_Grafico* g = CPU_Grafico::actual()) {
        DibujarPeriodoGrafico(e.ColorNormal);
        MarcarColisionesPeriodo(e.ColorNormal, g->lienzo());
    }
    e.FilasTrabajoDesfasadas = true;
    MostrarASI_Modificar();
    // The guard and the period are read afresh after the editor returns. Moving to the period
    // already current is deliberate: IrAPeriodo has no limit check that would skip it, so the
    // period is fully repainted.
    if (AlgoAbierto()) IrAPeriodo(estado().PeriodoActual);
}

// ---- menus ----

void MDIForm1::crearMenus() {
    QMenuBar* mb = menuBar();

    QMenu* arc = menu(mb, "MDI_MEN_Archivo", QStringLiteral("&Archivo"));
    connect(item(arc, "MDI_MEN_ARC_Nuevo", QStringLiteral("&Nuevo..."), QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, &MDIForm1::MDI_MEN_ARC_Nuevo_Click);
    item(arc, "MDI_MEN_ARC_Guardar", QStringLiteral("&Guardar"), QKeySequence(Qt::CTRL | Qt::Key_G));
    separador(arc, "MDI_MEN_ARC_Espacio");
    QMenu* imp = menu(arc, "MDI_MEN_ARC_Imprimir", QStringLiteral("Imprimir"));
    connect(item(imp, "MDI_MEN_ARC_IMP_SoloCronograma", QStringLiteral("Imprimir Cronograma")),
            &QAction::triggered, this, [this] { imprimir(1); });
    connect(item(imp, "MDI_MEN_ARC_IMP_Grafico", QStringLiteral("Imprimir Gráfico")),
            &QAction::triggered, this, [this] { imprimir(3); });
    // The kind numbers do not follow the menu order: the list is kind 2 and the computer diagram
    // above it is kind 3.
    connect(item(imp, "MDI_MEN_ARC_Historial", QStringLiteral("Imprimir Historial")),
            &QAction::triggered, this, [this] { imprimir(2); });
    separador(imp, "MDI_MEN_ARC_Espacio2");
    connect(item(imp, "MDI_MEN_ARC_ImprimirTodo", QStringLiteral("Imprimir Todo")),
            &QAction::triggered, this, [this] { imprimir(4); });
    separador(arc, "MDI_MEN_ARC_Espaciones3");
    // Goes through close(), so leaving by the menu runs the same closeEvent as the close box.
    connect(item(arc, "MDI_MEN_ARC_Salir", QStringLiteral("Salir")), &QAction::triggered, this,
            &QWidget::close);

    QMenu* ins = menu(mb, "MDI_MEN_Instrucciones", QStringLiteral("&Instrucciones"));
    connect(item(ins, "MDI_MEN_INS_VerInstrucciones", QStringLiteral("Ver Instrucciones")),
            &QAction::triggered, this, [this] { mostrarHija<SYS_Instrucciones>(); });
    connect(item(ins, "MDI_MEN_INS_Borrar", QStringLiteral("Borrar instrucciones")),
            &QAction::triggered, this, &MDIForm1::MDI_MEN_INS_Borrar_Click);

    QMenu* maq = menu(mb, "MDI_MEN_Maquina", QStringLiteral("&Máquina"));
    connect(item(maq, "MDI_MEN_MAQ_Elementos", QStringLiteral("Elementos...")),
            &QAction::triggered, this, [this] { mostrarHija<SYS_Elementos>(); });
    separador(maq, "MDI_MEN_MAQ_espacio1");
    connect(item(maq, "MDI_MEN_MAQ_Operaciones", QStringLiteral("Operaciones...")),
            &QAction::triggered, this, [this] { mostrarHija<SYS_Operaciones>(); });
    connect(item(maq, "MDI_MEN_MAQ_OperacionesDirec", QStringLiteral("Operaciones-Direccionamientos...")),
            &QAction::triggered, this, [this] { mostrarHija<SYS_Operaciones_Direc>(); });
    separador(maq, "MDI_MEN_MAQ_espacio2");
    connect(item(maq, "MDI_MEN_MAQ_Senales", QStringLiteral("Señales...")),
            &QAction::triggered, this, [this] { mostrarHija<SYS_Senales>(); });

    QMenu* adm = menu(mb, "MDI_MEN_Administracion", QStringLiteral("A&dministración"));
    connect(item(adm, "MDI_MEN_ADM_MaquinaSenales", QStringLiteral("Máquina - Señales")),
            &QAction::triggered, this, [this] { mostrarHija<SYS_Parametros_Senales>(); });
    separador(adm, "MDI_MEM_ADM_Espacio");
    connect(item(adm, "MDI_MEN_ADM_PAR_Colores", QStringLiteral("Colores")), &QAction::triggered,
            this, [this] { mostrarHija<SYS_Colores>(); });
    separador(adm, "MDI_MEN_ADM_Espacio2");
    connect(item(adm, "MDI_MEN_ADM_PAR_Tiempos", QStringLiteral("Tiempos - Cronograma")),
            &QAction::triggered, this, [this] { mostrarHija<SYS_TiemposCronograma>(); });

    QMenu* ayu = menu(mb, "MDI_MEN_Ayuda", QStringLiteral("Ay&uda"));
    connect(item(ayu, "MDI_MEN_AYU_AcercaDe", QStringLiteral("Acerca de MELDORA...")),
            &QAction::triggered, this, &MostrarAYU_AcercaDe);
}

void MDIForm1::MDI_MEN_ARC_Nuevo_Click() { ReiniciarSesion(); }

void MDIForm1::MDI_MEN_INS_Borrar_Click() {
    // Permission is asked on every click, even when the window is already open and would only be
    // brought to the front.
    if (PermitidoBorrarInstrucciones()) mostrarHija<SYS_BorrarInstruccion>();
}

void MDIForm1::imprimir(int clase) {
    if (AlgoAbierto()) ImprimirInstruccion(int16_t(clase));
}

// ---- child windows ----

QMdiSubWindow* MDIForm1::buscarHija(const QMetaObject& clase) const {
    for (QMdiSubWindow* s : area_->subWindowList()) {
        // Compares the exact class, so a subclass does not match; mostrarHija relies on this for
        // its static_cast. A sub-window may hold no widget, hence the first test.
        if (s->widget() && s->widget()->metaObject() == &clase) return s;
    }
    return nullptr;
}

void MDIForm1::agregarHijaFija(QWidget* w) {
    QMdiSubWindow* s = area_->addSubWindow(
        w, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Closing destroys the frame and its widget, so buscarHija no longer finds them and the next
    // request builds a new window.
    s->setAttribute(Qt::WA_DeleteOnClose);
    s->show();
    // Fixed only after show(), so that the size frozen is the one the window was given when laid
    // out.
    s->setFixedSize(s->size());
    traerAlFrente(s);
}

void MDIForm1::traerAlFrente(QMdiSubWindow* s) {
    // Restores a minimized or maximized child first; raising alone would leave it in that state.
    s->showNormal();
    s->raise();
    area_->setActiveSubWindow(s);
}
