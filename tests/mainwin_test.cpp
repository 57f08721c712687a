// The main window: start-up, toolbar, pictures and menus.
#include "design/INI_Abrir.h"
#include "store/Estado.h"
#include "support/Espera.h"
#include "support/Fixtures.h"
#include "support/InstruccionesPrueba.h"
#include "support/Guion.h"
#include "support/Modal.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/CPU_Historial.h"
#include "views/MDIForm1.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <iterator>

// A catalog-like child window for the "show" rule of the menus.
class HijaDePrueba : public QWidget {
    Q_OBJECT
public:
    // The test never checks this size, just that the subwindow's minimum and maximum agree.
    HijaDePrueba() { resize(300, 200); }
};

namespace {

using MainWindow = DirectorioTemporal;

// The second mostrarHija call comes after another subwindow has been made active. It must return
// the same pointer, add no third subwindow and make the child's subwindow the active one again.
TEST_F(MainWindow, ShowingAChildCreatesItOnceFixedAndWithoutMaximizeThenBringsItToTheFront) {
    MDIForm1 w;
    ASSERT_TRUE(mostrarActiva(&w));  // a subwindow is active only inside the active window
    HijaDePrueba* a = w.mostrarHija<HijaDePrueba>();
    auto* otra = new QWidget;
    w.area()->addSubWindow(otra)->show();
    // The subwindow list is in creation order by default, so last() is the plain widget just
    // added. Activating it takes the front away from the child, which gives the second mostrarHija
    // something to change.
    w.area()->setActiveSubWindow(w.area()->subWindowList().last());
    HijaDePrueba* b = w.mostrarHija<HijaDePrueba>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(w.area()->subWindowList().size(), 2);
    // The lookup goes by meta-object, so the child class needs Q_OBJECT: without it
    // staticMetaObject would be the one inherited from QWidget.
    QMdiSubWindow* sub = w.buscarHija(HijaDePrueba::staticMetaObject);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(w.area()->activeSubWindow(), sub);
    // Equal minimum and maximum sizes are what make a Qt window impossible to resize.
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Closing unloads it; the next "show" creates it anew.
    QPointer<HijaDePrueba> vieja(a);
    sub->close();
    // A deferred deletion waits for the event loop, which does not run here. Delivering those
    // events by hand destroys the child now; otherwise the QPointer would still be set. From here
    // on a and b dangle.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vieja.isNull());
    EXPECT_NE(w.mostrarHija<HijaDePrueba>(), nullptr);
    // Two again: the plain widget, which stayed open, and the new child.
    EXPECT_EQ(w.area()->subWindowList().size(), 2);
}

// The dialog is modal and exists just while Arrancar runs, so the callback is registered
// beforehand. It copies what it sees into locals, and these are checked after Arrancar returns.
TEST_F(MainWindow, StartUpShowsTheStartDialogUnderItsCaptionAndCancellingLeavesAnEmptyWindow) {
    MDIForm1 w;
    QString tituloDurante;
    bool maximizadaDurante = false;
    bool eraInicio = false;
    alAparecerModal([&](QWidget* m) {
        eraInicio = qobject_cast<INI_Abrir*>(m) != nullptr;
        tituloDurante = w.caption();
        // Both halves are needed: a window can carry the maximized state while it is still hidden.
        maximizadaDurante = w.isVisible() && (w.windowState() & Qt::WindowMaximized);
        QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("CMD_Cancelar")), Qt::LeftButton);
    });
    w.Arrancar();

    EXPECT_TRUE(eraInicio);
    EXPECT_TRUE(maximizadaDurante);
    EXPECT_EQ(tituloDurante, QStringLiteral("MELDORA Abrir Nuevo"));
    // The longer caption belongs to the dialog's lifetime; cancelling puts the short one back.
    EXPECT_EQ(w.caption(), QStringLiteral("MELDORA"));
    EXPECT_EQ(estado().PeriodoActual, 1);
    EXPECT_EQ(estado().ModoApertura, 0);
    EXPECT_TRUE(w.area()->subWindowList().isEmpty());
    EXPECT_EQ(INI_Abrir::abierto(), nullptr);
}

TEST_F(MainWindow, EscapeInTheStartDialogCancelsAsWell) {
    MDIForm1 w;
    // The key goes to the dialog itself and not to its cancel button, so this covers the keyboard
    // route to the same end state.
    alAparecerModal([](QWidget* m) { QTest::keyClick(m, Qt::Key_Escape); });
    w.Arrancar();
    EXPECT_EQ(w.caption(), QStringLiteral("MELDORA"));
    EXPECT_EQ(estado().PeriodoActual, 1);
}

using StartUp = BaseDatosSembrada;

// The rows are written before the window is built. The callback copies the settings while the
// start dialog is up, which shows that they were loaded by then, and afterwards goes on to reopen
// instruction 10.
TEST_F(StartUp, ReadsTheSettingsBeforeTheStartDialogAndReopensTheChosenInstruction) {
    using namespace prueba;
    sql(QStringLiteral("DELETE FROM SYS_Colores"));
    // With red in the low byte, 255 is pure red and 65280 (0x00FF00) is pure green.
    sql(QStringLiteral("INSERT INTO SYS_Colores (Descripcion, Valor) VALUES ('Normal', 255), "
                       "('Activación', 65280)"));
    sql(QStringLiteral("DELETE FROM SYS_Cronograma"));
    sql(QStringLiteral("INSERT INTO SYS_Cronograma (Descripcion, Valor) VALUES ('Periodo', 600)"));
    // With the table emptied, instruction 10 is the one candidate for reopening, so the test can
    // accept the dialog without picking from a list.
    sql(QStringLiteral("DELETE FROM TB_Instrucciones"));
    ponerOperacion(9001, QStringLiteral("TSTM"));
    guardar({10, 9001, QStringLiteral("I"), {"AX", "BX"}});

    MDIForm1 w;
    int32_t normal = 0, activacion = 0;
    int16_t periodo = 0;
    bool abiertos = false;
    alAparecerModal([&](QWidget* m) {
        const Estado& e = estado();
        normal = e.ColorNormal;
        activacion = e.ColorActivacion;
        periodo = e.TamanoPeriodo;
        abiertos = rs(QStringLiteral("TB_Instrucciones")).isOpen();
        // This must be registered before CMD_Aceptar is clicked: the click leads to a second modal
        // window, and with no callback waiting nothing would end it.
        alAparecerModal(terminarSinCambios, m);  // the chooser over the reopened instruction
        // A radio button reacts on its indicator and label, not on its whole width. The default
        // click at the centre could miss them, so the click goes near the left edge.
        QTest::mouseClick(m->findChild<QRadioButton*>(QStringLiteral("OPT_Incompleta")),
                          Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("CMD_Aceptar")), Qt::LeftButton);
    });
    w.Arrancar();

    EXPECT_EQ(normal, 255);
    EXPECT_EQ(activacion, 65280);
    EXPECT_EQ(periodo, 600);
    EXPECT_TRUE(abiertos);
    // The caption is the program name, the operation's name and the operands joined by a comma, so
    // it shows that operation 9001 was resolved to TSTM.
    EXPECT_EQ(w.caption(), QStringLiteral("MELDORA TSTM AX,BX"));
    EXPECT_EQ(estado().ModoApertura, 2);
    EXPECT_EQ(estado().InstruccionActual, 10);
    EXPECT_EQ(estado().PeriodoActual, 1);
}

TEST_F(StartUp, TheHiddenSaveEntryStoresTheInstructionOnScreen) {
    using namespace prueba;
    ponerOperacion(9001, QStringLiteral("TSTM"));
    // The counter holds the last number given out: from 7, the instruction saved below gets number
    // 8.
    ponerContador(7);
    MDIForm1 w;
    Estado& e = estado();
    // Arrancar is not run here, so the work state is filled in by hand. The reset goes first, so
    // that it cannot undo the fields set after it.
    e.reiniciarTrabajo();
    e.ModoApertura = 1;
    e.OperacionActual = QStringLiteral("TSTM");
    e.OperandosActuales = {QStringLiteral("AX"), QString()};
    // Position 3 is hidden on the toolbar and cannot be clicked, so the handler is called directly
    // with the position.
    w.Toolbar1_ButtonClick(3);
    EXPECT_EQ(e.InstruccionActual, 8);
    EXPECT_EQ(cuenta(QStringLiteral("TB_Instrucciones"), 8), 1);
    // Entries without a command, and separators, do nothing.
    for (int p : {5, 6, 15, 16}) w.Toolbar1_ButtonClick(p);
    // The count covers the whole table, so it would also reveal a row added or removed by the four
    // positions just tried. Of these, 15 and 16 do carry a picture and a tooltip.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TB_Instrucciones")).toInt(), 1);
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

struct Entrada {
    // Zero stands for an entry without an icon.
    int imagen;
    bool separador;
    // An empty string stands for no tooltip. Accented text is UTF-8 and is converted with
    // fromUtf8.
    const char* ayuda;
    bool visible;
};

TEST_F(MainWindow, ToolbarHoldsItsTwentySevenEntriesInOrderWithPicturesTooltipsAndHiddenOnes) {
    // Toolbar positions count from 1 and this array from 0: position 19 is esperadas[18], "Mostrar
    // cronograma" with picture 19.
    const Entrada esperadas[27] = {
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
    MDIForm1 w;
    w.show();
    const QList<QAction*> enBarra = w.barra()->actions();
    // Fatal on a mismatch, because the loop below indexes this list up to 26.
    ASSERT_EQ(enBarra.size(), 27);
    // 0 and 28 lie just outside the valid range of 1 to 27 and give null.
    EXPECT_EQ(w.Toolbar1(0), nullptr);
    EXPECT_EQ(w.Toolbar1(28), nullptr);
    for (int p = 1; p <= 27; ++p) {
        SCOPED_TRACE(p);
        const Entrada& e = esperadas[p - 1];
        QAction* a = w.Toolbar1(p);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a, enBarra[p - 1]);
        EXPECT_EQ(a->isSeparator(), e.separador);
        EXPECT_EQ(w.imagenDe(p), e.imagen);
        // QAction falls back to its text when no tooltip was set, so an empty result here also
        // relies on the text being empty, as checked below.
        EXPECT_EQ(a->toolTip().isEmpty() ? QString() : a->toolTip(),
                  e.ayuda[0] ? QString::fromUtf8(e.ayuda) : QString());
        EXPECT_EQ(a->isVisible(), e.visible);
        if (e.visible) EXPECT_TRUE(a->isEnabled());  // a hidden action reads as disabled
        EXPECT_TRUE(a->text().isEmpty());
        EXPECT_EQ(a->icon().isNull(), e.imagen == 0);
        // A separator's widget is not a QToolButton and the cast would give null, so separators
        // are left out along with hidden entries.
        if (e.visible && !e.separador) {
            auto* b = qobject_cast<QToolButton*>(w.barra()->widgetForAction(a));
            ASSERT_NE(b, nullptr);
            // This is stricter than the action's own visibility: a button that does not fit on the
            // toolbar is hidden and moved to the overflow popup.
            EXPECT_TRUE(b->isVisible());
        }
    }
}

// The toolbar holds the period navigation and the solution commands, found nowhere else: a
// right click on the menu bar or on the toolbar offers no menu that would hide it.
TEST_F(MainWindow, NoRightClickOffersToHideTheToolbar) {
    MDIForm1 w;
    ASSERT_TRUE(mostrarActiva(&w));
    for (QWidget* donde : {static_cast<QWidget*>(w.menuBar()), static_cast<QWidget*>(w.barra())}) {
        SCOPED_TRACE(donde->metaObject()->className());
        const QPoint pos(donde->width() - 5, donde->height() / 2);  // past the last menu or entry
        // An unaccepted context menu event travels up to the parent widgets, so it can reach the
        // main window, whose default handling offers a menu of toolbars.
        QContextMenuEvent clic(QContextMenuEvent::Mouse, pos, donde->mapToGlobal(pos));
        QApplication::sendEvent(donde, &clic);
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QStringList items;
            for (QAction* a : menu->actions()) items << a->text();
            // A non-fatal failure lets the test go on, pick the items and report whether the
            // toolbar really disappears.
            ADD_FAILURE() << "a menu opens: " << items.join(", ").toStdString();
            // What a user may do with it: pick each of its items.
            for (QAction* a : menu->actions()) a->trigger();
            menu->close();
        }
        EXPECT_TRUE(w.barra()->isVisible());
    }
}

TEST_F(MainWindow, EntriesEighteenToTwentyCanBeGreyedOutByPosition) {
    MDIForm1 w;
    // The neighbours 18 and 20 are checked too, so a position that is off by one would show.
    w.setBotonHabilitado(19, false);
    EXPECT_FALSE(w.botonHabilitado(19));
    EXPECT_TRUE(w.botonHabilitado(18));
    EXPECT_TRUE(w.botonHabilitado(20));
    w.setBotonHabilitado(19, true);
    EXPECT_TRUE(w.botonHabilitado(19));
}

TEST_F(MainWindow, TheTwentyNinePicturesAreSixteenBySixteenWithTheLightGreyTransparent) {
    for (int n = 1; n <= MDIForm1::kImagenes; ++n) {
        SCOPED_TRACE(n);
        const QIcon i = MDIForm1::ImageList1(n);
        ASSERT_FALSE(i.isNull());
        // QIcon does not enlarge a picture beyond its own size, so the size check below would
        // catch one that is too small.
        const QImage img = i.pixmap(QSize(16, 18)).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(img.size(), QSize(16, 18));
        int transparentes = 0, dibujados = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.alpha() == 0) ++transparentes;
                else {
                    ++dibujados;
                    // QColor::rgb() reports full opacity, as qRgb does, so this compares the
                    // colour alone. Any light grey left in the picture must have been made
                    // transparent.
                    EXPECT_NE(c.rgb(), qRgb(192, 192, 192)) << x << "," << y;
                }
            }
        EXPECT_GT(transparentes, 0);
        EXPECT_GT(dibujados, 20);  // a picture, not an empty square
    }
    // One past the last picture gives a null icon.
    EXPECT_TRUE(MDIForm1::ImageList1(30).isNull());
}

struct Item {
    // The action's object name, by which findChild looks it up.
    const char* nombre;
    const char* texto;
    const char* atajo;
};

TEST_F(MainWindow, MenusCarryTheirItemsCaptionsAndShortcuts) {
    MDIForm1 w;
    QStringList menus;
    for (QAction* a : w.menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&Archivo", "&Instrucciones", "&Máquina", "A&dministración",
                                  "Ay&uda"}));
    const Item items[] = {
        {"MDI_MEN_ARC_Nuevo", "&Nuevo...", "Ctrl+N"},
        {"MDI_MEN_ARC_Guardar", "&Guardar", "Ctrl+G"},
        {"MDI_MEN_ARC_IMP_SoloCronograma", "Imprimir Cronograma", ""},
        {"MDI_MEN_ARC_IMP_Grafico", "Imprimir Gráfico", ""},
        {"MDI_MEN_ARC_Historial", "Imprimir Historial", ""},
        {"MDI_MEN_ARC_ImprimirTodo", "Imprimir Todo", ""},
        {"MDI_MEN_ARC_Salir", "Salir", ""},
        {"MDI_MEN_INS_VerInstrucciones", "Ver Instrucciones", ""},
        {"MDI_MEN_INS_Borrar", "Borrar instrucciones", ""},
        {"MDI_MEN_MAQ_Elementos", "Elementos...", ""},
        {"MDI_MEN_MAQ_Operaciones", "Operaciones...", ""},
        {"MDI_MEN_MAQ_OperacionesDirec", "Operaciones-Direccionamientos...", ""},
        {"MDI_MEN_MAQ_Senales", "Señales...", ""},
        {"MDI_MEN_ADM_MaquinaSenales", "Máquina - Señales", ""},
        {"MDI_MEN_ADM_PAR_Colores", "Colores", ""},
        {"MDI_MEN_ADM_PAR_Tiempos", "Tiempos - Cronograma", ""},
        {"MDI_MEN_AYU_AcercaDe", "Acerca de MELDORA...", ""},
    };
    for (const Item& i : items) {
        SCOPED_TRACE(i.nombre);
        // findChild searches all descendants, so items inside submenus are found the same way as
        // those directly in a menu.
        auto* a = w.findChild<QAction*>(QString::fromLatin1(i.nombre));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(i.texto));
        // toString gives the portable form by default, so "Ctrl+N" does not change with the system
        // language. An action without a shortcut gives an empty string.
        EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(i.atajo));
    }
    // The print items sit in their submenu, with a separator before "Imprimir Todo".
    auto* imprimir = w.findChild<QMenu*>(QStringLiteral("MDI_MEN_ARC_Imprimir"));
    ASSERT_NE(imprimir, nullptr);
    QStringList textos;
    // Separators become "-" so that their place in the order is compared along with the captions.
    for (QAction* a : imprimir->actions()) textos << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(textos, (QStringList{"Imprimir Cronograma", "Imprimir Gráfico", "Imprimir Historial",
                                   "-", "Imprimir Todo"}));
}

// The refusal depends on OperacionActual alone: it comes with instruction number 0 and with 7
// while an operation is set, and stays away once the operation is cleared and the number is 7.
TEST_F(MainWindow, DeletingInstructionsIsRefusedWhileAnOperationIsOpenWhateverTheNumber) {
    MDIForm1 w;
    auto* borrar = w.findChild<QAction*>(QStringLiteral("MDI_MEN_INS_Borrar"));
    ASSERT_NE(borrar, nullptr);
    for (int16_t numero : {int16_t(0), int16_t(7)}) {
        // Cleared on each round, so that the count of one below refers to this trigger.
        mensajes.vistos.clear();
        estado().OperacionActual = QStringLiteral("MOV");
        estado().InstruccionActual = numero;
        borrar->trigger();
        ASSERT_EQ(mensajes.vistos.size(), 1);
        const plat::Mensaje& m = mensajes.vistos[0];
        EXPECT_EQ(m.texto, QStringLiteral("No se puede eliminar instrucciones en este momento. "
                                          "Cierre la instrucción que tiene abierta para poder "
                                          "abrir la opción eliminar."));
        EXPECT_EQ(m.icono, plat::Icono::Critico);
        EXPECT_EQ(m.titulo, QStringLiteral("MELDORA v1.0"));
    }
    mensajes.vistos.clear();
    // The reset has to come before the number is set, or it could wipe the 7 this case depends on.
    estado().reiniciarTrabajo();
    estado().InstruccionActual = 7;  // an instruction number alone does not hold it back
    borrar->trigger();
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

// Each view's closing step gives its toolbar entry back and forgets the window; the diagram
// also says it has unloaded. Hidden along with the main window is not closed.
TEST_F(MainWindow, SalirClosesTheThreeViewsThroughTheirOwnClosingBeforeTheWindowGoes) {
    MDIForm1 w;
    w.show();
    // QPointers, because the windows are destroyed during the test and these must turn null by
    // themselves when that happens.
    const QPointer<QWidget> vistas[] = {&CPU_Grafico::abrir(), &CPU_Cronograma::abrir(),
                                        &CPU_Historial::abrir()};
    // The spy is attached while the diagram is still open; after the exit actual() is null and
    // there would be nothing to listen to.
    QSignalSpy descargada(CPU_Grafico::actual(), &CPU_Grafico::cerrada);
    // Opening the views greyed out entries 18 to 20. Without this check, finding them enabled at
    // the end would prove nothing.
    for (int p : {18, 19, 20}) ASSERT_FALSE(w.botonHabilitado(p));

    w.findChild<QAction*>(QStringLiteral("MDI_MEN_ARC_Salir"))->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(descargada.count(), 1);
    EXPECT_EQ(CPU_Grafico::actual(), nullptr);
    EXPECT_EQ(CPU_Cronograma::actual(), nullptr);
    EXPECT_EQ(CPU_Historial::actual(), nullptr);
    for (int p : {18, 19, 20}) EXPECT_TRUE(w.botonHabilitado(p)) << p;
    // Closed, not merely hidden: the windows are gone.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // The views can be destroyed later than the trigger returns, so qWaitFor keeps the event
        // loop running until all three pointers are null or its time runs out.
        return std::all_of(std::begin(vistas), std::end(vistas),
                           [](const QPointer<QWidget>& v) { return v.isNull(); });
    }));
    EXPECT_TRUE(w.area()->subWindowList().isEmpty());
}

// A reset nests a start dialog inside the work of another; they need not go in the reverse
// order of their opening, and none is handed out once deleted.
TEST_F(MainWindow, TheStartDialogOnRecordIsTheNewestAliveWhateverOrderTheyGoIn) {
    // First pair: the older dialog goes first. The record stays on the newer one, and once that is
    // deleted too it must be null and not the older one, already gone.
    auto* viejo = new INI_Abrir;
    auto* nuevo = new INI_Abrir;
    EXPECT_EQ(INI_Abrir::abierto(), nuevo);
    delete viejo;
    EXPECT_EQ(INI_Abrir::abierto(), nuevo);
    delete nuevo;
    EXPECT_EQ(INI_Abrir::abierto(), nullptr);

    // Second pair, reverse order: when the newer dialog goes first, the record falls back to the
    // older one, which is still alive.
    viejo = new INI_Abrir;
    nuevo = new INI_Abrir;
    delete nuevo;
    EXPECT_EQ(INI_Abrir::abierto(), viejo);
    delete viejo;
    EXPECT_EQ(INI_Abrir::abierto(), nullptr);
}

}  // namespace

#include "mainwin_test.moc"
