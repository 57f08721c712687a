// Saving, reading and deleting a stored instruction.
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Instrucciones.h"
#include "support/Fixtures.h"
#include "support/InstruccionesPrueba.h"

#include <QDate>
#include <QRegularExpression>
#include <functional>

using namespace prueba;

namespace {

// Checks that an instruction can be saved, read back and deleted across several database tables,
// and that a refused operation leaves the stored rows as they were and tells the user. The tests
// talk to the store through the shared Estado: they fill it, call GuardarInstruccion,
// LeerInstruccion or EliminarInstruccion, then compare Estado, the table rows and the messages
// collected in mensajes. ModoApertura steers a save: 1 creates and numbers an instruction, 2
// updates the one in InstruccionActual, 3 writes nothing. Refusals are provoked through the
// fallarEscritura hook, which has to be cleared before later writes can succeed.
constexpr int kMov = 9001;
constexpr int kComilla = 9002;

// Seeds two operations and a counter on top of the base fixture, so a test knows beforehand which
// operation number and which instruction number to expect.
class Store : public BaseDatosSembrada {
protected:
    void SetUp() override {
        BaseDatosSembrada::SetUp();
        ponerOperacion(kMov, QStringLiteral("TSTM"));
        // The quote in the name would end a SQL literal early if the value were pasted into a
        // statement, so saving or reading this operation shows whether it is carried as data.
        ponerOperacion(kComilla, QStringLiteral("O'K"));
        // The counter holds the last number given, not the next one: from 41, the first
        // instruction saved gets 42.
        ponerContador(41);
        // Comes after the seeding, so that the refreshed result sets are taken from a database
        // that already holds these operations and this counter.
        RefrescarRecordsets();
    }

    // A new instruction on screen, as the chooser leaves it before its first save.
    static void nuevaEnPantalla(const QString& op1, const QString& op2) {
        Estado& e = estado();
        // The reset must come first, since it would wipe the values set below. InstruccionActual
        // is not set here: filling it in is the work of the save.
        e.reiniciarTrabajo();
        e.ModoApertura = 1;
        e.OperacionActual = QStringLiteral("TSTM");
        e.ModoDireccionamientoActual = QStringLiteral("3");
        e.OperandosActuales = {op1, op2};
        ConfiguracionMaquina& c = e.Configuracion;
        c.OpcionBus = 2;
        c.OpcionConexionBuses = 1;
        c.OpcionNumeroAlu = 1;
        c.OpcionEntradasBancoRegistro = 1;
        c.OpcionSalidasBancoRegistro = 2;
        // Positions 1 and 2 go to Opc_BR_Salidas_ALU1 and Opc_BR_Salidas_ALU2, so this stores 1
        // and 0. The two differ so that a swap would show.
        c.OpcionSalidasBancoRegistroAlu = {0, 1, 0};
        c.OpcionTipoCp = 2;
        c.OpcionConexionCpAlu = 1;
        c.OpcionConexionBdAlu = 2;
    }

    // Gives the operand rows as "order:text", for example "1:AX", "2:BX". The order number is part
    // of the text, so a row stored under the wrong position fails the comparison even when its
    // operand is right.
    static QStringList operandos(int n) {
        QStringList r;
        for (const auto& f :
             filas(QStringLiteral("SELECT ELEMENTO_ORDEN, DESCRIPCION FROM TB_Instrucciones_Elementos "
                                  "WHERE INSTRUCCION_NUMERO = ? ORDER BY ELEMENTO_ORDEN"),
                   {n}))
            r << f[0].toString() + ":" + f[1].toString();
        return r;
    }

    // Every row of the instruction tables, to show that a refused write changed nothing.
    static QStringList todo() {
        QStringList r;
        // TB_Sistema_Tipo is included because it holds the counter: a number taken by a failed
        // save shows up here even when no instruction row was written.
        for (const char* t : {"TB_Instrucciones", "TB_Instrucciones_Elementos",
                              "TB_Instrucciones_Caracteristicas", "TB_Instrucciones_Secuencias",
                              "TB_Sistema_Tipo"}) {
            for (const auto& f : filas(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(t)))) {
                QStringList celdas;
                // NULL is spelled out because toString() gives an empty string for it, and a
                // change between NULL and empty text would otherwise go unseen.
                for (const QVariant& v : f) celdas << (v.isNull() ? "NULL" : v.toString());
                r << QString::fromLatin1(t) + ":" + celdas.join('|');
            }
        }
        return r;
    }

    // Refuses the writes whose SQL contains the given fragment, until the hook is set back to
    // nullptr. Fragments carry the closing quote of the table name: INSERT INTO "TB_Instrucciones"
    // does not match the insert into "TB_Instrucciones_Elementos".
    static void fallarEn(const QString& trozo) {
        // The fragment is captured by value because the hook outlives this call, and a reference
        // to the parameter could be left dangling.
        ConexionBD().Tutorial().fallarEscritura = [trozo](const QString& s) { return s.contains(trozo); };
    }
};

TEST_F(Store, FirstSaveCreatesTheInstructionWithItsNumberOperandsAndConfiguration) {
    nuevaEnPantalla(QStringLiteral("AX"), QString());
    ASSERT_TRUE(GuardarInstruccion());

    EXPECT_EQ(estado().InstruccionActual, 42);
    EXPECT_EQ(contador().toInt(), 42);
    const auto ins = filas(QStringLiteral("SELECT OPERACION_NUMERO, ESTADO_FLAG, DIA_CREADO, "
                                          "ULTIMO_DIA_MODIFICADO FROM TB_Instrucciones WHERE "
                                          "INSTRUCCION_NUMERO = 42"));
    ASSERT_EQ(ins.size(), 1);
    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    // The state holds the operation by name, TSTM, while the row holds its number, so the save has
    // to look it up in between.
    EXPECT_EQ(ins[0][0].toInt(), kMov);
    EXPECT_EQ(ins[0][1].toString(), QStringLiteral("I"));
    EXPECT_EQ(ins[0][2].toString(), hoy);
    EXPECT_EQ(ins[0][3].toString(), hoy);
    EXPECT_EQ(operandos(42), QStringList{"1:AX"});  // an empty operand has no row

    const auto car = filas(QStringLiteral(
        "SELECT Opc_bus, Opc_BR_Entradas, Opc_BR_Salidas, Opc_BR_Salidas_ALU1, Opc_BR_Salidas_ALU2, "
        "OPC_TipoCP, Opc_Numero_ALU, TipoDireccionamiento, Opc_Conexion_Buses, opc_conexion_cp_alu, "
        "opc_conexion_bd_alu FROM TB_Instrucciones_Caracteristicas WHERE INSTRUCCION_NUMERO = 42"));
    ASSERT_EQ(car.size(), 1);
    QStringList valores;
    for (const QVariant& v : car[0]) valores << v.toString();
    // The values follow the column order of the query, not the order in which nuevaEnPantalla sets
    // them. The eighth, 3, is the addressing mode, which is stored in this table although it lives
    // outside Configuracion.
    EXPECT_EQ(valores, (QStringList{"2", "1", "2", "1", "0", "2", "1", "3", "1", "1", "2"}));

    // The five result sets of the save are left closed.
    for (const char* t : {"TB_Sistema_Tipo", "TB_Instrucciones_Elementos",
                          "TB_Instrucciones_Caracteristicas", "TB_Operaciones", "TB_Instrucciones"})
        EXPECT_FALSE(rs(QString::fromUtf8(t)).isOpen()) << t;
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

// The state is not reset between the two saves, so the second starts with InstruccionActual
// already at 42. Taking a number again would leave two instructions and a counter at 43.
TEST_F(Store, ASecondSaveUpdatesTheSameInstructionAndTheCounterStays) {
    nuevaEnPantalla(QStringLiteral("AX"), QStringLiteral("BX"));
    ASSERT_TRUE(GuardarInstruccion());
    estado().OperacionActual = QStringLiteral("O'K");  // a quote is part of the value
    estado().OperandosActuales = {QStringLiteral("CX"), QStringLiteral("BX")};
    ASSERT_TRUE(GuardarInstruccion());

    EXPECT_EQ(estado().InstruccionActual, 42);
    EXPECT_EQ(contador().toInt(), 42);
    // Counts without a WHERE, so it also relies on the seeded database holding no instruction of
    // its own.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TB_Instrucciones")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT OPERACION_NUMERO FROM TB_Instrucciones")).toInt(), kComilla);
    EXPECT_EQ(operandos(42), (QStringList{"1:CX", "2:BX"}));
    EXPECT_EQ(cuenta(QStringLiteral("TB_Instrucciones_Caracteristicas"), 42), 1);
}

// One change of operands: the pair stored before, the pair on screen when saving, and the rows
// expected afterwards in the format of operandos(). An empty string means that the position has no
// operand.
struct CasoOperandos {
    const char* antes1;
    const char* antes2;
    const char* ahora1;
    const char* ahora2;
    QStringList filas;
};

TEST_F(Store, SavingAnExistingInstructionAddsChangesAndDeletesOperandRows) {
    // In turn: second operand removed, both changed, second added, first removed, nothing changed.
    // In the fourth case BX stays in row 2 and does not move up to 1, because the order number is
    // the operand's position on screen.
    const CasoOperandos casos[] = {
        {"AX", "BX", "AX", "", {"1:AX"}},
        {"AX", "BX", "CX", "DX", {"1:CX", "2:DX"}},
        {"AX", "", "AX", "0015h", {"1:AX", "2:0015h"}},
        {"AX", "BX", "", "BX", {"2:BX"}},
        {"AX", "BX", "AX", "BX", {"1:AX", "2:BX"}},
    };
    // Every case works on its own number, 100 to 104, so rows left by one case cannot satisfy or
    // spoil the next.
    int numero = 100;
    for (const CasoOperandos& c : casos) {
        SCOPED_TRACE(numero);
        QStringList antes{QString::fromUtf8(c.antes1)};
        // An absent second operand is left out of the list rather than passed as empty text, so
        // the instruction starts with a single row, as a real save would leave it.
        if (*c.antes2) antes << QString::fromUtf8(c.antes2);
        guardar({numero, kMov, QStringLiteral("I"), antes});
        Estado& e = estado();
        e.reiniciarTrabajo();
        e.ModoApertura = 2;
        e.InstruccionActual = int16_t(numero);
        e.OperacionActual = QStringLiteral("TSTM");
        e.ModoDireccionamientoActual = QStringLiteral("1");
        e.OperandosActuales = {QString::fromUtf8(c.ahora1), QString::fromUtf8(c.ahora2)};
        ASSERT_TRUE(GuardarInstruccion());
        EXPECT_EQ(operandos(numero), c.filas);
        ASSERT_TRUE(GuardarInstruccion());  // saving again changes nothing more
        EXPECT_EQ(operandos(numero), c.filas);
        EXPECT_EQ(valor(QStringLiteral("SELECT ULTIMO_DIA_MODIFICADO FROM TB_Instrucciones "
                                       "WHERE INSTRUCCION_NUMERO = ?"),
                        {numero})
                      .toString(),
                  QDate::currentDate().toString(Qt::ISODate));
        EXPECT_EQ(valor(QStringLiteral("SELECT DIA_CREADO FROM TB_Instrucciones WHERE "
                                       "INSTRUCCION_NUMERO = ?"),
                        {numero})
                      .toString(),
                  QStringLiteral("2024-03-01"));
        ++numero;
    }
    // Ten saves have run by now, two for each case, and none of them may have taken a number.
    EXPECT_EQ(contador().toInt(), 41);
}

TEST_F(Store, SavingAnExistingInstructionStoresAChangedAddressingModeThatComesBackOnReading) {
    guardar({60, kMov, QStringLiteral("I"), {"AX"}, QStringLiteral("1")});
    Estado& e = estado();
    e.ModoApertura = 2;
    e.InstruccionActual = 60;
    ASSERT_TRUE(LeerInstruccion());
    EXPECT_EQ(e.ModoDireccionamientoActual, QStringLiteral("1"));
    e.ModoDireccionamientoActual = QStringLiteral("5");
    ASSERT_TRUE(GuardarInstruccion());

    // Clears the 5 still held in memory, so the value checked below can only have come from the
    // database.
    e.reiniciarTrabajo();
    e.ModoApertura = 2;
    e.InstruccionActual = 60;
    ASSERT_TRUE(LeerInstruccion());
    EXPECT_EQ(e.ModoDireccionamientoActual, QStringLiteral("5"));
    // The machine options stay as they were created.
    EXPECT_EQ(e.Configuracion.OpcionBus, 2);
    EXPECT_EQ(e.Configuracion.OpcionSalidasBancoRegistro, 2);
}

TEST_F(Store, AFilterLeftOnTheCountersDoesNotChangeTheNewNumber) {
    RefrescarRecordsets();
    // The instruction counter is the row with TIPO 'INS', so this filter hides it. A save that
    // searched only the filtered rows would find no counter to raise.
    ASSERT_TRUE(rs(QStringLiteral("TB_Sistema_Tipo"))
                    .setFilter(plat::Criterio::igual(QStringLiteral("TIPO"), QStringLiteral("ELE"))));
    nuevaEnPantalla(QStringLiteral("AX"), QString());
    ASSERT_TRUE(GuardarInstruccion());
    EXPECT_EQ(estado().InstruccionActual, 42);
    EXPECT_EQ(contador().toInt(), 42);
}

// The operation and operands on screen differ from the stored ones, so any write would show in the
// comparison. The save still returns true: having nothing to write in this mode is not a failure.
TEST_F(Store, ReadOnlyWorkWritesNothing) {
    guardar({70, kMov, QStringLiteral("A"), {"AX", "BX"}});
    const QStringList antes = todo();
    Estado& e = estado();
    e.ModoApertura = 3;
    e.InstruccionActual = 70;
    e.OperacionActual = QStringLiteral("O'K");
    e.OperandosActuales = {QStringLiteral("CX"), QString()};
    EXPECT_TRUE(GuardarInstruccion());
    EXPECT_EQ(todo(), antes);
}

TEST_F(Store, ANewInstructionThatCannotBeNumberedIsNotStoredAndTheUserIsTold) {
    for (int caso = 0; caso < 2; ++caso) {
        SCOPED_TRACE(caso);
        // First case: there is no counter row to take a number from. Second case: the counter is
        // at 32767, the largest int16_t, so the next number would not fit in InstruccionActual.
        if (caso == 0) sql(QStringLiteral("DELETE FROM TB_Sistema_Tipo WHERE TIPO = 'INS'"));
        else ponerContador(32767);
        RefrescarRecordsets();
        mensajes.vistos.clear();
        // Taken after the counter has been altered, so the comparison covers only what the save
        // itself does.
        const QStringList antes = todo();
        nuevaEnPantalla(QStringLiteral("AX"), QString());
        EXPECT_FALSE(GuardarInstruccion());
        EXPECT_EQ(estado().InstruccionActual, 0);
        EXPECT_EQ(todo(), antes);
        ASSERT_EQ(mensajes.vistos.size(), 1);
        EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
        EXPECT_TRUE(mensajes.vistos[0].texto.contains(QStringLiteral("no se ha guardado")));
    }
}

TEST_F(Store, ARefusedWriteInANewSaveStoresNothingButTheNumberTakenStaysSpent) {
    // Each write of the save refused in turn: counter, instruction, operand, configuration.
    // The counter is written in its own commit first: once taken, a number is never given again.
    const QVector<QPair<const char*, int>> casos = {{"UPDATE \"TB_Sistema_Tipo\"", 41},
                                                    {"INSERT INTO \"TB_Instrucciones\"", 42},
                                                    {"INSERT INTO \"TB_Instrucciones_Elementos\"", 43},
                                                    {"INSERT INTO \"TB_Instrucciones_Caracteristicas\"", 44}};
    // The second value is the counter expected after the refusal. It stays at 41 when the counter
    // write itself is refused; the three later refusals each spend a number, giving 42, 43 and 44.
    for (const auto& [trozo, numero] : casos) {
        SCOPED_TRACE(trozo);
        mensajes.vistos.clear();
        QStringList antes = todo();
        nuevaEnPantalla(QStringLiteral("AX"), QStringLiteral("BX"));
        fallarEn(QString::fromLatin1(trozo));
        EXPECT_FALSE(GuardarInstruccion());
        ConexionBD().Tutorial().fallarEscritura = nullptr;
        EXPECT_EQ(estado().InstruccionActual, 0);
        EXPECT_EQ(contador().toInt(), numero);
        // Puts the expected counter into the earlier snapshot, for example INS|41 becomes INS|42,
        // so everything except that row must be identical. The anchors confine the change to the
        // counter row.
        antes.replaceInStrings(QRegularExpression(QStringLiteral("^TB_Sistema_Tipo:INS\\|\\d+$")),
                               QStringLiteral("TB_Sistema_Tipo:INS|%1").arg(numero));
        EXPECT_EQ(todo(), antes);
        ASSERT_EQ(mensajes.vistos.size(), 1);
        EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
        const QString& texto = mensajes.vistos[0].texto;
        EXPECT_TRUE(texto.contains(QStringLiteral("no se ha guardado")));
        // Once its number was taken, the counter is what changed, and the message says so.
        const bool tomado = numero > 41;
        // The two message checks are opposites: claiming that nothing changed would be false once
        // a number is spent. Only the first case, with the counter still at 41, may say it.
        EXPECT_EQ(texto.contains(QStringLiteral("No se ha cambiado nada")), !tomado) << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("el número %1 no se volverá a dar").arg(numero)), tomado)
            << texto.toStdString();
    }
    nuevaEnPantalla(QStringLiteral("AX"), QString());
    ASSERT_TRUE(GuardarInstruccion());
    // The last refused save left the counter at 44, so the next success gets 45 and the numbers 42
    // to 44 are left as a gap.
    EXPECT_EQ(estado().InstruccionActual, 45);
}

// Only the main row is deleted; the operand and characteristics rows remain. An update that did
// not notice the missing parent would still change those, so the old operands are checked after
// the refusal.
TEST_F(Store, SavingAnInstructionWhoseRowIsGoneSaysSo) {
    guardar({80, kMov, QStringLiteral("I"), {"AX", "BX"}});
    sql(QStringLiteral("DELETE FROM TB_Instrucciones WHERE INSTRUCCION_NUMERO = 80"));
    Estado& e = estado();
    e.ModoApertura = 2;
    e.InstruccionActual = 80;
    e.OperacionActual = QStringLiteral("TSTM");
    e.OperandosActuales = {QStringLiteral("CX"), QString()};
    EXPECT_FALSE(GuardarInstruccion());
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].texto,
              QStringLiteral("La instrucción no se ha guardado: la instrucción 80 ya no está en la "
                             "base de datos. No se ha cambiado nada."));
    EXPECT_EQ(operandos(80), (QStringList{"1:AX", "2:BX"}));
}

// The database refusing every write, as another program holding it locked or a read-only
// file does: each save and deletion names that reason.
TEST_F(Store, AWriteTheDatabaseRefusesNamesItsReason) {
    guardar({80, kMov, QStringLiteral("I"), {"AX", "BX"}});
    // A way to block writing, a way to allow it again, and the reason the message must give.
    struct Caso {
        const char* nombre;
        std::function<void()> impedir, permitir;
        QString motivo;
    };
    // Declared outside the lambdas because both use it: one opens it and takes the lock, the other
    // closes it, which ends its transaction and releases the lock.
    plat::Conexion otra;
    const QVector<Caso> casos = {
        {"otra conexión con la escritura tomada",
         [&] {
             QString error;
             ASSERT_TRUE(otra.Abrir(ConexionBD().Tutorial().ruta(), QString(), &error));
             // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first
             // write, so the other connection is refused although this one changes no data.
             ASSERT_TRUE(otra.ExecuteScript(QStringLiteral("BEGIN IMMEDIATE;")));
         },
         [&] { otra.Cerrar(); },
         QStringLiteral("la base de datos está bloqueada: otro programa la está usando")},
        {"sólo lectura", [] { prueba::sql(QStringLiteral("PRAGMA query_only = 1")); },
         [] { ASSERT_TRUE(ConexionBD().Tutorial().ExecuteScript(QStringLiteral("PRAGMA query_only = 0;"))); },
         QStringLiteral("la base de datos es de sólo lectura")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList antes = todo();
        mensajes.vistos.clear();
        c.impedir();
        nuevaEnPantalla(QStringLiteral("AX"), QString());  // the counter is the first write
        EXPECT_FALSE(GuardarInstruccion());
        Estado& e = estado();
        // Turns the new instruction on screen into an update of the stored one. The operation and
        // configuration set by nuevaEnPantalla stay in place, so only these fields need changing.
        e.ModoApertura = 2;
        e.InstruccionActual = 80;
        e.OperandosActuales = {QStringLiteral("CX"), QString()};
        EXPECT_FALSE(GuardarInstruccion());
        int32_t numero = 80;
        EXPECT_FALSE(EliminarInstruccion(numero));
        // Writing is allowed again before the checks, so an ASSERT that leaves the test early does
        // not leave the database blocked.
        c.permitir();
        EXPECT_EQ(todo(), antes);
        ASSERT_EQ(mensajes.vistos.size(), 3);
        EXPECT_EQ(mensajes.vistos[0].texto,
                  "La instrucción no se ha guardado: " + c.motivo + ". No se ha cambiado nada.");
        // The failed new save and the failed update must read the same: the counter was refused
        // too, so there is no spent number to report.
        EXPECT_EQ(mensajes.vistos[1].texto, mensajes.vistos[0].texto);
        EXPECT_EQ(mensajes.vistos[2].texto,
                  "La instrucción no se ha borrado: " + c.motivo + ". No se ha borrado ningún dato.");
    }
}

TEST_F(Store, ARefusedWriteInAnUpdateLeavesTheStoredInstructionAsItWas) {
    // The state prepared below needs all three writes: a new operation, a second operand to delete
    // and a new addressing mode. The later the refused write comes in the save, the more earlier
    // work has to be undone.
    for (const char* trozo : {"UPDATE \"TB_Instrucciones\"", "DELETE FROM \"TB_Instrucciones_Elementos\"",
                              "UPDATE \"TB_Instrucciones_Caracteristicas\""}) {
        SCOPED_TRACE(trozo);
        // Empties the tables so that instruction 80 can be stored afresh in each round.
        sql(QStringLiteral("DELETE FROM TB_Instrucciones"));
        sql(QStringLiteral("DELETE FROM TB_Instrucciones_Elementos"));
        sql(QStringLiteral("DELETE FROM TB_Instrucciones_Caracteristicas"));
        guardar({80, kMov, QStringLiteral("I"), {"AX", "BX"}});
        mensajes.vistos.clear();
        const QStringList antes = todo();
        Estado& e = estado();
        e.ModoApertura = 2;
        e.InstruccionActual = 80;
        e.OperacionActual = QStringLiteral("O'K");
        e.ModoDireccionamientoActual = QStringLiteral("4");
        e.OperandosActuales = {QStringLiteral("CX"), QString()};
        fallarEn(QString::fromLatin1(trozo));
        EXPECT_FALSE(GuardarInstruccion());
        ConexionBD().Tutorial().fallarEscritura = nullptr;
        // Unlike a failed first save, which leaves 0, a failed update keeps its number, because
        // the instruction still exists and can be saved again.
        EXPECT_EQ(e.InstruccionActual, 80);
        EXPECT_EQ(todo(), antes);
        EXPECT_EQ(mensajes.vistos.size(), 1);
    }
}

TEST_F(Store, ReadingFillsTheSharedStateAndTakesTheFirstTwoOperandsByTheirOrder) {
    // Stored without operands, so the rows inserted below are the only ones and their writing
    // order is known.
    guardar({50, kComilla, QStringLiteral("I"), {}, QStringLiteral("7")});
    // Written out of order, and a third row that is ignored.
    sql(QStringLiteral("INSERT INTO TB_Instrucciones_Elementos VALUES (50, 3, 'ZZ'), (50, 2, 'BX'), "
                       "(50, 1, 'AX')"));
    Estado& e = estado();
    e.reiniciarTrabajo();
    e.ModoApertura = 2;
    e.InstruccionActual = 50;
    ASSERT_TRUE(LeerInstruccion());
    EXPECT_EQ(e.OperacionActual, QStringLiteral("O'K"));
    EXPECT_EQ(e.ModoDireccionamientoActual, QStringLiteral("7"));
    EXPECT_EQ(e.OperandosActuales[0], QStringLiteral("AX"));
    EXPECT_EQ(e.OperandosActuales[1], QStringLiteral("BX"));
    const ConfiguracionMaquina& c = e.Configuracion;
    EXPECT_EQ(c.OpcionBus, 2);
    EXPECT_EQ(c.OpcionEntradasBancoRegistro, 1);
    EXPECT_EQ(c.OpcionSalidasBancoRegistro, 2);
    // The stored pair is 0 and 1, the reverse of what nuevaEnPantalla uses, so values left from
    // another setup or read crosswise would not pass.
    EXPECT_EQ(c.OpcionSalidasBancoRegistroAlu[1], 0);
    EXPECT_EQ(c.OpcionSalidasBancoRegistroAlu[2], 1);
    EXPECT_EQ(c.OpcionTipoCp, 2);
    EXPECT_EQ(c.OpcionNumeroAlu, 1);
    EXPECT_EQ(c.OpcionConexionBuses, 1);
    EXPECT_EQ(c.OpcionConexionCpAlu, 1);
    EXPECT_EQ(c.OpcionConexionBdAlu, 2);
    EXPECT_EQ(e.ModoApertura, 2);
    EXPECT_EQ(e.InstruccionActual, 50);
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

// The reset gives the starting values, -1 for the link and 0 for the bus, and both must survive
// the read. Turning NULL into 0 would make the link look like a chosen option. The last check
// shows that the other columns of the same row are still read.
TEST_F(Store, AColumnWithNoValueLeavesItsSharedValueAsItWas) {
    guardar({51, kMov, QStringLiteral("I"), {"AX"}});
    sql(QStringLiteral("UPDATE TB_Instrucciones_Caracteristicas SET opc_conexion_cp_alu = NULL, "
                       "Opc_bus = NULL WHERE INSTRUCCION_NUMERO = 51"));
    Estado& e = estado();
    e.reiniciarTrabajo();  // links at -1
    e.ModoApertura = 2;
    e.InstruccionActual = 51;
    ASSERT_TRUE(LeerInstruccion());
    EXPECT_EQ(e.Configuracion.OpcionConexionCpAlu, -1);
    EXPECT_EQ(e.Configuracion.OpcionBus, 0);
    EXPECT_EQ(e.Configuracion.OpcionConexionBdAlu, 2);
}

// The last argument of guardar leaves out the characteristics row, while the instruction and its
// operands are stored. The read must not keep the half it could find: operation and operands stay
// empty and the links stay at -1.
TEST_F(Store, AnInstructionWithoutItsCharacteristicsIsRefusedAndNothingIsRead) {
    guardar({52, kMov, QStringLiteral("I"), {"AX", "BX"}, QStringLiteral("1"), false});
    Estado& e = estado();
    e.reiniciarTrabajo();
    e.ModoApertura = 2;
    e.InstruccionActual = 52;
    EXPECT_FALSE(LeerInstruccion());
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].texto,
              QStringLiteral("Error al cargar la instrucción. Los datos necesarios para la carga no "
                             "están disponibles. Por favor, seleccione una instrucción y en caso de "
                             "estar seleccionada proceda a borrarla."));
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
    EXPECT_EQ(mensajes.vistos[0].titulo, QStringLiteral("MELDORA v1.0"));
    EXPECT_TRUE(e.OperacionActual.isEmpty());
    EXPECT_TRUE(e.OperandosActuales[0].isEmpty());
    EXPECT_EQ(e.Configuracion.OpcionConexionBdAlu, -1);
    // Nothing was loaded, so no command may act on it.
    EXPECT_EQ(e.ModoApertura, 0);
    EXPECT_EQ(e.InstruccionActual, 0);
}

TEST_F(Store, DeletingRemovesEveryRowChildTablesFirstAndSaysSo) {
    guardar({90, kMov, QStringLiteral("A"), {"AX", "BX"}});
    guardar({91, kMov, QStringLiteral("I"), {"CX"}});
    sql(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (90, 1, 0, ''), (90, 2, 5, '1')"));
    QStringList orden;
    // Here the hook only listens: it returns false, so each write goes ahead, and it notes the
    // table named between the first pair of double quotes.
    ConexionBD().Tutorial().fallarEscritura = [&](const QString& s) {
        const QString tabla = s.section('"', 1, 1);
        // Successive writes to one table count once, so the number of statements does not matter.
        // Coming back to a table later would add it again and fail the order check.
        if (orden.isEmpty() || orden.last() != tabla) orden << tabla;
        return false;
    };
    int32_t numero = 90;
    EXPECT_TRUE(EliminarInstruccion(numero));
    EXPECT_EQ(orden, (QStringList{"TB_Instrucciones_Caracteristicas", "TB_Instrucciones_Elementos",
                                  "TB_Instrucciones_Secuencias", "TB_Instrucciones"}));
    for (const char* t : {"TB_Instrucciones", "TB_Instrucciones_Elementos",
                          "TB_Instrucciones_Caracteristicas", "TB_Instrucciones_Secuencias"}) {
        EXPECT_EQ(cuenta(QString::fromLatin1(t), 90), 0) << t;
    }
    // Instruction 91 is there to show that the deletions are limited to the given number and do
    // not empty the tables.
    EXPECT_EQ(cuenta(QStringLiteral("TB_Instrucciones"), 91), 1);
    EXPECT_EQ(cuenta(QStringLiteral("TB_Instrucciones_Elementos"), 91), 1);
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].texto, QStringLiteral("Instrucción totalmente borrada."));
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Ninguno);
    EXPECT_EQ(mensajes.vistos[0].botones, plat::Botones::Ok);
    EXPECT_EQ(mensajes.vistos[0].titulo, QStringLiteral("MELDORA v1.0"));
    EXPECT_TRUE(rs(QStringLiteral("Aux")).isOpen());
}

// Deleting is judged by the result, not by the rows removed: with none left for the number, it
// returns true and gives the usual message.
TEST_F(Store, DeletingANumberWithoutRowsStillSaysSo) {
    guardar({91, kMov, QStringLiteral("I"), {"CX"}});
    const QStringList antes = todo();
    int32_t numero = 4321;
    EXPECT_TRUE(EliminarInstruccion(numero));
    EXPECT_EQ(todo(), antes);
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].texto, QStringLiteral("Instrucción totalmente borrada."));
}

TEST_F(Store, ARefusedDeletionLeavesEveryRowAndTellsTheUser) {
    guardar({90, kMov, QStringLiteral("A"), {"AX", "BX"}});
    sql(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (90, 1, 0, '')"));
    const QStringList antes = todo();
    // The sequences are the third table to be emptied, so the characteristics and operands have
    // already been deleted when this refusal comes. Finding every row again shows that those
    // deletions were rolled back.
    fallarEn(QStringLiteral("DELETE FROM \"TB_Instrucciones_Secuencias\""));
    int32_t numero = 90;
    EXPECT_FALSE(EliminarInstruccion(numero));
    ConexionBD().Tutorial().fallarEscritura = nullptr;
    EXPECT_EQ(todo(), antes);
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
    EXPECT_TRUE(mensajes.vistos[0].texto.contains(QStringLiteral("no se ha borrado")));
    // The scratch result set shows what the database holds, not the undone deletions.
    EXPECT_EQ(rs(QStringLiteral("Aux")).RecordCount(), 1);
}

}  // namespace
