// The program's data environment over a fresh seeded database.
#include "store/Contadores.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "support/Fixtures.h"

namespace {

// Tests the shared result sets, the number counters and the shared state. Most tests change the
// tables directly with sql() and then look at what the sets fetched by rs() show. An ordinary set
// keeps the rows it last read, so a test that writes this way calls RefrescarRecordsets() or
// Requery() before relying on the set, unless the stale rows are the point. Results are then
// checked against the tables by queries that bypass those sets. The last test needs no database
// and works on an Estado of its own.
class Entorno : public BaseDatosSembrada {
protected:
    // Queries the table directly, so a filter or an unstored edit on the shared TB_Sistema_Tipo
    // set cannot affect the result. A missing row gives 0, because value(0) falls back to an empty
    // value.
    int contador(const char* tipo) {
        return ConexionBD().Tutorial()
            .Consultar(QStringLiteral("SELECT Codigo FROM TB_Sistema_Tipo WHERE TIPO = ?"),
                       {QString::fromLatin1(tipo)})
            .filas.value(0).value(0).toInt();
    }
};

TEST_F(Entorno, DeclaresTheTwentySixCommandsInOrderWithAResultSetForEachThatReturnsRows) {
    const QStringList esperados = {
        "SYS_Colores", "SYS_Cronograma", "SYS_Parametros_Maquina", "SYS_Parametros_Señales",
        "TB_Elementos", "TB_Instrucciones", "TB_Instrucciones_Caracteristicas",
        "TB_Instrucciones_Elementos", "TB_Instrucciones_Secuencias", "TB_ModoDireccionamientos",
        "TB_Operaciones", "TB_Operaciones_Direccionamientos", "TB_Señales", "TB_Señales_Usos",
        "TB_Sistema_Tipo", "TB_TipoOperacion", "HistorialTemp", "SenalesTemp", "SolucionTemp",
        "VW_OPERANDOS", "INI_Abrir_Busqueda", "VW_Operaciones", "VW_Oper_Direc", "Aux", "Aux2",
        "Aux3"};
    EXPECT_EQ(ConexionBD().comandos(), esperados);
    EXPECT_EQ(ConexionBD().count(), 25);  // VW_OPERANDOS returns no rows of its own
    for (int i = 0; i < ConexionBD().count(); ++i) {
        const QString n = ConexionBD().item(i).nombre();
        if (n == "SenalesTemp" || n.startsWith("Aux")) continue;  // the work table comes with a computer
        EXPECT_TRUE(ConexionBD().item(i).isOpen()) << n.toStdString();
    }
}

TEST_F(Entorno, RefreshReopensUnfiltersAndScratchSetsKeepTheirLastQuery) {
    plat::Recordset& a = rs(QStringLiteral("Aux2"));
    a.Close();
    // The bound 3 is part of what must survive: the count of 3 after the refresh shows that both
    // the text and its parameter were kept.
    a.setSource(QStringLiteral("select * from TB_ModoDireccionamientos where NumeroModo <= ?"), {3});
    ASSERT_TRUE(a.Open());
    // The filter and the move to another row are both there to be undone. After the refresh the
    // filter must be empty, the position 0 and the count equal to an unfiltered query.
    rs(QStringLiteral("TB_Señales")).setFilter(plat::Criterio::igual(QStringLiteral("TIPO"), 3));
    rs(QStringLiteral("TB_Señales")).MoveNext();
    RefrescarRecordsets();
    EXPECT_TRUE(a.isOpen());
    EXPECT_EQ(a.RecordCount(), 3);
    EXPECT_TRUE(rs(QStringLiteral("TB_Señales")).Filter().vacio());
    EXPECT_EQ(rs(QStringLiteral("TB_Señales")).AbsolutePosition(), 0);
    EXPECT_EQ(rs(QStringLiteral("TB_Señales")).RecordCount(),
              ConexionBD().Tutorial().Consultar(QStringLiteral("SELECT * FROM TB_Señales")).filas.size());
}

TEST_F(Entorno, ScratchSetWhoseTableWasDroppedIsLeftClosedByTheRefresh) {
    sql(QStringLiteral("CREATE TABLE SenalesTemp (\"1\" TEXT, Secuencia INTEGER)"));
    plat::Recordset& a = rs(QStringLiteral("Aux3"));
    a.Close();
    a.setSource(QStringLiteral("select * from SenalesTemp"));
    ASSERT_TRUE(a.Open());
    // The set is already closed when its table goes, so a closed set at the end means the refresh
    // could not reopen it and carried on without it.
    a.Close();
    sql(QStringLiteral("DROP TABLE SenalesTemp"));
    RefrescarRecordsets();
    EXPECT_FALSE(a.isOpen());
}

TEST_F(Entorno, EmptyingAResultSetDeletesEveryRowOneByOne) {
    plat::Recordset& h = rs(QStringLiteral("HistorialTemp"));
    EXPECT_TRUE(VaciarRecordset(h));  // no rows: nothing to do
    for (int i = 1; i <= 4; ++i)
        sql(QStringLiteral("INSERT INTO HistorialTemp (SECUENCIA_NUMERO, SEÑAL_NUMERO, DESCRIPCION) "
                           "VALUES (1, ?, 'x')"), {i});
    // The inserts went past h, which still holds the empty result it read earlier. Without this
    // there would be nothing for VaciarRecordset to delete.
    h.Requery();
    int borrados = 0;
    // The hook sees the text of each write, and returning false lets the write go ahead. Here it
    // only counts: four rows must give four DELETE statements, where a single DELETE for the whole
    // table would give 1.
    ConexionBD().Tutorial().fallarEscritura = [&](const QString& s) {
        borrados += s.startsWith(QLatin1String("DELETE"));
        return false;
    };
    EXPECT_TRUE(VaciarRecordset(h));
    EXPECT_EQ(borrados, 4);
    EXPECT_EQ(h.RecordCount(), 0);
    EXPECT_EQ(ConexionBD().Tutorial().Consultar(QStringLiteral("SELECT * FROM HistorialTemp")).filas.size(), 0);
}

TEST_F(Entorno, EmptyingAReadOnlyResultSetReportsTheRefusal) {
    sql(QStringLiteral("INSERT INTO TB_Instrucciones (INSTRUCCION_NUMERO, OPERACION_NUMERO, ESTADO_FLAG) VALUES (1, 1, 'I')"));
    plat::Recordset& l = rs(QStringLiteral("INI_Abrir_Busqueda"));
    l.Requery();
    // An empty set is emptied successfully, as the test above shows, so without a row here the
    // refusal would not be tested.
    ASSERT_GT(l.RecordCount(), 0);
    EXPECT_FALSE(VaciarRecordset(l));
    l.Close();
    EXPECT_FALSE(VaciarRecordset(l));  // a closed result set cannot be emptied
}

// The instruction list's shared result set is only a text: a write to the instructions after a
// reopening does not read its rows first, and a reading after the write shows it.
TEST_F(Entorno, AWriteAfterTheReopeningLeavesTheInstructionListUnreadAndItsReadingShowsTheWrite) {
    const int op = ConexionBD().Tutorial().Consultar(QStringLiteral("SELECT min(OPERACION_NUMERO) FROM TB_Operaciones"))
                       .filas.value(0).value(0).toInt();
    RefrescarRecordsets();
    plat::Recordset& l = rs(QStringLiteral("INI_Abrir_Busqueda"));
    sql(QStringLiteral("INSERT INTO TB_Instrucciones VALUES (1, ?, 'I', '2026-01-02', '2026-01-03')"), {op});
    // The row was inserted after the refresh, so a count of 1 means the set fetched its rows only
    // when asked for the count.
    EXPECT_EQ(l.RecordCount(), 1);
    // Every other snapshot still holds the rows of the reopening.
    EXPECT_EQ(rs(QStringLiteral("TB_Instrucciones")).RecordCount(), 0);
}

TEST_F(Entorno, InstructionListColumnsAndItsAppendedConditions) {
    const int op = ConexionBD().Tutorial().Consultar(QStringLiteral("SELECT min(OPERACION_NUMERO) FROM TB_Operaciones"))
                       .filas.value(0).value(0).toInt();
    sql(QStringLiteral("INSERT INTO TB_Instrucciones VALUES (1, ?, 'I', '2026-01-02', '2026-01-03')"), {op});
    sql(QStringLiteral("INSERT INTO TB_Instrucciones VALUES (2, ?, 'A', '2026-02-02', '2026-02-03')"), {op});
    sql(QStringLiteral("INSERT INTO TB_Instrucciones VALUES (3, ?, 'I', '2026-03-02', '2026-03-03')"), {op});
    // Instruction 1 gets two operands, instruction 2 one and instruction 3 none. Instruction 3
    // must still be listed, with no operand to show.
    sql(QStringLiteral("INSERT INTO TB_Instrucciones_Elementos VALUES (1, 1, 'AX'), (1, 2, 'BX'), (2, 1, '0015h')"));
    plat::Recordset& l = rs(QStringLiteral("INI_Abrir_Busqueda"));
    // The stored text has to end where a further " and ..." can follow, since each case simply
    // appends its condition to it.
    const QString base = l.Source();
    struct {
        const char* condicion;
        QList<int> numeros;
    } casos[] = {{"", {1, 2, 3}},
                 {" and 1=2", {}},
                 {" and TB_INSTRUCCIONES.ESTADO_FLAG = 'I'", {1, 3}},
                 {" and TB_INSTRUCCIONES.ESTADO_FLAG = 'A'", {2}}};
    for (const auto& caso : casos) {
        l.Close();
        l.setSource(base + QString::fromLatin1(caso.condicion));
        ASSERT_TRUE(l.Open()) << l.ultimoError().toStdString();
        const QStringList cols = l.columnas();
        // Checked for the " and 1=2" case too, so the operand columns "1" and "2" must exist even
        // when no row is returned.
        EXPECT_EQ(cols.mid(0, 4), (QStringList{"Ins", "VW_OPERANDOS.INSTRUCCION_NUMERO", "1", "2"}));
        for (const char* c : {"TB_INSTRUCCIONES.INSTRUCCION_NUMERO", "DIA_CREADO", "ULTIMO_DIA_MODIFICADO",
                              "ESTADO_FLAG", "TB_OPERACIONES.OPERACION_NUMERO", "DESCRIPCION_LARGA"})
            EXPECT_TRUE(l.tieneColumna(QString::fromLatin1(c))) << c;
        QList<int> numeros;
        for (l.MoveFirst(); !l.EOF_(); l.MoveNext())
            numeros << l.Fields(QStringLiteral("TB_INSTRUCCIONES.INSTRUCCION_NUMERO")).toInt();
        // Sorted so that the comparison does not depend on the order in which the list returns its
        // rows.
        std::sort(numeros.begin(), numeros.end());
        EXPECT_EQ(numeros, caso.numeros) << caso.condicion;
    }
    l.Close();
    l.setSource(base + QStringLiteral(" and TB_INSTRUCCIONES.INSTRUCCION_NUMERO = 2"));
    ASSERT_TRUE(l.Open());
    EXPECT_EQ(l.Texto(QStringLiteral("1")), QStringLiteral("0015h"));
    EXPECT_TRUE(l.Fields(QStringLiteral("2")).isNull());  // only operand 1: an empty cell
}

TEST_F(Entorno, CounterGivesTheNextNumberHoldsItAndIgnoresAFilterLeftOnIt) {
    sql(QStringLiteral("UPDATE TB_Sistema_Tipo SET Codigo = 41 WHERE TIPO = 'INS'"));
    RefrescarRecordsets();
    // This filter hides the INS row, yet the number must still come from it: 41 stored gives 42,
    // then 43 on the second call.
    rs(QStringLiteral("TB_Sistema_Tipo")).setFilter(plat::Criterio::igual(QStringLiteral("TIPO"), QStringLiteral("ELE")));
    const int ele = contador("ELE");
    EXPECT_EQ(TomarNuevoNumero(QStringLiteral("INS")), 42);
    EXPECT_EQ(contador("INS"), 42);
    EXPECT_EQ(contador("ELE"), ele);
    EXPECT_EQ(rs(QStringLiteral("TB_Sistema_Tipo")).RecordCount(), 1);  // the filter is back
    EXPECT_EQ(TomarNuevoNumero(QStringLiteral("INS")), 43);
}

TEST_F(Entorno, AnEditLeftOnAnotherCounterRowIsStoredThereAndTheNumberComesFromItsOwnRow) {
    RefrescarRecordsets();
    plat::Recordset& c = rs(QStringLiteral("TB_Sistema_Tipo"));
    ASSERT_TRUE(c.Find(plat::Criterio::igual(QStringLiteral("TIPO"), QStringLiteral("ELE"))));
    ASSERT_TRUE(c.setField(QStringLiteral("Codigo"), 500));  // not stored yet
    const int ins = contador("INS");
    // Taking a number moves away from the ELE row while its edit is pending. The 500 must be
    // stored on ELE, neither lost nor written to INS.
    EXPECT_EQ(TomarNuevoNumero(QStringLiteral("INS")), ins + 1);
    EXPECT_EQ(contador("INS"), ins + 1);
    EXPECT_EQ(contador("ELE"), 500);
    const auto tipos = ConexionBD().Tutorial().Consultar(
        QStringLiteral("SELECT TIPO FROM TB_Sistema_Tipo ORDER BY TIPO"));
    QStringList t;
    for (const auto& f : tipos.filas) t << f[0].toString();
    // The same four types, once each, show that no row was added, lost or renamed along the way.
    EXPECT_EQ(t, (QStringList{"ELE", "INS", "OPE", "SEN"}));
}

TEST_F(Entorno, CounterThatCannotGiveANumberWritesNothing) {
    // 32767 is the largest signed 16-bit value, so there is no next number. The call must return
    // nullopt and leave the row at 32767 instead of wrapping round.
    sql(QStringLiteral("UPDATE TB_Sistema_Tipo SET Codigo = 32767 WHERE TIPO = 'INS'"));
    RefrescarRecordsets();
    EXPECT_EQ(TomarNuevoNumero(QStringLiteral("INS")), std::nullopt);
    EXPECT_EQ(contador("INS"), 32767);

    sql(QStringLiteral("DELETE FROM TB_Sistema_Tipo WHERE TIPO = 'OPE'"));
    RefrescarRecordsets();
    EXPECT_EQ(TomarNuevoNumero(QStringLiteral("OPE")), std::nullopt);

    // Returning true makes every write fail, while contador can still read. The number must not be
    // handed out when it could not be stored.
    ConexionBD().Tutorial().fallarEscritura = [](const QString&) { return true; };
    const int sen = contador("SEN");
    EXPECT_EQ(TomarNuevoNumero(QStringLiteral("SEN")), std::nullopt);
    ConexionBD().Tutorial().fallarEscritura = nullptr;
    EXPECT_EQ(contador("SEN"), sen);
}

TEST(EstadoCompartido, ResetClearsTheWorkAndLeavesPeriodsSignalsAndSettings) {
    Estado e;
    e.InstruccionActual = 5;
    e.OperacionActual = QStringLiteral("ADD");
    e.ModoDireccionamientoActual = QStringLiteral("3");
    e.OperandosActuales = {QStringLiteral("AX"), QStringLiteral("BX")};
    e.ModoApertura = 2;
    e.PeriodoActual = 4;
    e.TotalPeriodos = 7;
    e.Configuracion.OpcionBus = 2;
    e.Configuracion.OpcionSalidasBancoRegistroAlu = {0, 1, 2};
    // The connection options go back to -1 rather than 0, because 0 is itself a choice that a
    // configured machine can hold.
    e.Configuracion.OpcionConexionCpAlu = 1;
    e.NumeroSenalesMaquina = 3;
    e.ColorNormal = 9;
    e.reiniciarTrabajo();
    EXPECT_EQ(e.InstruccionActual, 0);
    EXPECT_TRUE(e.OperacionActual.isEmpty());
    EXPECT_TRUE(e.ModoDireccionamientoActual.isEmpty());
    EXPECT_TRUE(e.OperandosActuales[0].isEmpty() && e.OperandosActuales[1].isEmpty());
    EXPECT_EQ(e.ModoApertura, 0);
    EXPECT_EQ(e.Configuracion.OpcionBus, 0);
    EXPECT_EQ(e.Configuracion.OpcionSalidasBancoRegistroAlu[1], 0);
    EXPECT_EQ(e.Configuracion.OpcionSalidasBancoRegistroAlu[2], 0);
    EXPECT_EQ(e.Configuracion.OpcionConexionCpAlu, -1);
    EXPECT_EQ(e.Configuracion.OpcionConexionBdAlu, -1);
    EXPECT_EQ(e.PeriodoActual, 4);
    EXPECT_EQ(e.TotalPeriodos, 7);
    EXPECT_EQ(e.NumeroSenalesMaquina, 3);
    EXPECT_EQ(e.ColorNormal, 9);
    // Periods and signals are still set here, so hayTrabajo() must not take them as a sign of open
    // work.
    EXPECT_FALSE(e.hayTrabajo());
}

}  // namespace
