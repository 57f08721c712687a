// Writes through a result set: an edit lands on the row it was made on, and only on a row
// that still holds what the result set read.
#include "platform/db/DataEnvironment.h"
#include "support/Fixtures.h"

#include <functional>

using plat::Criterio;

namespace {

// Tests here edit or delete through a result set while the same rows are changed through the
// connection, then compare the whole stored table with the rows it should hold. Each test starts
// with three result sets open: one on T, which has no declared key, one on K, whose key is its
// rowid, and Aux, a query on T. They are shared objects that keep their cursor, filter, sort and
// pending edit between calls, so a test that loops over cases has to reset both the table and the
// result set each time.
class Escrituras : public DirectorioTemporal {
protected:
    void SetUp() override {
        DirectorioTemporal::SetUp();
        QString error;
        ASSERT_TRUE(de.Tutorial().Abrir(ruta("t.db"), QString(), &error)) << error.toStdString();
        // T has no declared key (its rowid is hidden); K's ID is the rowid itself.
        ASSERT_TRUE(de.Tutorial().ExecuteScript(QStringLiteral(
            "CREATE TABLE T (N INTEGER, NOMBRE TEXT, TIPO INTEGER);"
            "INSERT INTO T VALUES (1,'uno',1),(2,'dos',NULL),(3,'tres',1);"
            "CREATE TABLE K (ID INTEGER PRIMARY KEY, NOMBRE TEXT);"
            "INSERT INTO K VALUES (1,'a'),(2,'b');")));
        de.declarar(QStringLiteral("T"), QStringLiteral("T"), true, false);
        de.declarar(QStringLiteral("K"), QStringLiteral("K"), true, false);
        de.declarar(QStringLiteral("Aux"), QStringLiteral("select * from T"), false, false);
        // Opening comes last: the tables must exist for the queries, and the loop reaches just the
        // commands declared by then.
        for (int i = 0; i < de.count(); ++i) ASSERT_TRUE(de.item(i).Open());
    }
    // Reads the stored rows with a query of its own, so a stale result set cannot colour the
    // answer. NULL is spelled out to keep it apart from empty text: (2,'dos',NULL) becomes
    // "2|dos|NULL".
    QStringList tabla(const QString& t) {
        QStringList r;
        for (const auto& f : de.Tutorial().Consultar("SELECT * FROM " + t + " ORDER BY rowid").filas) {
            QStringList celdas;
            for (const QVariant& v : f) celdas << (v.isNull() ? "NULL" : v.toString());
            r << celdas.join('|');
        }
        return r;
    }
    plat::Recordset& t() { return de.rs(QStringLiteral("T")); }
    plat::DataEnvironment de;
};

// Each of the three moves leaves the cursor on N = 3: Find walks to it, the filter leaves it
// alone, and the descending sort puts it first. One set of expectations therefore serves them all.
TEST_F(Escrituras, AnEditIsStoredOnItsOwnRowBeforeFindFilterOrSortMoves) {
    const QVector<QPair<const char*, std::function<bool(plat::Recordset&)>>> movimientos = {
        {"Find", [](plat::Recordset& r) { return r.Find(Criterio::igual("N", 3)); }},
        {"setFilter", [](plat::Recordset& r) { return r.setFilter(Criterio::igual("N", 3)); }},
        {"setSort", [](plat::Recordset& r) { return r.setSort("N DESC"); }},
    };
    for (const auto& [nombre, mover] : movimientos) {
        SCOPED_TRACE(nombre);
        ASSERT_TRUE(de.Tutorial().ExecuteScript(
            "DELETE FROM T; INSERT INTO T VALUES (1,'uno',1),(2,'dos',NULL),(3,'tres',1);"));
        // Requery must follow the script, or the result set would still hold the rows edited in
        // the round before.
        ASSERT_TRUE(t().Requery());
        ASSERT_TRUE(t().setField("NOMBRE", "editado"));  // on row 1
        ASSERT_TRUE(mover(t()));
        EXPECT_EQ(t().Fields("N").toInt(), 3);
        EXPECT_EQ(t().Texto("NOMBRE"), "tres");
        EXPECT_TRUE(t().Update());  // nothing pending any more
        EXPECT_EQ(tabla("T"), (QStringList{"1|editado|1", "2|dos|NULL", "3|tres|1"}));
        // The same object serves the next round. A leftover "N DESC" would put row 3 first, and
        // the edit meant for row 1 would land there.
        t().clearFilter();
        t().setSort(QString());
    }
}

TEST_F(Escrituras, AWriteToARowChangedOrDeletedMeanwhileFailsAndWritesNothing) {
    struct Caso {
        // SQL run between the reading of row 2 and the write through the result set.
        const char* entretanto;
        // True tries Delete, false tries an edit followed by Update.
        bool borrar;
        // The table after both steps, which is the effect of the interim statement alone.
        QStringList queda;
    };
    const QVector<Caso> casos = {
        {"UPDATE T SET NOMBRE = 'otro' WHERE N = 2", false, {"1|uno|1", "2|otro|NULL", "3|tres|1"}},
        {"DELETE FROM T WHERE N = 2", false, {"1|uno|1", "3|tres|1"}},
        {"UPDATE T SET TIPO = 7 WHERE N = 2", true, {"1|uno|1", "2|dos|7", "3|tres|1"}},
        {"DELETE FROM T WHERE N = 2", true, {"1|uno|1", "3|tres|1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.entretanto) + (c.borrar ? " / Delete" : " / Update"));
        ASSERT_TRUE(de.Tutorial().ExecuteScript(
            "DELETE FROM T; INSERT INTO T VALUES (1,'uno',1),(2,'dos',NULL),(3,'tres',1);"));
        ASSERT_TRUE(t().Requery());
        ASSERT_TRUE(t().MoveNext());
        ASSERT_EQ(t().Fields("N").toInt(), 2);
        ASSERT_TRUE(de.Tutorial().Execute(c.entretanto));  // another user's write
        if (c.borrar) {
            // The row was read with TIPO NULL and may now hold 7; deleting it would throw away a
            // change this reader has not seen.
            EXPECT_FALSE(t().Delete());
        } else {
            ASSERT_TRUE(t().setField("NOMBRE", "mio"));
            EXPECT_FALSE(t().Update());
        }
        EXPECT_FALSE(t().ultimoError().isEmpty());
        EXPECT_EQ(tabla("T"), c.queda);
    }
}

TEST_F(Escrituras, OnATableWithAKeyAChangeToAnotherColumnMeanwhileDoesNotStopAnUpdate) {
    ASSERT_TRUE(de.Tutorial().ExecuteScript("ALTER TABLE K ADD COLUMN TIPO INTEGER;"));
    plat::Recordset& k = de.rs(QStringLiteral("K"));
    // The snapshot was taken before TIPO existed, so it is read again to include the new column,
    // NULL in both rows.
    ASSERT_TRUE(k.Requery());
    ASSERT_TRUE(k.MoveNext());
    ASSERT_TRUE(de.Tutorial().Execute("UPDATE K SET TIPO = 7 WHERE ID = 2"));
    ASSERT_TRUE(k.setField("NOMBRE", "mio"));
    EXPECT_TRUE(k.Update());
    // The 7 survives because the update stores the edited column and does not put back the NULL
    // that was read for TIPO.
    EXPECT_EQ(tabla("K"), (QStringList{"1|a|NULL", "2|mio|7"}));
    // Without a declared key every column read must still hold: T's row 2 changed elsewhere.
    ASSERT_TRUE(t().MoveNext());
    ASSERT_TRUE(de.Tutorial().Execute("UPDATE T SET TIPO = 7 WHERE N = 2"));
    ASSERT_TRUE(t().setField("NOMBRE", "mio"));
    EXPECT_FALSE(t().Update());
    EXPECT_EQ(tabla("T"), (QStringList{"1|uno|1", "2|dos|7", "3|tres|1"}));
}

// SQLite gives a new row the highest rowid plus one. With row 3 gone the highest is 2, so 'cuatro'
// gets 3, and a write that checked the rowid alone would hit it.
TEST_F(Escrituras, AnOldSnapshotNeverDeletesARowThatReusedTheRowid) {
    ASSERT_TRUE(t().MoveLast());
    ASSERT_EQ(t().Fields("N").toInt(), 3);
    ASSERT_TRUE(de.Tutorial().Execute("DELETE FROM T WHERE N = 3"));
    ASSERT_TRUE(de.Tutorial().Execute("INSERT INTO T VALUES (4,'cuatro',1)"));
    ASSERT_EQ(de.Tutorial().UltimoRowid(), 3);  // the engine gave the freed rowid again
    EXPECT_FALSE(t().Delete());
    ASSERT_TRUE(t().setField("TIPO", 9));
    EXPECT_FALSE(t().Update());
    EXPECT_EQ(tabla("T"), (QStringList{"1|uno|1", "2|dos|NULL", "4|cuatro|1"}));
}

TEST_F(Escrituras, ChangingTheRowidKeyKeepsTheRowForTheNextWrite) {
    plat::Recordset& k = de.rs(QStringLiteral("K"));
    ASSERT_TRUE(k.MoveNext());
    ASSERT_TRUE(k.setField("ID", 20));
    ASSERT_TRUE(k.Update());
    // The edit moved the row from rowid 2 to 20. The result set has to follow it, since a later
    // write aimed at 2 would find nothing.
    EXPECT_EQ(k.Fields("ID").toInt(), 20);
    EXPECT_EQ(k.Texto("NOMBRE"), "b");
    ASSERT_TRUE(k.setField("NOMBRE", "bb"));
    ASSERT_TRUE(k.Update());
    EXPECT_EQ(tabla("K"), (QStringList{"1|a", "20|bb"}));
    ASSERT_TRUE(k.Delete());
    EXPECT_EQ(tabla("K"), (QStringList{"1|a"}));
}

// The new table swaps the column positions. A sort that had kept N as position 0 would now order
// by NOMBRE and give z, y, x.
TEST_F(Escrituras, ASortKeepsItsColumnNamesAcrossARequeryOfFewerColumns) {
    plat::Recordset& a = de.rs(QStringLiteral("Aux"));
    ASSERT_TRUE(a.setSort("TIPO DESC, N DESC"));
    ASSERT_TRUE(de.Tutorial().ExecuteScript(
        "DROP TABLE T; CREATE TABLE T (NOMBRE TEXT, N INTEGER);"
        "INSERT INTO T VALUES ('x',1),('y',3),('z',2);"));
    ASSERT_TRUE(a.Requery());
    QStringList orden;
    for (a.MoveFirst(); !a.EOF_(); a.MoveNext()) orden << a.Texto("NOMBRE");
    EXPECT_EQ(orden, (QStringList{"y", "z", "x"}));  // TIPO is gone: by N alone
}

TEST_F(Escrituras, ARollbackReloadsEverySnapshotReadInsideIt) {
    plat::Recordset& lector = de.rs(QStringLiteral("Aux"));
    {
        plat::Transaccion tr(de.Tutorial());
        ASSERT_TRUE(de.Tutorial().Execute("INSERT INTO T VALUES (4,'cuatro',1)"));
        ASSERT_TRUE(lector.Requery());
        // The fourth row is not committed yet, but the connection sees its own writes, so the
        // snapshot takes it in.
        EXPECT_EQ(lector.RecordCount(), 4);
    }  // no commit: rolled back
    EXPECT_EQ(tabla("T").size(), 3);
    // Nobody calls Requery after the rollback; the count falls from 4 to 3 because ending the
    // transaction refreshed the reader.
    EXPECT_EQ(lector.RecordCount(), 3);
}

}  // namespace
