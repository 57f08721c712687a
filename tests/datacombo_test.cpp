// The data combo: the shown text, the value from the bound column, and when it counts as
// having a chosen item.
#include "platform/db/DataControl.h"
#include "platform/ui/DataCombo.h"
#include "store/ConexionBD.h"
#include "support/Espera.h"
#include "support/Fixtures.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

class DataComboTest : public BaseDatosSembrada {
protected:
    void SetUp() override {
        BaseDatosSembrada::SetUp();
        combo.setListField(QStringLiteral("ModoDireccionamiento"));
        combo.setBoundColumn(QStringLiteral("NumeroModo"));
        combo.setRowSource(rs(QStringLiteral("TB_ModoDireccionamientos")));
        ASSERT_TRUE(mostrarActiva(&combo));
    }
    plat::DataCombo combo;
};

TEST_F(DataComboTest, ShowsTheListFieldAndGivesTheBoundColumnOfTheChosenRow) {
    ASSERT_EQ(combo.count(), 8);
    EXPECT_EQ(combo.itemText(6), QStringLiteral("Pila"));
    EXPECT_TRUE(combo.Text().isEmpty());
    EXPECT_FALSE(combo.elegido());
    combo.setCurrentIndex(6);
    EXPECT_EQ(combo.Text(), QStringLiteral("Pila"));
    EXPECT_EQ(combo.BoundText(), QStringLiteral("7"));
    EXPECT_TRUE(combo.elegido());
}

TEST_F(DataComboTest, TypedTextIsChosenOnlyWhenItNamesARowExactly) {
    struct Caso {
        const char* texto;
        const char* valor;
        bool elegido;
    };
    const Caso casos[] = {
        {"Registro", "2", true},
        {"Registr", "Registr", false},   // no row: the text is its own value
        {"registro", "registro", false},  // letter case counts
        {"", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        combo.lineEdit()->selectAll();
        QTest::keyClick(combo.lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(combo.lineEdit(), QString::fromLatin1(c.texto));
        EXPECT_EQ(combo.Text(), QString::fromLatin1(c.texto));
        EXPECT_EQ(combo.BoundText(), QString::fromLatin1(c.valor));
        EXPECT_EQ(combo.elegido(), c.elegido);
    }
}

TEST_F(DataComboTest, ReportsEachChangeOfTextOnceAndNoneWhenTheListIsReloaded) {
    QSignalSpy cambios(&combo, &plat::DataCombo::Change);
    combo.setText(QStringLiteral("Indexado"));
    EXPECT_EQ(cambios.count(), 1);
    combo.setText(QStringLiteral("Indexado"));
    EXPECT_EQ(cambios.count(), 1);
    combo.setRowSource(rs(QStringLiteral("TB_ModoDireccionamientos")));
    EXPECT_EQ(cambios.count(), 1);
    EXPECT_EQ(combo.Text(), QStringLiteral("Indexado"));
    EXPECT_EQ(combo.BoundText(), QStringLiteral("6"));
    combo.setBoundText(QStringLiteral("3"));
    EXPECT_EQ(combo.Text(), QStringLiteral("Directo"));
    EXPECT_EQ(cambios.count(), 2);
}

TEST_F(DataComboTest, AReloadedListDecidesWhatTheSameTextMeans) {
    combo.setText(QStringLiteral("Pila"));
    ASSERT_TRUE(combo.elegido());
    plat::DataControl dc(ConexionBD().Tutorial());
    dc.setRecordSource(QStringLiteral("SELECT * FROM TB_ModoDireccionamientos WHERE NumeroModo < ?"), {3});
    ASSERT_TRUE(dc.Refresh());
    combo.setRowSource(dc.Recordset_());
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.Text(), QStringLiteral("Pila"));
    EXPECT_FALSE(combo.elegido());
}

}  // namespace
