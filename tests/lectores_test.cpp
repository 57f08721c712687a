// Readers of the settings tables and of the signal roles.
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "support/Fixtures.h"

namespace {

// Exercises the readers that turn the settings tables and the row of machine roles into numbers,
// names and shared state. Tests start from the seeded database; where one changes rows, it does so
// by plain SQL, then calls a reader and checks its result, estado() or the result sets. The
// settings readers work on result sets already open, so a change there needs RefrescarRecordsets
// first. A role lookup outside a LecturaRoles scope leaves its result set closed, so the next
// lookup reads the row again.
class Lectores : public BaseDatosSembrada {
protected:
    // Takes one period value through the whole path: table, result sets, reader. The refresh must
    // stand between the other two, or the reader would still work on the value loaded before.
    void periodo(const QVariant& v) {
        sql(QStringLiteral("UPDATE SYS_Cronograma SET Valor = ? WHERE Descripcion = 'Periodo'"), {v});
        RefrescarRecordsets();
        LeerParametrosCronograma();
    }
};

TEST_F(Lectores, RoleNumberIsZeroForNamesThatAreNoRoleAndForUnboundRoles) {
    EXPECT_GT(ObtenerNumeroSenalMaquina(QStringLiteral("Li")), 0);
    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("0")), 0);
    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("NoEsUnRol")), 0);
    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Li; DROP TABLE TB_Señales")), 0);
    sql(QStringLiteral("UPDATE SYS_Parametros_Maquina SET Inc = NULL"));
    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Inc")), 0);
    // The fixture hands this result set over open, as the next test asserts, so finding it closed
    // means that the lookups closed it.
    EXPECT_FALSE(rs(QStringLiteral("SYS_Parametros_Maquina")).isOpen());  // left closed
    EXPECT_TRUE(ConexionBD().Tutorial().Consultar(QStringLiteral("SELECT * FROM TB_Señales")).ok);
}

TEST_F(Lectores, RoleNumberReadsTheRowEvenWhenTheResultSetWasLeftOpen) {
    // Another reader left it open: opening fails, the open result set serves.
    ASSERT_TRUE(rs(QStringLiteral("SYS_Parametros_Maquina")).isOpen());
    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Dit")),
              ConexionBD().Tutorial().Consultar(QStringLiteral("SELECT Dit FROM SYS_Parametros_Maquina"))
                  .filas.value(0).value(0).toInt());
}

// A drawing operation reads the roles row once: inside its scope (nested ones too) every lookup
// answers from that reading; the next one sees a role changed meanwhile.
TEST_F(Lectores, RoleLookupsOfOneDrawingShareOneReadingAndTheNextSeesAChangedRole) {
    const auto rol = [this](const char* columna, int n) {
        sql(QStringLiteral("UPDATE SYS_Parametros_Maquina SET %1 = ?").arg(QString::fromLatin1(columna)), {n});
    };
    rs(QStringLiteral("SYS_Parametros_Maquina")).Close();  // each reading opens it anew
    rol("Tcp", 15);
    {
        const LecturaRoles dibujo;
        EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Tcp")), 15);
        rol("Tcp", 16);
        // Inc has not been looked up in this scope yet. That it still gives its earlier value
        // below shows that the whole row was kept, not just the columns asked for.
        rol("Inc", 17);
        {
            const LecturaRoles parte;
            // Answers come in the order of the names, upper and lower case are alike, and an
            // unknown name takes a 0 in its place instead of shortening the list.
            EXPECT_EQ(ObtenerNumerosSenalesMaquina({QStringLiteral("Tcp"), QStringLiteral("tcp"), QStringLiteral("NoEsUnRol")}),
                      (QVector<int32_t>{15, 15, 0}));
        }
        // The inner scope has ended by now, which must not drop the reading of the outer one.
        EXPECT_NE(ObtenerNumeroSenalMaquina(QStringLiteral("Inc")), 17);  // still the first reading
    }
    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Tcp")), 16);
    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Inc")), 17);
    {
        const LecturaRoles otro;
        EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Tcp")), 16);
    }
}

TEST_F(Lectores, RoleNameLeavesTheSignalsFilteredOnTheSignalFound) {
    EXPECT_EQ(ObtenerNombreSenalMaquina(QStringLiteral("Li")), QStringLiteral("Li"));
    plat::Recordset& s = rs(QStringLiteral("TB_Señales"));
    EXPECT_EQ(s.RecordCount(), 1);
    EXPECT_EQ(s.Fields(QStringLiteral("SEÑAL_NUMERO")).toInt(),
              ObtenerNumeroSenalMaquina(QStringLiteral("Li")));

    EXPECT_EQ(ObtenerNombreSenalMaquina(QStringLiteral("NoEsUnRol")), QString());
    EXPECT_EQ(s.RecordCount(), 0);  // number 0: no row remains

    // A role bound to a number that no signal has: the filter on 9999 matches nothing, so the name
    // comes back empty.
    sql(QStringLiteral("UPDATE SYS_Parametros_Maquina SET Tcp = 9999"));
    EXPECT_EQ(ObtenerNombreSenalMaquina(QStringLiteral("Tcp")), QString());
    EXPECT_EQ(s.RecordCount(), 0);
}

TEST_F(Lectores, ColoursReadByExactKeyLaterRowWinsBadValueKeepsTheOld) {
    sql(QStringLiteral("DELETE FROM SYS_Colores"));
    // Activación is read as 3 and then as 4, so 4 stays; 'rojo' is no number, so the collision
    // colour keeps its -1; Otra belongs to none of the four values.
    sql(QStringLiteral("INSERT INTO SYS_Colores (Descripcion, Valor) VALUES "
                       "('Normal', 1), ('activación', 2), ('Activación', 3), ('Activación', 4), "
                       "('Colisión', 'rojo'), ('Solución', 5), ('Otra', 6)"));
    RefrescarRecordsets();
    int32_t a = -1, c = -1, n = -1, s = -1;
    LeerColores(a, c, n, s);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(c, -1);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(s, 5);
}

TEST_F(Lectores, ClosedSettingsLeaveEveryValueAsItWas) {
    rs(QStringLiteral("SYS_Colores")).Close();
    rs(QStringLiteral("SYS_Cronograma")).Close();
    int32_t a = 7, c = 7, n = 7, s = 7;
    LeerColores(a, c, n, s);
    estado().TamanoPeriodo = 11;
    LeerParametrosCronograma();
    EXPECT_EQ((std::array<int32_t, 4>{a, c, n, s}), (std::array<int32_t, 4>{7, 7, 7, 7}));
    EXPECT_EQ(estado().TamanoPeriodo, 11);
}

TEST_F(Lectores, HalfPeriodRoundsToEven) {
    // Halves go to the even neighbour: 25 / 2 = 12.5 gives 12, 27 / 2 = 13.5 gives 14, and the
    // text 25.5 is itself rounded to 26. The last two values are refused and leave the 26 and 13
    // of the case before them, so the order of the cases matters.
    const struct {
        QVariant periodo;
        int tamano, medio;
    } casos[] = {{25, 25, 12}, {26, 26, 13}, {27, 27, 14}, {QStringLiteral("25.5"), 26, 13},
                 {QStringLiteral("no"), 26, 13}, {40000, 26, 13}};
    for (const auto& caso : casos) {
        periodo(caso.periodo);
        EXPECT_EQ(estado().TamanoPeriodo, caso.tamano) << caso.periodo.toString().toStdString();
        EXPECT_EQ(estado().MedioPeriodo, caso.medio) << caso.periodo.toString().toStdString();
    }
}

TEST_F(Lectores, TimingGeometryIsReadFromItsSevenKeysEachIntoItsOwnValue) {
    // A distinct value per key, so a key read into another value shows.
    const QVector<QPair<const char*, int>> valores = {
        {"Periodo", 1010},          {"Altura periodo", 202},   {"Inicio cronograma", 303},
        {"Inicio separacion periodo", 44}, {"Fin separacion periodo", 55},
        {"Numero periodos", 6},     {"Intervalo senal", 77}};
    sql(QStringLiteral("DELETE FROM SYS_Cronograma"));
    for (const auto& [clave, valor] : valores)
        sql(QStringLiteral("INSERT INTO SYS_Cronograma (Descripcion, Valor) VALUES (?, ?)"),
            {QString::fromLatin1(clave), valor});
    RefrescarRecordsets();
    LeerParametrosCronograma();
    const Estado& e = estado();
    EXPECT_EQ(e.TamanoPeriodo, 1010);
    EXPECT_EQ(e.MedioPeriodo, 505);
    EXPECT_EQ(e.AlturaPeriodo, 202);
    EXPECT_EQ(e.InicioCronograma, 303);
    EXPECT_EQ(e.InicioSeparacionPeriodo, 44);
    EXPECT_EQ(e.FinSeparacionPeriodo, 55);
    EXPECT_EQ(e.NumeroPeriodosCronograma, 6);
    EXPECT_EQ(e.IntervaloSenal, 77);
}

TEST_F(Lectores, TimingGeometryOfTheSeedRereadsTheSame) {
    LeerParametrosCronograma();
    // A copy, since the second reading writes into the same shared state and a reference would
    // compare that state with itself.
    const Estado primero = estado();
    EXPECT_GT(primero.TamanoPeriodo, 0);
    EXPECT_LT(primero.InicioSeparacionPeriodo, primero.FinSeparacionPeriodo);
    LeerParametrosCronograma();
    EXPECT_EQ(estado().TamanoPeriodo, primero.TamanoPeriodo);
    EXPECT_EQ(estado().MedioPeriodo, primero.MedioPeriodo);
    EXPECT_EQ(estado().IntervaloSenal, primero.IntervaloSenal);
}

}  // namespace
