// The start dialog: its lists, reopening a stored instruction, its keys.
#include "design/INI_Abrir.h"
#include "platform/db/DataControl.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "support/Espera.h"
#include "support/Fixtures.h"
#include "support/Enfocables.h"
#include "support/Guion.h"
#include "support/Textos.h"
#include "support/InstruccionesPrueba.h"
#include "support/Modal.h"
#include "views/MDIForm1.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace prueba;

namespace {

// SetUp registers these operation numbers under the mnemonics TSTM and TSTA. Grid cells and window
// captions are expected to show the mnemonic, so the numbers matter only when instructions are
// stored.
constexpr int kMov = 9001;
constexpr int kAdd = 9002;

// Each test starts with a main window and an open start dialog over five stored instructions: 10,
// 12 and 14 in state I (incomplete), 11 and 13 in state A (completed). Many expected lists are
// exactly these sets, so adding an instruction in SetUp means updating them.
class StartDialog : public BaseDatosSembrada {
protected:
    void SetUp() override {
        BaseDatosSembrada::SetUp();
        // The three instruction tables are emptied first, so that the lists can be compared for
        // equality and not just searched for the rows stored below.
        sql(QStringLiteral("DELETE FROM TB_Instrucciones"));
        sql(QStringLiteral("DELETE FROM TB_Instrucciones_Elementos"));
        sql(QStringLiteral("DELETE FROM TB_Instrucciones_Caracteristicas"));
        ponerOperacion(kMov, QStringLiteral("TSTM"));
        ponerOperacion(kAdd, QStringLiteral("TSTA"));
        // The values are number, operation, state and operands, then a text that comes back as
        // ModoDireccionamientoActual when the instruction is reopened. Instruction 14 alone has
        // the trailing false, and it is the one the tests expect to fail to load.
        guardar({10, kMov, QStringLiteral("I"), {"AX", "BX"}, QStringLiteral("2")});
        guardar({11, kAdd, QStringLiteral("A"), {"CX"}, QStringLiteral("4")});
        guardar({12, kAdd, QStringLiteral("I"), {"DX", "0015h"}, QStringLiteral("3")});
        guardar({13, kMov, QStringLiteral("A"), {"SI", "DI"}});
        guardar({14, kMov, QStringLiteral("I"), {"BP"}, QStringLiteral("1"), false});
        RefrescarRecordsets();
        principal = std::make_unique<MDIForm1>();
        principal->show();
        // A known starting caption lets the tests tell the outcomes apart: a failed load must
        // leave this text as it is, while cancelling must turn it into plain MELDORA.
        principal->setCaption(QStringLiteral("MELDORA Abrir Nuevo"));
        dialogo = std::make_unique<INI_Abrir>(principal.get());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // dialog that never became active.
        ASSERT_TRUE(mostrarActiva(dialogo.get()));
    }
    void TearDown() override {
        // The dialog was built with a pointer to the main window, so it must be destroyed while
        // that window still exists.
        dialogo.reset();
        principal.reset();
        BaseDatosSembrada::TearDown();
    }

    // findChild matches both type and object name and gives null when nothing fits, so renaming a
    // control in the dialog breaks the callers that use the result directly.
    QRadioButton* opcion(const char* nombre) {
        return dialogo->findChild<QRadioButton*>(QString::fromLatin1(nombre));
    }
    QPushButton* boton(const char* nombre) {
        return dialogo->findChild<QPushButton*>(QString::fromLatin1(nombre));
    }
    QTableView* grid() { return dialogo->DGD_Instruccion(); }
    // The click lands near the left edge, on the indicator. QTest's default is the centre, which
    // in a wide radio button with a short text can fall outside the area that reacts.
    void elegir(const char* nombre) { QTest::mouseClick(opcion(nombre), Qt::LeftButton, {}, QPoint(5, 5)); }

    // The instruction numbers the grid shows, in its order.
    QList<int> listadas() {
        // The numbers come from the data control's model, not from the visible cells. The model
        // counts just the rows fetched so far, so a long list is complete only after the grid has
        // been scrolled to its end.
        const plat::RecordsetModel* m = dialogo->Adodc1().model();
        QList<int> n;
        for (int i = 0; i < m->rowCount(); ++i)
            n << m->valor(i, QStringLiteral("TB_INSTRUCCIONES.INSTRUCCION_NUMERO")).toInt();
        return n;
    }
    // Gives -1 when the instruction is not listed. Row order is not fixed by the tests, so rows
    // are looked up by number instead of being assumed.
    int filaDe(int numero) { return int(listadas().indexOf(numero)); }

    // Walks the header in visual order and maps each position to its logical column, so the result
    // is what a user reads from left to right, without the hidden columns.
    QStringList encabezadosVisibles() {
        QStringList t;
        QHeaderView* h = grid()->horizontalHeader();
        for (int v = 0; v < h->count(); ++v) {
            const int c = h->logicalIndex(v);
            if (!grid()->isColumnHidden(c))
                t << grid()->model()->headerData(c, Qt::Horizontal).toString();
        }
        return t;
    }

    void dobleClic(int fila) {
        // visualRect answers in viewport coordinates, which is why the clicks go to the viewport
        // and not to the grid. The row must be scrolled into view for the click to reach it.
        const QRect celda = grid()->visualRect(grid()->model()->index(fila, 0));
        // The click that precedes a double click makes the row current.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, celda.center());
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, celda.center());
    }

    // Declared before dialogo, so implicit destruction, which runs in reverse order, also removes
    // the dialog first.
    std::unique_ptr<MDIForm1> principal;
    std::unique_ptr<INI_Abrir> dialogo;
};

TEST_F(StartDialog, OpensCentredWithTheWizardOptionAndAnEmptyList) {
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Diseñador de máquina"));
    EXPECT_TRUE(opcion("OPT_Asistente")->isChecked());
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_GT(grid()->model()->columnCount(), 5);  // the same columns, no rows
    // The grid starts enabled although the wizard option is checked. Clicking that option later
    // disables it, as the next test shows.
    EXPECT_TRUE(grid()->isEnabled());
    // Zero means nothing has been opened. Accepting sets 1 for a new computer, 2 for an incomplete
    // instruction and 3 for a completed one.
    EXPECT_EQ(estado().ModoApertura, 0);
    EXPECT_EQ(INI_Abrir::abierto(), dialogo.get());
}

TEST_F(StartDialog, EachOptionListsTheInstructionsOfItsStateOnly) {
    elegir("OPT_Incompleta");
    EXPECT_TRUE(grid()->isEnabled());
    QList<int> incompletas = listadas();
    // Sorted because this test is about which instructions are listed, not about their order.
    std::sort(incompletas.begin(), incompletas.end());
    EXPECT_EQ(incompletas, (QList<int>{10, 12, 14}));
    EXPECT_EQ(grid()->currentIndex().row(), 0);

    elegir("OPT_Completa");
    QList<int> completas = listadas();
    std::sort(completas.begin(), completas.end());
    EXPECT_EQ(completas, (QList<int>{11, 13}));
    EXPECT_EQ(grid()->currentIndex().row(), 0);  // switching makes the first row current again

    elegir("OPT_Asistente");
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_FALSE(grid()->isEnabled());
    EXPECT_FALSE(opcion("OPT_Completa")->isChecked());
}

TEST_F(StartDialog, TheGridShowsTheMnemonicTheOperandsAndTheTwoDates) {
    elegir("OPT_Incompleta");
    EXPECT_EQ(encabezadosVisibles(),
              (QStringList{"Ins", "1", "2", "F.Alta", "F.Ult.mod."}));
    const int fila = filaDe(12);
    ASSERT_GE(fila, 0);
    QStringList celdas;
    for (int c = 0; c < grid()->model()->columnCount(); ++c)
        if (!grid()->isColumnHidden(c)) celdas << grid()->model()->index(fila, c).data().toString();
    EXPECT_EQ(celdas, (QStringList{"TSTA", "DX", "0015h", "2024-03-01", "2024-03-02"}));
    // An instruction with only its first operand shows an empty second cell.
    elegir("OPT_Completa");
    const int soloUno = filaDe(11);
    const int col2 = dialogo->Adodc1().model()->indiceColumna(QStringLiteral("2"));
    EXPECT_TRUE(grid()->model()->index(soloUno, col2).data().toString().isEmpty());
}

TEST_F(StartDialog, OperandColumnsOutOfCountingOrderAreHidden) {
    // One row whose operand columns arrive as 2, 1, Otra, 3. Counting from 1, the 2 comes too
    // early, the 1 fits, Otra is no number, and the 3 arrives while 2 is still awaited, so 1 is
    // the one operand column left visible.
    dialogo->Adodc1().setRecordSource(QStringLiteral(
        "SELECT 'M' AS Ins, 'b' AS \"2\", 'a' AS \"1\", 'x' AS Otra, 'c' AS \"3\", "
        "'2024-01-01' AS DIA_CREADO, '2024-01-02' AS ULTIMO_DIA_MODIFICADO"));
    dialogo->Adodc1().Refresh();
    AjustarColumnasRejillaInstrucciones(grid());
    EXPECT_EQ(encabezadosVisibles(), (QStringList{"Ins", "1", "F.Alta", "F.Ult.mod."}));
}

TEST_F(StartDialog, ALongListShowsEveryInstructionToItsEndAndReopensTheRowChosen) {
    // 600 more incomplete instructions, each with its number as its operand.
    guardarSeguidas(100, 699, kMov);
    elegir("OPT_Incompleta");
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    // The model fetches in portions as the view reaches its end, so scrolling repeats until
    // nothing is left. The limit of 100 rounds turns a model that never finishes into a failed
    // comparison instead of an endless loop.
    for (int paso = 0; paso < 100 && grid()->model()->canFetchMore({}); ++paso) {
        grid()->scrollToBottom();
        QApplication::processEvents();
    }
    QList<int> todas = listadas();
    std::sort(todas.begin(), todas.end());
    // Already in ascending order once 100 to 699 are appended, 603 numbers in all, so it can be
    // compared with the sorted list directly.
    QList<int> esperadas{10, 12, 14};
    for (int n = 100; n < 700; ++n) esperadas << n;
    EXPECT_EQ(todas, esperadas);

    const int ultima = grid()->model()->rowCount() - 1;
    const int numero = listadas().value(ultima);
    // The caption expected below, such as TSTM R699 for number 699, holds just for the added
    // instructions, so the last row must not be 10, 12 or 14.
    ASSERT_GE(numero, 100);
    // The script has to exist before the double click, because reopening an incomplete instruction
    // brings up a modal window that must be answered before the click returns.
    GuionModal g({terminarSinCambios});
    dobleClic(ultima);
    EXPECT_EQ(estado().InstruccionActual, numero);
    EXPECT_EQ(principal->caption(), QStringLiteral("MELDORA TSTM R%1").arg(numero));
}

TEST_F(StartDialog, AFailingQueryLeavesTheGridShowingWhatItShowed) {
    elegir("OPT_Incompleta");
    const QList<int> antes = listadas();
    ASSERT_EQ(antes.size(), 3);
    // Row 1 is made current on purpose: a successful option change selects row 0, so finding row 1
    // still current proves that the failed query did not touch the selection.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                      grid()->visualRect(grid()->model()->index(1, 0)).center());
    ASSERT_EQ(grid()->currentIndex().row(), 1);

    // Renaming the operations table makes the list query fail while the instructions themselves
    // stay intact, and it can be undone later in the test.
    sql(QStringLiteral("ALTER TABLE TB_Operaciones RENAME TO TB_Operaciones_Fuera"));
    elegir("OPT_Completa");
    EXPECT_EQ(listadas(), antes);
    EXPECT_EQ(encabezadosVisibles(), (QStringList{"Ins", "1", "2", "F.Alta", "F.Ult.mod."}));
    EXPECT_EQ(grid()->currentIndex().row(), 1);
    EXPECT_TRUE(mensajes.vistos.isEmpty());

    // The dialog stays usable: once the query runs again, the list follows the option.
    sql(QStringLiteral("ALTER TABLE TB_Operaciones_Fuera RENAME TO TB_Operaciones"));
    // OPT_Completa was the last option clicked, so the other one is chosen first to make the
    // return to it a real change.
    elegir("OPT_Incompleta");
    elegir("OPT_Completa");
    QList<int> completas = listadas();
    std::sort(completas.begin(), completas.end());
    EXPECT_EQ(completas, (QList<int>{11, 13}));
}

TEST_F(StartDialog, AcceptingWithAnEmptyListDoesNothing) {
    QTest::mouseClick(opcion("OPT_Completa"), Qt::LeftButton, {}, QPoint(5, 5));
    // The list was loaded before this deletion, so the option is left and chosen again to run the
    // query anew and get an empty grid.
    sql(QStringLiteral("DELETE FROM TB_Instrucciones WHERE ESTADO_FLAG = 'A'"));
    elegir("OPT_Incompleta");
    elegir("OPT_Completa");
    ASSERT_EQ(grid()->model()->rowCount(), 0);
    QTest::mouseClick(boton("CMD_Aceptar"), Qt::LeftButton);
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_EQ(estado().ModoApertura, 0);
    EXPECT_TRUE(mensajes.vistos.isEmpty());
}

TEST_F(StartDialog, DoubleClickingAnIncompleteInstructionReopensIt) {
    elegir("OPT_Incompleta");
    const int fila = filaDe(12);
    ASSERT_GE(fila, 0);
    GuionModal g({terminarSinCambios});  // the chooser opens over the reopened instruction
    dobleClic(fila);
    EXPECT_EQ(g.vistos(), QStringList{"OPC_SeleccionarIns"});

    const Estado& e = estado();
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(e.ModoApertura, 2);
    EXPECT_EQ(e.InstruccionActual, 12);
    EXPECT_EQ(e.OperacionActual, QStringLiteral("TSTA"));
    EXPECT_EQ(e.ModoDireccionamientoActual, QStringLiteral("3"));
    EXPECT_EQ(e.OperandosActuales[0], QStringLiteral("DX"));
    EXPECT_EQ(e.OperandosActuales[1], QStringLiteral("0015h"));
    EXPECT_EQ(e.Configuracion.OpcionSalidasBancoRegistro, 2);
    // The caption joins the mnemonic and the operands with a comma: TSTA with DX and 0015h gives
    // TSTA DX,0015h.
    EXPECT_EQ(principal->caption(), QStringLiteral("MELDORA TSTA DX,0015h"));
}

TEST_F(StartDialog, AcceptingACompletedInstructionWithNoRowClickedOpensTheFirstRow) {
    elegir("OPT_Completa");
    // Either completed instruction may come first, so the expected caption is chosen from the
    // number found: 11 gives TSTA CX, 13 gives TSTM SI,DI.
    const int primera = listadas().value(0);
    QTest::mouseClick(boton("CMD_Aceptar"), Qt::LeftButton);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(estado().ModoApertura, 3);
    EXPECT_EQ(estado().InstruccionActual, primera);
    const QString esperado = primera == 11 ? QStringLiteral("MELDORA TSTA CX")
                                           : QStringLiteral("MELDORA TSTM SI,DI");
    EXPECT_EQ(principal->caption(), esperado);
}

TEST_F(StartDialog, AnInstructionThatCannotBeLoadedLeavesTheDialogOpenAndNothingOpened) {
    elegir("OPT_Incompleta");
    const int fila = filaDe(14);
    ASSERT_GE(fila, 0);
    dobleClic(fila);
    EXPECT_TRUE(dialogo->isVisible());
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_TRUE(mensajes.vistos[0].texto.startsWith(QStringLiteral("Error al cargar la instrucción.")));
    // A failed load must leave no half-opened instruction behind: mode, number and operation all
    // keep their empty values.
    EXPECT_EQ(estado().ModoApertura, 0);
    EXPECT_EQ(estado().InstruccionActual, 0);
    EXPECT_TRUE(estado().OperacionActual.isEmpty());
    EXPECT_EQ(principal->caption(), QStringLiteral("MELDORA Abrir Nuevo"));
    EXPECT_TRUE(opcion("OPT_Incompleta")->isChecked());
    // Another row can still be opened.
    GuionModal g({terminarSinCambios});
    dobleClic(filaDe(10));
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(principal->caption(), QStringLiteral("MELDORA TSTM AX,BX"));
}

TEST_F(StartDialog, TheWizardOptionClosesTheDialogForANewComputer) {
    // A leftover number is planted so that the zero expected below proves that starting a new
    // computer clears it.
    estado().InstruccionActual = 5;
    GuionModal g({[](QWidget* m) { m->close(); }});  // the wizard's first step, closed
    QTest::mouseClick(boton("CMD_Aceptar"), Qt::LeftButton);
    EXPECT_EQ(g.vistos(), QStringList{"OPC_Uc"});
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(estado().ModoApertura, 1);
    EXPECT_EQ(estado().InstruccionActual, 0);
    EXPECT_EQ(principal->caption(), QStringLiteral("MELDORA"));
}

// The second press of a double click begun in the window before does not accept.
TEST_F(StartDialog, TheSecondPressOfADoubleClickDoesNotAccept) {
    // If the press did accept, this step would close the wizard so the test could go on to fail,
    // and the empty list of seen windows shows that it was not needed.
    GuionModal g({[](QWidget* m) { m->close(); }});
    segundaPulsacion(dialogo.get(), "CMD_Aceptar");
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_TRUE(g.vistos().isEmpty());
    EXPECT_EQ(estado().ModoApertura, 0);
}

TEST_F(StartDialog, EnterAcceptsFromTheOptionsAndTheGridAndCancelsFromCancelar) {
    elegir("OPT_Incompleta");
    grid()->setFocus();
    GuionModal g({terminarSinCambios});
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(estado().ModoApertura, 2);

    struct Caso {
        const char* foco;
        bool aceptado;
    };
    for (const Caso& c : {Caso{"OPT_Completa", true}, Caso{"CMD_Cancelar", false},
                          Caso{"CMD_Aceptar", true}}) {
        SCOPED_TRACE(c.foco);
        // The previous pass leaves ModoApertura set, 2 after the grid and 3 after an accepted
        // completed instruction. Without this reset the Cancelar pass could not rely on finding 0.
        estado().reiniciarTrabajo();
        // The new dialog is constructed before the assignment destroys the old one, so two
        // INI_Abrir objects exist for a moment.
        dialogo = std::make_unique<INI_Abrir>(principal.get());
        ASSERT_TRUE(mostrarActiva(dialogo.get()));
        elegir("OPT_Completa");
        QWidget* w = dialogo->findChild<QWidget*>(QString::fromLatin1(c.foco));
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_FALSE(dialogo->isVisible());
        EXPECT_EQ(dialogo->result() == QDialog::Accepted, c.aceptado);
        EXPECT_EQ(estado().ModoApertura, c.aceptado ? 3 : 0);
    }
}

TEST_F(StartDialog, EveryTextShowsWholeAndTheFocusedButtonShowsItsFocus) {
    // Focus is drawn in the active window, so the pixel counts below mean something only once the
    // dialog is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialogo.get()));
    EXPECT_EQ(textosCortados(dialogo.get()), QStringList{});
    EXPECT_GE(pixelesDelFoco(boton("CMD_Cancelar"), boton("CMD_Aceptar")), 20);
    EXPECT_GE(pixelesDelFoco(boton("CMD_Aceptar"), boton("CMD_Cancelar")), 20);
}

TEST_F(StartDialog, EscapeInEveryControlCancels) {
    elegir("OPT_Incompleta");  // the grid enabled, with rows
    const qsizetype casos = controlesEnfocables(dialogo.get()).size();
    EXPECT_GE(casos, 6);  // three options, the grid, two buttons
    // One pass more than there are controls: with six controls, passes 0 to 5 press Escape in each
    // of them and pass 6 sends it to the dialog itself.
    for (qsizetype i = 0; i <= casos; ++i) {
        dialogo = std::make_unique<INI_Abrir>(principal.get());
        ASSERT_TRUE(mostrarActiva(dialogo.get()));
        elegir("OPT_Incompleta");
        // The controls are listed again in each pass because the dialog is new and pointers from
        // the previous one are no longer valid.
        QWidget* w = i < casos ? controlesEnfocables(dialogo.get()).at(i) : dialogo.get();
        SCOPED_TRACE(nombreControl(w));
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(dialogo->isVisible());
        EXPECT_EQ(dialogo->result(), QDialog::Rejected);
        EXPECT_EQ(estado().ModoApertura, 0);
    }
}

TEST_F(StartDialog, EscapeAndTheCloseBoxCancelAndLeaveTheCaptionMeldora) {
    for (int caso = 0; caso < 2; ++caso) {
        SCOPED_TRACE(caso);
        // Set again in each pass, since the first cancellation already changes the caption to
        // MELDORA and the second would otherwise prove nothing.
        principal->setCaption(QStringLiteral("MELDORA Abrir Nuevo"));
        dialogo = std::make_unique<INI_Abrir>(principal.get());
        ASSERT_TRUE(mostrarActiva(dialogo.get()));
        elegir("OPT_Incompleta");
        if (caso == 0) QTest::keyClick(grid(), Qt::Key_Escape);
        else dialogo->close();
        EXPECT_FALSE(dialogo->isVisible());
        EXPECT_EQ(dialogo->result(), QDialog::Rejected);
        EXPECT_EQ(estado().ModoApertura, 0);
        EXPECT_EQ(principal->caption(), QStringLiteral("MELDORA"));
    }
}

// A database file that cannot be opened: after the one message of the start-up, every option
// of the start dialog says why it cannot go on, and the dialog stays with nothing opened.
using DamagedDatabase = DirectorioTemporal;

TEST_F(DamagedDatabase, EveryStartDialogOptionSaysNothingCanBeOpenedAndTheDialogStays) {
    const QByteArray basura(4096, 'x');
    {
        // The inner block closes the file, and so writes it out, before the main window tries to
        // open it as a database.
        QFile f(ruta(QStringLiteral("BD_Meldora.MDB")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(basura);
    }
    const QString sinBase = QStringLiteral(
        "No se puede diseñar una computadora nueva ni recuperar una instrucción sin la base de "
        "datos \"BD_Meldora.MDB\".");
    MDIForm1 w;
    // These steps run inside Arrancar while the start dialog is modal. They end by pressing
    // Cancelar, so that the dialog closes and Arrancar can return.
    GuionModal g({[&](QWidget* m) {
        EXPECT_EQ(mensajes.vistos.size(), 1);  // the start-up's own
        for (const char* nombre : {"OPT_Asistente", "OPT_Incompleta", "OPT_Completa"}) {
            SCOPED_TRACE(nombre);
            // Cleared for each option, so that the count of one below belongs to this attempt and
            // not to the start-up or the option before.
            mensajes.vistos.clear();
            QTest::mouseClick(m->findChild<QRadioButton*>(QString::fromLatin1(nombre)),
                              Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("CMD_Aceptar")),
                              Qt::LeftButton);
            ASSERT_EQ(mensajes.vistos.size(), 1);
            EXPECT_EQ(mensajes.vistos[0].texto, sinBase);
            EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
            EXPECT_TRUE(m->isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), m);
            EXPECT_EQ(estado().ModoApertura, 0);
        }
        pulsar(m, "CMD_Cancelar");
    }});
    w.Arrancar();
    EXPECT_EQ(g.vistos(), QStringList{"INI_Abrir"});
    EXPECT_EQ(g.sobrantes(), 0);
    EXPECT_TRUE(w.area()->subWindowList().isEmpty());
    EXPECT_TRUE(estado().OperacionActual.isEmpty());
    // The unreadable file must come through byte for byte, neither replaced by a new database nor
    // partly rewritten.
    QFile f(ruta(QStringLiteral("BD_Meldora.MDB")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), basura);
}

}  // namespace
