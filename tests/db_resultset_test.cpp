// Shared result sets: one object per command, cursor semantics, writes by rowid.
#include "platform/db/DataControl.h"
#include "platform/db/DataEnvironment.h"
#include "support/Fixtures.h"

using plat::Criterio;
using plat::Op;

namespace {

class ResultSets : public DirectorioTemporal {
protected:
    void SetUp() override {
        DirectorioTemporal::SetUp();
        QString error;
        ASSERT_TRUE(de.Tutorial().Abrir(ruta("t.db"), QString(), &error)) << error.toStdString();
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
    plat::Recordset& b = de.rs(QStringLiteral("tb_señales"));
    a.setFilter(Criterio::igual(QStringLiteral("TIPO"), 1));
    EXPECT_EQ(b.RecordCount(), 3);
    b.MoveNext();
    EXPECT_EQ(a.Fields(QStringLiteral("SEÑAL_NOMBRE")).toString(), QStringLiteral("Dit"));
    a.clearFilter();
    EXPECT_EQ(b.RecordCount(), 5);
}

TEST_F(ResultSets, OpenOnAnOpenResultSetFailsAndKeepsItsStaleRows) {
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    s.MoveNext();
    ASSERT_TRUE(de.Tutorial().Execute(QStringLiteral("DELETE FROM TB_Señales")));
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
        r->Close();
        ASSERT_TRUE(r->Open());
    }
    ASSERT_TRUE(de.Tutorial().Execute(QStringLiteral("DELETE FROM TB_Señales WHERE TIPO = 1")));
    ASSERT_TRUE(de.Tutorial().Execute(QStringLiteral("DROP TABLE Valores")));
    EXPECT_EQ(s.RecordCount(), 5);
    EXPECT_EQ(a.RecordCount(), 5);
    EXPECT_EQ(v.Texto(QStringLiteral("V")), QStringLiteral("01"));
    ASSERT_TRUE(s.Requery());
    EXPECT_EQ(s.RecordCount(), 2);
    EXPECT_FALSE(v.Requery());  // its table is gone: left closed
    EXPECT_FALSE(v.isOpen());
}

TEST_F(ResultSets, EveryOperationOnAClosedResultSetFailsAndLoopsEnd) {
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    ASSERT_TRUE(s.Close());
    EXPECT_FALSE(s.Close());
    EXPECT_FALSE(s.MoveFirst());
    EXPECT_FALSE(s.MoveNext());
    EXPECT_FALSE(s.setFilter(Criterio::igual(QStringLiteral("TIPO"), 1)));
    EXPECT_FALSE(s.Find(Criterio::igual(QStringLiteral("TIPO"), 1)));
    EXPECT_FALSE(s.AddNew());
    EXPECT_FALSE(s.Delete());
    EXPECT_FALSE(s.Requery());
    EXPECT_EQ(s.RecordCount(), -1);
    EXPECT_TRUE(s.EOF_());
    bool ok = true;
    EXPECT_FALSE(s.Fields(QStringLiteral("TIPO"), &ok).isValid());
    EXPECT_FALSE(ok);
    int vueltas = 0;
    for (s.MoveFirst(); !s.EOF_(); s.MoveNext()) ++vueltas;
    EXPECT_EQ(vueltas, 0);
}

TEST_F(ResultSets, FindSearchesForwardFromTheCurrentRowAndAMissLeavesEof) {
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    const Criterio tipo1 = Criterio::igual(QStringLiteral("TIPO"), 1);
    ASSERT_TRUE(s.Find(tipo1));
    EXPECT_EQ(s.Texto(QStringLiteral("SEÑAL_NOMBRE")), QStringLiteral("Li"));  // current row counts
    s.MoveNext();
    ASSERT_TRUE(s.Find(tipo1));
    EXPECT_EQ(s.Texto(QStringLiteral("SEÑAL_NOMBRE")), QStringLiteral("Dit"));
    s.MoveNext();
    ASSERT_TRUE(s.Find(tipo1));
    EXPECT_EQ(s.Fields(QStringLiteral("SEÑAL_NUMERO")).toInt(), 5);
    s.MoveNext();
    EXPECT_FALSE(s.Find(tipo1));
    EXPECT_TRUE(s.EOF_());
    s.MoveFirst();
    EXPECT_FALSE(s.Find(Criterio::igual(QStringLiteral("SEÑAL_NOMBRE"), QStringLiteral("li"))));
    EXPECT_TRUE(s.EOF_());
}

TEST_F(ResultSets, FieldNamesMatchWithUnicodeCaseFolding) {
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    for (const char* nombre : {"SEÑAL_NUMERO", "señal_numero", "Señal_Numero"}) {
        bool ok = false;
        EXPECT_EQ(s.Fields(QString::fromUtf8(nombre), &ok).toInt(), 1) << nombre;
        EXPECT_TRUE(ok) << nombre;
    }
    bool ok = true;
    s.Fields(QStringLiteral("SENAL_NUMERO"), &ok);
    EXPECT_FALSE(ok);
}

TEST_F(ResultSets, NullStaysDistinctFromEmptyTextAndTextKeepsLeadingZeros) {
    plat::Recordset& v = de.rs(QStringLiteral("Valores"));
    EXPECT_EQ(v.Fields(QStringLiteral("V")).toString(), QStringLiteral("01"));
    v.MoveNext();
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
        ASSERT_TRUE(s.setFilter(c.c));
        EXPECT_EQ(s.RecordCount(), c.filas);
    }
}

TEST_F(ResultSets, SortOrdersTheVisibleRows) {
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    ASSERT_TRUE(s.setSort(QStringLiteral("TIPO DESC, SEÑAL_NUMERO")));
    QStringList orden;
    for (s.MoveFirst(); !s.EOF_(); s.MoveNext()) orden << s.Fields(QStringLiteral("SEÑAL_NUMERO")).toString();
    EXPECT_EQ(orden, (QStringList{"3", "4", "1", "2", "5"}));
}

TEST_F(ResultSets, WritesGoThroughAtOnceByRowidWithValuesBound) {
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    ASSERT_TRUE(s.AddNew());
    s.setField(QStringLiteral("señal_numero"), 6);
    s.setField(QStringLiteral("SEÑAL_NOMBRE"), QStringLiteral("a'b; DROP TABLE Valores --"));
    ASSERT_TRUE(s.Update());
    EXPECT_EQ(s.Fields(QStringLiteral("SEÑAL_NUMERO")).toInt(), 6);  // stands on the new row
    EXPECT_EQ(filasEnTabla(QStringLiteral("TB_Señales")), 6);
    EXPECT_EQ(filasEnTabla(QStringLiteral("Valores")), 3);

    ASSERT_TRUE(s.Find(Criterio::igual(QStringLiteral("SEÑAL_NUMERO"), 6)));
    s.setField(QStringLiteral("TIPO"), 3);
    ASSERT_TRUE(s.Update());
    const auto r = de.Tutorial().Consultar(
        QStringLiteral("SELECT SEÑAL_NOMBRE, TIPO FROM TB_Señales WHERE SEÑAL_NUMERO = 6"));
    ASSERT_EQ(r.filas.size(), 1);
    EXPECT_EQ(r.filas[0][0].toString(), QStringLiteral("a'b; DROP TABLE Valores --"));
    EXPECT_EQ(r.filas[0][1].toInt(), 3);
}

TEST_F(ResultSets, DeletionLoopsSeeOnlyVisibleRows) {
    plat::Recordset& s = de.rs(QStringLiteral("TB_Señales"));
    s.setFilter(Criterio::igual(QStringLiteral("TIPO"), 1));
    for (s.MoveFirst(); !s.EOF_(); s.MoveNext()) ASSERT_TRUE(s.Delete());
    EXPECT_EQ(filasEnTabla(QStringLiteral("TB_Señales")), 2);
    s.clearFilter();
    EXPECT_EQ(s.RecordCount(), 2);
}

TEST_F(ResultSets, ScratchSourceWithConditionIsUpdatableAndJoinsAreReadOnly) {
    plat::Recordset& a = de.rs(QStringLiteral("Aux"));
    a.Close();
    a.setSource(QStringLiteral("select * from TB_Señales where TIPO = ?"), {1});
    ASSERT_TRUE(a.Open());
    EXPECT_EQ(a.RecordCount(), 3);
    ASSERT_TRUE(a.Delete());
    EXPECT_EQ(filasEnTabla(QStringLiteral("TB_Señales")), 4);

    a.Close();
    a.setSource(QStringLiteral("select s.* from TB_Señales s, Valores v"));
    ASSERT_TRUE(a.Open());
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
        EXPECT_EQ(s.RecordCount(), 6);
    }  // no commit: rolled back
    EXPECT_EQ(filasEnTabla(QStringLiteral("TB_Señales")), 5);
    EXPECT_EQ(s.RecordCount(), 5);
}

TEST_F(ResultSets, DuplicateColumnNamesComeOutQualifiedByTable) {
    ASSERT_TRUE(de.Tutorial().ExecuteScript(QStringLiteral(
        "CREATE TABLE A (N INTEGER, M INTEGER); CREATE TABLE B (N INTEGER, Z INTEGER);"
        "INSERT INTO A VALUES (1, 2); INSERT INTO B VALUES (1, 3);")));
    const auto r = de.Tutorial().Consultar(QStringLiteral("SELECT A.*, B.* FROM A, B"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.columnas, (QStringList{"A.N", "M", "B.N", "Z"}));
}

TEST_F(ResultSets, DataControlLoadsItsRowsInFullSoTablesCanBeDroppedAfterwards) {
    plat::DataControl dc(de.Tutorial());
    dc.setRecordSource(QStringLiteral("SELECT * FROM Valores WHERE V = ?"), {QStringLiteral("01")});
    ASSERT_TRUE(dc.Refresh());
    EXPECT_EQ(dc.model()->rowCount(), 1);
    EXPECT_EQ(dc.model()->data(dc.model()->index(0, 0)).toString(), QStringLiteral("01"));
    de.rs(QStringLiteral("Valores")).Close();
    EXPECT_TRUE(de.Tutorial().Execute(QStringLiteral("DROP TABLE Valores")));
}

}  // namespace
