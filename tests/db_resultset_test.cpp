// Shared result sets: one object per command, cursor semantics, writes by rowid and only to
// the row that was read.
#include "platform/db/DataControl.h"
#include "platform/db/DataEnvironment.h"
#include "support/Fixtures.h"

#include <functional>

using plat::Criterio;
using plat::Op;

namespace {

// Exercises the shared result sets of a data environment: how rows are loaded, searched, filtered,
// sorted and written, and what happens to them when the tables change underneath. Each test starts
// with three of them open, two on whole tables and Aux on a query over TB_Señales, so a change
// made through Aux can be watched from the other. Rows are loaded at the first reading, so several
// tests depend on not touching a result set before the write under test. What is stored is checked
// with separate queries, which leave the result sets unread.
class ResultSets : public DirectorioTemporal {
protected:
    void SetUp() override {
        DirectorioTemporal::SetUp();
        QString error;
        ASSERT_TRUE(de.Tutorial().Abrir(ruta("t.db"), QString(), &error)) << error.toStdString();
        // The rows are chosen for their counts: TIPO 1 occurs three times (signals 1, 2 and 5), 2
        // and 3 once each, and signal 5 has no name. Valores holds a text with a leading zero, an
        // empty text and a NULL.
        ASSERT_TRUE(de.Tutorial().ExecuteScript(QStringLiteral(
            "CREATE TABLE TB_Señales (SEÑAL_NUMERO INTEGER, SEÑAL_NOMBRE TEXT, TIPO INTEGER);"
            "INSERT INTO TB_Señales VALUES (1,'Li',1),(2,'Dit',1),(3,'X',3),(4,'Inc',2),(5,NULL,1);"
            "CREATE TABLE Valores (V TEXT);"
            "INSERT INTO Valores VALUES ('01'),(''),(NULL);")));
        de.declarar(QStringLiteral("TB_Señales"), QStringLiteral("TB_Señales"), true, false);
        de.declarar(QStringLiteral("Valores"), QStringLiteral("Valores"), true, false);
        de.declarar(QStringLiteral("Aux"), QStringLiteral("select * from TB_Señales"), false, false);
        for (int i = 0; i < de.count(); ++i) ASSERT_TRUE(de.item(i).Open());
    }
    // Counts with a direct query, so no result set is loaded by it. The name is joined into the
    // SQL as it stands. A result without rows falls through the default values and comes out as 0.
    int filasEnTabla(const QString& tabla) {
        return de.Tutorial()
            .Consultar(QStringLiteral("SELECT count(*) FROM ") + tabla)
            .filas.value(0)
            .value(0)
            .toInt();
    }
    plat::DataEnvironment de;
};

TEST_F(ResultSets, FilterSetThroughOneReferenceHidesRowsFromAnother) {
    plat::Recordset& a = de.rs(QStringLiteral("TB_Señales"));
    // The lower-case name finds the same object, so filter and cursor are common to both
    // references.
    plat::Recordset& b = de.rs(QStringLiteral("tb_señales"));
    a.setFilter(Criterio::igual(QStringLiteral("TIPO"), 1));
    EXPECT_EQ(b.RecordCount(), 3);
    b.MoveNext();
    // Moving b moved a too: the filter leaves signals 1, 2 and 5, and one step from the first is
    // 'Dit'.
    EXPECT_EQ(a.Fields(QStringLiteral("SEÑAL_NOMBRE")).toString(), QStringLiteral("Dit"));
    a.clearFilter();
    EXPECT_EQ(b.RecordCount(), 5);
}

TEST_F(ResultSets, OpenOnAnOpenResultSetFailsAndKeepsItsStaleRows) {
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    s.MoveNext();
    ASSERT_TRUE(de.Tutorial().Execute(QStringLiteral("DELETE FROM TB_Señales")));
    // A refused Open changes nothing: the five deleted rows are still shown and the cursor stays
    // on the second. Seeing the empty table takes Close and then Open, or a Requery.
    EXPECT_FALSE(s.Open());
    EXPECT_EQ(s.RecordCount(), 5);
    EXPECT_EQ(s.Texto(QStringLiteral("SEÑAL_NOMBRE")), QStringLiteral("Dit"));
    ASSERT_TRUE(s.Close());
    ASSERT_TRUE(s.Open());  // Close kept the source: the same query again
    EXPECT_EQ(s.RecordCount(), 0);
    EXPECT_TRUE(s.EOF_());
}

TEST_F(ResultSets, RowsAreThoseOfTheOpeningEvenWhenFirstReadAfterAWrite) {
    // The rows load on first use; a write to a table they come from loads them before it.
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    plat::Recordset& a = de.rs(QStringLiteral("Aux"));
    plat::Recordset& v = de.rs(QStringLiteral("Valores"));
    for (plat::Recordset* r : {&s, &a, &v}) {
        // Reopening makes sure that no rows have been read yet when the writes come.
        r->Close();
        ASSERT_TRUE(r->Open());
    }
    ASSERT_TRUE(de.Tutorial().Execute(QStringLiteral("DELETE FROM TB_Señales WHERE TIPO = 1")));
    ASSERT_TRUE(de.Tutorial().Execute(QStringLiteral("DROP TABLE Valores")));
    // These are the first readings, made after the delete and the drop, yet they show what was
    // there at Open. Aux is covered as well because its query reads the same table.
    EXPECT_EQ(s.RecordCount(), 5);
    EXPECT_EQ(a.RecordCount(), 5);
    EXPECT_EQ(v.Texto(QStringLiteral("V")), QStringLiteral("01"));
    ASSERT_TRUE(s.Requery());
    // Signals 3 and 4 remain once the three of TIPO 1 are gone.
    EXPECT_EQ(s.RecordCount(), 2);
    EXPECT_FALSE(v.Requery());  // its table is gone: left closed
    EXPECT_FALSE(v.isOpen());
}

// A result set of which only the text is used takes its snapshot at its first reading: a write
// to its tables leaves it unread and the reading shows the write; a changed table definition
// still makes it read its rows first.
TEST_F(ResultSets, ASnapshotTakenAtTheFirstReadingShowsTheWritesBeforeItButNotASchemaChange) {
    plat::Recordset r(&de.Tutorial(), QStringLiteral("Lista"),
                      QStringLiteral("SELECT SEÑAL_NOMBRE, V FROM TB_Señales, Valores WHERE V = '01'"), false, true);
    // Chosen before Open, so that the opening already follows this rule.
    r.setInstantaneaAlLeer(true);
    ASSERT_TRUE(r.Open());
    ASSERT_TRUE(de.Tutorial().Execute(QStringLiteral("DELETE FROM TB_Señales WHERE TIPO = 1")));
    ASSERT_TRUE(de.Tutorial().Execute(QStringLiteral("INSERT INTO Valores VALUES ('01')")));
    // Signals 3 and 4 times two '01' rows make 4; a snapshot of the opening would have had five
    // signals and one '01' row, so 5.
    EXPECT_EQ(r.RecordCount(), 4);  // two signals, each with the two '01' rows
    // Requery leaves the rows unread again, which is why the signal inserted next still shows up
    // in the count.
    EXPECT_TRUE(r.Requery());
    ASSERT_TRUE(de.Tutorial().Execute(QStringLiteral("INSERT INTO TB_Señales VALUES (6, 'Rd', 1)")));
    ASSERT_TRUE(de.Tutorial().Execute(QStringLiteral("DROP TABLE Valores")));
    // Three signals (3, 4 and 6) times two '01' rows. The drop forced the reading, since
    // afterwards the query could no longer run.
    EXPECT_EQ(r.RecordCount(), 6);  // read before the drop, with the new signal
    EXPECT_EQ(r.Texto(QStringLiteral("V")), QStringLiteral("01"));
}

// A write is compiled once and run again; a schema change (here a trigger that makes the write
// touch another table), by a statement, a script or another connection, is seen by the next
// run of the same write: an unread snapshot of the trigger's table keeps the rows of its opening.
TEST_F(ResultSets, AKeptWriteSeesASchemaChangeMadeAfterItWasCompiled) {
    plat::Recordset& v = de.rs(QStringLiteral("Valores"));
    const QString escribir = QStringLiteral("INSERT INTO TB_Señales (SEÑAL_NUMERO) VALUES (?)");
    // Gives v a new snapshot that nobody has read, the state in which it depends on being told of
    // a write.
    const auto reabierta = [&v] {
        v.Close();
        return v.Open();
    };
    // Both entries create the same trigger and differ in the call that runs it, as either path
    // must make the kept write notice the new schema.
    struct {
        const char* como;
        std::function<bool()> disparador;
    } casos[] = {
        {"statement", [&] { return de.Tutorial().Execute(QStringLiteral(
                                "CREATE TRIGGER t AFTER INSERT ON TB_Señales BEGIN INSERT INTO Valores VALUES ('s'); END")); }},
        {"script", [&] { return de.Tutorial().ExecuteScript(QStringLiteral(
                             "CREATE TRIGGER t AFTER INSERT ON TB_Señales BEGIN INSERT INTO Valores VALUES ('s'); END;")); }},
    };
    int n = 10;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.como);
        // The statement text stays the same from run to run and only the bound number changes, so
        // the kept compilation can be used again.
        ASSERT_TRUE(de.Tutorial().Execute(escribir, {++n}));  // compiled and kept, no trigger yet
        ASSERT_TRUE(caso.disparador());
        ASSERT_TRUE(reabierta());
        // Counted with a query of its own after the reopening, because reading v here would load
        // its rows and leave the test with nothing to prove. In the first round this is 3.
        const int antes = filasEnTabla(QStringLiteral("Valores"));
        ASSERT_TRUE(de.Tutorial().Execute(escribir, {++n}));
        EXPECT_EQ(filasEnTabla(QStringLiteral("Valores")), antes + 1);  // the trigger ran
        // First reading of v: if the kept write still knew only TB_Señales, v would not hear of
        // the row added by the trigger and would show 4 instead of 3.
        EXPECT_EQ(v.RecordCount(), antes);  // the snapshot was told the write
        // The next round creates a trigger of the same name and needs its first write to run
        // without one.
        ASSERT_TRUE(de.Tutorial().Execute(QStringLiteral("DROP TRIGGER t")));
    }

    // Another connection adds the trigger: the engine compiles the kept write again at its
    // next run, and the run after it knows the trigger's table.
    ASSERT_TRUE(de.Tutorial().Execute(escribir, {++n}));
    // A second connection to the same file: its schema change does not pass through the first
    // connection's own calls.
    plat::Conexion otra;
    QString error;
    ASSERT_TRUE(otra.Abrir(ruta("t.db"), QString(), &error)) << error.toStdString();
    ASSERT_TRUE(otra.ExecuteScript(QStringLiteral(
        "CREATE TRIGGER t AFTER INSERT ON TB_Señales BEGIN INSERT INTO Valores VALUES ('o'); END;")));
    ASSERT_TRUE(de.Tutorial().Execute(escribir, {++n}));
    // Reopened only after the run that met the new schema, so the write below is the one and only
    // write made on this unread snapshot. The trigger already fired once, and that row is part of
    // the count taken next.
    ASSERT_TRUE(reabierta());
    const int antes = filasEnTabla(QStringLiteral("Valores"));
    ASSERT_TRUE(de.Tutorial().Execute(escribir, {++n}));
    EXPECT_EQ(filasEnTabla(QStringLiteral("Valores")), antes + 1);
    EXPECT_EQ(v.RecordCount(), antes);
}

TEST_F(ResultSets, AnUnreadTableSnapshotKeepsTheRowsOfItsOpeningThroughEveryKindOfWrite) {
    // A snapshot of a whole table is not read for a write: the write tells it the rows it
    // changes as they were. Whatever the writes, the first reading shows the rows of the opening.
    ASSERT_TRUE(de.Tutorial().ExecuteScript(QStringLiteral(
        "CREATE TABLE K (ID INTEGER PRIMARY KEY, NOMBRE TEXT);"
        "INSERT INTO K VALUES (1,'a'),(2,'b'),(3,'c');")));
    // Declared here but not opened; the loop below opens it anew for each case.
    de.declarar(QStringLiteral("K"), QStringLiteral("K"), true, false);
    // Turns rows into text so that both sides of a comparison have one form, with NULL kept apart
    // from empty text.
    const auto filas = [](const QVector<QVector<QVariant>>& f) {
        QStringList r;
        for (const auto& fila : f) {
            QStringList celdas;
            for (const QVariant& v : fila) celdas << (v.isNull() ? "NULL" : v.toString());
            r << celdas.join('|');
        }
        return r;
    };
    // Goes through the visible rows by index without moving the cursor. Calling it is a reading
    // and loads the rows, so it must come after the writes of a case.
    const auto leidas = [&](plat::Recordset& r) {
        QVector<QVector<QVariant>> f;
        for (int i = 0; i < r.RecordCount(); ++i) f << r.filaVisible(i);
        return filas(f);
    };
    // Each entry changes the table in another way: new rows, changed rows, removed rows, a changed
    // rowid, a replaced row, and a chain that touches one row more than once. In the chain, row 5
    // must not appear in the snapshot at all and row 3 must come back as 'c', not as 'nuevo'.
    const char* const casos[] = {
        "INSERT INTO K VALUES (4,'d')",
        "UPDATE K SET NOMBRE = 'x' WHERE ID >= 2",
        "DELETE FROM K WHERE ID = 1",
        "DELETE FROM K",  // the engine empties the table without naming the rows
        "UPDATE K SET ID = 20 WHERE ID = 2",  // the row moves to another rowid
        "INSERT OR REPLACE INTO K VALUES (3,'r')",
        "INSERT INTO K VALUES (5,'e'); UPDATE K SET NOMBRE = 'y' WHERE ID = 5; "
        "DELETE FROM K WHERE ID = 3; INSERT INTO K VALUES (3,'nuevo')",
    };
    plat::Recordset& k = de.rs(QStringLiteral("K"));
    for (const char* escrituras : casos) {
        SCOPED_TRACE(escrituras);
        // The table is refilled before the opening, so every case has the same three rows to
        // preserve.
        ASSERT_TRUE(de.Tutorial().ExecuteScript(
            QStringLiteral("DELETE FROM K; INSERT INTO K VALUES (1,'a'),(2,'b'),(3,'c');")));
        // The result is not checked because in the first round there is nothing open to close.
        k.Close();
        ASSERT_TRUE(k.Open());
        // The expected rows come from a separate query, taken after the opening and before any
        // write; k itself stays unread.
        const QStringList alAbrir = filas(de.Tutorial().Consultar("SELECT * FROM K ORDER BY ID").filas);
        // Execute gets one statement at a time, so the chain is cut at "; ". A case whose text
        // values contained that pair of characters would be cut in the wrong place.
        for (const QString& e : QString::fromLatin1(escrituras).split(QStringLiteral("; ")))
            ASSERT_TRUE(de.Tutorial().Execute(e)) << e.toStdString();
        // For the case that moves ID 2 to 20 this must still give 1|a, 2|b, 3|c.
        EXPECT_EQ(leidas(k), alAbrir);
        ASSERT_TRUE(k.Requery());
        // A new reading shows the table as it is now; after the chain that is 1|a, 2|b, 3|nuevo,
        // 5|y.
        EXPECT_EQ(leidas(k), filas(de.Tutorial().Consultar("SELECT * FROM K ORDER BY ID").filas));
    }
    // A table whose own definition replaces conflicting rows: the engine deletes them unnamed.
    ASSERT_TRUE(de.Tutorial().ExecuteScript(QStringLiteral(
        "CREATE TABLE U (N INTEGER UNIQUE ON CONFLICT REPLACE, V TEXT);"
        "INSERT INTO U VALUES (1,'a'),(2,'b');")));
    de.declarar(QStringLiteral("U"), QStringLiteral("U"), true, false);
    plat::Recordset& u = de.rs(QStringLiteral("U"));
    ASSERT_TRUE(u.Open());
    // N = 1 is taken, so SQLite removes (1,'a') to make room. The plain INSERT does not say so,
    // and the snapshot must still bring the old row back.
    ASSERT_TRUE(de.Tutorial().Execute("INSERT INTO U VALUES (1,'nuevo')"));
    EXPECT_EQ(leidas(u), (QStringList{"1|a", "2|b"}));

    // Writes through another result set, and a transaction rolled back and one committed.
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    plat::Recordset& a = de.rs(QStringLiteral("Aux"));
    const QStringList alAbrir =
        filas(de.Tutorial().Consultar("SELECT * FROM TB_Señales ORDER BY rowid").filas);
    // s has been open since the set-up and is not read until the end, while signal 2 is changed
    // and then deleted through a.
    ASSERT_TRUE(a.Find(Criterio::igual(QStringLiteral("SEÑAL_NUMERO"), 2)));
    ASSERT_TRUE(a.setField(QStringLiteral("TIPO"), 3));
    ASSERT_TRUE(a.Update());
    ASSERT_TRUE(a.Delete());
    {
        // Leaves the block without commit, so signal 8 disappears again. The snapshot must neither
        // show it nor lose track of the earlier changes.
        plat::Transaccion t(de.Tutorial());
        ASSERT_TRUE(de.Tutorial().Execute("INSERT INTO TB_Señales VALUES (8,'Ocho',1)"));
    }
    {
        plat::Transaccion t(de.Tutorial());
        ASSERT_TRUE(de.Tutorial().Execute("UPDATE TB_Señales SET TIPO = 9 WHERE SEÑAL_NUMERO = 4"));
        ASSERT_TRUE(t.commit());
    }
    // One deleted row, one insert undone and one update committed later, s still shows the five
    // rows of its opening.
    EXPECT_EQ(leidas(s), alAbrir);
    ASSERT_TRUE(s.Requery());
    // Signal 2 was deleted, 8 never stayed, and 4 carries the committed TIPO 9.
    EXPECT_EQ(leidas(s), (QStringList{"1|Li|1", "3|X|3", "4|Inc|9", "5|NULL|1"}));
}

TEST_F(ResultSets, EveryOperationOnAClosedResultSetFailsAndLoopsEnd) {
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    ASSERT_TRUE(s.Close());
    // The first Close succeeds and the second fails, as do the other calls on a closed result set.
    EXPECT_FALSE(s.Close());
    EXPECT_FALSE(s.MoveFirst());
    EXPECT_FALSE(s.MoveNext());
    EXPECT_FALSE(s.setFilter(Criterio::igual(QStringLiteral("TIPO"), 1)));
    EXPECT_FALSE(s.Find(Criterio::igual(QStringLiteral("TIPO"), 1)));
    EXPECT_FALSE(s.AddNew());
    EXPECT_FALSE(s.Delete());
    EXPECT_FALSE(s.Requery());
    // Closed gives -1, which keeps it apart from an open result set without rows, whose count is
    // 0.
    EXPECT_EQ(s.RecordCount(), -1);
    EXPECT_TRUE(s.EOF_());
    // Starts as true, so the check below holds only if Fields really writes false into it.
    bool ok = true;
    EXPECT_FALSE(s.Fields(QStringLiteral("TIPO"), &ok).isValid());
    EXPECT_FALSE(ok);
    int vueltas = 0;
    // EOF_ is true when closed, so the usual loop ends before its first pass instead of running
    // for ever.
    for (s.MoveFirst(); !s.EOF_(); s.MoveNext()) ++vueltas;
    EXPECT_EQ(vueltas, 0);
}

TEST_F(ResultSets, FindSearchesForwardFromTheCurrentRowAndAMissLeavesEof) {
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    const Criterio tipo1 = Criterio::igual(QStringLiteral("TIPO"), 1);
    ASSERT_TRUE(s.Find(tipo1));
    EXPECT_EQ(s.Texto(QStringLiteral("SEÑAL_NOMBRE")), QStringLiteral("Li"));  // current row counts
    // Find counts the current row, so without this step the next search would stop at 'Li' again.
    s.MoveNext();
    ASSERT_TRUE(s.Find(tipo1));
    EXPECT_EQ(s.Texto(QStringLiteral("SEÑAL_NOMBRE")), QStringLiteral("Dit"));
    s.MoveNext();
    ASSERT_TRUE(s.Find(tipo1));
    EXPECT_EQ(s.Fields(QStringLiteral("SEÑAL_NUMERO")).toInt(), 5);
    s.MoveNext();
    // After signal 5 the cursor is already past the end and nothing is left to search. Find does
    // not wrap round to the start.
    EXPECT_FALSE(s.Find(tipo1));
    EXPECT_TRUE(s.EOF_());
    // The miss left the cursor at the end, so it has to go back first for the next search to see
    // any row.
    s.MoveFirst();
    // Text values are compared with their case: 'li' is not 'Li', unlike column names, where case
    // is ignored.
    EXPECT_FALSE(s.Find(Criterio::igual(QStringLiteral("SEÑAL_NOMBRE"), QStringLiteral("li"))));
    EXPECT_TRUE(s.EOF_());
}

TEST_F(ResultSets, FieldNamesMatchWithUnicodeCaseFolding) {
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    // The three spellings differ also in Ñ and ñ, which a folding limited to ASCII letters would
    // treat as different.
    for (const char* nombre : {"SEÑAL_NUMERO", "señal_numero", "Señal_Numero"}) {
        bool ok = false;
        EXPECT_EQ(s.Fields(QString::fromUtf8(nombre), &ok).toInt(), 1) << nombre;
        EXPECT_TRUE(ok) << nombre;
    }
    bool ok = true;
    // Folding ignores case but not the tilde: N and Ñ are different letters, so no column is
    // found.
    s.Fields(QStringLiteral("SENAL_NUMERO"), &ok);
    EXPECT_FALSE(ok);
}

TEST_F(ResultSets, NullStaysDistinctFromEmptyTextAndTextKeepsLeadingZeros) {
    plat::Recordset& v = de.rs(QStringLiteral("Valores"));
    EXPECT_EQ(v.Fields(QStringLiteral("V")).toString(), QStringLiteral("01"));
    v.MoveNext();
    // The second row is an empty text. It must not pass for NULL even though its string value
    // equals a null QString.
    EXPECT_FALSE(v.Fields(QStringLiteral("V")).isNull());
    EXPECT_EQ(v.Fields(QStringLiteral("V")).toString(), QString());
    v.MoveNext();
    EXPECT_TRUE(v.Fields(QStringLiteral("V")).isNull());
}

TEST_F(ResultSets, CriteriaCompareAsTheEngineAndJoinWithAndOr) {
    struct Caso {
        Criterio c;
        int filas;
    };
    const QString tipo = QStringLiteral("TIPO"), nombre = QStringLiteral("SEÑAL_NOMBRE");
    // Each case pairs a criterion with the number of rows it leaves out of the five. TIPO greater
    // than 1 and TIPO other than 1 both leave signals 3 and 4. The last text contains a quote and
    // SQL words and is compared as plain text, so no name equals it.
    const Caso casos[] = {
        {Criterio(tipo, Op::Mayor, 1), 2},
        {Criterio(tipo, Op::Distinto, 1), 2},
        {Criterio::igual(tipo, QStringLiteral("3")), 1},  // digits read as a number
        {Criterio::igual(nombre, QStringLiteral("X")) || Criterio::igual(nombre, QStringLiteral("Li")), 2},
        {Criterio::igual(tipo, 1) && Criterio::igual(nombre, QStringLiteral("Li")), 1},
        {Criterio::igual(nombre, QString()), 0},  // NULL matches nothing, not even ""
        {Criterio::igual(nombre, QStringLiteral("' OR 1=1 --")), 0},
    };
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    for (const Caso& c : casos) {
        // A new filter replaces the one before. The case for 'X' or 'Li' shows it: it leaves 2
        // rows although the filter before it left just one.
        ASSERT_TRUE(s.setFilter(c.c));
        EXPECT_EQ(s.RecordCount(), c.filas);
    }
}

TEST_F(ResultSets, SortOrdersTheVisibleRows) {
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    ASSERT_TRUE(s.setSort(QStringLiteral("TIPO DESC, SEÑAL_NUMERO")));
    QStringList orden;
    for (s.MoveFirst(); !s.EOF_(); s.MoveNext()) orden << s.Fields(QStringLiteral("SEÑAL_NUMERO")).toString();
    // Signal 3 has TIPO 3 and signal 4 has TIPO 2; then come 1, 2 and 5, which share TIPO 1 and
    // are ordered by number, ascending when no direction is given.
    EXPECT_EQ(orden, (QStringList{"3", "4", "1", "2", "5"}));
}

TEST_F(ResultSets, WritesGoThroughAtOnceByRowidWithValuesBound) {
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    // AddNew starts a row, setField fills it and Update stores it. TIPO is left out here and gets
    // its value in the second write.
    ASSERT_TRUE(s.AddNew());
    s.setField(QStringLiteral("señal_numero"), 6);
    s.setField(QStringLiteral("SEÑAL_NOMBRE"), QStringLiteral("a'b; DROP TABLE Valores --"));
    ASSERT_TRUE(s.Update());
    EXPECT_EQ(s.Fields(QStringLiteral("SEÑAL_NUMERO")).toInt(), 6);  // stands on the new row
    EXPECT_EQ(filasEnTabla(QStringLiteral("TB_Señales")), 6);
    // The text that mentions DROP TABLE was stored as a value and not run, so Valores keeps its
    // three rows.
    EXPECT_EQ(filasEnTabla(QStringLiteral("Valores")), 3);

    // The search starts on the current row, which is the new one, so it is found without going
    // back to the start.
    ASSERT_TRUE(s.Find(Criterio::igual(QStringLiteral("SEÑAL_NUMERO"), 6)));
    s.setField(QStringLiteral("TIPO"), 3);
    ASSERT_TRUE(s.Update());
    // Read back with a query to show that the second write changed TIPO and left the name whole,
    // quote included.
    const auto r = de.Tutorial().Consultar(
        QStringLiteral("SELECT SEÑAL_NOMBRE, TIPO FROM TB_Señales WHERE SEÑAL_NUMERO = 6"));
    ASSERT_EQ(r.filas.size(), 1);
    EXPECT_EQ(r.filas[0][0].toString(), QStringLiteral("a'b; DROP TABLE Valores --"));
    EXPECT_EQ(r.filas[0][1].toInt(), 3);
}

TEST_F(ResultSets, DeletionLoopsSeeOnlyVisibleRows) {
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    s.setFilter(Criterio::igual(QStringLiteral("TIPO"), 1));
    // Delete must leave the cursor so that MoveNext reaches the next visible row. If Delete itself
    // moved on, deleting 1 would stop at 2, MoveNext would go to 5, and signal 2 would survive.
    for (s.MoveFirst(); !s.EOF_(); s.MoveNext()) ASSERT_TRUE(s.Delete());
    EXPECT_EQ(filasEnTabla(QStringLiteral("TB_Señales")), 2);
    s.clearFilter();
    // Without the filter the deleted rows do not come back: signals 3 and 4 are left, in the
    // result set as in the table.
    EXPECT_EQ(s.RecordCount(), 2);
}

TEST_F(ResultSets, ScratchSourceWithConditionIsUpdatableAndJoinsAreReadOnly) {
    plat::Recordset& a = de.rs(QStringLiteral("Aux"));
    a.Close();
    // The source is replaced while the result set is closed and takes effect at the next Open. The
    // 1 is bound to the placeholder.
    a.setSource(QStringLiteral("select * from TB_Señales where TIPO = ?"), {1});
    ASSERT_TRUE(a.Open());
    EXPECT_EQ(a.RecordCount(), 3);
    // A condition does not prevent writing: the query reads a single table, so each of its rows
    // stands for one stored row.
    ASSERT_TRUE(a.Delete());
    EXPECT_EQ(filasEnTabla(QStringLiteral("TB_Señales")), 4);

    a.Close();
    a.setSource(QStringLiteral("select s.* from TB_Señales s, Valores v"));
    ASSERT_TRUE(a.Open());
    // The columns all belong to TB_Señales, but the join repeats each signal once per row of
    // Valores, and the result set refuses to delete from it.
    EXPECT_FALSE(a.Delete());
    EXPECT_EQ(filasEnTabla(QStringLiteral("TB_Señales")), 4);
}

TEST_F(ResultSets, RollbackReloadsTheSnapshotsThatWroteInsideIt) {
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    {
        plat::Transaccion t(de.Tutorial());
        ASSERT_TRUE(s.AddNew());
        s.setField(QStringLiteral("SEÑAL_NUMERO"), 9);
        ASSERT_TRUE(s.Update());
        // Inside the transaction the result set already counts its own new row.
        EXPECT_EQ(s.RecordCount(), 6);
    }  // no commit: rolled back
    EXPECT_EQ(filasEnTabla(QStringLiteral("TB_Señales")), 5);
    // The rollback removed the row from the table, and the result set that had added it was
    // reloaded without a call from here.
    EXPECT_EQ(s.RecordCount(), 5);
}

TEST_F(ResultSets, DuplicateColumnNamesComeOutQualifiedByTable) {
    ASSERT_TRUE(de.Tutorial().ExecuteScript(QStringLiteral(
        "CREATE TABLE A (N INTEGER, M INTEGER); CREATE TABLE B (N INTEGER, Z INTEGER);"
        "INSERT INTO A VALUES (1, 2); INSERT INTO B VALUES (1, 3);")));
    const auto r = de.Tutorial().Consultar(QStringLiteral("SELECT A.*, B.* FROM A, B"));
    ASSERT_TRUE(r.ok);
    // Only N exists in both tables and gets its table's name in front; M and Z are unique and stay
    // bare.
    EXPECT_EQ(r.columnas, (QStringList{"A.N", "M", "B.N", "Z"}));
}

TEST_F(ResultSets, DataControlLoadsItsRowsInFullSoTablesCanBeDroppedAfterwards) {
    plat::DataControl dc(de.Tutorial());
    dc.setRecordSource(QStringLiteral("SELECT * FROM Valores WHERE V = ?"), {QStringLiteral("01")});
    ASSERT_TRUE(dc.Refresh());
    EXPECT_EQ(dc.model()->rowCount(), 1);
    EXPECT_EQ(dc.model()->data(dc.model()->index(0, 0)).toString(), QStringLiteral("01"));
    // The environment's own result set on the table is closed first, so the drop depends on the
    // data control alone. SQLite refuses to drop a table while a query is still stepping through
    // its rows, so the success shows that Refresh read to the end.
    de.rs(QStringLiteral("Valores")).Close();
    EXPECT_TRUE(de.Tutorial().Execute(QStringLiteral("DROP TABLE Valores")));
}

// Writes through a result set: an edit lands on the row it was made on, and only on a row
// that still holds what the result set read.
class Escrituras : public ResultSets {
protected:
    // Adds T and K to the tables of the base set-up, which must run first because it opens the
    // database they are created in.
    void SetUp() override {
        ResultSets::SetUp();
        // T has no declared key (its rowid is hidden); K's ID is the rowid itself.
        ASSERT_TRUE(de.Tutorial().ExecuteScript(QStringLiteral(
            "CREATE TABLE T (N INTEGER, NOMBRE TEXT, TIPO INTEGER);"
            "INSERT INTO T VALUES (1,'uno',1),(2,'dos',NULL),(3,'tres',1);"
            "CREATE TABLE K (ID INTEGER PRIMARY KEY, NOMBRE TEXT);"
            "INSERT INTO K VALUES (1,'a'),(2,'b');")));
        de.declarar(QStringLiteral("T"), QStringLiteral("T"), true, false);
        de.declarar(QStringLiteral("K"), QStringLiteral("K"), true, false);
        de.declarar(QStringLiteral("AuxT"), QStringLiteral("select * from T"), false, false);
        // Opens these three by name. A loop over every declared command would also meet those the
        // base has opened, and Open on an open result set fails.
        for (const char* n : {"T", "K", "AuxT"}) ASSERT_TRUE(de.rs(QString::fromLatin1(n)).Open());
    }
    // Takes the rows from the database itself in rowid order, so the lists in the tests can be
    // compared as they stand. The T row with no TIPO reads "2|dos|NULL".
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
};

TEST_F(Escrituras, AnEditIsStoredOnItsOwnRowBeforeFindFilterOrSortMoves) {
    // Each move has its own way to leave row 1, and all of them end on the row with N = 3.
    const QVector<QPair<const char*, std::function<bool(plat::Recordset&)>>> movimientos = {
        {"Find", [](plat::Recordset& r) { return r.Find(Criterio::igual("N", 3)); }},
        {"setFilter", [](plat::Recordset& r) { return r.setFilter(Criterio::igual("N", 3)); }},
        {"setSort", [](plat::Recordset& r) { return r.setSort("N DESC"); }},
    };
    for (const auto& [nombre, mover] : movimientos) {
        SCOPED_TRACE(nombre);
        ASSERT_TRUE(de.Tutorial().ExecuteScript(
            "DELETE FROM T; INSERT INTO T VALUES (1,'uno',1),(2,'dos',NULL),(3,'tres',1);"));
        // The script has just refilled the table behind the result set, which must read it again
        // to stand on the new row 1.
        ASSERT_TRUE(t().Requery());
        ASSERT_TRUE(t().setField("NOMBRE", "editado"));  // on row 1
        ASSERT_TRUE(mover(t()));
        EXPECT_EQ(t().Fields("N").toInt(), 3);
        EXPECT_EQ(t().Texto("NOMBRE"), "tres");
        // The move already stored the edit. If it were still pending, this Update could write
        // 'editado' to row 3, where the cursor now stands.
        EXPECT_TRUE(t().Update());  // nothing pending any more
        EXPECT_EQ(tabla("T"), (QStringList{"1|editado|1", "2|dos|NULL", "3|tres|1"}));
        t().clearFilter();
        // An empty sort brings back the table's order, so the next round edits row 1 and not row
        // 3.
        t().setSort(QString());
    }
}

TEST_F(Escrituras, AWriteToARowChangedOrDeletedMeanwhileFailsAndWritesNothing) {
    struct Caso {
        const char* entretanto;
        bool borrar;
        QStringList queda;
    };
    // Changes and deletions of row 2 are paired with both kinds of write. The Update cases edit
    // NOMBRE, while the third case changes only TIPO and so shows that Delete also looks at a
    // column nobody edited.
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
            EXPECT_FALSE(t().Delete());
        } else {
            ASSERT_TRUE(t().setField("NOMBRE", "mio"));
            EXPECT_FALSE(t().Update());
        }
        // A refused write also leaves a message, so the caller can tell the user why nothing was
        // stored.
        EXPECT_FALSE(t().ultimoError().isEmpty());
        EXPECT_EQ(tabla("T"), c.queda);
    }
}

TEST_F(Escrituras, OnATableWithAKeyAChangeToAnotherColumnMeanwhileDoesNotStopAnUpdate) {
    ASSERT_TRUE(de.Tutorial().ExecuteScript("ALTER TABLE K ADD COLUMN TIPO INTEGER;"));
    plat::Recordset& k = de.rs(QStringLiteral("K"));
    // Reads the rows again after the ALTER, so the snapshot has TIPO as NULL and is out of date
    // once the next statement sets 7.
    ASSERT_TRUE(k.Requery());
    ASSERT_TRUE(k.MoveNext());
    ASSERT_TRUE(de.Tutorial().Execute("UPDATE K SET TIPO = 7 WHERE ID = 2"));
    ASSERT_TRUE(k.setField("NOMBRE", "mio"));
    EXPECT_TRUE(k.Update());
    // Both changes to row 2 are kept: the key finds the row, and only NOMBRE is written.
    EXPECT_EQ(tabla("K"), (QStringList{"1|a|NULL", "2|mio|7"}));
    // Without a declared key every column read must still hold: T's row 2 changed elsewhere.
    ASSERT_TRUE(t().MoveNext());
    ASSERT_TRUE(de.Tutorial().Execute("UPDATE T SET TIPO = 7 WHERE N = 2"));
    ASSERT_TRUE(t().setField("NOMBRE", "mio"));
    EXPECT_FALSE(t().Update());
    EXPECT_EQ(tabla("T"), (QStringList{"1|uno|1", "2|dos|7", "3|tres|1"}));
}

TEST_F(Escrituras, AnOldSnapshotNeverDeletesARowThatReusedTheRowid) {
    // The last row is used because deleting the one with the highest rowid is what lets SQLite
    // give that number out again.
    ASSERT_TRUE(t().MoveLast());
    ASSERT_EQ(t().Fields("N").toInt(), 3);
    ASSERT_TRUE(de.Tutorial().Execute("DELETE FROM T WHERE N = 3"));
    ASSERT_TRUE(de.Tutorial().Execute("INSERT INTO T VALUES (4,'cuatro',1)"));
    ASSERT_EQ(de.Tutorial().UltimoRowid(), 3);  // the engine gave the freed rowid again
    EXPECT_FALSE(t().Delete());
    // After the refused Delete the result set still accepts an edit on its old row, and Update
    // must refuse it in the same way.
    ASSERT_TRUE(t().setField("TIPO", 9));
    EXPECT_FALSE(t().Update());
    EXPECT_EQ(tabla("T"), (QStringList{"1|uno|1", "2|dos|NULL", "4|cuatro|1"}));
}

TEST_F(Escrituras, ChangingTheRowidKeyKeepsTheRowForTheNextWrite) {
    plat::Recordset& k = de.rs(QStringLiteral("K"));
    ASSERT_TRUE(k.MoveNext());
    ASSERT_TRUE(k.setField("ID", 20));
    ASSERT_TRUE(k.Update());
    // The cursor stays on the row under its new key, and the column that was not edited keeps its
    // value.
    EXPECT_EQ(k.Fields("ID").toInt(), 20);
    EXPECT_EQ(k.Texto("NOMBRE"), "b");
    ASSERT_TRUE(k.setField("NOMBRE", "bb"));
    ASSERT_TRUE(k.Update());
    EXPECT_EQ(tabla("K"), (QStringList{"1|a", "20|bb"}));
    // The third write on the same row still finds it at 20, so each write leaves the result set
    // ready for the next.
    ASSERT_TRUE(k.Delete());
    EXPECT_EQ(tabla("K"), (QStringList{"1|a"}));
}

TEST_F(Escrituras, ASortKeepsItsColumnNamesAcrossARequeryOfFewerColumns) {
    plat::Recordset& a = de.rs(QStringLiteral("AuxT"));
    ASSERT_TRUE(a.setSort("TIPO DESC, N DESC"));
    ASSERT_TRUE(de.Tutorial().ExecuteScript(
        "DROP TABLE T; CREATE TABLE T (NOMBRE TEXT, N INTEGER);"
        "INSERT INTO T VALUES ('x',1),('y',3),('z',2);"));
    // The query is run again on the new table, which lacks TIPO and has N in second place. The
    // sort has to look its columns up by name and pass over the missing one.
    ASSERT_TRUE(a.Requery());
    QStringList orden;
    for (a.MoveFirst(); !a.EOF_(); a.MoveNext()) orden << a.Texto("NOMBRE");
    EXPECT_EQ(orden, (QStringList{"y", "z", "x"}));  // TIPO is gone: by N alone
}

TEST_F(Escrituras, ARollbackReloadsEverySnapshotReadInsideIt) {
    plat::Recordset& lector = de.rs(QStringLiteral("AuxT"));
    {
        // The transaction lives as long as this block; leaving it without commit undoes the
        // insert.
        plat::Transaccion tr(de.Tutorial());
        ASSERT_TRUE(de.Tutorial().Execute("INSERT INTO T VALUES (4,'cuatro',1)"));
        ASSERT_TRUE(lector.Requery());
        EXPECT_EQ(lector.RecordCount(), 4);
    }  // no commit: rolled back
    EXPECT_EQ(tabla("T").size(), 3);
    // The reader wrote nothing itself. Having read inside the transaction is enough to make its
    // rows invalid, so it is reloaded too.
    EXPECT_EQ(lector.RecordCount(), 3);
}

}  // namespace

// An inner transaction that ends without commit undoes the outer one: the outer code can
// neither go on writing as if it were open nor report its commit as done.
TEST_F(ResultSets, AnInnerTransactionUndoneUndoesTheOuterOneToItsEnd) {
    plat::Conexion& c = de.Tutorial();
    // Counts the stored rows with a query each time it is called, so the values before and after
    // can be compared.
    const auto cuenta = [&c] {
        return c.Consultar("SELECT COUNT(*) FROM TB_Señales").filas.value(0).value(0).toInt();
    };
    const int antes = cuenta();
    {
        plat::Transaccion exterior(c);
        ASSERT_TRUE(c.Execute("INSERT INTO TB_Señales VALUES (8,'Ocho',1)"));
        { plat::Transaccion interior(c); }  // ends without commit
        // The inner block has undone signal 8 as well. Were this insert accepted, it would be
        // stored on its own, outside the transaction its author believes to be open.
        EXPECT_FALSE(c.Execute("INSERT INTO TB_Señales VALUES (9,'Nueve',1)"));
        plat::Transaccion otra(c);
        // A transaction begun inside the undone one cannot revive it, so its commit fails too.
        EXPECT_FALSE(otra.commit());
        EXPECT_FALSE(exterior.commit());
    }
    // Checked after the outer block has ended: neither 8 nor 9 was stored.
    EXPECT_EQ(cuenta(), antes);
    // The next transaction starts afresh.
    plat::Transaccion t(c);
    ASSERT_TRUE(c.Execute("INSERT INTO TB_Señales VALUES (9,'Nueve',1)"));
    ASSERT_TRUE(t.commit());
    // The refusal ended with the outer transaction, so this insert is stored and adds exactly one
    // row.
    EXPECT_EQ(cuenta(), antes + 1);
}
