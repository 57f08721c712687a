// The catalog search windows on the seed: the grid narrowed by its boxes, patterns that ignore
// letter case for every letter, texts that cannot break the query, and the choice handed back
// to the record window.
#include "admin/SYS_Elementos.h"
#include "admin/SYS_Elementos_Buscar.h"
#include "admin/SYS_Operaciones_Buscar.h"
#include "admin/SYS_Senales.h"
#include "admin/SYS_Senales_Buscar.h"
#include "platform/db/ComoSinMayusculas.h"
#include "store/Lectores.h"
#include "support/Catalogo.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

namespace {

using Search = ConCatalogo;

// The values of a column of the grid, in the order shown.
QStringList columna(VentanaBusqueda* b, int visual) {
    QTableView* t = b->rejilla();
    const int c = t->horizontalHeader()->logicalIndex(visual);
    QStringList v;
    for (int f = 0; f < t->model()->rowCount(); ++f) v << t->model()->index(f, c).data().toString();
    return v;
}

QStringList encabezados(VentanaBusqueda* b) {
    QTableView* t = b->rejilla();
    QStringList v;
    for (int i = 0; i < t->model()->columnCount(); ++i) {
        const int c = t->horizontalHeader()->logicalIndex(i);
        if (!t->isColumnHidden(c)) v << t->model()->headerData(c, Qt::Horizontal).toString();
    }
    return v;
}

void elegir(VentanaBusqueda* b, std::initializer_list<int> filas) {
    QItemSelectionModel* s = b->rejilla()->selectionModel();
    for (int f : filas)
        s->select(b->rejilla()->model()->index(f, 0),
                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

TEST(CaseFoldingLike, IgnoresTheCaseOfEveryLetterAndKeepsTheWildcards) {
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
    for (const auto& c : casos)
        EXPECT_EQ(plat::CoincideLike(QString::fromUtf8(c.patron), QString::fromUtf8(c.texto)), c.coincide)
            << c.patron << " / " << c.texto;
    EXPECT_TRUE(plat::CoincideLike(QStringLiteral("10!%"), QStringLiteral("10%"), '!'));
    EXPECT_FALSE(plat::CoincideLike(QStringLiteral("10!%"), QStringLiteral("100"), '!'));
}

TEST_F(Search, TheBoxesNarrowTheGridOfEachTable) {
    const struct {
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
    for (const auto& c : casos) {
        VentanaBusqueda* b = c.abrir();
        std::string traza = b->windowTitle().toStdString();
        for (const auto& [col, t] : c.cajas) {
            traza += std::string(" ") + col + "=" + t;
            b->caja(col)->setText(QString::fromUtf8(t));
        }
        SCOPED_TRACE(traza);
        EXPECT_EQ(columna(b, 0), c.codigos);
        cerrar(b);
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(Search, QuotesAndBracketsListNothingAndRaiseNoError) {
    auto* b = abrir<SYS_Senales_Buscar>();
    for (const char* col : {"SEÑAL_NUMERO", "SEÑAL_NOMBRE", "DESCRIPCION", "TIPO"}) {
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
    s->caja("SEÑAL_NOMBRE")->setText(QStringLiteral("Sel"));
    EXPECT_EQ(encabezados(s), (QStringList{"Código", "Nombre", "Descripción", "Tipo"}));
    EXPECT_EQ(columna(s, 1), QStringList{"Selop"});
}

TEST_F(Search, AcceptingNeedsExactlyOneRow) {
    auto* v = abrir<SYS_Elementos>();
    pulsar(v, "Buscar");
    auto* b = qobject_cast<VentanaBusqueda*>(
        principal().buscarHija(SYS_Elementos_Buscar::staticMetaObject)->widget());
    ASSERT_NE(b, nullptr);
    b->Aceptar_Click();
    elegir(b, {1, 3});
    b->Aceptar_Click();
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
    elegir(b, {3});
    emit b->rejilla()->doubleClicked(b->rejilla()->model()->index(3, 0));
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
    b->caja("SEÑAL_NOMBRE")->setText(QStringLiteral("wr"));
    ObtenerNombreSenalMaquina(QStringLiteral("Li"));  // filters rsTB_Señales on signal 1
    elegir(b, {0});
    QTest::keyClick(b->caja("SEÑAL_NOMBRE"), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(principal().buscarHija(SYS_Senales_Buscar::staticMetaObject), nullptr);
    EXPECT_EQ(texto(v, "SYS_SEN_TXT_Codigo"), QStringLiteral("20"));
    EXPECT_EQ(texto(v, "SYS_SEN_TXT_Nombre"), QStringLiteral("Wr"));
    EXPECT_TRUE(rs(QStringLiteral("TB_Señales")).Filter().vacio());
    pulsar(v, "Siguiente");
    EXPECT_EQ(texto(v, "SYS_SEN_TXT_Codigo"), QStringLiteral("21"));
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(Search, AChoiceDuringAnEditIsRefusedAndTheSearchStaysOpen) {
    sql("INSERT INTO TB_Elementos (ELEMENTO_NUMERO, DESCRIPCION, DESCRIPCION_LARGA, X, Y, Xf, Yf, Grosor) "
        "VALUES (6, 'Reg', 'Registro', 1, 1, 1, 1, 1)");
    RefrescarRecordsets();
    auto* v = abrir<SYS_Elementos>();
    pulsar(v, "Buscar");
    auto* b = qobject_cast<VentanaBusqueda*>(
        principal().buscarHija(SYS_Elementos_Buscar::staticMetaObject)->widget());
    mostrar(v, 6);
    pulsar(v, "Modificar");
    escribir(v, "SYS_ELE_TXT_Alias", QStringLiteral("Rx"));
    elegir(b, {0});
    b->Aceptar_Click();
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Informacion);
    EXPECT_NE(principal().buscarHija(SYS_Elementos_Buscar::staticMetaObject), nullptr);
    EXPECT_TRUE(v->editando());
    EXPECT_EQ(texto(v, "SYS_ELE_TXT_Alias"), QStringLiteral("Rx"));
    pulsar(v, "Guardar");
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM TB_Elementos WHERE ELEMENTO_NUMERO = 6")).toString(),
              QStringLiteral("Rx"));
}

TEST_F(Search, EscClosesTheSearchWithoutMovingTheRecordWindow) {
    auto* v = abrir<SYS_Elementos>();
    pulsar(v, "Siguiente");
    for (const char* donde : {"caja", "rejilla", "Aceptar", "Salir"}) {
        SCOPED_TRACE(donde);
        pulsar(v, "Buscar");
        auto* b = qobject_cast<VentanaBusqueda*>(
            principal().buscarHija(SYS_Elementos_Buscar::staticMetaObject)->widget());
        ASSERT_NE(b, nullptr);
        elegir(b, {4});
        QWidget* w = std::string(donde) == "caja"      ? static_cast<QWidget*>(b->caja("DESCRIPCION"))
                     : std::string(donde) == "rejilla" ? static_cast<QWidget*>(b->rejilla())
                                                       : static_cast<QWidget*>(b->boton(donde));
        QTest::keyClick(w, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(principal().buscarHija(SYS_Elementos_Buscar::staticMetaObject), nullptr);
        EXPECT_EQ(texto(v, "SYS_ELE_TXT_Codigo"), QStringLiteral("2"));
        EXPECT_EQ(rs(QStringLiteral("TB_Elementos")).Fields(QStringLiteral("ELEMENTO_NUMERO")).toInt(), 2);
    }
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

}  // namespace
