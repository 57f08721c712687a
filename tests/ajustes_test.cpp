// The colour and timing settings windows: what they show, what Guardar stores (and never
// stores), ValidarValorTiempo, their keys, and the walk through the list and settings windows
// from the main window's menus.
#include "admin/SYS_BorrarInstruccion.h"
#include "admin/SYS_Colores.h"
#include "admin/SYS_Instrucciones.h"
#include "admin/SYS_TiemposCronograma.h"
#include "platform/ui/ElegirColor.h"
#include "platform/ui/Lienzo.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "support/ConVentanaPrincipal.h"
#include "support/Espera.h"
#include "support/InstruccionesPrueba.h"
#include "support/Textos.h"

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace prueba;

namespace {

// Every row of a settings table, in rowid order, as "key=value" (values with their type).
QStringList filasAjustes(const char* tabla) {
    // The table name cannot be a bound parameter, so it is put into the text. Including typeof
    // shows a value rewritten with another type even when it prints the same: the row ('Fondo',
    // 'gris') reads "Fondo=gris:text".
    QStringList t;
    for (const auto& f : filas(QStringLiteral("SELECT Descripcion, Valor, typeof(Valor) FROM %1 "
                                              "ORDER BY rowid")
                                   .arg(QString::fromLatin1(tabla))))
        t << f[0].toString() + u'=' + f[1].toString() + u':' + f[2].toString();
    return t;
}

// Reads one setting with the key bound as a parameter. The tests count on exact matching:
// "Activación" and "activación" are two different rows.
QVariant valorDe(const char* tabla, const QString& clave) {
    return valor(QStringLiteral("SELECT Valor FROM %1 WHERE Descripcion = ?").arg(QString::fromLatin1(tabla)),
                 {clave});
}

// Fixture for both settings windows: it adds foreign rows to their tables, replaces the colour
// chooser with a queue of answers, and opens windows through the main window's actions. Tests
// compare three places: the boxes, the tables and the shared Estado.
class Settings : public ConVentanaPrincipal {
protected:
    void SetUp() override {
        ConVentanaPrincipal::SetUp();
        // Rows the windows must leave alone: keys that are none of theirs.
        sql(QStringLiteral("INSERT INTO SYS_Colores VALUES ('activación', 77), ('Fondo', 'gris')"));
        // 'periodo' differs from the window's own 'Periodo' only in its first letter, and 12.5 is
        // no whole number, so a save that matched keys loosely or rewrote all rows would show.
        sql(QStringLiteral("INSERT INTO SYS_Cronograma VALUES ('periodo', 1), ('Margen', 12.5)"));
        // The rows above were inserted with direct SQL, so the recordsets are refreshed before a
        // window is opened.
        RefrescarRecordsets();
        // Stands in for the colour dialog: it notes the colour the chooser was opened on and hands
        // out the next queued answer. An empty queue counts as a cancel, so a test that queues too
        // little changes no box.
        plat::setElector([this](const QColor& inicial) {
            iniciales << inicial;
            return elecciones.isEmpty() ? std::nullopt : elecciones.takeFirst();
        });
    }
    void TearDown() override {
        // The chooser captures this fixture, so it must be removed before the fixture goes away.
        plat::setElector({});
        // The default locale is shared by the whole process; a test that sets the Spanish one
        // would otherwise change how later tests read numbers.
        QLocale::setDefault(QLocale::c());
        ConVentanaPrincipal::TearDown();
    }

    // Triggers a menu action and returns the widget inside the subwindow it opened, or null when
    // the action or the window is missing. The static_cast relies on buscarHija having matched the
    // class W.
    template <class W>
    W* abrir(const char* item) {
        auto* a = principal().findChild<QAction*>(QString::fromLatin1(item));
        if (!a) return nullptr;
        a->trigger();
        QMdiSubWindow* s = principal().buscarHija(W::staticMetaObject);
        return s ? static_cast<W*>(s->widget()) : nullptr;
    }
    SYS_Colores* colores() { return abrir<SYS_Colores>("MDI_MEN_ADM_PAR_Colores"); }
    SYS_TiemposCronograma* tiempos() { return abrir<SYS_TiemposCronograma>("MDI_MEN_ADM_PAR_Tiempos"); }

    // Tells whether a window of class W still exists. Call it after a close and before using an
    // old pointer, since it can delete closed windows.
    template <class W>
    bool abierta() const {
        // Closed windows may be waiting for a deferred deletion; running it now keeps a window
        // that has just closed from being found as if it were open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return principal().buscarHija(W::staticMetaObject) != nullptr;
    }
    // Clicks a button found by its object name, so the test goes through the same path as a user's
    // click.
    static void pulsar(QWidget* w, const char* boton) {
        QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
    }
    // A colour box shows its value as its background, which is the palette's Base colour.
    static QColor fondo(SYS_Colores* w, int i) { return w->caja(i)->palette().color(QPalette::Base); }

    QList<std::optional<QColor>> elecciones;  // the chooser's answers, in order (none: cancel)
    QList<QColor> iniciales;                  // the colour it opened on, each time
};

// The order is that of the boxes: index i names the row shown in caja(i), from 0 for "Activación"
// to 3 for "Solución". The accents make these UTF-8 texts.
constexpr const char* kClavesColor[] = {"Activación", "Colisión", "Normal", "Solución"};

TEST_F(Settings, SavingRightAfterOpeningStoresWhatWasShownAndReReadsIt) {
    const QStringList colores0 = filasAjustes("SYS_Colores");
    const QStringList tiempos0 = filasAjustes("SYS_Cronograma");
    Estado& e = estado();
    // Wipes the shared settings, so the values checked after each save must have been read again
    // and cannot be left over from before.
    e = Estado{};

    SYS_Colores* c = colores();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Parámetros - Colores."));
    for (int i = 0; i < SYS_Colores::kColores; ++i) {
        SCOPED_TRACE(kClavesColor[i]);
        const int guardado = valorDe("SYS_Colores", QString::fromUtf8(kClavesColor[i])).toInt();
        // The stored number is converted with plat::colorDesdeValor, so the box is compared as a
        // colour.
        EXPECT_EQ(fondo(c, i), plat::colorDesdeValor(guardado));
        // The boxes are disabled: a colour is changed through its chooser button, not by typing.
        EXPECT_FALSE(c->caja(i)->isEnabled());
    }
    pulsar(c, "SYS_PAR_CMD_Guardar");
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    // Equality of the full listing covers the values, their types, the row order and the foreign
    // rows.
    EXPECT_EQ(filasAjustes("SYS_Colores"), colores0);
    // Red is in the low byte: 16711680 is 0xFF0000, pure blue; 255 is pure red; 40960 is 0x00A000,
    // a green of 160.
    EXPECT_EQ(e.ColorActivacion, 16711680);
    EXPECT_EQ(e.ColorColision, 255);
    EXPECT_EQ(e.ColorSolucion, 40960);
    EXPECT_FALSE(abierta<SYS_Colores>());
    // Waits until the main window is active again before the next window is opened from it.
    ESPERAR_QUE(principal().isActiveWindow());

    SYS_TiemposCronograma* t = tiempos();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Parámetros - Tiempos-Cronogramas."));
    // Texts by box index. Box 0 is the period width, 1 its height, 3 the end of the separation, 5
    // the number of periods and 6 the interval between signals, which come back in the shared
    // values below.
    const QStringList mostrados = {"600", "200", "50", "8500", "200", "16", "350"};
    for (int i = 0; i < SYS_TiemposCronograma::kValores; ++i) EXPECT_EQ(t->caja(i)->text(), mostrados[i]) << i;
    pulsar(t, "SYS_PAR_TIE_CMD_Guardar");
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    EXPECT_EQ(filasAjustes("SYS_Cronograma"), tiempos0);
    EXPECT_EQ(e.TamanoPeriodo, 600);
    // The half period has no box of its own: it follows from the width, 600 / 2 = 300.
    EXPECT_EQ(e.MedioPeriodo, 300);
    EXPECT_EQ(e.AlturaPeriodo, 200);
    EXPECT_EQ(e.FinSeparacionPeriodo, 8500);
    EXPECT_EQ(e.NumeroPeriodosCronograma, 16);
    EXPECT_EQ(e.IntervaloSenal, 350);
    EXPECT_FALSE(abierta<SYS_TiemposCronograma>());
}

// The chooser opens on the last colour chosen in the window; a cancelled one keeps its box,
// and Guardar stores only what was chosen, red in the low byte.
TEST_F(Settings, ChosenColoursAreStoredWithRedInTheLowByteAndACancelledChooserKeepsTheBox) {
    SYS_Colores* c = colores();
    ASSERT_NE(c, nullptr);
    // The two boxes whose choosers will be cancelled are noted first, to compare them afterwards.
    const QColor colision = fondo(c, 1);
    const QColor normal = fondo(c, 2);
    // One answer for each click below: red, then two cancels.
    elecciones = {QColor(255, 0, 0), std::nullopt, std::nullopt};
    pulsar(c, "SYS_PAR_CMD_ColorActivar");
    pulsar(c, "SYS_PAR_CMD_ColorColision");
    pulsar(c, "SYS_PAR_CMD_ColorNormal");
    ASSERT_EQ(iniciales.size(), 3);
    EXPECT_EQ(iniciales[0], plat::colorDesdeValor(16711680));  // first: its own box
    EXPECT_EQ(iniciales[1], QColor(255, 0, 0));
    EXPECT_EQ(fondo(c, 0), QColor(255, 0, 0));
    EXPECT_EQ(fondo(c, 1), colision);
    EXPECT_EQ(fondo(c, 2), normal);

    pulsar(c, "SYS_PAR_CMD_Guardar");
    // QColor(255, 0, 0) is stored as 255. With the bytes the other way round it would be 16711680,
    // the value the row had before.
    EXPECT_EQ(valorDe("SYS_Colores", QStringLiteral("Activación")).toInt(), 255);
    EXPECT_EQ(valorDe("SYS_Colores", QStringLiteral("Colisión")).toInt(), 255);
    // This box's chooser was cancelled, so the save must leave its row at 0.
    EXPECT_EQ(valorDe("SYS_Colores", QStringLiteral("Normal")).toInt(), 0);
    // The foreign row that differs from "Activación" only in case keeps its 77, although its
    // neighbour was just changed.
    EXPECT_EQ(valorDe("SYS_Colores", QStringLiteral("activación")).toInt(), 77);
    EXPECT_EQ(valorDe("SYS_Colores", QStringLiteral("Fondo")).toString(), QStringLiteral("gris"));
    EXPECT_EQ(estado().ColorActivacion, 255);
}

TEST_F(Settings, CancelEscAndTheCloseBoxStoreNothing) {
    const QStringList colores0 = filasAjustes("SYS_Colores");
    const QStringList tiempos0 = filasAjustes("SYS_Cronograma");
    enum class Salida { Cancelar, Esc, Cierre };
    for (const Salida salida : {Salida::Cancelar, Salida::Esc, Salida::Cierre}) {
        SCOPED_TRACE(int(salida));
        // Leaves a window in the way under test: a click on its cancel button, Esc sent to the
        // control `donde`, or closing the subwindow around it, as its close box does. The close
        // goes to the parent because the widget is only the subwindow's content.
        const auto salir = [salida](QWidget* w, const char* cancelar, QWidget* donde) {
            if (salida == Salida::Cancelar) pulsar(w, cancelar);
            if (salida == Salida::Esc) QTest::keyClick(donde, Qt::Key_Escape);
            if (salida == Salida::Cierre) static_cast<QWidget*>(w->parent())->close();
        };
        SYS_Colores* c = colores();
        ASSERT_NE(c, nullptr);
        // Each round starts with a pending change in both windows, a new colour here and "480"
        // below; without one, storing nothing would prove nothing.
        elecciones = {QColor(1, 2, 3)};
        pulsar(c, "SYS_PAR_CMD_ColorNormal");
        // Esc goes to the button last clicked, not to the window, so it must work from a child
        // control.
        salir(c, "SYS_PAR_CMD_Cancelar", c->findChild<QPushButton*>(QStringLiteral("SYS_PAR_CMD_ColorNormal")));
        SYS_TiemposCronograma* t = tiempos();
        ASSERT_NE(t, nullptr);
        t->caja(0)->setText(QStringLiteral("480"));
        salir(t, "SYS_PAR_TIE_CMD_Cancelar", t->caja(0));
        EXPECT_FALSE(abierta<SYS_Colores>());
        EXPECT_FALSE(abierta<SYS_TiemposCronograma>());
        // Compared after both windows are gone, so a write made while closing would be noticed
        // too.
        EXPECT_EQ(filasAjustes("SYS_Colores"), colores0);
        EXPECT_EQ(filasAjustes("SYS_Cronograma"), tiempos0);
    }
}

TEST_F(Settings, ValidarValorTiempoTrimsRoundsHalvesToEvenAndKeepsTo0Through32767) {
    struct Caso {
        const char* texto;
        bool valido;
        int valor;
    };
    // The range is checked after rounding, with halves going to the even neighbour: "32766.5"
    // gives 32766 and passes, "32767.5" gives 32768 and fails; "-0.4" gives 0 and passes, "-0.6"
    // gives -1 and fails. The words inf and nan can be read as numbers, yet must be refused.
    const Caso casos[] = {
        {" 250 ", true, 250}, {"2.5", true, 2},        {"3.5", true, 4},    {"-0.4", true, 0},
        {"0", true, 0},       {"32767", true, 32767},  {"32766.5", true, 32766},
        {"32767.5", false, 0}, {"32768", false, 0},    {"-1", false, 0},    {"-0.6", false, 0},
        {"", false, 0},       {"   ", false, 0},       {"abc", false, 0},   {"12abc", false, 0},
        {"inf", false, 0},    {"nan", false, 0},
    };
    // Fixes the decimal point for this table, whatever locale the process started with.
    QLocale::setDefault(QLocale::c());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // No valid result is negative, so -7 exposes a call that returns true without writing its
        // result. For refused texts the value is not checked.
        int16_t v = -7;
        EXPECT_EQ(ValidarValorTiempo(QString::fromLatin1(c.texto), &v), c.valido);
        if (c.valido) EXPECT_EQ(v, c.valor);
    }
    // The user's decimal separator.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    int16_t v = -7;
    // With the Spanish locale the comma is the separator, and the rounding is the same as above:
    // 2.5 goes to 2 and 3.5 to 4. TearDown puts the C locale back.
    EXPECT_TRUE(ValidarValorTiempo(QStringLiteral("2,5"), &v));
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(ValidarValorTiempo(QStringLiteral("3,5"), &v));
    EXPECT_EQ(v, 4);
}

// Guardar checks the boxes whose rows exist, in order: the first invalid one is named with
// the range, gets the focus, and nothing is stored; a box without a row is never checked and
// no row is created for it.
TEST_F(Settings, AnInvalidTimingValueStoresNothingAndNamesTheFirstOne) {
    // Removes the row behind box 5, which must then open empty and stay out of the check.
    sql(QStringLiteral("DELETE FROM SYS_Cronograma WHERE Descripcion = 'Numero periodos'"));
    RefrescarRecordsets();
    const QStringList tiempos0 = filasAjustes("SYS_Cronograma");
    SYS_TiemposCronograma* t = tiempos();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal()));
    EXPECT_TRUE(t->caja(5)->text().isEmpty());
    // The spaces are part of the test: the value must be accepted and stored as 500.
    t->caja(0)->setText(QStringLiteral(" 500 "));
    // Boxes 1 and 6 are both wrong from the start, so the first message shows which one is checked
    // first. Box 5 is wrong as well, but has no row.
    t->caja(1)->setText(QStringLiteral("abc"));
    t->caja(5)->setText(QStringLiteral("no se mira"));
    t->caja(6)->setText(QStringLiteral("-1"));

    struct Paso {
        int caja;  // the one named, -1 when it saves
        const char* nombre;
        const char* arreglo;
    };
    // Each step saves, expects the named box to be refused and then types the correction. Box 1 is
    // named first; once it holds 250, box 6 is named; once that holds 400, the third save goes
    // through.
    const Paso pasos[] = {{1, "Altura del periodo", "250"},
                          {6, "Intervalo entre señales", "400"},
                          {-1, "", ""}};
    // A value no box holds: as long as it stays 0, a refused save has not touched the shared
    // settings.
    estado().TamanoPeriodo = 0;
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        // Emptied before each click, so the count below belongs to this save alone.
        mensajes.vistos.clear();
        pulsar(t, "SYS_PAR_TIE_CMD_Guardar");
        // The last step is the successful save; it has no message to check, and its results are
        // verified after the loop.
        if (p.caja < 0) break;
        ASSERT_EQ(mensajes.vistos.size(), 1);
        // An editing error: the critical icon and "Error: ", as the other windows' boxes.
        EXPECT_EQ(mensajes.vistos[0].texto,
                  QStringLiteral("Error: El valor de \"%1\" no es válido: escriba un número entero "
                                 "de 0 a 32767.")
                      .arg(QString::fromUtf8(p.nombre)));
        EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
        ESPERAR_QUE(t->caja(p.caja)->hasFocus());
        EXPECT_EQ(filasAjustes("SYS_Cronograma"), tiempos0);
        EXPECT_EQ(estado().TamanoPeriodo, 0);
        // The window must survive a refused save, since the next correction is typed into the same
        // boxes.
        EXPECT_TRUE(abierta<SYS_TiemposCronograma>());
        t->caja(p.caja)->setText(QString::fromUtf8(p.arreglo));
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    EXPECT_FALSE(abierta<SYS_TiemposCronograma>());
    EXPECT_EQ(valorDe("SYS_Cronograma", QStringLiteral("Periodo")).toInt(), 500);
    EXPECT_EQ(valorDe("SYS_Cronograma", QStringLiteral("Altura periodo")).toInt(), 250);
    EXPECT_EQ(valorDe("SYS_Cronograma", QStringLiteral("Intervalo senal")).toInt(), 400);
    // Counts the rows instead of reading a value, since the save must not bring back the deleted
    // one.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM SYS_Cronograma WHERE Descripcion = 'Numero periodos'")).toInt(), 0);
    EXPECT_EQ(valorDe("SYS_Cronograma", QStringLiteral("periodo")).toInt(), 1);
    EXPECT_EQ(valorDe("SYS_Cronograma", QStringLiteral("Margen")).toDouble(), 12.5);
    EXPECT_EQ(estado().TamanoPeriodo, 500);
    // Half of the new width: 500 / 2.
    EXPECT_EQ(estado().MedioPeriodo, 250);
    EXPECT_EQ(estado().AlturaPeriodo, 250);
}

// A write refused half-way: one message with the database's reason, no row changed, the
// shared values as they were, and the window open with what the user chose or typed; the
// next Guardar stores it.
TEST_F(Settings, AFailedWriteStoresNothingAndKeepsTheWindowAsTheUserLeftIt) {
    const QStringList colores0 = filasAjustes("SYS_Colores");
    const QStringList tiempos0 = filasAjustes("SYS_Cronograma");
    int escrituras = 0;
    // Refuses the second UPDATE. The counter moves for UPDATE statements alone, because && stops
    // at other ones, and == 2 lets later writes pass. The first write has then already been
    // accepted, so the unchanged table shows that it was undone. The hook refers to the local
    // counter and must be removed before the test ends.
    ConexionBD().Tutorial().fallarEscritura = [&](const QString& s) {
        return s.startsWith(QStringLiteral("UPDATE"), Qt::CaseInsensitive) && ++escrituras == 2;
    };
    // Marker values that differ from the stored and the chosen ones, so a premature refresh of the
    // shared settings would show.
    estado().ColorNormal = 5;
    estado().TamanoPeriodo = 5;

    SYS_Colores* c = colores();
    ASSERT_NE(c, nullptr);
    // Two values are changed in each window, so even a save that wrote just the changed ones would
    // reach a second UPDATE.
    elecciones = {QColor(0, 0, 255), QColor(0, 255, 0)};
    pulsar(c, "SYS_PAR_CMD_ColorNormal");
    pulsar(c, "SYS_PAR_CMD_ColorSolucion");
    pulsar(c, "SYS_PAR_CMD_Guardar");
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
    EXPECT_EQ(mensajes.vistos[0].texto,
              QStringLiteral("Los colores no se han guardado: la base de datos ha rechazado la "
                             "escritura. No se ha guardado ningún valor."));
    EXPECT_EQ(filasAjustes("SYS_Colores"), colores0);
    EXPECT_EQ(estado().ColorNormal, 5);
    // The flush inside abierta would delete a closed window, so this assertion also guards the
    // later uses of `c`.
    ASSERT_TRUE(abierta<SYS_Colores>());
    EXPECT_EQ(fondo(c, 2), QColor(0, 0, 255));
    EXPECT_EQ(fondo(c, 3), QColor(0, 255, 0));

    SYS_TiemposCronograma* t = tiempos();
    ASSERT_NE(t, nullptr);
    // The counter starts again for the second window; otherwise its count would already be past 2
    // and no write would be refused.
    escrituras = 0;
    mensajes.vistos.clear();
    t->caja(0)->setText(QStringLiteral("480"));
    t->caja(6)->setText(QStringLiteral("300"));
    pulsar(t, "SYS_PAR_TIE_CMD_Guardar");
    ASSERT_EQ(mensajes.vistos.size(), 1);
    // The start of the text is compared; the reason that follows it is left open.
    EXPECT_TRUE(mensajes.vistos[0].texto.startsWith(QStringLiteral("Los tiempos del cronograma no se han guardado: ")));
    EXPECT_EQ(filasAjustes("SYS_Cronograma"), tiempos0);
    EXPECT_EQ(estado().TamanoPeriodo, 5);
    ASSERT_TRUE(abierta<SYS_TiemposCronograma>());
    EXPECT_EQ(t->caja(0)->text(), QStringLiteral("480"));

    // With the hook removed, both windows, still open, are saved without choosing or typing again,
    // so what gets stored must come from what they kept.
    ConexionBD().Tutorial().fallarEscritura = nullptr;
    mensajes.vistos.clear();
    pulsar(t, "SYS_PAR_TIE_CMD_Guardar");
    pulsar(c, "SYS_PAR_CMD_Guardar");
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    EXPECT_EQ(valorDe("SYS_Cronograma", QStringLiteral("Periodo")).toInt(), 480);
    EXPECT_EQ(valorDe("SYS_Cronograma", QStringLiteral("Intervalo senal")).toInt(), 300);
    // Blue, QColor(0, 0, 255), goes to the high byte and gives 0xFF0000; green stays in the middle
    // byte as 0x00FF00.
    EXPECT_EQ(valorDe("SYS_Colores", QStringLiteral("Normal")).toInt(), 0xFF0000);
    EXPECT_EQ(valorDe("SYS_Colores", QStringLiteral("Solución")).toInt(), 0x00FF00);
    EXPECT_EQ(estado().TamanoPeriodo, 480);
    EXPECT_EQ(estado().ColorNormal, 0xFF0000);
}

// Enter moves from box to box in the order of the values and, in the last, saves; Esc anywhere
// leaves without storing.
TEST_F(Settings, EnterWalksTheTimingBoxesAndSavesFromTheLastEscLeaves) {
    SYS_TiemposCronograma* t = tiempos();
    ASSERT_NE(t, nullptr);
    // Keyboard focus takes effect in the active window, so the key presses below have to wait for
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal()));
    t->caja(0)->setFocus();
    ESPERAR_QUE(t->caja(0)->hasFocus());
    // Selecting the old text makes the typed digits replace it instead of being added to it.
    t->caja(0)->selectAll();
    QTest::keyClicks(t->caja(0), QStringLiteral("640"));
    for (int i = 1; i < SYS_TiemposCronograma::kValores; ++i) {
        // The key goes to whatever has the focus, so the walk continues from where the previous
        // Enter really led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(t->caja(i)->hasFocus()) << i;
    }
    // The focus is now in the last box, where Enter saves and closes instead of moving on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(abierta<SYS_TiemposCronograma>());
    EXPECT_EQ(valorDe("SYS_Cronograma", QStringLiteral("Periodo")).toInt(), 640);
    // Half of the typed width: 640 / 2 = 320.
    EXPECT_EQ(estado().MedioPeriodo, 320);

    const QStringList tiempos1 = filasAjustes("SYS_Cronograma");
    // Esc is tried from the first box, from the last one and, for -1, from the save button.
    for (const int caja : {0, 6, -1}) {
        SCOPED_TRACE(caja);
        // Esc closed the window in the round before, so each round opens a new one and takes a new
        // pointer.
        t = tiempos();
        ASSERT_NE(t, nullptr);
        QWidget* donde = caja >= 0 ? static_cast<QWidget*>(t->caja(caja))
                                   : t->findChild<QPushButton*>(QStringLiteral("SYS_PAR_TIE_CMD_Guardar"));
        // An unsaved change that a wrong save would put into the table.
        t->caja(0)->setText(QStringLiteral("1"));
        donde->setFocus();
        QTest::keyClick(donde, Qt::Key_Escape);
        EXPECT_FALSE(abierta<SYS_TiemposCronograma>());
        EXPECT_EQ(filasAjustes("SYS_Cronograma"), tiempos1);
    }
    // Enter on the save button saves.
    t = tiempos();
    ASSERT_NE(t, nullptr);
    t->caja(1)->setText(QStringLiteral("180"));
    auto* guardar = t->findChild<QPushButton*>(QStringLiteral("SYS_PAR_TIE_CMD_Guardar"));
    guardar->setFocus();
    // Unlike Enter in the first boxes, which moves the focus, Enter on this button must store the
    // height just typed.
    QTest::keyClick(guardar, Qt::Key_Return);
    EXPECT_FALSE(abierta<SYS_TiemposCronograma>());
    EXPECT_EQ(valorDe("SYS_Cronograma", QStringLiteral("Altura periodo")).toInt(), 180);
}

// Both windows in their place inside the main window show every text whole; with
// MELDORA_CAPTURAS set their pictures are saved there.
TEST_F(Settings, TheWindowsShowTheirTextsWholeAndArePictured) {
    // The class is held as a meta-object, so one loop can open and measure windows of different
    // types.
    struct Caso {
        const char* item;
        const QMetaObject* clase;
        const char* captura;
    };
    const Caso casos[] = {
        {"MDI_MEN_ADM_PAR_Colores", &SYS_Colores::staticMetaObject, "colores"},
        {"MDI_MEN_ADM_PAR_Tiempos", &SYS_TiemposCronograma::staticMetaObject, "tiempos-cronograma"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        principal().findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
        QMdiSubWindow* marco = principal().buscarHija(*c.clase);
        ASSERT_NE(marco, nullptr);
        // Texts and positions are measured once the window is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(marco));
        // Comparing with an empty list, instead of testing for emptiness, makes a failure print
        // the texts that are cut.
        EXPECT_EQ(textosCortados(marco->widget()), QStringList());
        // Every control lies inside the window.
        for (QWidget* w : marco->widget()->findChildren<QWidget*>())
            if (w->isVisibleTo(marco->widget()))
                EXPECT_TRUE(marco->widget()->rect().contains(
                    QRect(w->mapTo(marco->widget(), QPoint(0, 0)), w->size())))
                    << w->objectName().toStdString();
        // The result must be true in each run, including those where no folder for pictures is
        // set.
        EXPECT_TRUE(guardarCaptura(marco, QString::fromLatin1(c.captura)));
        marco->close();
    }
}

// Opens a menu of the menu bar and clicks one of its items, as the user does.
void elegirDelMenu(MDIForm1& w, const char* menu, const char* item) {
    // Both clicks land on the centre of the entry's rectangle, in the menu bar and in the open
    // menu, so a hidden or unreachable entry fails here, unlike with abrir, which triggers the
    // action directly.
    auto* m = w.findChild<QMenu*>(QString::fromLatin1(menu));
    auto* a = w.findChild<QAction*>(QString::fromLatin1(item));
    // A failed ASSERT leaves this function but not the test that called it; callers notice through
    // the window they look up next.
    ASSERT_TRUE(m && a);
    QMenuBar* barra = w.menuBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(m->menuAction()).center());
    // The menu has to be on screen before an item is clicked in it.
    ESPERAR_QUE(m->isVisible());
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
    // Waits for the menu to close, so that it cannot catch the clicks meant for the window just
    // opened.
    ESPERAR_QUE(!m->isVisible());
}

// From the menus through the real windows: the list, a deletion, a new colour and a new
// period width, each taking effect in the shared settings the next drawing reads.
TEST_F(Settings, AWalkFromTheMenusThroughTheListAndSettingsWindows) {
    // One operation with two instructions: the list must show two rows, and the deletion must
    // leave one.
    ponerOperacion(9001, QStringLiteral("TSTM"));
    guardar({20, 9001, QStringLiteral("I"), {"AX", "BX"}});
    guardar({21, 9001, QStringLiteral("A"), {"CX"}});
    RefrescarRecordsets();
    MDIForm1& w = principal();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    elegirDelMenu(w, "MDI_MEN_Instrucciones", "MDI_MEN_INS_VerInstrucciones");
    QMdiSubWindow* lista = w.buscarHija(SYS_Instrucciones::staticMetaObject);
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(static_cast<SYS_Instrucciones*>(lista->widget())->DGD_Instrucciones()->model()->rowCount(), 2);
    QTest::mouseClick(lista->widget()->findChild<QPushButton*>(QStringLiteral("SYS_INS_CMD_Salir")), Qt::LeftButton);

    elegirDelMenu(w, "MDI_MEN_Instrucciones", "MDI_MEN_INS_Borrar");
    QMdiSubWindow* borrado = w.buscarHija(SYS_BorrarInstruccion::staticMetaObject);
    ASSERT_NE(borrado, nullptr);
    // Queues the answer to the confirmation before the click, because the question is asked while
    // the click is being handled.
    mensajes.respuestas = {plat::Respuesta::Yes};
    QTest::mouseClick(borrado->widget()->findChild<QPushButton*>(QStringLiteral("CMD_Borrar")), Qt::LeftButton);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TB_Instrucciones")).toInt(), 1);
    ESPERAR_QUE(w.isActiveWindow());

    elegirDelMenu(w, "MDI_MEN_Administracion", "MDI_MEN_ADM_PAR_Colores");
    auto* c = qobject_cast<SYS_Colores*>(w.buscarHija(SYS_Colores::staticMetaObject)->widget());
    ASSERT_NE(c, nullptr);
    elecciones = {QColor(0, 128, 255)};
    pulsar(c, "SYS_PAR_CMD_ColorActivar");
    pulsar(c, "SYS_PAR_CMD_Guardar");
    // Red 0, green 128 and blue 255 give 255 * 65536 + 128 * 256 + 0 = 0xFF8000.
    EXPECT_EQ(estado().ColorActivacion, 0xFF8000);

    elegirDelMenu(w, "MDI_MEN_Administracion", "MDI_MEN_ADM_PAR_Tiempos");
    auto* t = qobject_cast<SYS_TiemposCronograma*>(w.buscarHija(SYS_TiemposCronograma::staticMetaObject)->widget());
    ASSERT_NE(t, nullptr);
    t->caja(0)->setText(QStringLiteral("700"));
    pulsar(t, "SYS_PAR_TIE_CMD_Guardar");
    EXPECT_EQ(estado().TamanoPeriodo, 700);
    // Follows from the new width: 700 / 2 = 350.
    EXPECT_EQ(estado().MedioPeriodo, 350);
    EXPECT_TRUE(mensajes.vistos.size() == 2);  // the question and "Instrucción totalmente borrada."
    // Runs the pending deletions first, so the empty list below means that the windows opened
    // during the walk are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.area()->subWindowList().isEmpty());
}

}  // namespace
