// The instruction chooser: the operand templates, the mode and operation rules, the pre-fill
// of a reopened instruction, "Siguiente >>" and what it stores, "Cancelar", the close box and
// the keys.
#include "design/INI_Abrir.h"
#include "design/OPC_SeleccionarIns.h"
#include "design/PlantillaOperandos.h"
#include "platform/db/DataControl.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/DataCombo.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "support/ConVentanaPrincipal.h"
#include "support/Enfocables.h"
#include "support/Espera.h"
#include "support/Guion.h"
#include "support/Textos.h"
#include "views/MDIForm1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Every row of the template table, and combinations that have none.
TEST(OperandTemplates, EachModeAndOperandCountGivesItsOperandsAndText) {
    // aplica is the expected return value, and op1, op2 and texto are what the boxes must hold
    // after the call. In the rows that return false the boxes must still read "a", "b", "t", so a
    // refusal may not leave a half-written template behind.
    struct Caso {
        const char *modo;
        int n;
        const char *op;
        bool aplica;
        const char *op1, *op2, *texto;
    };
    // Boxes start as "a", "b", "t": a box that a template does not write keeps its text.
    const Caso casos[] = {
        {"1", 2, "MOV", true, "AX", "0015h", "MOV AX,0015h"},
        {"1", 1, "INC", true, "a", "", "INC a"},
        {"1", 3, "XYZ", true, "a", "", "XYZ a"},
        {"2", 2, "ADD", true, "AX", "BX", "ADD AX,BX"},
        {"3", 2, "MOV", true, "CX", "ETIQUETA", "MOV CX,ETIQUETA"},
        {"4", 1, "JMP", true, "ETIQUETA", "b", "JMP ETIQUETA"},
        {"4", 2, "MOV", true, "ETIQUETA", "b", "MOV ETIQUETA"},
        {"5", 2, "SUB", true, "AL", "BX+ETIQUETA", "SUB AL,BX+ETIQUETA"},
        {"6", 2, "MOV", true, "BL", "VECTOR[SI]", "MOV BL,VECTOR[SI]"},
        {"7", 1, "PUSH", true, "SP", "AX", "PUSH AX"},
        {"7", 1, "POP", true, "AX", "SP", "POP AX"},
        {"8", 1, "INC", true, "BX", "b", "INC BX"},
        {"8", 2, "MOV", true, "BX", "b", "MOV BX"},
        {"2", 1, "INC", false, "a", "b", "t"},
        {"3", 1, "JMP", false, "a", "b", "t"},
        {"5", 1, "INC", false, "a", "b", "t"},
        {"6", 3, "MOV", false, "a", "b", "t"},
        {"7", 2, "PUSH", false, "a", "b", "t"},
        {"7", 1, "push", false, "a", "b", "t"},  // texts compare exactly
        {"7", 1, "INC", false, "a", "b", "t"},
        {"9", 2, "MOV", false, "a", "b", "t"},
        {"", 2, "MOV", false, "a", "b", "t"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "modo " << c.modo << " n " << c.n << " " << c.op);
        // The boxes are rebuilt for each row, so no row sees what an earlier one wrote. For mode 1
        // with INC, operand 1 stays "a", operand 2 is emptied and the text becomes "INC a", which
        // shows that the text is built from the box as it stands. For mode 4 with JMP the leftover
        // "b" stays in operand 2 but does not reach the text.
        TextosInstruccion t{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("t")};
        // The return value is checked without stopping, so a row that fails here still reports the
        // state of its three boxes.
        EXPECT_EQ(AplicarPlantillaOperandos(QString::fromLatin1(c.modo), c.n,
                                            QString::fromLatin1(c.op), t),
                  c.aplica);
        EXPECT_EQ(t.operando1, QString::fromLatin1(c.op1));
        EXPECT_EQ(t.operando2, QString::fromLatin1(c.op2));
        EXPECT_EQ(t.instruccion, QString::fromLatin1(c.texto));
    }
}

// The one text of an instruction, shown by the chooser, the sequence editor and the main
// window's caption: a comma only before a second operand that is not empty; blanks are text.
TEST(InstructionText, JoinsTheOperationAndItsOperandsAsTheyAre) {
    // The blank after the operation is there even without operands, hence "NOP " and, for an empty
    // operation, " ". An empty first operand does not suppress the comma: "MOV", "" and "BX" give
    // "MOV ,BX". An operand of one blank counts as not empty, so two of them give "MOV  , ".
    const struct {
        const char *op, *a, *b, *texto;
    } casos[] = {
        {"NOP", "", "", "NOP "},
        {"INC", "AX", "", "INC AX"},
        {"MOV", "AX", "BX", "MOV AX,BX"},
        {"MOV", "", "BX", "MOV ,BX"},
        {"MOV", " ", " ", "MOV  , "},
        {"MOV", "AX ", " BX", "MOV AX , BX"},
        {"", "", "", " "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TextoInstruccion(QString::fromLatin1(c.op), QString::fromLatin1(c.a),
                                   QString::fromLatin1(c.b)),
                  QString::fromLatin1(c.texto));
    }
}

// Fixture for driving a real chooser. The usual order in a test is to set estado() and any extra
// catalog pairs, build the dialog, choose a mode, type an operation and then compare a snapshot of
// the boxes with expectVista.
class Chooser : public ConVentanaPrincipal {
public:
    // A copy of the three boxes and of whether "Siguiente >>" is enabled, so it does not follow
    // later changes of the dialog; take a new one after each action. It is public because
    // expectVista, a free function outside the fixture, takes it as a parameter.
    struct Vista {
        QString op1, op2, texto;
        bool siguiente;
    };

protected:
    // Adds a pair to the catalog, operation number first and mode second: parear(1, 7) offers
    // operation 1 under mode 7. Call it before building the chooser, as its user does. A failed
    // insert marks the test as failed but leaves only this helper, so the test body runs on.
    static void parear(int operacion, int modo) {
        ASSERT_TRUE(ConexionBD().Tutorial().Execute(
            QStringLiteral("INSERT INTO TB_Operaciones_Direccionamientos (OPERACION_NUMERO, "
                           "DIRECCIONAMIENTO) VALUES (?, ?)"),
            {operacion, modo}));
    }

    // The texts come in list order, so a comparison with a QStringList checks the order of the
    // entries as well as their presence.
    static QStringList lista(const plat::DataCombo* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }

    // Chooses a mode by its number, as picking it from the list does.
    static void elegirModo(OPC_SeleccionarIns& d, const QString& numero) {
        // The number is compared with the data of each item, not with its visible name. If no item
        // carries it, the combo keeps its earlier choice and nothing is reported, so a wrong
        // number shows up only in the checks that follow.
        plat::DataCombo* m = d.INS_CMB_Modo();
        for (int i = 0; i < m->count(); ++i)
            if (m->itemData(i).toString() == numero) m->setCurrentIndex(i);
    }

    // Types the operation, key by key, over whatever the box holds.
    static void escribirOperacion(OPC_SeleccionarIns& d, const QString& texto) {
        // The box must be enabled, which means choosing a mode first, because a disabled widget
        // ignores keys. Selecting everything makes the first key replace the old text instead of
        // adding to it.
        QLineEdit* e = d.DCMB_CodigoOperacion()->lineEdit();
        e->selectAll();
        // Typing an empty string would send no key at all and leave the old text in place, so the
        // selected text is deleted with a key of its own.
        if (texto.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, texto);
    }

    static Vista vista(OPC_SeleccionarIns& d) {
        return {d.TXT_Operador1()->text(), d.TXT_Operador2()->text(), d.TXT_Instruccion()->text(),
                d.CMD_Aceptar()->isEnabled()};
    }
};

// All four values are checked even when the first one differs. A failure is reported at these
// lines and not at the caller, so tests that call this in a loop add a SCOPED_TRACE to tell which
// row it was.
void expectVista(const Chooser::Vista& v, const char* op1, const char* op2, const char* texto,
                 bool siguiente) {
    EXPECT_EQ(v.op1, QString::fromLatin1(op1));
    EXPECT_EQ(v.op2, QString::fromLatin1(op2));
    EXPECT_EQ(v.texto, QString::fromLatin1(texto));
    EXPECT_EQ(v.siguiente, siguiente);
}

TEST_F(Chooser, OpensEmptyOnTheModesOfTheCatalogWithItsCaptionAndSize) {
    OPC_SeleccionarIns d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Asistente carga instrucción."));
    // The designed size is the outer one, frame included.
    EXPECT_EQ(d.frameGeometry().size(), plat::rectTwips(&d, 0, 0, 5730, 2895).size());
    EXPECT_EQ(lista(d.INS_CMB_Modo()),
              (QStringList{"Inmediato", "Registro", "Directo", "Directo, un operando",
                           "Relativo a registro base", "Indexado", "Pila", "Registro, un operando"}));
    // A filled list must not mean a chosen entry: the mode starts blank, and the operation stays
    // locked until the user picks one.
    EXPECT_TRUE(d.INS_CMB_Modo()->Text().isEmpty());
    EXPECT_FALSE(d.INS_CMB_Modo()->elegido());
    EXPECT_FALSE(d.DCMB_CodigoOperacion()->isEnabled());
    EXPECT_FALSE(d.TXT_Operador1()->isEnabled());
    EXPECT_FALSE(d.TXT_Instruccion()->isEnabled());
    expectVista(vista(d), "", "", "", false);
    // Before any mode the list holds every pair of the catalog.
    EXPECT_EQ(d.DCMB_CodigoOperacion()->count(),
              ConexionBD().Tutorial().Consultar(
                  QStringLiteral("SELECT count(*) FROM TB_Operaciones_Direccionamientos")).filas[0][0].toInt());
}

TEST_F(Chooser, AModeOffersOnlyTheOperationsPairedWithItThroughABoundNumber) {
    OPC_SeleccionarIns d;
    ASSERT_TRUE(mostrarActiva(&d));
    // Mode 7 is followed by mode 8 in the same dialog, so the second list also proves that a
    // change of mode replaces the earlier operations instead of adding to them.
    elegirModo(d, QStringLiteral("7"));
    EXPECT_TRUE(d.INS_CMB_Modo()->elegido());
    EXPECT_EQ(d.INS_CMB_Modo()->BoundText(), QStringLiteral("7"));
    EXPECT_TRUE(d.DCMB_CodigoOperacion()->isEnabled());
    EXPECT_EQ(lista(d.DCMB_CodigoOperacion()), (QStringList{"PUSH", "POP"}));
    // The query must end in the placeholder: the mode number travels as a parameter and is never
    // written into the SQL text.
    EXPECT_TRUE(d.Adodc1().RecordSource().endsWith(
        QStringLiteral(" WHERE TB_OPERACIONES_DIRECCIONAMIENTOS.DIRECCIONAMIENTO = ?")));
    elegirModo(d, QStringLiteral("8"));
    EXPECT_EQ(lista(d.DCMB_CodigoOperacion()), (QStringList{"INC", "DEC", "NOT"}));
}

TEST_F(Chooser, AnOperationAppliesItsModesTemplate) {
    // The expected boxes after a mode and an operation are entered by hand. PUSH is the row to
    // watch: both SP and AX go into the operand boxes, but the instruction text names only AX.
    struct Caso {
        const char *modo, *op, *op1, *op2, *texto;
    };
    const Caso casos[] = {
        {"1", "MOV", "AX", "0015h", "MOV AX,0015h"},
        {"2", "ADD", "AX", "BX", "ADD AX,BX"},
        {"3", "CMP", "CX", "ETIQUETA", "CMP CX,ETIQUETA"},
        {"4", "JMP", "ETIQUETA", "", "JMP ETIQUETA"},
        {"5", "SUB", "AL", "BX+ETIQUETA", "SUB AL,BX+ETIQUETA"},
        {"6", "MOV", "BL", "VECTOR[SI]", "MOV BL,VECTOR[SI]"},
        {"7", "PUSH", "SP", "AX", "PUSH AX"},
        {"7", "POP", "AX", "SP", "POP AX"},
        {"8", "NOT", "BX", "", "NOT BX"},
    };
    // One dialog serves all the rows, so they also test the passage from one to the next. CMP
    // leaves ETIQUETA in operand 2, and the JMP row that follows expects that box empty although
    // its template does not write it. POP follows PUSH under the same mode and must turn SP, AX
    // into AX, SP.
    OPC_SeleccionarIns d;
    ASSERT_TRUE(mostrarActiva(&d));
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.modo << " " << c.op);
        elegirModo(d, QString::fromLatin1(c.modo));
        escribirOperacion(d, QString::fromLatin1(c.op));
        EXPECT_TRUE(d.DCMB_CodigoOperacion()->elegido());
        expectVista(vista(d), c.op1, c.op2, c.texto, true);
    }
}

TEST_F(Chooser, ChangingTheModeEmptiesTheOperationAndTheBoxes) {
    OPC_SeleccionarIns d;
    ASSERT_TRUE(mostrarActiva(&d));
    elegirModo(d, QStringLiteral("2"));
    escribirOperacion(d, QStringLiteral("MOV"));
    expectVista(vista(d), "AX", "BX", "MOV AX,BX", true);
    // Operand 2 held "BX" and the template of mode 4 leaves that box alone, so the boxes have to
    // be emptied by the change of mode itself and not by the next template.
    elegirModo(d, QStringLiteral("4"));
    EXPECT_TRUE(d.DCMB_CodigoOperacion()->Text().isEmpty());
    expectVista(vista(d), "", "", "", false);
    // A mode typed that is no mode of the catalog locks the operation again.
    escribirOperacion(d, QStringLiteral("JMP"));
    // "Registr" is only the beginning of "Registro": a partial name must not count as a choice.
    // The JMP typed just before gives this step something to clear.
    d.INS_CMB_Modo()->setText(QStringLiteral("Registr"));
    EXPECT_FALSE(d.INS_CMB_Modo()->elegido());
    EXPECT_FALSE(d.DCMB_CodigoOperacion()->isEnabled());
    EXPECT_TRUE(d.DCMB_CodigoOperacion()->Text().isEmpty());
    expectVista(vista(d), "", "", "", false);
}

TEST_F(Chooser, EmptyingOrMistypingTheOperationEmptiesTheBoxesAndLocksSiguiente) {
    OPC_SeleccionarIns d;
    ASSERT_TRUE(mostrarActiva(&d));
    elegirModo(d, QStringLiteral("1"));
    escribirOperacion(d, QStringLiteral("MOV"));
    escribirOperacion(d, QString());
    expectVista(vista(d), "", "", "", false);
    // A valid operation is entered again so that the mistyped one starts from filled boxes;
    // otherwise the check for empty boxes would pass without anything having been cleared.
    escribirOperacion(d, QStringLiteral("MOV"));
    escribirOperacion(d, QStringLiteral("MOVX"));  // matches no operation of the list
    EXPECT_FALSE(d.DCMB_CodigoOperacion()->elegido());
    expectVista(vista(d), "", "", "", false);
    escribirOperacion(d, QStringLiteral("mov"));  // letter case counts
    expectVista(vista(d), "", "", "", false);
}

// An operation that no template fits must not take over the operands of the one before.
TEST_F(Chooser, AnOperationWithoutATemplateKeepsNoEarlierOperands) {
    parear(1, 7);  // MOV with the stack mode: two operands, no template
    parear(6, 1);  // INC immediate: the template leaves operand 1 unwritten
    // Built after the two pairs are inserted, so that its lists include them.
    OPC_SeleccionarIns d;
    ASSERT_TRUE(mostrarActiva(&d));
    elegirModo(d, QStringLiteral("7"));
    escribirOperacion(d, QStringLiteral("POP"));
    expectVista(vista(d), "AX", "SP", "POP AX", true);
    escribirOperacion(d, QStringLiteral("MOV"));
    // "Siguiente >>" is enabled here although every box is empty: what unlocks it is an operation
    // found in the list, not a template that fits.
    expectVista(vista(d), "", "", "", true);

    elegirModo(d, QStringLiteral("1"));
    escribirOperacion(d, QStringLiteral("MOV"));
    expectVista(vista(d), "AX", "0015h", "MOV AX,0015h", true);
    escribirOperacion(d, QStringLiteral("INC"));
    // The boxes are cleared before the template runs. Operand 1, which the template does not
    // write, is therefore empty and not the earlier "AX", and the text is the operation with its
    // blank and nothing after it.
    expectVista(vista(d), "", "", "INC ", true);
}

TEST_F(Chooser, AReopenedInstructionOpensOnItsModeOperationAndOperands) {
    // This is the shared state that the chooser reads when it opens, so it has to be filled before
    // the dialog is built.
    Estado& e = estado();
    e.OperacionActual = QStringLiteral("ADD");
    e.ModoDireccionamientoActual = QStringLiteral("2");
    // These differ on purpose from the AX and BX that the template of mode 2 would give for ADD.
    // Seeing CX and DX in the boxes proves that the stored operands win over the template during
    // the pre-fill.
    e.OperandosActuales = {QStringLiteral("CX"), QStringLiteral("DX")};
    OPC_SeleccionarIns d;
    d.show();
    EXPECT_EQ(d.INS_CMB_Modo()->Text(), QStringLiteral("Registro"));
    EXPECT_EQ(d.DCMB_CodigoOperacion()->Text(), QStringLiteral("ADD"));
    EXPECT_TRUE(d.DCMB_CodigoOperacion()->isEnabled());
    expectVista(vista(d), "CX", "DX", "ADD CX,DX", true);
    // The pre-filled mode must narrow the list just as a mode picked by hand does, so its length
    // is compared with the number of pairs of mode 2 in the catalog.
    EXPECT_EQ(lista(d.DCMB_CodigoOperacion()).size(),
              ConexionBD().Tutorial().Consultar(
                  QStringLiteral("SELECT count(*) FROM TB_Operaciones_Direccionamientos WHERE "
                                 "DIRECCIONAMIENTO = 2")).filas[0][0].toInt());
}

TEST_F(Chooser, AReopenedOperationNoLongerPairedWithItsModeLeavesSiguienteLocked) {
    Estado& e = estado();
    // JMP is not offered under mode 2. The stored operand and text are still shown, so the user
    // sees what was there, but an operation outside the list cannot go on.
    e.OperacionActual = QStringLiteral("JMP");
    e.ModoDireccionamientoActual = QStringLiteral("2");
    e.OperandosActuales = {QStringLiteral("ETIQUETA"), QString()};
    OPC_SeleccionarIns d;
    d.show();
    EXPECT_EQ(d.INS_CMB_Modo()->Text(), QStringLiteral("Registro"));
    expectVista(vista(d), "ETIQUETA", "", "JMP ETIQUETA", false);
}

// What the database holds for one instruction, gathered from three tables. The defaults are also
// what leerGuardado returns when it does not find exactly one row.
struct Guardado {
    QString estado;
    int operacion = 0;
    QStringList operandos;
    int caracteristicas = 0;
};

// Reads the stored instruction back with its own queries, so the checks depend on the tables and
// not on what the dialog or estado() believes was saved.
Guardado leerGuardado(int numero) {
    plat::Conexion& c = ConexionBD().Tutorial();
    Guardado g;
    const auto ins = c.Consultar(
        QStringLiteral("SELECT ESTADO_FLAG, OPERACION_NUMERO FROM TB_Instrucciones WHERE "
                       "INSTRUCCION_NUMERO = ?"),
        {numero});
    // Without exactly one row there is nothing to index; the default result then makes the
    // caller's comparison of the state flag fail instead of the read going out of range.
    if (ins.filas.size() != 1) return g;
    g.estado = ins.filas[0][0].toString();
    g.operacion = ins.filas[0][1].toInt();
    // Ordered by ELEMENTO_ORDEN, so the place in the list is the place of the operand: {"SP",
    // "AX"} and {"AX", "SP"} are different results.
    for (const auto& f : c.Consultar(QStringLiteral("SELECT DESCRIPCION FROM "
                                                    "TB_Instrucciones_Elementos WHERE "
                                                    "INSTRUCCION_NUMERO = ? ORDER BY ELEMENTO_ORDEN"),
                                     {numero}).filas)
        g.operandos << f[0].toString();
    // A count gives one row even when nothing matches, so the first cell can be read directly.
    g.caracteristicas = c.Consultar(QStringLiteral("SELECT count(*) FROM "
                                                   "TB_Instrucciones_Caracteristicas WHERE "
                                                   "INSTRUCCION_NUMERO = ?"),
                                    {numero}).filas[0][0].toInt();
    return g;
}

TEST_F(Chooser, SiguienteStoresTheChoiceAsAnIncompleteInstructionAndNamesIt) {
    // titulo is the caption expected in the main window. It joins all the stored operands, so PUSH
    // reads "PUSH SP,AX" there while the chooser's own box reads "PUSH AX". JMP stores a single
    // operand: its empty second box must not become a row.
    struct Caso {
        const char *modo, *op, *titulo;
        int operacion;
        QStringList operandos;
    };
    const Caso casos[] = {
        {"1", "MOV", "MELDORA MOV AX,0015h", 1, {"AX", "0015h"}},
        {"4", "JMP", "MELDORA JMP ETIQUETA", 2, {"ETIQUETA"}},
        {"7", "PUSH", "MELDORA PUSH SP,AX", 15, {"SP", "AX"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.op);
        // Each pass leaves its operation and mode in the shared state, and the next chooser would
        // open pre-filled with them, so the state is renewed before the dialog is built.
        estado() = Estado{};
        estado().ModoApertura = 1;
        estado().Configuracion.OpcionBus = 2;
        OPC_SeleccionarIns d;
        ASSERT_TRUE(mostrarActiva(&d));
        elegirModo(d, QString::fromLatin1(c.modo));
        escribirOperacion(d, QString::fromLatin1(c.op));
        bool cerrado = false;
        // The script is set before the press because the press is what opens the editor. Whether
        // the chooser is hidden is noted while the editor is up: the same check made afterwards
        // could not tell which of the two happened first.
        GuionModal editor({[&](QWidget* m) {
            cerrado = !d.isVisible();
            terminarSinCambios(m);
        }});
        pulsar(&d, "CMD_Aceptar");
        const Estado& e = estado();
        EXPECT_EQ(editor.vistos(), QStringList{"ASI_Modificar"});
        EXPECT_TRUE(cerrado);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(e.OperacionActual, QString::fromLatin1(c.op));
        EXPECT_EQ(e.ModoDireccionamientoActual, QString::fromLatin1(c.modo));
        EXPECT_EQ(principal().caption(), QString::fromLatin1(c.titulo));
        // The number is the key of the read below, so the test stops here if nothing was stored.
        ASSERT_GT(e.InstruccionActual, 0);
        const Guardado g = leerGuardado(e.InstruccionActual);
        EXPECT_EQ(g.estado, QStringLiteral("I"));
        EXPECT_EQ(g.operacion, c.operacion);
        EXPECT_EQ(g.operandos, c.operandos);
        EXPECT_EQ(g.caracteristicas, 1);
    }
}

// The second press of a double click begun in the window before does not go on; a click does.
TEST_F(Chooser, TheSecondPressOfADoubleClickDoesNotGoOn) {
    estado().ModoApertura = 1;
    estado().Configuracion.OpcionBus = 2;
    OPC_SeleccionarIns d;
    ASSERT_TRUE(mostrarActiva(&d));
    elegirModo(d, QStringLiteral("1"));
    escribirOperacion(d, QStringLiteral("MOV"));
    // The script waits for one window. The second press must leave it unused, which the empty list
    // below confirms, and the full click then uses it.
    GuionModal editor({terminarSinCambios});
    segundaPulsacion(&d, "CMD_Aceptar");
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(editor.vistos().isEmpty());
    EXPECT_EQ(estado().InstruccionActual, 0);
    // The same button works with a whole click, so the earlier press was ignored for what it was
    // and not because the button was locked.
    pulsar(&d, "CMD_Aceptar");
    EXPECT_EQ(editor.vistos(), QStringList{"ASI_Modificar"});
}

TEST_F(Chooser, ARefusedSaveKeepsTheChooserOpenWithTheChoice) {
    estado().ModoApertura = 1;
    OPC_SeleccionarIns d;
    ASSERT_TRUE(mostrarActiva(&d));
    elegirModo(d, QStringLiteral("2"));
    escribirOperacion(d, QStringLiteral("MOV"));
    // The hook answers true for every statement, so each write is refused. It sits on the shared
    // connection and has to be removed before the second press, which is expected to store.
    ConexionBD().Tutorial().fallarEscritura = [](const QString&) { return true; };
    pulsar(&d, "CMD_Aceptar");
    ConexionBD().Tutorial().fallarEscritura = nullptr;
    // The test stops here if there is no message, because the next line reads the first one.
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
    EXPECT_TRUE(d.isVisible());
    // A refused save must not leave a number behind, or the rest of the program would take an
    // instruction that was never stored as the current one.
    EXPECT_EQ(estado().InstruccionActual, 0);
    expectVista(vista(d), "AX", "BX", "MOV AX,BX", true);
    GuionModal editor({terminarSinCambios});
    pulsar(&d, "CMD_Aceptar");  // the same choice, stored this time
    EXPECT_EQ(editor.vistos(), QStringList{"ASI_Modificar"});
    EXPECT_FALSE(d.isVisible());
    EXPECT_GT(estado().InstruccionActual, 0);
}

TEST_F(Chooser, CancelAndTheCloseBoxResetTheWorkAndShowAFreshStartDialog) {
    // Both ways out must do the same work, so the whole scenario runs once for each with a fresh
    // state, dialog and script.
    for (bool cajaCierre : {false, true}) {
        SCOPED_TRACE(cajaCierre ? "close box" : "Cancelar");
        estado() = Estado{};
        estado().ModoApertura = 1;
        estado().Configuracion.OpcionBus = 2;
        // The configuration gets values other than those of a reset, 2 and 1 against the expected
        // 0 and -1, so the check inside the start dialog can tell a reset from a state that was
        // never touched.
        estado().Configuracion.OpcionConexionCpAlu = 1;
        bool reiniciado = false;
        // The state is examined while the start dialog is open: the reset and the new caption have
        // to be in place before it shows. Pressing its own "Cancelar" then ends it, and the outer
        // test can go on.
        GuionModal g({[&](QWidget* m) {
            EXPECT_NE(qobject_cast<INI_Abrir*>(m), nullptr);
            const Estado& e = estado();
            reiniciado = e.ModoApertura == 0 && e.OperacionActual.isEmpty() &&
                         e.ModoDireccionamientoActual.isEmpty() && e.Configuracion.OpcionBus == 0 &&
                         e.Configuracion.OpcionConexionCpAlu == -1;
            EXPECT_EQ(principal().caption(), QStringLiteral("MELDORA Abrir Nuevo"));
            pulsar(m, "CMD_Cancelar");
        }});
        OPC_SeleccionarIns d;
        ASSERT_TRUE(mostrarActiva(&d));
        elegirModo(d, QStringLiteral("2"));
        escribirOperacion(d, QStringLiteral("MOV"));
        if (cajaCierre)
            d.close();
        else
            pulsar(&d, "CMD_Cancelar");
        // The expectations inside the script count only if it ran, so this makes sure that the
        // start dialog did appear.
        EXPECT_EQ(g.hechos(), 1);
        EXPECT_TRUE(reiniciado);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(estado().InstruccionActual, 0);
        // Leaving the chooser must not store the instruction, even though a complete choice was on
        // screen.
        EXPECT_EQ(ConexionBD().Tutorial().Consultar(
                      QStringLiteral("SELECT count(*) FROM TB_Instrucciones")).filas[0][0].toInt(),
                  0);
    }
}

TEST_F(Chooser, EnterMovesOnThroughTheCombosAndEscapeOnAButtonCancels) {
    OPC_SeleccionarIns d;
    // The window has to be active because a Qt widget reports the focus only inside the active
    // window.
    ASSERT_TRUE(mostrarActiva(&d));
    plat::DataCombo* modo = d.INS_CMB_Modo();
    plat::DataCombo* op = d.DCMB_CodigoOperacion();
    modo->setFocus();
    QTest::keyClick(modo, Qt::Key_Return);  // empty mode: nothing
    EXPECT_TRUE(tieneFoco(modo));
    elegirModo(d, QStringLiteral("2"));
    QTest::keyClick(modo, Qt::Key_Return);
    EXPECT_TRUE(tieneFoco(op));
    QTest::keyClick(op, Qt::Key_Return);  // "Siguiente >>" still locked: nothing
    EXPECT_TRUE(tieneFoco(op));
    escribirOperacion(d, QStringLiteral("ADD"));
    QTest::keyClick(op, Qt::Key_Return);
    EXPECT_TRUE(tieneFoco(d.CMD_Aceptar()));
    EXPECT_TRUE(d.isVisible());  // moving the focus does not press the button

    // Escape opens the start dialog, so the script that dismisses it must exist before the key is
    // sent.
    GuionModal g({pulsando("CMD_Cancelar")});
    QTest::keyClick(d.CMD_Aceptar(), Qt::Key_Escape);
    EXPECT_EQ(g.vistos(), QStringList{"INI_Abrir"});
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(estado().OperacionActual.isEmpty());
}

// Esc cancels from every control, the combos and the window itself included: the work is
// reset and a fresh start dialog shows.
TEST_F(Chooser, EscapeInEveryControlCancels) {
    // With a complete instruction in the state the chooser opens with "Siguiente >>" unlocked.
    // Without it, the operation and that button would be disabled and could not take the focus. It
    // runs before every dialog because each Escape wipes the state.
    const auto precargar = [] {
        Estado& e = estado();
        e.ModoApertura = 1;
        e.OperacionActual = QStringLiteral("MOV");
        e.ModoDireccionamientoActual = QStringLiteral("1");
        e.OperandosActuales = {QStringLiteral("AX"), QStringLiteral("0015h")};
    };
    precargar();
    qsizetype casos = 0;
    {
        OPC_SeleccionarIns d;
        d.show();
        // The controls are counted on a chooser that is then thrown away, since every pass below
        // closes its own.
        casos = controlesEnfocables(&d).size();
        EXPECT_GE(casos, 6);  // two combos with their boxes, two buttons
    }
    // The extra pass is for the window itself: with six controls, 0 to 5 are the controls and 6 is
    // the dialog.
    for (qsizetype i = 0; i <= casos; ++i) {
        precargar();
        OPC_SeleccionarIns d;
        ASSERT_TRUE(mostrarActiva(&d));
        ASSERT_TRUE(d.CMD_Aceptar()->isEnabled());  // every control is enabled
        // The list is asked of the current dialog every time; pointers kept from the first one
        // would refer to destroyed controls.
        QWidget* w = i < casos ? controlesEnfocables(&d).at(i) : &d;
        SCOPED_TRACE(nombreControl(w));
        w->setFocus();
        GuionModal g({pulsando("CMD_Cancelar")});
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_EQ(g.vistos(), QStringList{"INI_Abrir"});
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(estado().OperacionActual.isEmpty());
    }
}

// The boxes that only show the generated operands and instruction stay readable although
// disabled; every text shows whole, the longest instruction included; the button that Enter
// moves to shows its focus. With MELDORA_CAPTURAS set, the chooser is saved there.
TEST_F(Chooser, TheGeneratedTextsStayReadableAndWholeAndTheFocusedButtonShows) {
    // The instruction is set through the state and not typed, so the long text is already in the
    // boxes when the chooser opens.
    Estado& e = estado();
    e.OperacionActual = QStringLiteral("ADD");
    e.ModoDireccionamientoActual = QStringLiteral("5");
    e.OperandosActuales = {QStringLiteral("AL"), QStringLiteral("BX+ETIQUETA")};
    OPC_SeleccionarIns d;
    ASSERT_TRUE(mostrarActiva(&d));
    EXPECT_EQ(d.TXT_Instruccion()->text(), QStringLiteral("ADD AL,BX+ETIQUETA"));
    for (QLineEdit* caja : {d.TXT_Operador1(), d.TXT_Operador2(), d.TXT_Instruccion()}) {
        SCOPED_TRACE(caja->objectName().toStdString());
        EXPECT_FALSE(caja->isEnabled());
        EXPECT_GE(contrasteTexto(caja), 4.5);  // readable text on its background
    }
    // Comparing with an empty list, instead of checking for emptiness, makes a failure print the
    // texts that are cut off.
    EXPECT_EQ(textosCortados(&d), QStringList{});
    // The focus reaches the button through Enter, as it does for a user, and the picture is taken
    // while it is still there.
    d.DCMB_CodigoOperacion()->setFocus();
    QTest::keyClick(d.DCMB_CodigoOperacion(), Qt::Key_Return);
    ASSERT_TRUE(tieneFoco(d.CMD_Aceptar()));
    EXPECT_TRUE(guardarCaptura(&d, QStringLiteral("seleccion-instruccion")));
    // The two buttons are passed in both orders, so each of them in turn has to reach the minimum.
    EXPECT_GE(pixelesDelFoco(d.CMD_Aceptar(), d.CMD_Cancelar()), 20);
    EXPECT_GE(pixelesDelFoco(d.CMD_Cancelar(), d.CMD_Aceptar()), 20);
}

}  // namespace
