// The work table of signals: its columns follow the registered signals, it starts empty,
// it keeps values as typed, and a signal list that would name one column twice is reported.
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "store/SenalesTemp.h"
#include "support/Fixtures.h"

namespace {

using WorkTable = BaseDatosSembrada;

// Fills the slots from 1 upward, because the count is incremented before it is used as the index:
// {"12", "3", "7"} lands in slots 1 to 3 with a count of 3, and slot 0 stays empty. The slots and
// the count are reset first, so a shorter list keeps nothing from an earlier call.
void registrar(const QStringList& numeros) {
    Estado& e = estado();
    e.SenalesMaquina = {};
    e.NumeroSenalesMaquina = 0;
    for (const QString& n : numeros) e.SenalesMaquina[size_t(++e.NumeroSenalesMaquina)] = n;
}

// Role numbers are looked up at the moment of this call, so any asignarRol must come before it.
void registrarRoles(const QStringList& roles) {
    QStringList numeros;
    for (const QString& r : roles) numeros << QString::number(ObtenerNumeroSenalMaquina(r));
    registrar(numeros);
}

// Runs a new query on each call instead of using the shared result set, so it shows the table as
// it is now; the column names come back even when there are no rows.
QStringList columnas() {
    return ConexionBD().Tutorial().Consultar(QStringLiteral("SELECT * FROM SenalesTemp")).columnas;
}

int filas() {
    return ConexionBD().Tutorial().Consultar(QStringLiteral("SELECT * FROM SenalesTemp")).filas.size();
}

// A column name cannot be a bound parameter, so the role is put into the SQL text and only the
// number is bound. A failed assertion here leaves this helper, not the calling test.
void asignarRol(const char* rol, int senal) {
    ASSERT_TRUE(ConexionBD().Tutorial().Execute(
        QStringLiteral("UPDATE SYS_Parametros_Maquina SET %1 = ?").arg(QString::fromLatin1(rol)),
        {senal}));
}

TEST_F(WorkTable, HasOneTextColumnPerSignalInRegistrationOrderThenSecuenciaAndNoRows) {
    registrar({"12", "3", "7"});
    ASSERT_TRUE(CrearTablaSenalesTemp());
    // Sorting by number would give 3, 7, 12, so this order shows that registration decides.
    EXPECT_EQ(columnas(), (QStringList{"12", "3", "7", "Secuencia"}));
    EXPECT_EQ(filas(), 0);
    EXPECT_TRUE(mensajes.vistos.isEmpty());
    // The statement is built from the list passed in, not from the registered signals, which are
    // still 12, 3, 7.
    EXPECT_EQ(SentenciaCrearSenalesTemp({"3", "7", "12"}),
              QStringLiteral("CREATE TABLE SenalesTemp (\"3\" TEXT, \"7\" TEXT, \"12\" TEXT, "
                             "Secuencia INTEGER)"));
}

TEST_F(WorkTable, CellsKeepTheirTextAsWritten) {
    registrar({"3", "7"});
    ASSERT_TRUE(CrearTablaSenalesTemp());
    plat::Conexion& c = ConexionBD().Tutorial();
    // In a numeric column both "01" and " 1" would turn into 1 and could no longer be told apart.
    ASSERT_TRUE(c.Execute(QStringLiteral("INSERT INTO SenalesTemp VALUES (?, ?, ?)"),
                          {QStringLiteral("01"), QStringLiteral(" 1"), 10003}));
    // Without the double quotes, 3 and 7 would be read as numbers, not as column names.
    const auto r = c.Consultar(QStringLiteral("SELECT \"3\", \"7\", Secuencia FROM SenalesTemp"));
    ASSERT_EQ(r.filas.size(), 1);
    EXPECT_EQ(r.filas[0][0].toString(), QStringLiteral("01"));
    EXPECT_EQ(r.filas[0][1].toString(), QStringLiteral(" 1"));
    EXPECT_EQ(r.filas[0][2].toInt(), 10003);
}

// Another program writing to the file holds it when the old table is dropped: that refusal,
// after the engine's wait, is the reason given, and the old table is left as it was.
TEST_F(WorkTable, AFileAnotherProgramIsWritingGivesTheLockedReason) {
    registrar({"3", "7"});
    ASSERT_TRUE(CrearTablaSenalesTemp());
    plat::Conexion otra;
    QString error;
    ASSERT_TRUE(otra.Abrir(ConexionBD().Tutorial().ruta(), QString(), &error)) << error.toStdString();
    // The transaction stays open and so keeps the write lock; setting each value to itself changes
    // no data.
    ASSERT_TRUE(otra.ExecuteScript(QStringLiteral("BEGIN IMMEDIATE; UPDATE SYS_Colores SET Valor = Valor;")));
    // A different list, so that a table rebuilt despite the lock would show in the columns checked
    // at the end.
    registrar({"12"});
    EXPECT_FALSE(CrearTablaSenalesTemp(&error));
    EXPECT_EQ(error, QStringLiteral("la base de datos está bloqueada: otro programa la está usando"));
    otra.Rollback();
    EXPECT_EQ(columnas(), (QStringList{"3", "7", "Secuencia"}));
}

TEST_F(WorkTable, ASecondComputerLeavesOnlyItsOwnColumns) {
    registrar({"1", "2", "3"});
    ASSERT_TRUE(CrearTablaSenalesTemp());
    // This row makes the later count of zero prove that the old contents went away with the old
    // columns.
    ASSERT_TRUE(ConexionBD().Tutorial().Execute(
        QStringLiteral("INSERT INTO SenalesTemp (Secuencia) VALUES (1)")));
    registrar({"5", "6"});
    ASSERT_TRUE(CrearTablaSenalesTemp());
    EXPECT_EQ(columnas(), (QStringList{"5", "6", "Secuencia"}));
    EXPECT_EQ(filas(), 0);
    // The shared result set sees the new columns once reopened.
    plat::Recordset& r = rs(QStringLiteral("SenalesTemp"));
    r.Close();
    ASSERT_TRUE(r.Open());
    EXPECT_EQ(r.columnas(), (QStringList{"5", "6", "Secuencia"}));
}

TEST_F(WorkTable, RolesSharingASignalGetOneColumnAndTheUserIsToldWhichAndWhere) {
    asignarRol("Dit", 1);  // Li's signal
    registrarRoles({"Li", "Reset", "Dit", "Lflags"});
    ASSERT_TRUE(CrearTablaSenalesTemp());
    // Four roles give three columns: Dit resolves to 1, which Li already holds.
    EXPECT_EQ(columnas(), (QStringList{"1", "3", "4", "Secuencia"}));
    ASSERT_EQ(mensajes.vistos.size(), 1);
    const QString& t = mensajes.vistos[0].texto;
    EXPECT_TRUE(t.contains(QStringLiteral("Li y Dit tienen asignada la misma señal (número 1)"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("\"Máquina - Señales\""))) << t.toStdString();
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Exclamacion);
}

TEST_F(WorkTable, RolesWithoutASignalAreNamedAndTheTableStillExists) {
    asignarRol("Tbdad", 0);
    asignarRol("Tadbd", 0);
    registrarRoles({"Li", "Tadbd", "Tbdad", "Ldir"});
    ASSERT_TRUE(CrearTablaSenalesTemp());
    // Both unassigned roles resolve to 0, which gets a single column at the place of the first
    // one.
    EXPECT_EQ(columnas(), (QStringList{"1", "0", "17", "Secuencia"}));
    ASSERT_EQ(mensajes.vistos.size(), 1);
    const QString& t = mensajes.vistos[0].texto;
    // The message names Tbdad first although Tadbd was registered first, so its order is not that
    // of registration.
    EXPECT_TRUE(t.contains(QStringLiteral("Tbdad y Tadbd no tienen señal asignada"))) << t.toStdString();
}

TEST_F(WorkTable, OneRoleWithoutASignalIsNoFaultOfTheTable) {
    asignarRol("Inc", 0);
    registrarRoles({"Lcp", "Tcp", "Inc"});
    ASSERT_TRUE(CrearTablaSenalesTemp());
    // A single 0 repeats no column name, so it becomes a column like the others and no message
    // appears.
    EXPECT_EQ(columnas(), (QStringList{"14", "16", "0", "Secuencia"}));
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(WorkTable, NoSignalAtAllStillLeavesATableAndSaysSo) {
    registrar({});
    // The call succeeds even though a message is shown: Secuencia alone is enough for a valid
    // table.
    ASSERT_TRUE(CrearTablaSenalesTemp());
    EXPECT_EQ(columnas(), QStringList{"Secuencia"});
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_TRUE(mensajes.vistos[0].texto.contains(QStringLiteral("ninguna señal")));
}

// Only whole numbers become column names: a slot's text never reaches the SQL as it is.
TEST_F(WorkTable, ColumnNamesAreBuiltFromNumbersOnly) {
    registrar({"7\" TEXT); DROP TABLE TB_Señales; --", " 8 "});
    CrearTablaSenalesTemp();
    // Text that is not a whole number becomes 0, while " 8 " loses its spaces and becomes 8.
    EXPECT_EQ(columnas(), (QStringList{"0", "8", "Secuencia"}));
    EXPECT_TRUE(ConexionBD().Tutorial().Consultar(QStringLiteral("SELECT * FROM TB_Señales")).ok);
}

}  // namespace
