// The catalog search windows on the seed: the grid narrowed by its boxes, patterns that ignore
// letter case for every letter, texts that cannot break the query, and the choice handed back
// to the record window.
#include "admin/SYS_Elementos.h"
#include "admin/SYS_Elementos_Buscar.h"
#include "admin/SYS_Operaciones.h"
#include "admin/SYS_Operaciones_Buscar.h"
#include "admin/SYS_Senales.h"
#include "admin/SYS_Senales_Buscar.h"
#include "platform/db/ComoSinMayusculas.h"
#include "store/Lectores.h"
#include "support/Catalogo.h"
#include "support/Espera.h"
#include "support/Textos.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/CPU_Historial.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <climits>

namespace {

using Search = ConCatalogo;

// The values of a column of the grid, in the order shown.
QStringList columna(VentanaBusqueda* b, int visual) {
    QTableView* t = b->rejilla();
    // The model is addressed by logical column, while callers pass the position seen on screen.
    // The header translates one into the other, so the helper still reads the right column if the
    // window has moved its sections.
    const int c = t->horizontalHeader()->logicalIndex(visual);
    QStringList v;
    for (int f = 0; f < t->model()->rowCount(); ++f) v << t->model()->index(f, c).data().toString();
    return v;
}

// Walks the visual positions from left to right and skips hidden columns, so the result is the
// captions as they appear and not the model's own order.
QStringList encabezados(VentanaBusqueda* b) {
    QTableView* t = b->rejilla();
    QStringList v;
    for (int i = 0; i < t->model()->columnCount(); ++i) {
        const int c = t->horizontalHeader()->logicalIndex(i);
        if (!t->isColumnHidden(c)) v << t->model()->headerData(c, Qt::Horizontal).toString();
    }
    return v;
}

// Rows are zero-based, so {3} is the fourth row shown. Select without Clear adds to what is
// already selected: a second call on the same grid accumulates rows unless clearSelection runs in
// between.
void elegir(VentanaBusqueda* b, std::initializer_list<int> filas) {
    QItemSelectionModel* s = b->rejilla()->selectionModel();
    for (int f : filas)
        s->select(b->rejilla()->model()->index(f, 0),
                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

TEST(CaseFoldingLike, IgnoresTheCaseOfEveryLetterAndKeepsTheWildcards) {
    // A pattern must cover the whole text. "_em" fits "Mem" because "_" takes exactly one
    // character, while "_m" stands for two characters and fails against three. Brackets count as
    // plain characters, so "[M]%" fits "[m]x" by case folding alone.
    const struct {
        const char* patron;
        const char* texto;
        bool coincide;
    } casos[] = {
        {"m%", "Mem", true},        {"ñ%", "Ñandú", true},     {"OPERACIÓN%", "Operación de la ALU", true},
        {"_em", "Mem", true},       {"_m", "Mem", false},      {"%", "", true},
        {"%a%b", "xaxxb", true},    {"a%b", "ab", true},       {"a%b", "abc", false},
        {"'", "Mem", false},        {"[", "Mem", false},       {"[M]%", "[m]x", true},
        {"", "", true},             {"", "a", false},         
    };
    // The literals are UTF-8, where "Ñ" takes two bytes. They are decoded to QString first, so
    // that one letter is compared as one character.
    for (const auto& c : casos)
        EXPECT_EQ(plat::CoincideLike(QString::fromUtf8(c.patron), QString::fromUtf8(c.texto)), c.coincide)
            << c.patron << " / " << c.texto;
    // With '!' as the escape character, the "%" after it stands for itself: "10!%" fits "10%" but
    // no longer fits "100".
    EXPECT_TRUE(plat::CoincideLike(QStringLiteral("10!%"), QStringLiteral("10%"), '!'));
    EXPECT_FALSE(plat::CoincideLike(QStringLiteral("10!%"), QStringLiteral("100"), '!'));
}

TEST_F(Search, TheBoxesNarrowTheGridOfEachTable) {
    // Filled boxes combine: number 5 with "C" lists nothing, number 4 with "c" lists element 4.
    // Descriptions match from their start, so "m" is enough to find element 5, while a number must
    // match whole: "1" lists operation 1 alone, and "1_" lists 10 to 16.
    const struct {
        // The opener is stored and called later, in the loop, so each case gets its own window at
        // its turn instead of all of them being open together.
        std::function<VentanaBusqueda*()> abrir;
        std::vector<std::pair<const char*, const char*>> cajas;  // column, text
        QStringList codigos;
    } casos[] = {
        {[this] { return abrir<SYS_Elementos_Buscar>(); }, {}, {"1", "2", "3", "4", "5"}},
        {[this] { return abrir<SYS_Elementos_Buscar>(); }, {{"DESCRIPCION", "m"}}, {"5"}},
        {[this] { return abrir<SYS_Elementos_Buscar>(); }, {{"ELEMENTO_NUMERO", "5"}, {"DESCRIPCION", "C"}}, {}},
        {[this] { return abrir<SYS_Elementos_Buscar>(); }, {{"ELEMENTO_NUMERO", "4"}, {"DESCRIPCION", "c"}}, {"4"}},
        {[this] { return abrir<SYS_Elementos_Buscar>(); }, {{"DESCRIPCION", "%"}}, {"1", "2", "3", "4", "5"}},
        {[this] { return abrir<SYS_Elementos_Buscar>(); }, {{"DESCRIPCION_LARGA", "%de%"}}, {"1", "3", "4"}},
        {[this] { return abrir<SYS_Elementos_Buscar>(); }, {{"ELEMENTO_NUMERO", "abc"}}, {}},
        {[this] { return abrir<SYS_Elementos_Buscar>(); }, {{"ELEMENTO_NUMERO", "-"}}, {}},
        {[this] { return abrir<SYS_Operaciones_Buscar>(); }, {{"NUMERO_DE_ELEMENTOS", "2"}},
         {"1", "4", "5", "8", "9", "10", "12", "13", "14"}},
        {[this] { return abrir<SYS_Operaciones_Buscar>(); }, {{"OPERACION_NUMERO", "1"}}, {"1"}},
        {[this] { return abrir<SYS_Operaciones_Buscar>(); }, {{"OPERACION_NUMERO", "1_"}},
         {"10", "11", "12", "13", "14", "15", "16"}},
        {[this] { return abrir<SYS_Operaciones_Buscar>(); }, {{"DESCRIPCION", "p"}}, {"15", "16"}},
        {[this] { return abrir<SYS_Senales_Buscar>(); }, {{"DESCRIPCION", "OPERACIÓN"}}, {"7"}},
        {[this] { return abrir<SYS_Senales_Buscar>(); }, {{"SEÑAL_NOMBRE", "t"}, {"TIPO", "1"}},
         {"9", "10", "16", "21", "22", "23"}},
    };
    // Setting a box's text is enough to narrow the grid: no button is pressed and no event loop
    // runs between the last setText and the reading of the codes.
    for (const auto& c : casos) {
        VentanaBusqueda* b = c.abrir();
        std::string traza = b->windowTitle().toStdString();
        for (const auto& [col, t] : c.cajas) {
            traza += std::string(" ") + col + "=" + t;
            b->caja(col)->setText(QString::fromUtf8(t));
        }
        // The trace is set once the boxes are filled, so a failure names the window together with
        // each column and text that led to it.
        SCOPED_TRACE(traza);
        EXPECT_EQ(columna(b, 0), c.codigos);
        cerrar(b);
    }
    // Covers the non-numeric texts "abc" and "-" in a numeric box too: they give an empty grid,
    // not a message to the user.
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(Search, QuotesAndBracketsListNothingAndRaiseNoError) {
    auto* b = abrir<SYS_Senales_Buscar>();
    for (const char* col : {"SEÑAL_NUMERO", "SEÑAL_NOMBRE", "DESCRIPCION", "TIPO"}) {
        // Each text is tried alone in each box, numeric ones included. The third would make a
        // condition true for every row if it were read as part of the query instead of as a value,
        // so zero rows shows that it was compared as text.
        for (const char* t : {"'", "[", "' OR 1=1 --", "\""}) {
            SCOPED_TRACE(std::string(col) + " " + t);
            b->caja(col)->setText(QString::fromUtf8(t));
            EXPECT_EQ(b->rejilla()->model()->rowCount(), 0);
            b->caja(col)->clear();
            EXPECT_EQ(b->rejilla()->model()->rowCount(), 23);  // cleared: the whole table again
        }
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(Search, TheGridsShowTheirColumnsUnderTheirCaptions) {
    EXPECT_EQ(encabezados(abrir<SYS_Elementos_Buscar>()),
              (QStringList{"Código", "Alias", "Descripción"}));
    EXPECT_EQ(encabezados(abrir<SYS_Operaciones_Buscar>()),
              (QStringList{"Num", "N. Elem.", "Desc.", "TYPE", "Desc. Larga"}));
    auto* s = abrir<SYS_Senales_Buscar>();
    EXPECT_EQ(encabezados(s), (QStringList{"Código", "Nombre", "Descripción", "Tipo"}));
    // Narrowing must leave the captions, the order and the hidden columns as they were, so the
    // headers are read again after the grid has been filtered.
    s->caja("SEÑAL_NOMBRE")->setText(QStringLiteral("Sel"));
    EXPECT_EQ(encabezados(s), (QStringList{"Código", "Nombre", "Descripción", "Tipo"}));
    EXPECT_EQ(columna(s, 1), QStringList{"Selop"});
}

// The width a column of the grid takes alone: that of its caption and of its widest text.
int anchoPropio(QTableView* t, int c) {
    // QTableView makes sizeHintForColumn protected, while QAbstractItemView declares it public.
    // Calling through the base pointer reaches the same virtual method, so the table's own measure
    // is still used.
    const QAbstractItemView* v = t;
    return std::max(v->sizeHintForColumn(c), t->horizontalHeader()->sectionSizeHint(c));
}

// Each grid as the user sees it: every column side by side in the grid's width, without
// scrolling, the vertical scroll bar taking its part. Each column is as wide as its caption and
// its texts; when these leave room, the long description takes it; when they do not, the
// columns wider than an equal share give up the excess in equal parts, none below that share,
// and show their texts cut. A signal name of 50 characters (the field's limit) is the case of
// a user's catalog. With MELDORA_CAPTURAS set, each search window on the seed is saved as a
// picture.
TEST_F(Search, TheGridsFitEveryColumnInTheirWidthWhateverTheTexts) {
    const QString nombreLargo = QStringLiteral("Carga_del_registro_de_direcciones_desde_el_bus_BDx");
    // The cases below count on a name exactly at the limit; a shorter one might not fill the grid
    // enough to force columns to be cut.
    ASSERT_EQ(nombreLargo.size(), 50);
    const struct {
        std::function<VentanaBusqueda*()> abrir;
        const char* larga;
        const char* captura;
        const char* alta;  // a signal stored first, or null
    } casos[] = {
        {[this] { return abrir<SYS_Elementos_Buscar>(); }, "Descripción", "catalogo-busqueda-elementos", nullptr},
        {[this] { return abrir<SYS_Operaciones_Buscar>(); }, "Desc. Larga", "catalogo-busqueda-operaciones", nullptr},
        {[this] { return abrir<SYS_Senales_Buscar>(); }, "Descripción", "catalogo-busqueda-senales", nullptr},
        {[this] { return abrir<SYS_Senales_Buscar>(); }, "Descripción", nullptr, "Señal de nombre largo"},
        {[this] { return abrir<SYS_Senales_Buscar>(); }, "Descripción", nullptr,
         "Su descripción también ocupa los 50 caracteres, ..."},
    };
    // The seed holds signals 1 to 23, so 24 is the first free number. It grows with each insert,
    // and the rows stay for the following cases: the last grid holds both long names.
    int numero = 24;
    for (const auto& c : casos) {
        // Stored before the window opens, so that the widths measured below already take the long
        // texts into account.
        if (c.alta)
            sql(QStringLiteral("INSERT INTO TB_Señales (SEÑAL_NUMERO, SEÑAL_NOMBRE, DESCRIPCION, TIPO, "
                               "Sistema) VALUES (?, ?, ?, 1, 'No')"),
                {numero++, nombreLargo, QString::fromUtf8(c.alta)});
        VentanaBusqueda* b = c.abrir();
        SCOPED_TRACE(b->windowTitle().toStdString() + (c.alta ? " + " + std::string(c.alta) : ""));
        QTableView* t = b->rejilla();
        ESPERAR_QUE(t->isVisible());
        const QAbstractItemModel* m = t->model();
        // Hidden columns take no room on screen, so they are left out of both the sum of widths
        // and the equal share.
        QList<int> columnas;
        for (int i = 0; i < m->columnCount(); ++i)
            if (!t->isColumnHidden(i)) columnas << i;
        const auto ocupado = [&] {
            int suma = 0;
            for (int i : columnas) suma += t->columnWidth(i);
            return suma;
        };
        // Waits instead of checking once, because the columns get their final widths while the
        // window's show and resize events are being handled.
        ESPERAR_IGUALES(ocupado(), t->viewport()->width());  // no blank strip, nothing behind it
        EXPECT_EQ(t->horizontalScrollBar()->maximum(), 0);
        if (c.alta) EXPECT_TRUE(t->verticalScrollBar()->isVisible());
        // Read only after the wait: the vertical scroll bar narrows the viewport, so an earlier
        // value could be too large.
        const int ancho = t->viewport()->width();
        int propios = 0;
        for (int i : columnas) propios += anchoPropio(t, i);
        // Integer division: 4 columns in 402 pixels give a share of 100. The two pixels left over
        // are why equal cuts are not compared to the exact pixel further down.
        const int parte = ancho / int(columnas.size());
        int menosMin = INT_MAX, menosMax = 0;  // what the columns above the share gave up
        for (int i : columnas) {
            const QString titulo = m->headerData(i, Qt::Horizontal).toString();
            SCOPED_TRACE(titulo.toStdString());
            const int propio = anchoPropio(t, i), w = t->columnWidth(i);
            EXPECT_LE(t->columnViewportPosition(i) + w, ancho);
            // Everything fits: each column keeps its own width and the long description adds the
            // rest. With own widths of 60, 80 and 100 in 300 pixels, a long column of 100 becomes
            // 100 + 300 - 240 = 160.
            if (propios <= ancho) {
                EXPECT_EQ(w, titulo == QString::fromUtf8(c.larga) ? propio + ancho - propios : propio);
            } else if (propio <= parte) {
                // A column that already fits in an equal share gives up nothing, even when the
                // others have to shrink.
                EXPECT_EQ(w, propio);
            } else {
                EXPECT_GE(w, parte);
                EXPECT_LE(w, propio);
                // Columns stopped at the share are left out of the minimum, since they could not
                // give more, but they count in the maximum, since they must not give more than the
                // others. Own widths 50, 120, 300 and 200 in 400 pixels end as 50, 100, 150 and
                // 100: only the third counts in the minimum, with 150, which is also the maximum.
                if (w > parte) menosMin = std::min(menosMin, propio - w);
                menosMax = std::max(menosMax, propio - w);
            }
        }
        // INT_MAX means that no column ended above the share, so there is nothing to compare.
        // Otherwise a difference of one pixel is allowed, because an excess of 291 over two
        // columns can only be split as 145 and 146.
        if (menosMin != INT_MAX) EXPECT_LE(menosMax - menosMin, 1);
        if (c.alta) {
            // Makes sure the stored signal really led to the shrinking branch; if the texts
            // fitted, the checks on equal cuts would not have run.
            EXPECT_GT(propios, ancho);
            const int nombre = t->horizontalHeader()->logicalIndex(1);
            EXPECT_LT(t->columnWidth(nombre), t->fontMetrics().horizontalAdvance(nombreLargo));  // cut
        }
        // The parent is the subwindow that holds the search. Cases with an added signal have no
        // picture name, so the pictures show the seed alone.
        if (c.captura) EXPECT_TRUE(guardarCaptura(b->parentWidget(), QString::fromLatin1(c.captura)));
        cerrar(b);
    }
}

TEST_F(Search, TheOperationSearchListsItsBoxesInTheirOrder) {
    auto* b = abrir<SYS_Operaciones_Buscar>();
    QList<QWidget*> cajas;
    for (QLineEdit* e : b->findChildren<QLineEdit*>()) cajas << e;
    // findChildren follows the order of the object tree, which need not be the order on screen, so
    // the boxes are sorted by height before their names are compared.
    std::sort(cajas.begin(), cajas.end(), [](QWidget* a, QWidget* z) { return a->y() < z->y(); });
    QStringList nombres, etiquetas;
    for (QWidget* w : cajas) {
        nombres << w->objectName();
        // Its label stands on its line, to its left.
        for (QLabel* l : b->findChildren<QLabel*>())
            if (l->parentWidget() == w->parentWidget() && std::abs(l->y() - w->y()) < 4) etiquetas << l->text();
    }
    EXPECT_EQ(nombres, (QStringList{"SYS_OPE_BUS_TXT_Codigo", "SYS_OPE_BUS_TXT_Descripcion",
                                    "SYS_OPE_BUS_TXT_NElementos"}));
    EXPECT_EQ(etiquetas, (QStringList{"Código :", "Descripción :", "Número de elementos :"}));
    // Tab walks them in the same order.
    const auto siguiente = [](QWidget* w) {
        // The focus chain also holds widgets that Tab skips, such as labels, so the walk goes on
        // until one accepts Tab focus. The chain is circular, and it contains the boxes
        // themselves, so the loop ends.
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    EXPECT_EQ(siguiente(cajas[0]), cajas[1]);
    EXPECT_EQ(siguiente(cajas[1]), cajas[2]);
}

TEST_F(Search, AcceptingNeedsExactlyOneRow) {
    auto* v = abrir<SYS_Elementos>();
    pulsar(v, "Buscar");
    // Pressing the button returns no pointer to the search, so the window is found among the main
    // window's children by its class, and its content is taken from the subwindow.
    auto* b = qobject_cast<VentanaBusqueda*>(
        principal().buscarHija(SYS_Elementos_Buscar::staticMetaObject)->widget());
    ASSERT_NE(b, nullptr);
    // Accepted first with no row selected, then with rows 1 and 3 selected. Each attempt must
    // leave one message and keep the window open.
    b->Aceptar_Click();
    elegir(b, {1, 3});
    b->Aceptar_Click();
    // Fatal on purpose: the next lines index both messages and would read past the end of a
    // shorter list.
    ASSERT_EQ(mensajes.vistos.size(), 2);
    EXPECT_EQ(mensajes.vistos[0].texto, QStringLiteral("Debe seleccionar un registro"));
    EXPECT_EQ(mensajes.vistos[1].texto, QStringLiteral("Solamente puede seleccionar un registro"));
    for (const plat::Mensaje& m : mensajes.vistos) {
        EXPECT_EQ(m.titulo, QStringLiteral("Información"));
        EXPECT_EQ(m.icono, plat::Icono::Informacion);
    }
    // A double click with two rows: nothing, and no message.
    emit b->rejilla()->doubleClicked(b->rejilla()->model()->index(1, 0));
    EXPECT_EQ(mensajes.vistos.size(), 2);
    EXPECT_NE(principal().buscarHija(SYS_Elementos_Buscar::staticMetaObject), nullptr);
    EXPECT_EQ(texto(v, "SYS_ELE_TXT_Codigo"), QStringLiteral("1"));
    // One row by double click: the record window shows it.
    b->rejilla()->clearSelection();
    // Emitting the signal by hand does not select anything as a real mouse click would, so the row
    // has to be selected first. The earlier selection was cleared because this call only adds to
    // it.
    elegir(b, {3});
    emit b->rejilla()->doubleClicked(b->rejilla()->model()->index(3, 0));
    // The closed window is deleted through a posted event. Delivering it here, without a full
    // event loop, lets the next line tell a closed window from one that is still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(principal().buscarHija(SYS_Elementos_Buscar::staticMetaObject), nullptr);
    EXPECT_EQ(texto(v, "SYS_ELE_TXT_Codigo"), QStringLiteral("4"));
    EXPECT_EQ(texto(v, "SYS_ELE_TXT_Alias"), QStringLiteral("CP"));
}

TEST_F(Search, AChoiceShowsTheSignalEvenWhileALookupLeftTheResultSetFiltered) {
    auto* v = abrir<SYS_Senales>();
    pulsar(v, "Buscar");
    auto* b = qobject_cast<VentanaBusqueda*>(
        principal().buscarHija(SYS_Senales_Buscar::staticMetaObject)->widget());
    ASSERT_NE(b, nullptr);
    // Narrowing to "wr" puts signal 20 in the first row, so row 0 below is a position in the
    // narrowed grid and not in the table.
    b->caja("SEÑAL_NOMBRE")->setText(QStringLiteral("wr"));
    ObtenerNombreSenalMaquina(QStringLiteral("Li"));  // filters rsTB_Señales on signal 1
    elegir(b, {0});
    // Return in a text box accepts the selected row, just as the button does.
    QTest::keyClick(b->caja("SEÑAL_NOMBRE"), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(principal().buscarHija(SYS_Senales_Buscar::staticMetaObject), nullptr);
    EXPECT_EQ(texto(v, "SYS_SEN_TXT_Codigo"), QStringLiteral("20"));
    EXPECT_EQ(texto(v, "SYS_SEN_TXT_Nombre"), QStringLiteral("Wr"));
    // The choice has to remove the lookup's filter: signal 20 lies outside a set limited to signal
    // 1.
    EXPECT_TRUE(rs(QStringLiteral("TB_Señales")).Filter().vacio());
    // Moving on to 21 shows that the result set is whole again and placed on the chosen signal,
    // and that the window did not just display its fields.
    pulsar(v, "Siguiente");
    EXPECT_EQ(texto(v, "SYS_SEN_TXT_Codigo"), QStringLiteral("21"));
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(Search, AChoiceDuringAnEditIsRefusedAndTheSearchStaysOpen) {
    sql("INSERT INTO TB_Elementos (ELEMENTO_NUMERO, DESCRIPCION, DESCRIPCION_LARGA, X, Y, Xf, Yf, Grosor) "
        "VALUES (6, 'Reg', 'Registro', 1, 1, 1, 1, 1)");
    // The row was inserted by plain SQL, past the shared result sets. They are reread so that the
    // record window can move to number 6.
    RefrescarRecordsets();
    auto* v = abrir<SYS_Elementos>();
    pulsar(v, "Buscar");
    auto* b = qobject_cast<VentanaBusqueda*>(
        principal().buscarHija(SYS_Elementos_Buscar::staticMetaObject)->widget());
    mostrar(v, 6);
    pulsar(v, "Modificar");
    escribir(v, "SYS_ELE_TXT_Alias", QStringLiteral("Rx"));
    // Row 0 is element 1, a different record from the one being edited, so accepting it would
    // replace the fields being typed.
    elegir(b, {0});
    b->Aceptar_Click();
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Informacion);
    EXPECT_NE(principal().buscarHija(SYS_Elementos_Buscar::staticMetaObject), nullptr);
    EXPECT_TRUE(v->editando());
    EXPECT_EQ(texto(v, "SYS_ELE_TXT_Alias"), QStringLiteral("Rx"));
    // The refusal must leave the edit usable: saving afterwards still writes "Rx" to element 6.
    // The value is read back from the table, not from the window.
    pulsar(v, "Guardar");
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM TB_Elementos WHERE ELEMENTO_NUMERO = 6")).toString(),
              QStringLiteral("Rx"));
}

// The search hands its choice to the record window of its table that is open when the user
// chooses, not to the one that opened it: closed and opened again meanwhile, the new one shows
// the choice, and refuses it during an edit. With none open, the choice still moves the
// shared result set, which the next record window shows.
TEST_F(Search, AChoiceReachesTheRecordWindowOpenNowWhicheverOpenedTheSearch) {
    auto* v = abrir<SYS_Operaciones>();
    pulsar(v, "Buscar");
    QMdiSubWindow* s = principal().buscarHija(SYS_Operaciones_Buscar::staticMetaObject);
    ASSERT_NE(s, nullptr);
    // QPointer turns null when the window is destroyed, so the test can ask whether the search has
    // closed without touching a deleted object.
    QPointer<VentanaBusqueda> b = static_cast<VentanaBusqueda*>(s->widget());
    cerrar(v);
    ASSERT_EQ(principal().buscarHija(SYS_Operaciones::staticMetaObject), nullptr);
    auto* otra = abrir<SYS_Operaciones>();
    ASSERT_EQ(texto(otra, "SYS_OPE_TXT_Codigo"), QStringLiteral("1"));

    pulsar(otra, "Modificar");
    escribir(otra, "SYS_OPE_TXT_DescripcionLarga", QStringLiteral("A medias"));
    elegir(b, {3});
    b->Aceptar_Click();
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_TRUE(mensajes.vistos[0].texto.startsWith(QStringLiteral("Termine o cancele")));
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Informacion);
    EXPECT_EQ(mensajes.vistos[0].titulo, QStringLiteral("Información"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Checked after the pending deletions have been delivered, so a non-null pointer really means
    // that the refused choice left the search open.
    ASSERT_FALSE(b.isNull());
    EXPECT_TRUE(otra->editando());
    EXPECT_EQ(texto(otra, "SYS_OPE_TXT_DescripcionLarga"), QStringLiteral("A medias"));

    pulsar(otra, "Eliminar");  // cancels the edit
    // Row 3 is still selected from the refused attempt, so Return on the grid repeats that same
    // choice, now with no edit in the way.
    QTest::keyClick(b->rejilla(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(texto(otra, "SYS_OPE_TXT_Codigo"), QStringLiteral("4"));
    EXPECT_EQ(texto(otra, "SYS_OPE_TXT_Descripcion"), QStringLiteral("ADD"));
    // The step to 5 shows that the shared result set moved along with the window to operation 4.
    pulsar(otra, "Siguiente");
    EXPECT_EQ(texto(otra, "SYS_OPE_TXT_Codigo"), QStringLiteral("5"));

    // No record window open: the choice moves the result set and the search closes.
    pulsar(otra, "Buscar");
    b = static_cast<VentanaBusqueda*>(
        principal().buscarHija(SYS_Operaciones_Buscar::staticMetaObject)->widget());
    cerrar(otra);
    elegir(b, {8});
    b->Aceptar_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isNull());
    // Row 8 is the ninth operation. With no window to show it, the position of the shared result
    // set is the only trace of the choice, and the record window opened next starts from there.
    EXPECT_EQ(rs(QStringLiteral("TB_Operaciones")).Fields(QStringLiteral("OPERACION_NUMERO")).toInt(), 9);
    EXPECT_EQ(texto(abrir<SYS_Operaciones>(), "SYS_OPE_TXT_Codigo"), QStringLiteral("9"));
    // Still the single message of the refused edit: the later choices, with and without a record
    // window, raised none.
    EXPECT_EQ(mensajes.vistos.size(), 1);
}

TEST_F(Search, EscClosesTheSearchWithoutMovingTheRecordWindow) {
    auto* v = abrir<SYS_Elementos>();
    // Moves to record 2 so that the checks can tell "unchanged" from both a return to the first
    // record and a jump to the fifth, which is the row selected below.
    pulsar(v, "Siguiente");
    for (const char* donde : {"caja", "rejilla", "Aceptar", "Salir"}) {
        SCOPED_TRACE(donde);
        pulsar(v, "Buscar");
        auto* b = qobject_cast<VentanaBusqueda*>(
            principal().buscarHija(SYS_Elementos_Buscar::staticMetaObject)->widget());
        ASSERT_NE(b, nullptr);
        elegir(b, {4});
        // The names are compared as std::string because == between two const char* would compare
        // addresses. Any other name is taken as a button's.
        QWidget* w = std::string(donde) == "caja"      ? static_cast<QWidget*>(b->caja("DESCRIPCION"))
                     : std::string(donde) == "rejilla" ? static_cast<QWidget*>(b->rejilla())
                                                       : static_cast<QWidget*>(b->boton(donde));
        QTest::keyClick(w, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(principal().buscarHija(SYS_Elementos_Buscar::staticMetaObject), nullptr);
        EXPECT_EQ(texto(v, "SYS_ELE_TXT_Codigo"), QStringLiteral("2"));
        // The shared result set is checked as well as the window, since a choice could move it
        // without the text box showing so yet.
        EXPECT_EQ(rs(QStringLiteral("TB_Elementos")).Fields(QStringLiteral("ELEMENTO_NUMERO")).toInt(), 2);
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

// With an instruction open, its three views in the main window: a choice leaves the record
// window that shows it active, with the keyboard; Salir (Esc too) gives the activation back to
// the record window that pressed "Busqueda", even when another window was active meanwhile.
TEST_F(Search, AfterTheSearchTheRecordWindowIsActiveWithTheKeyboard) {
    CPU_Grafico::abrir();
    CPU_Cronograma::abrir();
    CPU_Historial::abrir();
    QMdiArea* area = principal().area();
    ASSERT_EQ(area->subWindowList().size(), 3);
    auto* v = abrir<SYS_Senales>();
    QMdiSubWindow* registro = principal().buscarHija(SYS_Senales::staticMetaObject);
    // The order matters: the accepting cases come first and leave the record window on signal 6,
    // which the closing cases must then find unchanged.
    const struct {
        const char* como;
        bool elige;
    } casos[] = {{"Aceptar", true}, {"Enter", true}, {"Salir", false}, {"Esc", false},
                 {"close box", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        area->setActiveSubWindow(registro);
        pulsar(v, "Buscar");
        QMdiSubWindow* s = principal().buscarHija(SYS_Senales_Buscar::staticMetaObject);
        ASSERT_NE(s, nullptr);
        auto* b = static_cast<VentanaBusqueda*>(s->widget());
        // The user looks at the diagram, then comes back to the search.
        area->setActiveSubWindow(area->subWindowList().front());
        // With another window activated in between, the record window is no longer the one active
        // just before the search, so going back to the previously active window would not be
        // enough to pass.
        area->setActiveSubWindow(s);
        // Row 5 is signal 6, the one to be accepted. The closing cases select row 2 instead, so a
        // choice taken by mistake would show as signal 3.
        elegir(b, {c.elige ? 5 : 2});
        const std::string como = c.como;
        if (como == "Enter") QTest::keyClick(b->rejilla(), Qt::Key_Return);
        else if (como == "Esc") QTest::keyClick(b->caja("SEÑAL_NOMBRE"), Qt::Key_Escape);
        else if (como == "close box") s->close();  // what its title bar's button does
        else b->boton(c.como)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(principal().buscarHija(SYS_Senales_Buscar::staticMetaObject), nullptr);
        // Activation and focus may settle only after further events, so both are awaited. Any
        // widget inside the record window may hold the keyboard.
        ESPERAR_IGUALES(area->activeSubWindow(), registro);
        ESPERAR_QUE(v->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(texto(v, "SYS_SEN_TXT_Codigo"), QStringLiteral("6"));  // the 6th row, chosen once
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

}  // namespace
