// Data-bound controls: a data control read in batches as its grid shows them, and the data
// combo (the shown text, the value from the bound column, and when it counts as having a
// chosen item).
#include "platform/db/DataControl.h"
#include "platform/ui/DataCombo.h"
#include "store/ConexionBD.h"
#include "support/Espera.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>

namespace {

// Every test starts with the combo filled from the addressing-mode table and shown, but with
// nothing picked. The list displays ModoDireccionamiento while the value comes from NumeroModo, so
// the two can be checked apart.
class DataComboTest : public BaseDatosSembrada {
protected:
    // The base SetUp goes first because the row source is taken from the database it prepares. A
    // failed ASSERT here makes GoogleTest skip the test body.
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
    // Filling the list must not pick its first row, as a plain QComboBox would.
    EXPECT_TRUE(combo.Text().isEmpty());
    EXPECT_FALSE(combo.elegido());
    // Indexes count from 0 and NumeroModo from 1, so index 6 is the seventh row, "Pila", with the
    // value "7".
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
        // The combo is shared by all the cases, so the text of the previous one is deleted first.
        // In the last case no key is typed after this, and the deletion alone leaves the text
        // empty.
        QTest::keyClick(combo.lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(combo.lineEdit(), QString::fromLatin1(c.texto));
        EXPECT_EQ(combo.Text(), QString::fromLatin1(c.texto));
        EXPECT_EQ(combo.BoundText(), QString::fromLatin1(c.valor));
        EXPECT_EQ(combo.elegido(), c.elegido);
    }
}

TEST_F(DataComboTest, ReportsEachChangeOfTextOnceAndNoneWhenTheListIsReloaded) {
    // The spy is attached after SetUp, so nothing emitted while the list was first filled is
    // counted.
    QSignalSpy cambios(&combo, &plat::DataCombo::Change);
    combo.setText(QStringLiteral("Indexado"));
    EXPECT_EQ(cambios.count(), 1);
    combo.setText(QStringLiteral("Indexado"));
    EXPECT_EQ(cambios.count(), 1);
    combo.setRowSource(rs(QStringLiteral("TB_ModoDireccionamientos")));
    EXPECT_EQ(cambios.count(), 1);
    EXPECT_EQ(combo.Text(), QStringLiteral("Indexado"));
    EXPECT_EQ(combo.BoundText(), QStringLiteral("6"));
    // Setting the value works backwards: "3" is looked up in the bound column and its row's text
    // is shown, which is the second real change.
    combo.setBoundText(QStringLiteral("3"));
    EXPECT_EQ(combo.Text(), QStringLiteral("Directo"));
    EXPECT_EQ(cambios.count(), 2);
}

TEST_F(DataComboTest, AReloadedListDecidesWhatTheSameTextMeans) {
    combo.setText(QStringLiteral("Pila"));
    ASSERT_TRUE(combo.elegido());
    plat::DataControl dc(ConexionBD().Tutorial());
    // Only modes 1 and 2 pass the filter, so "Pila", mode 7, stays as text but no longer names a
    // row.
    dc.setRecordSource(QStringLiteral("SELECT * FROM TB_ModoDireccionamientos WHERE NumeroModo < ?"), {3});
    ASSERT_TRUE(dc.Refresh());
    combo.setRowSource(dc.Recordset_());
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.Text(), QStringLiteral("Pila"));
    EXPECT_FALSE(combo.elegido());
}

// A grid over a control read in batches, on a table of 600 numbered rows.
class ControlPorPartes : public BaseDatosSembrada {
protected:
    void SetUp() override {
        BaseDatosSembrada::SetUp();
        sql(QStringLiteral("CREATE TABLE Numeros (N INTEGER)"));
        // The recursion starts at 1 and adds a row while x is below 600, so the last number is
        // 600.
        sql(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                           "WHERE x < 600) INSERT INTO Numeros SELECT x FROM n"));
        grid.setModel(control.model());
        // The small height keeps the first batch well short of 600 rows, which leaves some for
        // scrolling to fetch.
        grid.resize(200, 150);
        grid.show();
        // Nothing is refreshed here: each test calls Refresh itself. The bound 0 lets every row
        // through.
        control.setRecordSource(QStringLiteral("SELECT N FROM Numeros WHERE N > ?"), {0});
    }
    // Scrolls the grid down until it has read every row; the numbers it shows.
    QList<int> bajarAlFinal() {
        // Reaching the bottom makes the view ask its model for more, and processing events lets
        // the scroll range grow before the next step. The limit of 100 steps turns a model that
        // never finishes into a failed comparison instead of a hang.
        for (int paso = 0; paso < 100 && control.model()->canFetchMore({}); ++paso) {
            grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
            QApplication::processEvents();
        }
        QList<int> n;
        for (int f = 0; f < control.model()->rowCount(); ++f)
            n << control.model()->index(f, 0).data().toInt();
        return n;
    }
    static QList<int> deUnoA(int ultimo) {
        QList<int> n;
        for (int i = 1; i <= ultimo; ++i) n << i;
        return n;
    }

    // Declared before the grid so that it is destroyed after it, and the view never outlives its
    // model.
    plat::DataControl control{ConexionBD().Tutorial(), nullptr, plat::DataControl::Lectura::PorPartes};
    QTableView grid;
};

TEST_F(ControlPorPartes, ScrollingToTheEndShowsEveryRowInOrder) {
    ASSERT_TRUE(control.Refresh());
    EXPECT_LT(control.model()->rowCount(), 600);  // only what the grid can show is read
    EXPECT_EQ(bajarAlFinal(), deUnoA(600));
    EXPECT_FALSE(control.model()->canFetchMore({}));
}

TEST_F(ControlPorPartes, RowsWrittenOrTablesDroppedAfterTheRefreshChangeNothingShown) {
    ASSERT_TRUE(control.Refresh());
    // No statement is left open: the table can go at once.
    sql(QStringLiteral("DELETE FROM Numeros WHERE N <= 100"));
    sql(QStringLiteral("INSERT INTO Numeros VALUES (1000)"));
    // One batch is requested after the writes and the rest after the drop, so both must still give
    // the rows as they were at the refresh: 1 to 100 present, 1000 absent.
    control.model()->fetchMore({});
    sql(QStringLiteral("DROP TABLE Numeros"));
    EXPECT_EQ(bajarAlFinal(), deUnoA(600));
}

TEST_F(ControlPorPartes, AFailingQueryLeavesTheRowsAndTheResultSetAsTheyWere) {
    ASSERT_TRUE(control.Refresh());
    control.setRecordSource(QStringLiteral("SELECT N FROM NoHay"));
    EXPECT_FALSE(control.Refresh());
    // The count covers the whole result, including rows the grid has not read yet, and the old
    // query's remaining batches must still arrive.
    EXPECT_EQ(control.Recordset_().RecordCount(), 600);
    EXPECT_EQ(bajarAlFinal(), deUnoA(600));
}

}  // namespace
