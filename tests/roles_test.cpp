// The signal roles window: the 23 combos over the one row of SYS_Parametros_Maquina, the
// checks of "Guardar", the confirmation, and choices that stay in the window until Yes.
#include "admin/SYS_Parametros_Senales.h"
#include "design/IlustracionAsistente.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/DataCombo.h"
#include "store/ConexionBD.h"
#include "store/Lectores.h"
#include "support/ConVentanaPrincipal.h"
#include "support/Espera.h"
#include "support/InstruccionesPrueba.h"
#include "support/MenuPrincipal.h"
#include "support/Textos.h"

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using prueba::filas;

const QString kErrorEleccion = QStringLiteral(
    "Error al actualizar, al menos una señal no se ha elegido correctamente. Revise y vuelva a "
    "intentar guardar");
const QString kAdvertencia = QStringLiteral(
    "El cambio en alguno de los parámetros de configuración de las señales puede suponer que las "
    "instrucciones ya creadas dejen de funcionar correctamente. ¿Está seguro de guardar la "
    "configuración que actualmente ha elegido?");

// The stored row as "Li=1 Dit=2 ...".
QString rolesGuardados() {
    const auto f = filas(QStringLiteral("SELECT * FROM SYS_Parametros_Maquina"));
    QStringList r;
    for (int i = 0; i < SYS_Parametros_Senales::kRoles; ++i)
        r << SYS_Parametros_Senales::rol(i) + QLatin1Char('=') + f.value(0).value(i).toString();
    return r.join(u' ');
}

// The keyboard focus is on the control (an editable combo hands it to its text box).
bool tieneFoco(QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

class Roles : public ConVentanaPrincipal {
protected:
    void SetUp() override {
        ConVentanaPrincipal::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&principal()));
        semilla_ = rolesGuardados();
    }

    // Opened from its menu item, as the user opens it.
    SYS_Parametros_Senales* abrir() {
        principal().findChild<QAction*>(QStringLiteral("MDI_MEN_ADM_MaquinaSenales"))->trigger();
        QMdiSubWindow* s = principal().buscarHija(SYS_Parametros_Senales::staticMetaObject);
        return s ? static_cast<SYS_Parametros_Senales*>(s->widget()) : nullptr;
    }
    bool abierta() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return principal().buscarHija(SYS_Parametros_Senales::staticMetaObject) != nullptr;
    }
    void guardar(SYS_Parametros_Senales* w) { QTest::mouseClick(w->SYS_PAR_CMD_Guardar(), Qt::LeftButton); }

    QString semilla_;  // the seed's roles: each played by the signal of its name
};

TEST_F(Roles, OpensFromTheMenuCentredWithItsTabsAndTheStoredSignals) {
    SYS_Parametros_Senales* w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Parámetros del sistema."));
    const QStringList pestanas = {"Unidad de Control", "ALU", "Banco Registros",
                                  "Contador Programa", "Banco de Memoria", "Bus Datos-Bus dir"};
    ASSERT_EQ(w->SSTab1()->count(), pestanas.size());
    for (int i = 0; i < pestanas.size(); ++i) EXPECT_EQ(w->SSTab1()->tabText(i), pestanas[i]);
    // Each combo shows the signal of its role (the seed names each after its role), on its tab.
    const int tabDe[] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5};
    for (int i = 0; i < SYS_Parametros_Senales::kRoles; ++i) {
        plat::DataCombo* c = w->combo(i);
        EXPECT_EQ(c->Text(), SYS_Parametros_Senales::rol(i));
        EXPECT_EQ(c->BoundText(), QString::number(i + 1));
        EXPECT_TRUE(w->SSTab1()->widget(tabDe[i])->isAncestorOf(c)) << i;
    }
    // Centred on the screen, 500 twips above the centre, inside the main window's area.
    QMdiSubWindow* marco = principal().buscarHija(SYS_Parametros_Senales::staticMetaObject);
    const QSize pantalla = principal().screen()->geometry().size();
    const double dpi = principal().screen()->logicalDotsPerInchY();
    const plat::PosicionTwips p = plat::PosicionCentrada(
        plat::pixelesATwips(pantalla.height(), dpi), plat::pixelesATwips(pantalla.width(), dpi),
        plat::pixelesATwips(marco->height(), dpi), plat::pixelesATwips(marco->width(), dpi));
    EXPECT_NEAR(marco->y(), plat::twipsAPixeles(p.arriba, dpi), 1);
    EXPECT_NEAR(marco->x(), plat::twipsAPixeles(p.izquierda, dpi), 1);
    EXPECT_EQ(w->size(), plat::rectTwips(w, 0, 0, 8280, 5865).size());
}

// Every tab as the user sees it: nothing cut, every frame inside its tab and every label and
// combo inside its frame, below the frame's caption and border; with MELDORA_CAPTURAS set,
// each tab is saved as a picture.
TEST_F(Roles, EveryTabShowsItsLabelsAndCombosWhole) {
    SYS_Parametros_Senales* w = abrir();
    ASSERT_NE(w, nullptr);
    // The six captions side by side, none behind a scroll button.
    EXPECT_LE(w->SSTab1()->tabBar()->sizeHint().width(), w->SSTab1()->width());
    for (int t = 0; t < w->SSTab1()->count(); ++t) {
        SCOPED_TRACE(w->SSTab1()->tabText(t).toStdString());
        w->SSTab1()->setCurrentIndex(t);
        QWidget* pagina = w->SSTab1()->widget(t);
        EXPECT_EQ(textosCortados(pagina), QStringList());
        for (QGroupBox* g : pagina->findChildren<QGroupBox*>()) {
            EXPECT_TRUE(pagina->rect().contains(g->geometry()));
            for (QWidget* c : g->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                EXPECT_TRUE(g->contentsRect().contains(c->geometry()))
                    << c->objectName().toStdString() << " at " << c->y() << ", frame's inside from "
                    << g->contentsRect().top();
        }
        // The pictures beside the frames, their texts drawn at a readable size.
        const auto dibujos = pagina->findChildren<IlustracionAsistente*>();
        EXPECT_FALSE(dibujos.isEmpty());
        for (IlustracionAsistente* d : dibujos) {
            EXPECT_TRUE(pagina->rect().contains(d->geometry()));
            EXPECT_GE(IlustracionAsistente::kLetra * d->escala(), 7.0);
            for (QGroupBox* g : pagina->findChildren<QGroupBox*>())
                EXPECT_FALSE(d->geometry().intersects(g->geometry()));
        }
        EXPECT_TRUE(guardarCaptura(principal().buscarHija(SYS_Parametros_Senales::staticMetaObject),
                                   QStringLiteral("parametros-senales-%1").arg(t + 1)));
    }
}

// "Guardar" refuses, before it asks anything, a combo without a chosen signal (empty, or a
// text that is no signal's name: names match exactly), the first in the order of the check
// getting the focus, and then two roles on one signal, the later getting the focus.
TEST_F(Roles, GuardarRefusesAMissingOrRepeatedSignalWithTheFocusOnItsComboAndTab) {
    const QString repetida = QStringLiteral(
        "Error: %1 y %2 tienen elegida la misma señal, %1. Elija una señal distinta para cada una.");
    const struct {
        std::vector<std::pair<const char*, const char*>> textos;
        QString mensaje;
        const char* enfocado;
        int pestana;
    } casos[] = {
        {{{"Tadbd", ""}, {"Li", ""}}, kErrorEleccion, "Li", 0},
        {{{"Tadbd", "Nada"}}, kErrorEleccion, "Tadbd", 5},
        {{{"Dir_A", "li"}, {"Wr", " Wr"}}, kErrorEleccion, "Dir_A", 2},
        {{{"Wr", "Wr "}}, kErrorEleccion, "Wr", 4},
        // A missing signal is told first, also when a repeat comes earlier.
        {{{"Dit", "Li"}, {"Tadbd", ""}}, kErrorEleccion, "Tadbd", 5},
        {{{"Dit", "Li"}}, repetida.arg(QStringLiteral("Li"), QStringLiteral("DIT")), "Dit", 0},
        {{{"Tadbd", "Tcp"}}, repetida.arg(QStringLiteral("Tcp"), QStringLiteral("Tadbd")), "Tadbd", 5},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.enfocado);
        SYS_Parametros_Senales* w = abrir();
        ASSERT_NE(w, nullptr);
        for (const auto& [rol, texto] : caso.textos)
            w->combo(QString::fromLatin1(rol))->setText(QString::fromLatin1(texto));
        w->SSTab1()->setCurrentIndex(1);
        mensajes.vistos.clear();
        guardar(w);

        ASSERT_EQ(mensajes.vistos.size(), 1);  // no question follows
        EXPECT_EQ(mensajes.vistos[0].texto, caso.mensaje);
        EXPECT_EQ(mensajes.vistos[0].icono, plat::Icono::Critico);
        EXPECT_EQ(mensajes.vistos[0].titulo, QStringLiteral("MELDORA v1.0"));
        EXPECT_EQ(w->SSTab1()->currentIndex(), caso.pestana);
        ESPERAR_QUE(tieneFoco(w->combo(QString::fromLatin1(caso.enfocado))));
        EXPECT_TRUE(abierta());
        EXPECT_EQ(rolesGuardados(), semilla_);
        w->SYS_PAR_CMD_Cancelar_Click();
    }
}

TEST_F(Roles, TheQuestionHasItsTextAndDefaultNoLeavesTheTableAndYesStoresTheChoices) {
    SYS_Parametros_Senales* w = abrir();
    ASSERT_NE(w, nullptr);
    w->combo(QStringLiteral("Li"))->setText(QStringLiteral("Dit"));
    w->combo(QStringLiteral("Dit"))->setText(QStringLiteral("Li"));
    guardar(w);  // the recorder answers the default
    ASSERT_EQ(mensajes.vistos.size(), 1);
    const plat::Mensaje& m = mensajes.vistos[0];
    EXPECT_EQ(m.texto, kAdvertencia);
    EXPECT_EQ(m.titulo, QStringLiteral("Advertencia"));
    EXPECT_EQ(m.icono, plat::Icono::Critico);
    EXPECT_EQ(m.botones, plat::Botones::YesNo);
    EXPECT_EQ(m.porDefecto, plat::Respuesta::No);
    EXPECT_FALSE(abierta());
    EXPECT_EQ(rolesGuardados(), semilla_);

    // Opened again it shows the stored row, not the choices answered No.
    w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->combo(QStringLiteral("Li"))->Text(), QStringLiteral("Li"));
    w->combo(QStringLiteral("Li"))->setText(QStringLiteral("Dit"));
    w->combo(QStringLiteral("Dit"))->setText(QStringLiteral("Li"));
    mensajes.respuestas = {plat::Respuesta::Yes};
    guardar(w);
    EXPECT_FALSE(abierta());
    QString esperado = semilla_;
    esperado.replace(QStringLiteral("Li=1 Dit=2"), QStringLiteral("Li=2 Dit=1"));
    EXPECT_EQ(rolesGuardados(), esperado);
    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Li")), 2);
    EXPECT_EQ(ObtenerNombreSenalMaquina(QStringLiteral("Dit")), QStringLiteral("Li"));
}

TEST_F(Roles, SavingRightAfterOpeningAsksAndStoresTheSameValues) {
    SYS_Parametros_Senales* w = abrir();
    ASSERT_NE(w, nullptr);
    mensajes.respuestas = {plat::Respuesta::Yes};
    guardar(w);
    ASSERT_EQ(mensajes.vistos.size(), 1);
    EXPECT_EQ(mensajes.vistos[0].titulo, QStringLiteral("Advertencia"));
    EXPECT_FALSE(abierta());
    EXPECT_EQ(rolesGuardados(), semilla_);
}

// The role lookups open, move and close the shared result set of the row, and the reopening
// of every result set closes it under the window: none of it stores or loses a choice.
TEST_F(Roles, LookupsAndRefreshingWhileChoicesArePendingStoreNothingAndLoseNothing) {
    SYS_Parametros_Senales* w = abrir();
    ASSERT_NE(w, nullptr);
    w->combo(QStringLiteral("Tcp"))->setText(QStringLiteral("Inc"));
    w->combo(QStringLiteral("Inc"))->setText(QStringLiteral("Tcp"));

    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Tcp")), 16);
    EXPECT_EQ(ObtenerNombreSenalMaquina(QStringLiteral("Inc")), QStringLiteral("Inc"));
    RefrescarRecordsets();  // leaves the roles result set open on today's row
    EXPECT_EQ(ObtenerNombreSenalMaquina(QStringLiteral("Li")), QStringLiteral("Li"));
    RefrescarRecordsets();
    EXPECT_EQ(rolesGuardados(), semilla_);
    EXPECT_EQ(w->combo(QStringLiteral("Tcp"))->Text(), QStringLiteral("Inc"));
    EXPECT_EQ(w->combo(QStringLiteral("Inc"))->Text(), QStringLiteral("Tcp"));

    mensajes.respuestas = {plat::Respuesta::Yes};
    guardar(w);
    EXPECT_FALSE(abierta());
    QString esperado = semilla_;
    esperado.replace(QStringLiteral("Inc=15 Tcp=16"), QStringLiteral("Inc=16 Tcp=15"));
    EXPECT_EQ(rolesGuardados(), esperado);
    // The next lookups read the new row, whatever the result set held before.
    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Tcp")), 15);
    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Inc")), 16);
}

TEST_F(Roles, EveryComboListsEverySignalWhileTheSharedListIsFiltered) {
    sql(QStringLiteral("INSERT INTO TB_Señales (SEÑAL_NUMERO, SEÑAL_NOMBRE, TIPO) VALUES (40, 'Aux', 1)"));
    RefrescarRecordsets();
    ASSERT_EQ(ObtenerNombreSenalMaquina(QStringLiteral("Mem")), QStringLiteral("Mem"));
    ASSERT_EQ(rs(QStringLiteral("TB_Señales")).RecordCount(), 1);
    SYS_Parametros_Senales* w = abrir();
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < SYS_Parametros_Senales::kRoles; ++i) {
        ASSERT_EQ(w->combo(i)->count(), 24) << i;
        EXPECT_EQ(w->combo(i)->itemText(23), QStringLiteral("Aux"));
    }
    // A signal that plays no role yet can take one.
    w->combo(QStringLiteral("Mem"))->setText(QStringLiteral("Aux"));
    EXPECT_TRUE(SYS_Parametros_Senales::ComprobarSenalElegida(w->combo(QStringLiteral("Mem"))));
    mensajes.respuestas = {plat::Respuesta::Yes};
    guardar(w);
    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Mem")), 40);
}

TEST_F(Roles, AFailedWriteGivesTheDatabasesReasonKeepsTheWindowAndWritesNothing) {
    SYS_Parametros_Senales* w = abrir();
    ASSERT_NE(w, nullptr);
    w->combo(QStringLiteral("Rd"))->setText(QStringLiteral("Wr"));
    w->combo(QStringLiteral("Wr"))->setText(QStringLiteral("Rd"));
    sql(QStringLiteral("PRAGMA query_only = ON"));
    mensajes.respuestas = {plat::Respuesta::Yes};
    guardar(w);

    ASSERT_EQ(mensajes.vistos.size(), 2);
    EXPECT_EQ(mensajes.vistos[1].texto,
              QStringLiteral("Error: No se ha podido guardar la configuración de las señales: la "
                             "base de datos es de sólo lectura. No se ha guardado ningún cambio."));
    EXPECT_EQ(mensajes.vistos[1].icono, plat::Icono::Critico);
    EXPECT_TRUE(abierta());
    EXPECT_EQ(w->combo(QStringLiteral("Rd"))->Text(), QStringLiteral("Wr"));
    EXPECT_EQ(w->combo(QStringLiteral("Wr"))->Text(), QStringLiteral("Rd"));
    sql(QStringLiteral("PRAGMA query_only = OFF"));
    EXPECT_EQ(rolesGuardados(), semilla_);
    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Rd")), 19);

    // The same choices stored once the database takes writes again.
    mensajes.respuestas = {plat::Respuesta::Yes};
    guardar(w);
    EXPECT_FALSE(abierta());
    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Rd")), 20);
    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Wr")), 19);
}

TEST_F(Roles, CancelAndTheCloseBoxStoreNothingAndGiveTheMainWindowTheFocus) {
    for (bool cajaCerrar : {false, true}) {
        SCOPED_TRACE(cajaCerrar);
        SYS_Parametros_Senales* w = abrir();
        ASSERT_NE(w, nullptr);
        w->combo(QStringLiteral("Lac"))->setText(QStringLiteral("Tac"));
        w->combo(QStringLiteral("Tac"))->setText(QStringLiteral("Lac"));
        if (cajaCerrar)
            principal().buscarHija(SYS_Parametros_Senales::staticMetaObject)->close();
        else
            QTest::mouseClick(w->SYS_PAR_CMD_Cancelar(), Qt::LeftButton);
        EXPECT_FALSE(abierta());
        EXPECT_TRUE(mensajes.vistos.isEmpty());
        EXPECT_EQ(rolesGuardados(), semilla_);
        ESPERAR_QUE(principal().isActiveWindow());
    }
}

// From the menu bar with the mouse and the keyboard: a tab clicked, one role typed, another
// picked from its list, "Guardar" and Yes.
TEST_F(Roles, AWalkFromTheMenuStoresTwoRolesSwapped) {
    elegirEnMenu(principal(), "MDI_MEN_Administracion", "MDI_MEN_ADM_MaquinaSenales");
    QMdiSubWindow* marco = principal().buscarHija(SYS_Parametros_Senales::staticMetaObject);
    ASSERT_NE(marco, nullptr);
    auto* w = static_cast<SYS_Parametros_Senales*>(marco->widget());
    QTabBar* tira = w->SSTab1()->tabBar();
    QTest::mouseClick(tira, Qt::LeftButton, {}, tira->tabRect(3).center());
    ASSERT_EQ(w->SSTab1()->currentIndex(), 3);

    plat::DataCombo* tcp = w->combo(QStringLiteral("Tcp"));
    QTest::mouseClick(tcp->lineEdit(), Qt::LeftButton);
    tcp->lineEdit()->selectAll();
    QTest::keyClicks(tcp->lineEdit(), QStringLiteral("Inc"));
    plat::DataCombo* inc = w->combo(QStringLiteral("Inc"));
    inc->showPopup();
    QAbstractItemView* v = inc->view();
    const QModelIndexList i =
        v->model()->match(v->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Tcp"), 1, Qt::MatchExactly);
    ASSERT_EQ(i.size(), 1);
    v->scrollTo(i[0]);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i[0]).center());
    EXPECT_EQ(inc->Text(), QStringLiteral("Tcp"));
    // Tab walks the tab's combos in order, then the buttons.
    QTest::mouseClick(w->combo(QStringLiteral("Lcp"))->lineEdit(), Qt::LeftButton);
    for (QWidget* siguiente : std::initializer_list<QWidget*>{inc, tcp, w->SYS_PAR_CMD_Guardar()}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(tieneFoco(siguiente)) << siguiente->objectName().toStdString();
    }

    mensajes.respuestas = {plat::Respuesta::Yes};
    QTest::mouseClick(w->SYS_PAR_CMD_Guardar(), Qt::LeftButton);
    EXPECT_FALSE(abierta());
    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Tcp")), 15);
    EXPECT_EQ(ObtenerNumeroSenalMaquina(QStringLiteral("Inc")), 16);
    ESPERAR_QUE(principal().isActiveWindow());
}

}  // namespace
