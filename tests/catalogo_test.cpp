// The catalog record windows: states and the system-row rule, numbering, saving with its
// checks, navigation, deletion with its rules, keys, and edits that no other part of the
// program can disturb through the shared result sets.
#include "admin/SYS_Elementos.h"
#include "admin/SYS_Operaciones.h"
#include "admin/SYS_Senales.h"
#include "diagram/Registro.h"
#include "platform/ui/Colocacion.h"
#include "admin/SYS_Elementos_Buscar.h"
#include "store/BaseDatos.h"
#include "store/Lectores.h"
#include "support/Catalogo.h"
#include "support/Espera.h"

#include <QAction>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

using Catalog = ConCatalogo;

// One window of the family, opened fresh.
struct Ventana {
    const char* nombre;
    // Takes the fixture as an argument because the table of windows is built before any test, and
    // its fixture, exists.
    std::function<VentanaCatalogo*(ConCatalogo&)> abrir;
};

// Gives the table one function for each window class. de<W>() fixes the class when the table is
// built, and the call to abrir<W>() waits until a test hands over its fixture.
class Abridor : public ConCatalogo {
public:
    template <class W>
    static std::function<VentanaCatalogo*(ConCatalogo&)> de() {
        return [](ConCatalogo& t) -> VentanaCatalogo* { return static_cast<Abridor&>(t).abrir<W>(); };
    }
};

// The order matters: tests pick a window by its index, 0 for elements, 1 for operations and 2 for
// signals, and one of them keeps lists of counters and tables in this same order.
const Ventana kVentanas[] = {
    {"elementos", Abridor::de<SYS_Elementos>()},
    {"operaciones", Abridor::de<SYS_Operaciones>()},
    {"señales", Abridor::de<SYS_Senales>()},
};

// Fills every required field of a window with storable values.
void rellenar(VentanaCatalogo* v) {
    // Needs a window already in the new state, because the texts are made from the key of the row
    // shown: key 17 gives "Z17". Fields with a check get "1", which passes as a number and as a
    // signal type. A list is set to its first entry if it has a message for being left empty; the
    // optional lists stay as they are.
    for (const CampoCatalogo& c : v->definicion().campos) {
        QWidget* w = v->findChild<QWidget*>(QString::fromUtf8(c.control));
        // Texts differ from row to row: mnemonics may not repeat.
        const QString t = c.comprobacion != Comprobacion::Ninguna
                              ? QStringLiteral("1")
                              : QStringLiteral("Z%1").arg(v->clave().toInt() % 1000);
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(t);
        else if (auto* l = qobject_cast<QComboBox*>(w); l && c.faltaMensaje) l->setCurrentIndex(0);
    }
}

bool habilitado(VentanaCatalogo* v, const char* boton) { return v->boton(boton)->isEnabled(); }

std::string nombreFoco() {
    // No widget may have the focus, for instance when the window is not active, so the name is
    // read after a test for null.
    QWidget* f = QApplication::focusWidget();
    return "focus on " + (f ? f->objectName().toStdString() : std::string("nothing"));
}

// ---- states and the system-row rule ----

TEST_F(Catalog, BrowseAndEditStatesAreTheEnabledControls) {
    for (const Ventana& caso : kVentanas) {
        SCOPED_TRACE(caso.nombre);
        VentanaCatalogo* v = caso.abrir(*this);
        pulsar(v, "Nuevo");
        ASSERT_TRUE(v->editando());
        // While a row is being edited, the buttons that would leave it or start another are off.
        // Eliminar and Salir stay on because they are the ways to give up the edit.
        for (const char* b : {"Nuevo", "Modificar", "Buscar", "Anterior", "Siguiente"})
            EXPECT_FALSE(habilitado(v, b)) << b;
        for (const char* b : {"Guardar", "Eliminar", "Salir"}) EXPECT_TRUE(habilitado(v, b)) << b;
        for (const CampoCatalogo& c : v->definicion().campos)
            EXPECT_TRUE(v->findChild<QWidget*>(QString::fromUtf8(c.control))->isEnabled()) << c.control;
        // The code is assigned by the program and not typed, so its box stays disabled even in a
        // new row.
        EXPECT_FALSE(v->findChild<QWidget*>(QString::fromUtf8(v->definicion().controlCodigo))->isEnabled());
        QWidget* primero = v->findChild<QWidget*>(QString::fromUtf8(v->definicion().campos.front().control));
        (void)tieneFoco(primero);
        EXPECT_EQ(QApplication::focusWidget(), primero);
        pulsar(v, "Eliminar");  // cancels
        EXPECT_FALSE(v->editando());
        EXPECT_FALSE(habilitado(v, "Guardar"));
        // The cancel must lock the fields again. A field left enabled would accept text that no
        // save will store.
        for (const CampoCatalogo& c : v->definicion().campos)
            EXPECT_FALSE(v->findChild<QWidget*>(QString::fromUtf8(c.control))->isEnabled());
        cerrar(v);
    }
}

// Pixels of a drawn widget whose colour is plainly not a grey.
int pixelesDeColor(QWidget* w) {
    const QImage i = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) {
            const QColor c = i.pixelColor(x, y);
            // A pixel counts as coloured when it is saturated and not too dark. The second
            // condition leaves out near-black pixels, where a tiny difference between channels
            // already gives a high saturation.
            n += c.hsvSaturation() > 80 && c.value() > 60;
        }
    return n;
}

// Each button draws its picture in colour while it works and in grey while it is disabled, in
// browse and while editing, so that the user sees at once which buttons work.
TEST_F(Catalog, DisabledButtonsDrawTheirPictureGrey) {
    const char* const botones[] = {"Nuevo", "Modificar", "Guardar", "Eliminar",
                                   "Buscar", "Anterior", "Siguiente", "Salir"};
    // The elements of the seed are system rows: Modificar and Eliminar are disabled in browse.
    for (const Ventana& caso : {kVentanas[0], kVentanas[1]}) {
        // The two windows complement each other: the elements open with Modificar and Eliminar
        // disabled, the operations with both enabled, so these two are seen in grey and in colour
        // while browsing.
        VentanaCatalogo* v = caso.abrir(*this);
        for (bool editando : {false, true}) {
            // The same window is looked at twice, first browsing and then in a new row, so a
            // button has to redraw its picture when its state changes.
            if (editando) pulsar(v, "Nuevo");
            ASSERT_EQ(v->editando(), editando);
            for (const char* b : botones) {
                SCOPED_TRACE(std::string(caso.nombre) + " " + b + (editando ? " editing" : ""));
                const int color = pixelesDeColor(v->boton(b));
                // An enabled picture needs at least 6 coloured pixels and a disabled one may have
                // none at all, so a picture that is merely paler still fails.
                if (habilitado(v, b)) EXPECT_GE(color, 6);
                else EXPECT_EQ(color, 0);
            }
        }
        // The window is still in the new row here, and pressing Eliminar leaves it before the
        // window is closed.
        pulsar(v, "Eliminar");
        cerrar(v);
    }
}

TEST_F(Catalog, TheSystemValueOfTheRowShownSetsModifyAndDelete) {
    // Rows after the seed, browsed with Siguiente; expected Modificar/Eliminar after each.
    sql("INSERT INTO TB_Elementos (ELEMENTO_NUMERO, DESCRIPCION, Sistema) VALUES "
        "(6, 'a', NULL), (7, 'b', 'Si'), (8, 'c', 'No')");
    sql("INSERT INTO TB_Señales (SEÑAL_NUMERO, SEÑAL_NOMBRE, Sistema) VALUES "
        "(24, 'a', 'x'), (25, 'b', 'No'), (26, 'c', NULL), (27, 'd', 'Si'), (28, 'e', '')");
    sql("INSERT INTO TB_Operaciones (OPERACION_NUMERO, DESCRIPCION) VALUES (17, 'NOP')");
    // The rows were inserted behind the shared result sets, which are read again so that Siguiente
    // can reach them.
    RefrescarRecordsets();
    struct Caso {
        const Ventana& ventana;
        QVariant desde;  // a seed row, all system rows for elements and signals
        std::vector<bool> habilitados;  // the seed row, then each Siguiente
    };
    // For the signals, 23 is a system row (off), 24 holds "x" and changes nothing (off), 25 "No"
    // (on), 26 null changes nothing (on), 27 "Si" (off) and 28 is empty (off). The elements
    // differ: after the disabled row 5, the null of row 6 enables the buttons. The operations are
    // enabled in both rows.
    const Caso casos[] = {
        {kVentanas[0], 5, {false, true, false, true}},
        // "Si" disables, "No" enables, anything else leaves them as they are.
        {kVentanas[2], 23, {false, false, true, true, false, false}},
        {kVentanas[1], 16, {true, true}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana.nombre);
        VentanaCatalogo* v = c.ventana.abrir(*this);
        mostrar(v, c.desde);
        // The state is checked before each step, so what a row leaves behind is carried into the
        // next one. The last step runs past the end of the table and must not bring up a message.
        for (size_t i = 0; i < c.habilitados.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(habilitado(v, "Modificar"), c.habilitados[i]);
            EXPECT_EQ(habilitado(v, "Eliminar"), c.habilitados[i]);
            EXPECT_FALSE(habilitado(v, "Guardar"));
            EXPECT_TRUE(habilitado(v, "Nuevo"));
            pulsar(v, "Siguiente");
        }
        cerrar(v);
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

// ---- numbering and cancelling ----

TEST_F(Catalog, NewThenCancelSpendsANumberAddsNoRowAndShowsTheEarlierRowAgain) {
    // The keys of the counters, in the order of kVentanas, as are the table names below.
    const char* contadores[] = {"ELE", "OPE", "SEN"};
    const char* tablas[] = {"TB_Elementos", "TB_Operaciones", "TB_Señales"};
    // The three ways out of a new row.
    const std::pair<const char*, std::function<void(VentanaCatalogo*)>> cancelaciones[] = {
        {"Eliminar", [](VentanaCatalogo* v) { v->boton("Eliminar")->click(); }},
        {"Esc", [](VentanaCatalogo* v) {
             // Esc goes to the second field and not to a button, since a user would press it while
             // typing.
             QTest::keyClick(v->findChild<QWidget*>(QString::fromUtf8(v->definicion().campos[1].control)),
                             Qt::Key_Escape);
         }},
        {"Salir", [](VentanaCatalogo* v) { v->boton("Salir")->click(); }},
    };
    for (int k = 0; k < 3; ++k) {
        for (const auto& [nombre, cancelar] : cancelaciones) {
            SCOPED_TRACE(std::string(kVentanas[k].nombre) + " " + nombre);
            VentanaCatalogo* v = kVentanas[k].abrir(*this);
            ESPERAR_QUE(v->isVisible());
            // The window moves to the second row first. A cancel that went back to the start of
            // the table would then show a different code from the one noted here.
            pulsar(v, "Siguiente");
            const QString antes = texto(v, v->definicion().controlCodigo);
            const int contadorAntes = contador(contadores[k]);
            const int filasAntes = filas(tablas[k]);
            pulsar(v, "Nuevo");
            // The number is taken when Nuevo is pressed and not when the row is saved. That is why
            // the counter stays one higher after the cancel although the table has no more rows
            // than before.
            EXPECT_EQ(texto(v, v->definicion().controlCodigo), QString::number(contadorAntes + 1));
            cancelar(v);
            EXPECT_EQ(contador(contadores[k]), contadorAntes + 1);
            EXPECT_EQ(filas(tablas[k]), filasAntes);
            // Salir also closes the window, so the rest can be checked just for the two cancels
            // that leave it open.
            if (std::string(nombre) != "Salir") {
                EXPECT_EQ(texto(v, v->definicion().controlCodigo), antes);
                // The number given up is not used again: if the counter stood at 16, the cancelled
                // row had 17 and this one gets 18.
                pulsar(v, "Nuevo");  // the next number follows
                EXPECT_EQ(texto(v, v->definicion().controlCodigo), QString::number(contadorAntes + 2));
                pulsar(v, "Eliminar");
                v->boton("Salir")->click();
            }
            // Finishes deleting the closed window, so that the next pass opens a new one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(Catalog, NewOnAnEmptyTableThenCancelShowsNoRow) {
    sql("DELETE FROM TB_Operaciones");
    RefrescarRecordsets();
    auto* v = abrir<SYS_Operaciones>();
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Codigo"), QString());
    EXPECT_FALSE(habilitado(v, "Modificar"));
    // With no rows there is nowhere to go, and both steps must pass without a message.
    pulsar(v, "Anterior");
    pulsar(v, "Siguiente");
    pulsar(v, "Nuevo");
    // The number comes from the counter and not from the highest code in the table, so it is 17
    // even though the table is empty.
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Codigo"), QStringLiteral("17"));
    pulsar(v, "Eliminar");
    EXPECT_FALSE(v->editando());
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Codigo"), QString());
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Descripcion"), QString());
    EXPECT_FALSE(habilitado(v, "Modificar"));
    // With no row shown the key is an invalid value, not 0 or an empty text. It must not keep the
    // 17 that was cancelled.
    EXPECT_FALSE(v->clave().isValid());
    EXPECT_EQ(filas("TB_Operaciones"), 0);
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(Catalog, NewWithoutACounterSaysSoAndStaysInBrowse) {
    // Without its counter a new element has no number to take, so the edit must not begin at all.
    sql("DELETE FROM TB_Sistema_Tipo WHERE TIPO = 'ELE'");
    RefrescarRecordsets();
    auto* v = abrir<SYS_Elementos>();
    pulsar(v, "Nuevo");
    EXPECT_FALSE(v->editando());
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
    // The message names the counter that is missing, and the window goes on showing the row it
    // had.
    EXPECT_TRUE(mensajes.vistos[0].texto.contains(QStringLiteral("\"ELE\"")));
    EXPECT_EQ(texto(v, "SYS_ELE_TXT_Codigo"), QStringLiteral("1"));
}

// ---- saving ----

TEST_F(Catalog, RequiredFieldsAreCheckedInOrderAndABlankIsNotEmpty) {
    struct Caso {
        const Ventana& ventana;
        // The fields emptied in this case. Where there are two, just the one that comes first in
        // the window's order may be reported.
        std::vector<const char*> vacios;
        const char* mensaje;
        const char* foco;
    };
    const Caso casos[] = {
        {kVentanas[0], {"SYS_ELE_TXT_Grosor"}, "Debe indicar un grosor de línea para el elemento.", "SYS_ELE_TXT_Grosor"},
        {kVentanas[0], {"SYS_ELE_TXT_Alias", "SYS_ELE_TXT_Grosor"}, "Debe escribir un alias para el elemento.", "SYS_ELE_TXT_Alias"},
        {kVentanas[0], {"SYS_ELE_TXT_Y", "SYS_ELE_TXT_Xf"}, "Debe escribir una posición inicial Y para el elemento.", "SYS_ELE_TXT_Y"},
        {kVentanas[0], {"SYS_ELE_TXT_Yf"}, "Debe escribir una posición final Y para el elemento.", "SYS_ELE_TXT_Yf"},
        {kVentanas[1], {"SYS_OPE_TXT_NElementos", "SYS_OPE_DCM_Tipo"}, "Debe escribir el número de operandos que tiene la operación.", "SYS_OPE_TXT_NElementos"},
        {kVentanas[1], {"SYS_OPE_DCM_Tipo"}, "Debe seleccionar el tipo de operación", "SYS_OPE_DCM_Tipo"},
        {kVentanas[2], {"SYS_SEN_TXT_Nombre", "SYS_SEN_CMB_Tipo"}, "Debe escribir un nombre.", "SYS_SEN_TXT_Nombre"},
        {kVentanas[2], {"SYS_SEN_TXT_Descripcion"}, "Debe escribir una descripción.", "SYS_SEN_TXT_Descripcion"},
        {kVentanas[2], {"SYS_SEN_CMB_Tipo"}, "Debe escribir el tipo de la señal.", "SYS_SEN_CMB_Tipo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        VentanaCatalogo* v = c.ventana.abrir(*this);
        // The focus is checked later, and a widget can hold it just while its window is the active
        // one.
        ESPERAR_QUE(v->isActiveWindow());
        const int antes = filas(v->definicion().tabla);
        pulsar(v, "Nuevo");
        rellenar(v);
        // Two blanks in the first field must count as text, so the message has to be about a field
        // emptied below. The blanks go in before the emptying because some cases empty this same
        // field; the other way round they would fill it again.
        escribir(v, v->definicion().campos.front().control, QStringLiteral("  "));  // blanks
        for (const char* vacio : c.vacios) escribir(v, vacio, QString());
        // Drops the messages of earlier cases, so that exactly one message is expected from this
        // save.
        mensajes.vistos.clear();
        pulsar(v, "Guardar");
        ASSERT_EQ(mensajes.vistos.size(), 1);
        EXPECT_EQ(mensajes.vistos[0].texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Informacion);
        EXPECT_EQ(mensajes.vistos[0].titulo, QString::fromLatin1(plat::kTituloAplicacion));
        // In an editable list the focus may be on the inner edit box, which has no name. The name
        // of its parent, the list itself, is used then.
        ESPERAR_IGUALES(QApplication::focusWidget()->objectName().isEmpty()
                         ? QApplication::focusWidget()->parentWidget()->objectName()
                         : QApplication::focusWidget()->objectName(),
                     QString::fromUtf8(c.foco));
        EXPECT_TRUE(v->editando());
        EXPECT_EQ(filas(v->definicion().tabla), antes);
        pulsar(v, "Eliminar");
        cerrar(v);
    }
}

TEST_F(Catalog, TextsANumberColumnCannotHoldAreRefusedAndQuotesAreStoredAsTyped) {
    struct Caso {
        const Ventana& ventana;
        const char* control;
        const char* texto;
        const char* mensaje;  // nullptr: stored
    };
    // The two blanks in Yf pass the check for empty fields and are stopped by the one for whole
    // numbers, which has its own message. The quotes, brackets and wildcards of the lower cases
    // must reach the table unchanged, and " 3 " is accepted as the number 3 in spite of its
    // blanks.
    const Caso casos[] = {
        {kVentanas[0], "SYS_ELE_TXT_X", "abc", "Error: Punto inicio X debe ser un número entero."},
        {kVentanas[0], "SYS_ELE_TXT_Grosor", "1.5", "Error: Grosor debe ser un número entero."},
        {kVentanas[0], "SYS_ELE_TXT_Yf", "  ", "Error: Punto fin Y debe ser un número entero."},
        {kVentanas[1], "SYS_OPE_TXT_NElementos", "dos", "Error: Número de Elementos debe ser un número entero."},
        {kVentanas[1], "SYS_OPE_DCM_Tipo", "Otra", "Error: Tipo de operación debe ser uno de la lista."},
        {kVentanas[2], "SYS_SEN_CMB_Tipo", "4", "Error: Tipo debe ser 1, 2 o 3."},
        {kVentanas[2], "SYS_SEN_CMB_Tipo", "x", "Error: Tipo debe ser 1, 2 o 3."},
        {kVentanas[0], "SYS_ELE_TXT_Descripcion", "O'Brien \"[%_]\" ñ", nullptr},
        {kVentanas[1], "SYS_OPE_TXT_Descripcion", "'; -", nullptr},
        {kVentanas[2], "SYS_SEN_TXT_Nombre", "a'b\"c", nullptr},
        {kVentanas[2], "SYS_SEN_CMB_Tipo", " 3 ", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.control) + " " + c.texto);
        VentanaCatalogo* v = c.ventana.abrir(*this);
        ESPERAR_QUE(v->isActiveWindow());
        const int antes = filas(v->definicion().tabla);
        pulsar(v, "Nuevo");
        // The key is read while the new row is on screen. It is used further down to look for that
        // row in the database.
        const QVariant clave = v->clave();
        rellenar(v);
        // The fields are all valid at this point, so the one overwritten here is the only possible
        // reason for a refusal.
        escribir(v, c.control, QString::fromUtf8(c.texto));
        mensajes.vistos.clear();
        pulsar(v, "Guardar");
        const CampoCatalogo* campo = nullptr;
        // Finds the definition of the field under test, which tells the column it is stored in and
        // whether it has a check.
        for (const CampoCatalogo& k : v->definicion().campos)
            if (qstrcmp(k.control, c.control) == 0) campo = &k;
        ASSERT_NE(campo, nullptr);
        // Names of tables and columns cannot be bound, so they are put into the text from the
        // window's own definition; the key is bound as a value.
        const QVariant guardado =
            valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(QString::fromUtf8(campo->columna), QString::fromUtf8(v->definicion().tabla),
                           QString::fromUtf8(v->definicion().clave)),
                  {clave});
        if (c.mensaje) {
            ASSERT_EQ(mensajes.vistos.size(), 1);
            EXPECT_EQ(mensajes.vistos[0].texto, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
            EXPECT_TRUE(v->editando());
            EXPECT_EQ(filas(v->definicion().tabla), antes);
            // A refused save must take the user to the field at fault. In a list the focus may be
            // on the inner edit box, so the name of its parent is accepted too.
            QWidget* f = widgetConFoco();
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f->objectName() == QString::fromUtf8(c.control) ||
                        f->parentWidget()->objectName() == QString::fromUtf8(c.control));
            pulsar(v, "Eliminar");
        } else {
            EXPECT_TRUE(mensajes.vistos.isEmpty());
            EXPECT_FALSE(v->editando());
            EXPECT_EQ(filas(v->definicion().tabla), antes + 1);
            // A field without a check is stored letter by letter as typed. One with a check must
            // arrive as a whole number and not as text, which the type of the value read back
            // shows.
            if (campo->comprobacion == Comprobacion::Ninguna)
                EXPECT_EQ(guardado.toString(), QString::fromUtf8(c.texto));
            else
                EXPECT_EQ(guardado.typeId(), QMetaType::LongLong);
            // After saving, the window shows what was stored: for " 3 " that is "3" without the
            // blanks.
            EXPECT_EQ(texto(v, c.control), campo->comprobacion == Comprobacion::Ninguna
                                               ? QString::fromUtf8(c.texto)
                                               : guardado.toString());
        }
        cerrar(v);
    }
}

TEST_F(Catalog, ANewSignalIsStoredAsAnOrdinaryRowWithUnchosenListsEmpty) {
    auto* v = abrir<SYS_Senales>();
    pulsar(v, "Nuevo");
    escribir(v, "SYS_SEN_TXT_Nombre", QStringLiteral("Nueva"));
    escribir(v, "SYS_SEN_TXT_Descripcion", QStringLiteral("Señal nueva"));
    escribir(v, "SYS_SEN_CMB_Tipo", QStringLiteral("2"));
    pulsar(v, "Guardar");
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    // Reads the row from the database and not from the window or the shared result sets, so it
    // shows what was really written.
    const plat::ResultadoConsulta r = ConexionBD().Tutorial().Consultar(
        QStringLiteral("SELECT SEÑAL_NOMBRE, TIPO, uso_numero, ELEMENTO_NUMERO, Sistema FROM "
                       "TB_Señales WHERE SEÑAL_NUMERO = 24"));
    ASSERT_EQ(r.filas.size(), 1);
    EXPECT_EQ(r.filas[0][0].toString(), QStringLiteral("Nueva"));
    EXPECT_EQ(r.filas[0][1].toLongLong(), 2);
    // A list left without a choice is stored as null, not as 0 or an empty text, which could be
    // taken for the number of a function or an element.
    EXPECT_TRUE(r.filas[0][2].isNull());
    EXPECT_TRUE(r.filas[0][3].isNull());
    // The new row is marked as not belonging to the system, and that is what enables Modificar on
    // the next check.
    EXPECT_EQ(r.filas[0][4].toString(), QStringLiteral("No"));
    EXPECT_TRUE(habilitado(v, "Modificar"));
    // Modifying it chooses a function and an element from their lists.
    pulsar(v, "Modificar");
    escribir(v, "SYS_SEN_DCM_Funcion", QStringLiteral("Salida a bus"));
    escribir(v, "SYS_SEN_DCM_Elemento", QStringLiteral("ALU"));
    pulsar(v, "Guardar");
    // The lists show names and store numbers: "Salida a bus" is kept as 2, and ALU as element 2.
    // The window turns the number back into the name to show it.
    EXPECT_EQ(valor(QStringLiteral("SELECT uso_numero FROM TB_Señales WHERE SEÑAL_NUMERO = 24")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT ELEMENTO_NUMERO FROM TB_Señales WHERE SEÑAL_NUMERO = 24")).toInt(), 2);
    EXPECT_EQ(texto(v, "SYS_SEN_DCM_Elemento"), QStringLiteral("ALU"));
}

TEST_F(Catalog, ARepeatedMnemonicIsRefusedButTheOperationKeepsItsOwn) {
    auto* v = abrir<SYS_Operaciones>();
    pulsar(v, "Nuevo");
    rellenar(v);
    // MOV already belongs to operation 1. The other fields hold valid values, so nothing else can
    // cause the refusal.
    escribir(v, "SYS_OPE_TXT_Descripcion", QStringLiteral("MOV"));
    pulsar(v, "Guardar");
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_TRUE(mensajes.vistos[0].texto.startsWith(QStringLiteral("Error: ")));
    EXPECT_TRUE(mensajes.vistos[0].texto.contains(QStringLiteral("\"MOV\"")));
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
    EXPECT_TRUE(v->editando());
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM TB_Operaciones WHERE DESCRIPCION = 'MOV'")).toInt(), 1);
    escribir(v, "SYS_OPE_TXT_Descripcion", QStringLiteral("mov"));  // exact text: another one
    // The edit was still open after the refusal, so changing the text and saving again is enough.
    // The 16 operations of the seed become 17.
    pulsar(v, "Guardar");
    EXPECT_FALSE(v->editando());
    EXPECT_EQ(filas("TB_Operaciones"), 17);
    // Saving MOV itself unchanged is no repeat.
    mostrar(v, 1);
    // When an existing operation is saved, the search for repeats must leave that operation out.
    // Otherwise MOV would collide with itself and no change to its other fields could be stored.
    pulsar(v, "Modificar");
    escribir(v, "SYS_OPE_TXT_DescripcionLarga", QStringLiteral("Copia"));
    pulsar(v, "Guardar");
    EXPECT_FALSE(v->editando());
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION_LARGA FROM TB_Operaciones WHERE OPERACION_NUMERO = 1")).toString(),
              QStringLiteral("Copia"));
    // The one message is still the first refusal; neither of the later saves added another.
    EXPECT_EQ(mensajes.vistos.size(), 1);
}

TEST_F(Catalog, AFailedSaveKeepsTheEditOpenAndTellsTheUser) {
    auto* v = abrir<SYS_Operaciones>();
    pulsar(v, "Modificar");
    escribir(v, "SYS_OPE_TXT_Descripcion", QStringLiteral("MOVE"));
    // The database asks this function about a write and makes it fail when the answer is true.
    // Here that means the statements that begin with UPDATE, so the save fails after the checks of
    // the fields have passed.
    ConexionBD().Tutorial().fallarEscritura = [](const QString& s) { return s.startsWith("UPDATE"); };
    pulsar(v, "Guardar");
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
    EXPECT_TRUE(mensajes.vistos[0].texto.startsWith(QStringLiteral("El registro no se ha guardado")));
    EXPECT_TRUE(v->editando());
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Descripcion"), QStringLiteral("MOVE"));
    // Takes the forced failure away, so that the next save fails for its own reason.
    ConexionBD().Tutorial().fallarEscritura = nullptr;
    // A row deleted by someone else meanwhile: the write changes nothing and says so.
    sql("DELETE FROM TB_Operaciones WHERE OPERACION_NUMERO = 1");
    // The UPDATE now runs without an error but finds no row to change, and that must be reported
    // as a failure and not taken for a success.
    pulsar(v, "Guardar");
    ASSERT_EQ(mensajes.vistos.size(), 2);
    EXPECT_TRUE(mensajes.vistos[1].texto.contains(QStringLiteral("ya no está en la tabla")));
    EXPECT_TRUE(v->editando());
    // The 16 rows of the seed less the deleted one. A save that put the missing row back would
    // leave 16.
    EXPECT_EQ(filas("TB_Operaciones"), 15);
}

// ---- navigation and deletion ----

TEST_F(Catalog, AStepFromARowDeletedMeanwhileShowsTheFirstRow) {
    auto* v = abrir<SYS_Operaciones>();
    mostrar(v, 9);
    sql("DELETE FROM TB_Operaciones WHERE OPERACION_NUMERO = 9");
    // Reads the result set again, so it no longer holds row 9 although the window still shows it.
    // The step then has no place to start from.
    rs(QStringLiteral("TB_Operaciones")).Requery();
    // The step shows the first row and not 10. From there the steps are ordinary ones again, as
    // the next press shows.
    pulsar(v, "Siguiente");
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Codigo"), QStringLiteral("1"));
    pulsar(v, "Siguiente");
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Codigo"), QStringLiteral("2"));
}

TEST_F(Catalog, NavigationStopsAtBothEndsWithoutAMessage) {
    auto* v = abrir<SYS_Operaciones>();
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Codigo"), QStringLiteral("1"));
    pulsar(v, "Anterior");
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Codigo"), QStringLiteral("1"));
    // There are 16 rows, so 15 presses reach the last and the other five have nowhere to go.
    for (int i = 0; i < 20; ++i) pulsar(v, "Siguiente");
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Codigo"), QStringLiteral("16"));
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Descripcion"), QStringLiteral("POP"));
    // A single step back reaches 15, so the presses beyond the end were not stored up.
    pulsar(v, "Anterior");
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Codigo"), QStringLiteral("15"));
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(Catalog, DeletingTheLastRowShowsTheNewLastAndDeletingTheOnlyRowShowsNone) {
    auto* v = abrir<SYS_Operaciones>();
    mostrar(v, 16);
    // The answer has to be waiting before the button is pressed, because the question is asked
    // during the click.
    mensajes.respuestas = {plat::Respuesta::Yes};
    pulsar(v, "Eliminar");
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].texto, QStringLiteral("¿Está seguro de borrar la operación seleccionada?"));
    EXPECT_EQ(mensajes.vistos[0].titulo, QStringLiteral("Borrar operación."));
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
    EXPECT_EQ(mensajes.vistos[0].porDefecto, plat::Respuesta::Yes);
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Codigo"), QStringLiteral("15"));
    // Deleting an operation also deletes its rows in the table that pairs operations with
    // addressing modes, so none is left pointing to a number that is gone.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM TB_Operaciones_Direccionamientos WHERE OPERACION_NUMERO = 16")).toInt(), 0);
    // A middle row: the next one shows.
    mostrar(v, 7);
    pulsar(v, "Eliminar");
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Codigo"), QStringLiteral("8"));
    // No: nothing happens.
    mensajes.respuestas = {plat::Respuesta::No};
    pulsar(v, "Eliminar");
    // Two of the 16 operations were deleted, and the question answered No took away none.
    EXPECT_EQ(filas("TB_Operaciones"), 14);

    // Leaves just operation 3. The window is closed and the result sets are read again, so the new
    // window starts from that single row.
    sql("DELETE FROM TB_Operaciones WHERE OPERACION_NUMERO <> 3");
    cerrar(v);
    RefrescarRecordsets();
    v = abrir<SYS_Operaciones>();
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Codigo"), QStringLiteral("3"));
    // This deletion goes through, so the No given above answered one question and is not kept for
    // the next.
    pulsar(v, "Eliminar");
    EXPECT_EQ(filas("TB_Operaciones"), 0);
    // With the table empty the boxes are blank and the buttons that need a row are off. Nuevo
    // stays on, as it is the way to fill the table again.
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Codigo"), QString());
    EXPECT_FALSE(habilitado(v, "Modificar"));
    EXPECT_FALSE(habilitado(v, "Eliminar"));
    EXPECT_TRUE(habilitado(v, "Nuevo"));
}

TEST_F(Catalog, AnOperationInUseIsKeptWithItsPairsAndAFailedDeleteLeavesThePairs) {
    // An instruction that uses operation 4 is what must keep that operation from being deleted.
    sql("INSERT INTO TB_Instrucciones (INSTRUCCION_NUMERO, OPERACION_NUMERO, ESTADO_FLAG) VALUES (1, 4, 'I')");
    rs(QStringLiteral("TB_Instrucciones")).Close();  // closed or stale: the check reads the database
    // The count of pairs of an operation, used with 4 for the refusal and with 5 for the failed
    // deletion.
    const QString pares = QStringLiteral("SELECT count(*) FROM TB_Operaciones_Direccionamientos WHERE OPERACION_NUMERO = ?");
    auto* v = abrir<SYS_Operaciones>();
    mostrar(v, 4);
    pulsar(v, "Eliminar");
    // The first message is the question and the second the refusal, so the check for use comes
    // after the user has confirmed.
    ASSERT_EQ(mensajes.vistos.size(), 2);
    EXPECT_EQ(mensajes.vistos[1].texto, QStringLiteral("Incapaz de borrar elemento debido a que existen instrucciones dadas de alta"));
    EXPECT_EQ(mensajes.vistos[1].icono, plat::Icono::Critico);
    EXPECT_EQ(valor(pares, {4}).toInt(), 5);
    EXPECT_EQ(filas("TB_Operaciones"), 16);
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Codigo"), QStringLiteral("4"));

    mostrar(v, 5);
    // Makes just the deletion of the operation itself fail. The statement for the pairs names a
    // longer table, so it does not begin with this text and is let through.
    ConexionBD().Tutorial().fallarEscritura = [](const QString& s) {
        return s.startsWith(QStringLiteral("DELETE FROM TB_Operaciones WHERE"));
    };
    pulsar(v, "Eliminar");
    // The two messages from operation 4, then the question and the failure for operation 5.
    ASSERT_EQ(mensajes.vistos.size(), 4);
    EXPECT_TRUE(mensajes.vistos[3].texto.startsWith(QStringLiteral("El registro no se ha borrado")));
    // The five pairs are still there although their own deletion was not the one made to fail.
    // Both deletions have to stand or fall together, or the operation would be left without its
    // addressing modes.
    EXPECT_EQ(valor(pares, {5}).toInt(), 5);
    EXPECT_EQ(filas("TB_Operaciones"), 16);
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Codigo"), QStringLiteral("5"));
}

TEST_F(Catalog, ASignalThatPlaysARoleOrThatSequencesNameIsNotDeleted) {
    sql("INSERT INTO TB_Señales (SEÑAL_NUMERO, SEÑAL_NOMBRE, Sistema) VALUES (24, 'a', 'No'), "
        "(25, 'b', 'No'), (26, 'c', 'No')");
    // Gives signal 25 a role in the machine's parameters. The row inserted below names signal 24
    // in a sequence, and 26 has neither tie, so it is the one that can be deleted.
    sql("UPDATE SYS_Parametros_Maquina SET Dir_B = 25");
    sql("INSERT INTO TB_Instrucciones_Secuencias VALUES (1, 1, 24, '1')");
    RefrescarRecordsets();
    auto* v = abrir<SYS_Senales>();
    const struct {
        int senal;
        bool borrada;
    } casos[] = {{24, false}, {25, false}, {26, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.senal);
        // Each case counts its own messages: the question alone when the signal goes, the question
        // and a refusal when it stays.
        mensajes.vistos.clear();
        mostrar(v, c.senal);
        pulsar(v, "Eliminar");
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM TB_Señales WHERE SEÑAL_NUMERO = ?"), {c.senal}).toInt(),
                  c.borrada ? 0 : 1);
        ASSERT_EQ(mensajes.vistos.size(), c.borrada ? 1 : 2);
        if (!c.borrada) {
            EXPECT_EQ(mensajes.vistos[1].icono, plat::Icono::Critico);
            EXPECT_TRUE(mensajes.vistos[1].texto.startsWith(QStringLiteral("Incapaz de borrar la señal")));
            // After a refusal the window still shows the signal the user tried to delete.
            EXPECT_EQ(texto(v, "SYS_SEN_TXT_Codigo"), QString::number(c.senal));
        }
    }
    EXPECT_EQ(texto(v, "SYS_SEN_TXT_Codigo"), QStringLiteral("25"));  // the new last row
}

// ---- keys ----

TEST_F(Catalog, EnterWalksTheFieldsToGuardarAndPressesIt) {
    const struct {
        const Ventana& ventana;
        std::vector<const char*> paseo;  // from the first field; Guardar after the last
    } casos[] = {
        {kVentanas[0], {"SYS_ELE_TXT_Alias", "SYS_ELE_TXT_Descripcion", "SYS_ELE_TXT_X", "SYS_ELE_TXT_Y",
                        "SYS_ELE_TXT_Xf", "SYS_ELE_TXT_Yf", "SYS_ELE_TXT_Grosor"}},
        {kVentanas[1], {"SYS_OPE_TXT_Descripcion", "SYS_OPE_TXT_NElementos"}},
        // Fields the walk leaves out move on as well.
        {kVentanas[1], {"SYS_OPE_TXT_DescripcionLarga", "SYS_OPE_DCM_Tipo"}},
        {kVentanas[2], {"SYS_SEN_TXT_Nombre", "SYS_SEN_TXT_Descripcion", "SYS_SEN_CMB_Tipo",
                        "SYS_SEN_DCM_Funcion", "SYS_SEN_DCM_Elemento"}},
    };
    // For an operation the walk goes from the mnemonic to the number of operands and then to
    // Guardar. The long description and the type are outside it, so they get a case of their own,
    // where Enter must move on from them too.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ventana.nombre);
        VentanaCatalogo* v = c.ventana.abrir(*this);
        ESPERAR_QUE(v->isActiveWindow());
        v->boton("Nuevo")->setFocus();
        // Enter presses the focused button, so the new row is started without the mouse.
        QTest::keyClick(v->boton("Nuevo"), Qt::Key_Return);
        ASSERT_TRUE(v->editando());
        // Filled beforehand, so that the last Enter finds nothing missing and the save can
        // succeed.
        rellenar(v);
        // Set by hand because one of the walks starts at a field that does not get the focus by
        // itself after Nuevo.
        v->findChild<QWidget*>(QString::fromUtf8(c.paseo.front()))->setFocus();
        for (const char* control : c.paseo) {
            QWidget* w = v->findChild<QWidget*>(QString::fromUtf8(control));
            // Waiting for each control in turn checks the order. A skipped or repeated field stops
            // the walk at the place where it goes wrong.
            ESPERAR_QUE(w->hasFocus());
            // The key goes to whatever holds the focus, which in a list may be its inner edit box
            // and not the list.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        ESPERAR_QUE(v->boton("Guardar")->hasFocus());
        const int antes = filas(v->definicion().tabla);
        QTest::keyClick(v->boton("Guardar"), Qt::Key_Return);
        EXPECT_FALSE(v->editando());
        EXPECT_EQ(filas(v->definicion().tabla), antes + 1);
        cerrar(v);
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

// After Guardar, a cancel and a deletion, all by keyboard, the focus goes to Nuevo: never to
// Eliminar, where one more Enter would ask to delete the row just saved.
TEST_F(Catalog, AfterSavingCancellingOrDeletingTheFocusLandsOnNuevo) {
    const struct {
        const char* caso;
        bool modificar;  // in the modify state first
        const char* control;  // focused
        Qt::Key tecla;
        // The seed has 16 operations. The deletion comes last because it takes away row 16, which
        // the other cases need to show.
        int filas;  // operations afterwards
    } casos[] = {
        {"Guardar", true, "SYS_OPE_CMD_Guardar", Qt::Key_Return, 16},
        {"Eliminar cancels", true, "SYS_OPE_CMD_Eliminar", Qt::Key_Return, 16},
        {"Esc in a field", true, "SYS_OPE_TXT_DescripcionLarga", Qt::Key_Escape, 16},
        {"Esc on Guardar", true, "SYS_OPE_CMD_Guardar", Qt::Key_Escape, 16},
        {"a deletion", false, "SYS_OPE_CMD_Eliminar", Qt::Key_Return, 15},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto* v = abrir<SYS_Operaciones>();
        ESPERAR_QUE(v->isActiveWindow());
        mostrar(v, 16);
        if (c.modificar) {
            pulsar(v, "Modificar");
            escribir(v, "SYS_OPE_TXT_DescripcionLarga", QStringLiteral("Otra"));
        }
        // Used by the deletion alone; the saves and cancels ask nothing.
        mensajes.respuestas = {plat::Respuesta::Yes};
        QWidget* w = v->findChild<QWidget*>(QString::fromUtf8(c.control));
        w->setFocus();
        // Without this check a key sent to a widget that never got the focus could pass or fail
        // for the wrong reason.
        ASSERT_TRUE(tieneFoco(w));
        QTest::keyClick(w, c.tecla);
        EXPECT_FALSE(v->editando());
        // The button pressed may be disabled by the very change it causes, and Qt would then move
        // the focus on by itself. The window has to choose the place instead.
        EXPECT_TRUE(tieneFoco(v->boton("Nuevo"))) << nombreFoco();
        EXPECT_EQ(filas("TB_Operaciones"), c.filas);
        // One more Enter starts a new row: it asks nothing.
        const int vistos = int(mensajes.vistos.size());
        // The key goes to whichever widget has the focus. If that were Eliminar, the count of
        // messages would grow by its question; on Nuevo it starts a new row in silence.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(mensajes.vistos.size(), vistos);
        EXPECT_TRUE(v->editando());
        cerrar(v);
    }
}

TEST_F(Catalog, EscCancelsFromTheFieldsGuardarAndEliminarAndClosesFromTheOtherButtons) {
    const struct {
        const char* control;
        // Eliminar appears twice because its state decides: during an edit Esc cancels there,
        // while browsing it closes the window.
        bool editando;  // Esc pressed while editing
        bool cierra;
    } casos[] = {
        {"SYS_OPE_TXT_Descripcion", true, false},
        {"SYS_OPE_TXT_DescripcionLarga", true, false},
        {"SYS_OPE_DCM_Tipo", true, false},
        {"SYS_OPE_CMD_Guardar", true, false},
        {"SYS_OPE_CMD_Eliminar", true, false},
        {"SYS_OPE_CMD_Eliminar", false, true},
        {"SYS_OPE_CMD_Siguiente", false, true},
        {"SYS_OPE_CMD_Nuevo", false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.control) + (c.editando ? " editing" : ""));
        auto* v = abrir<SYS_Operaciones>();
        ESPERAR_QUE(v->isActiveWindow());
        // Watches the frame and not the window inside. It becomes null once the frame has been
        // deleted, which is how the test sees a close.
        QPointer<QMdiSubWindow> marco(qobject_cast<QMdiSubWindow*>(v->parentWidget()));
        if (c.editando) pulsar(v, "Modificar");
        // The text is changed in each case, also in those that are only browsing, so the last
        // check can show that Esc stored it in none of them.
        escribir(v, "SYS_OPE_TXT_Descripcion", QStringLiteral("XX"));
        QWidget* w = v->findChild<QWidget*>(QString::fromUtf8(c.control));
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        // The close leaves the frame to be deleted later, so that deletion is made to happen
        // before the pointer is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(marco.isNull(), c.cierra);
        if (!c.cierra) {
            EXPECT_FALSE(v->editando());
            // The cancel has to bring back the stored text over the "XX" typed above.
            EXPECT_EQ(texto(v, "SYS_OPE_TXT_Descripcion"), QStringLiteral("MOV"));
            cerrar(v);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM TB_Operaciones WHERE OPERACION_NUMERO = 1")).toString(),
              QStringLiteral("MOV"));
}

// ---- the shared result sets cannot disturb an edit ----

class SharedCursor : public ConCatalogo {
protected:
    void SetUp() override {
        ConCatalogo::SetUp();
        // Signal 24 is an ordinary row, marked "No", because the signals of the seed are system
        // rows and cannot be modified or deleted.
        sql("INSERT INTO TB_Señales (SEÑAL_NUMERO, SEÑAL_NOMBRE, DESCRIPCION, TIPO, Sistema) "
            "VALUES (24, 'Otra', 'Otra señal', 1, 'No')");
        RefrescarRecordsets();
    }
};

TEST_F(SharedCursor, APendingChangeThenANameLookupSavesOnlyTheRowShown) {
    auto* v = abrir<SYS_Senales>();
    mostrar(v, 24);
    pulsar(v, "Modificar");
    escribir(v, "SYS_SEN_TXT_Descripcion", QStringLiteral("Cambiada"));
    // The lookup leaves the shared result set filtered on signal 1 while the change to signal 24
    // is still pending in the window.
    EXPECT_EQ(ObtenerNombreSenalMaquina(QStringLiteral("Li")), QStringLiteral("Li"));
    // The save has to go by the key of the row shown. Writing to the current row of the result set
    // would put the new text in signal 1, which is why the description of that signal is checked
    // too.
    pulsar(v, "Guardar");
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM TB_Señales WHERE SEÑAL_NUMERO = 24")).toString(),
              QStringLiteral("Cambiada"));
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM TB_Señales WHERE SEÑAL_NUMERO = 1")).toString(),
              QStringLiteral("Carga del registro de instrucción"));
    EXPECT_EQ(texto(v, "SYS_SEN_TXT_Codigo"), QStringLiteral("24"));
    EXPECT_EQ(texto(v, "SYS_SEN_TXT_Descripcion"), QStringLiteral("Cambiada"));
}

TEST_F(SharedCursor, APendingNewElementThenAWalkOfTheElementsAddsNoRow) {
    auto* v = abrir<SYS_Elementos>();
    pulsar(v, "Nuevo");
    escribir(v, "SYS_ELE_TXT_Alias", QStringLiteral("N"));
    // Walks the shared result set of the elements while the new row is still pending. Moving away
    // must not write that row, so the table stays at its 5 elements and the alias stays in its
    // box.
    CargarPosicionesElementos();
    EXPECT_EQ(filas("TB_Elementos"), 5);
    EXPECT_TRUE(v->editando());
    EXPECT_EQ(texto(v, "SYS_ELE_TXT_Alias"), QStringLiteral("N"));
    pulsar(v, "Eliminar");
    EXPECT_EQ(filas("TB_Elementos"), 5);
    EXPECT_EQ(texto(v, "SYS_ELE_TXT_Codigo"), QStringLiteral("1"));
}

TEST_F(SharedCursor, AnEditSurvivesAReopeningOfEveryResultSet) {
    auto* v = abrir<SYS_Operaciones>();
    mostrar(v, 4);
    pulsar(v, "Modificar");
    escribir(v, "SYS_OPE_TXT_Descripcion", QStringLiteral("ADDX"));
    // The result sets are opened again and then this one is closed, which are the two things other
    // parts of the program may do during an edit. The window has to keep its own copy of the texts
    // and of the key.
    RefrescarRecordsets();
    rs(QStringLiteral("TB_Operaciones")).Close();  // as an instruction save leaves it
    EXPECT_TRUE(v->editando());
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Descripcion"), QStringLiteral("ADDX"));
    // The save must work although the result set is closed, and write to operation 4 and not to
    // the first row, where a newly opened result set stands.
    pulsar(v, "Guardar");
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM TB_Operaciones WHERE OPERACION_NUMERO = 4")).toString(),
              QStringLiteral("ADDX"));
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM TB_Operaciones WHERE OPERACION_NUMERO = 1")).toString(),
              QStringLiteral("MOV"));
    EXPECT_EQ(texto(v, "SYS_OPE_TXT_Codigo"), QStringLiteral("4"));
}

TEST_F(SharedCursor, AfterALookupFilteredTheSignalsEliminarDeletesTheRowShown) {
    auto* v = abrir<SYS_Senales>();
    mostrar(v, 24);
    // After this the result set holds signal 1 and not the signal 24 on screen. The deletion must
    // go by what the user sees.
    ObtenerNombreSenalMaquina(QStringLiteral("Li"));
    pulsar(v, "Eliminar");
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM TB_Señales WHERE SEÑAL_NUMERO = 24")).toInt(), 0);
    EXPECT_EQ(filas("TB_Señales"), 23);
    // Signal 23 can be shown as the new last row just if the filter left by the lookup has been
    // removed.
    EXPECT_EQ(texto(v, "SYS_SEN_TXT_Codigo"), QStringLiteral("23"));
}

TEST_F(SharedCursor, OpeningShowsARowWhereverOthersLeftTheResultSet) {
    // The signals: the first, whatever filter a lookup left.
    ObtenerNombreSenalMaquina(QStringLiteral("Tadbd"));
    auto* s = abrir<SYS_Senales>();
    EXPECT_EQ(texto(s, "SYS_SEN_TXT_Codigo"), QStringLiteral("1"));
    // Reaching signal 2 shows that the window walks the whole table: filtered on one signal, the
    // result set would have nowhere to step.
    pulsar(s, "Siguiente");
    EXPECT_EQ(texto(s, "SYS_SEN_TXT_Codigo"), QStringLiteral("2"));
    // The elements after a walk to their end: the first row.
    CargarPosicionesElementos();
    // The walk leaves the result set past its last row, where there is nothing to show, so the
    // window has to go back to the first.
    auto* e = abrir<SYS_Elementos>();
    EXPECT_EQ(texto(e, "SYS_ELE_TXT_Codigo"), QStringLiteral("1"));
    // The operations closed by an instruction save: opened, on the current (first) row.
    rs(QStringLiteral("TB_Operaciones")).Close();
    auto* o = abrir<SYS_Operaciones>();
    EXPECT_EQ(texto(o, "SYS_OPE_TXT_Codigo"), QStringLiteral("1"));
    // The type is stored as a reference and shown by its name, so the list must be filled before
    // the row is shown.
    EXPECT_EQ(texto(o, "SYS_OPE_DCM_Tipo"), QStringLiteral("Transferencia"));
}

// ---- the windows in the main window ----

TEST_F(Catalog, TheMachineMenuOpensEachWindowOnceCentredAtItsSize) {
    // MELDORA_CAPTURAS names a folder that gets a picture of each window (the docs' pictures).
    const QString capturas = qEnvironmentVariable("MELDORA_CAPTURAS");
    const struct {
        const char* accion;
        const QMetaObject* clase;
        const char* titulo;
        // The sizes are in twips and not in pixels. They are converted below for the screen in use
        // before they are compared.
        int ancho, alto;
    } casos[] = {
        {"MDI_MEN_MAQ_Elementos", &SYS_Elementos::staticMetaObject, "Elementos - Máquina. Tabla.", 5265, 3360},
        {"MDI_MEN_MAQ_Operaciones", &SYS_Operaciones::staticMetaObject, "Operaciones.", 5250, 3090},
        {"MDI_MEN_MAQ_Senales", &SYS_Senales::staticMetaObject, "Señales - Máquina. Tabla.", 5160, 3945},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.accion);
        auto* a = principal().findChild<QAction*>(QString::fromLatin1(c.accion));
        ASSERT_NE(a, nullptr);
        a->trigger();
        // The second trigger must bring the open window forward instead of making another.
        a->trigger();
        QMdiSubWindow* s = principal().buscarHija(*c.clase);
        ASSERT_NE(s, nullptr);
        int veces = 0;
        for (QMdiSubWindow* o : principal().area()->subWindowList()) veces += o == s;
        EXPECT_EQ(veces, 1);
        EXPECT_EQ(s->widget()->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(s->widget()->size(), plat::rectTwips(s, 0, 0, c.ancho, c.alto).size());
        // Equal minimum and maximum sizes mean that the user cannot resize the frame.
        EXPECT_EQ(s->minimumSize(), s->maximumSize());
        EXPECT_EQ(principal().area()->activeSubWindow(), s);
        const QPoint lugar = s->pos();
        // Centring the window again must leave it where it is, which shows that it was already in
        // the centre without working out the position here.
        plat::CentrarFormulario(s->widget());
        EXPECT_EQ(s->pos(), lugar);
        if (!capturas.isEmpty()) {
            // The file name comes from the part of the class name after the first underscore, in
            // small letters: SYS_Elementos gives catalogo-elementos.png.
            s->grab().save(capturas + QStringLiteral("/catalogo-") +
                           QString::fromLatin1(c.clase->className()).section('_', 1).toLower() +
                           QStringLiteral(".png"));
        }
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(Catalog, AnExistingFileGetsTheIndexOfSequenceRowsBySignal) {
    const QString indice = QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE name = 'IX_Instrucciones_Secuencias_Senal'");
    EXPECT_EQ(valor(indice).toInt(), 1);
    // Taking the index away leaves the database as an existing file without it. Opening the
    // database again must put it back, so it cannot be something done just when the file is first
    // created.
    sql("DROP INDEX IX_Instrucciones_Secuencias_Senal");
    ASSERT_TRUE(AbrirBaseDatos().ok);
    EXPECT_EQ(valor(indice).toInt(), 1);
    EXPECT_TRUE(valor(QStringLiteral("EXPLAIN QUERY PLAN SELECT 1 FROM TB_Instrucciones_Secuencias "
                                     "WHERE SEÑAL_NUMERO = 3"))
                    .isValid());
}

// ---- a walk by keyboard from the menu ----

TEST_F(Catalog, AnElementIsAddedFoundModifiedAndDeletedByKeyboard) {
    principal().findChild<QAction*>(QStringLiteral("MDI_MEN_MAQ_Elementos"))->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal()));
    auto* v = qobject_cast<VentanaCatalogo*>(
        principal().buscarHija(SYS_Elementos::staticMetaObject)->widget());
    ASSERT_NE(v, nullptr);
    // Types into whatever has the focus and presses Enter, so each text lands in the right field
    // just if the Enter before it moved to that field.
    const auto teclear = [](const QString& t) {
        QWidget* f = widgetConFoco();
        ASSERT_NE(f, nullptr);
        QTest::keyClicks(f, t);
        QTest::keyClick(f, Qt::Key_Return);
    };
    // Waits until the button or box really has the focus, because the focus may arrive a moment
    // after it is asked for and a key sent before then would prove nothing about the keyboard.
    const auto enter = [](QWidget* w) {
        w->setFocus();
        ESPERAR_QUE(w->hasFocus());
        QTest::keyClick(w, Qt::Key_Return);
    };

    enter(v->boton("Nuevo"));
    ESPERAR_QUE(v->campo("DESCRIPCION")->hasFocus());
    // The texts follow the walk of the fields: alias, description, start X and Y, end X and Y, and
    // thickness. One step out of order would put a number in the wrong column.
    for (const char* t : {"Reg", "Registro auxiliar", "100", "200", "300", "400", "2"})
        teclear(QString::fromUtf8(t));
    ESPERAR_QUE(v->boton("Guardar")->hasFocus());
    QTest::keyClick(v->boton("Guardar"), Qt::Key_Return);
    EXPECT_FALSE(v->editando());
    // One text joins three columns, so description, X and thickness are checked together; they lie
    // at the start, the middle and the end of the walk.
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION_LARGA || '/' || X || '/' || Grosor FROM "
                                   "TB_Elementos WHERE ELEMENTO_NUMERO = 6")).toString(),
              QStringLiteral("Registro auxiliar/100/2"));
    // Goes back to element 1, so that the code 6 seen after the search can come from the choice
    // alone.
    mostrar(v, 1);

    // Found by its alias and chosen with Enter.
    enter(v->boton("Buscar"));
    QMdiSubWindow* sub = principal().buscarHija(SYS_Elementos_Buscar::staticMetaObject);
    ASSERT_NE(sub, nullptr);
    auto* b = static_cast<VentanaBusqueda*>(sub->widget());
    b->caja("DESCRIPCION")->setFocus();
    ESPERAR_QUE(b->caja("DESCRIPCION")->hasFocus());
    QTest::keyClicks(b->caja("DESCRIPCION"), QStringLiteral("re"));
    // The text typed in small letters finds the alias "Reg", and no other alias starts that way.
    ASSERT_EQ(b->rejilla()->model()->rowCount(), 1);
    // The grid needs a selected row before the choice is accepted. Clicking in the middle of a
    // cell selects it as a user would.
    QTest::mouseClick(b->rejilla()->viewport(), Qt::LeftButton, {},
                      b->rejilla()->visualRect(b->rejilla()->model()->index(0, 1)).center());
    enter(b->caja("DESCRIPCION"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(principal().buscarHija(SYS_Elementos_Buscar::staticMetaObject), nullptr);
    EXPECT_EQ(texto(v, "SYS_ELE_TXT_Codigo"), QStringLiteral("6"));

    // Modified: a new description, then Enter down the walk to Guardar.
    enter(v->boton("Modificar"));
    ESPERAR_QUE(v->campo("DESCRIPCION")->hasFocus());
    // The first Enter goes from the alias to the description. End then puts the cursor after the
    // text, so the letters typed next are added and do not replace what is there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" B"));
    // Six presses lead from the description through X, Y, Xf, Yf and Grosor to Guardar. The check
    // below fails if a field is added to the walk or taken out of it.
    for (int i = 0; i < 6; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ESPERAR_QUE(v->boton("Guardar")->hasFocus());
    QTest::keyClick(v->boton("Guardar"), Qt::Key_Return);
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION_LARGA FROM TB_Elementos WHERE ELEMENTO_NUMERO = 6")).toString(),
              QStringLiteral("Registro auxiliar B"));

    // Deleted after Yes: the new last row shows.
    enter(v->boton("Eliminar"));
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].texto, QStringLiteral("¿Está seguro de borrar el elemento seleccionado?"));
    // Back to the 5 elements of the seed, with the window on the last of them because the deleted
    // row had none after it.
    EXPECT_EQ(filas("TB_Elementos"), 5);
    EXPECT_EQ(texto(v, "SYS_ELE_TXT_Codigo"), QStringLiteral("5"));
}

}  // namespace
