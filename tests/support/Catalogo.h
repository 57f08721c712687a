#pragma once
// The catalog windows opened inside the main window, with small readers of what they show
// and of what the database holds.
#include "admin/VentanaCatalogo.h"
#include "store/ConexionBD.h"
#include "support/ConVentanaPrincipal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

class ConCatalogo : public ConVentanaPrincipal {
protected:
    template <class W>
    W* abrir() {
        W* w = principal().mostrarHija<W>();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&principal()));
        return w;
    }

    // The text a field of the window shows (a text box or the text of a list).
    static QString texto(QWidget* v, const char* control) {
        QWidget* w = v->findChild<QWidget*>(QString::fromUtf8(control));
        if (auto* t = qobject_cast<QLineEdit*>(w)) return t->text();
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
        ADD_FAILURE() << "no control " << control;
        return {};
    }
    // Types into a field as the user would replace its text.
    static void escribir(QWidget* v, const char* control, const QString& t) {
        QWidget* w = v->findChild<QWidget*>(QString::fromUtf8(control));
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(t);
        else if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(t);
        else ADD_FAILURE() << "no control " << control;
    }
    static void pulsar(VentanaCatalogo* v, const char* boton) {
        QPushButton* b = v->boton(boton);
        ASSERT_NE(b, nullptr) << boton;
        b->click();
    }
    // Salir, and the window is gone.
    static void cerrar(QWidget* v) {
        if (auto* s = qobject_cast<QMdiSubWindow*>(v->parentWidget())) s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The window shows the row `clave` of its table, as after a search.
    static void mostrar(VentanaCatalogo* v, const QVariant& clave) {
        ASSERT_TRUE(SituarEnClave(rs(QString::fromUtf8(v->definicion().tabla)),
                                  QString::fromUtf8(v->definicion().clave), clave));
        v->mostrarFilaActual();
    }

    static QVariant valor(const QString& sql, const QVariantList& params = {}) {
        const plat::ResultadoConsulta r = ConexionBD().Tutorial().Consultar(sql, params);
        return r.ok && !r.filas.isEmpty() ? r.filas[0].value(0) : QVariant();
    }
    static int filas(const char* tabla) {
        return valor(QStringLiteral("SELECT count(*) FROM ") + QString::fromUtf8(tabla)).toInt();
    }
    static int contador(const char* tipo) {
        return valor(QStringLiteral("SELECT Codigo FROM TB_Sistema_Tipo WHERE TIPO = ?"),
                     {QString::fromUtf8(tipo)})
            .toInt();
    }
};
