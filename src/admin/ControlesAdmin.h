#pragma once
// Small pieces shared by the signal-roles and pairs windows: their picture buttons, their data
// combos and the lists in them, their closing from inside, and the main window taking the focus back when they close.
#include "design/Controles.h"
#include "platform/db/DataControl.h"
#include "platform/ui/DataCombo.h"
#include "store/ConexionBD.h"
#include "views/MDIForm1.h"

#include <QMdiSubWindow>
#include <QPushButton>

// A picture button: picture `imagen` of the main window's image list, a tooltip, no caption.
inline QPushButton* crearBotonImagen(QWidget* padre, const char* nombre, int imagen,
                                     const QString& ayuda, QRect lugar) {
    QPushButton* b = crearBoton(padre, nombre, QString(), lugar);
    b->setIcon(MDIForm1::ImageList1(imagen));
    b->setToolTip(ayuda);
    return b;
}

// A data combo that shows column `lista` of its rows and gives column `valor`.
inline plat::DataCombo* crearComboDatos(QWidget* padre, const QString& nombre, const char* lista,
                                        const char* valor, QRect lugar) {
    auto* c = new plat::DataCombo(padre);
    c->setObjectName(nombre);
    c->setGeometry(lugar);
    c->setListField(QString::fromUtf8(lista));
    c->setBoundColumn(QString::fromUtf8(valor));
    return c;
}

// Fills `combo` with the rows of `sql` read by a data control of its own, which `padre` keeps.
inline void listarEnCombo(QObject* padre, const char* sql, plat::DataCombo* combo) {
    auto* d = new plat::DataControl(ConexionBD().Tutorial(), padre);
    d->setRecordSource(QString::fromUtf8(sql));
    d->Refresh();
    combo->setRowSource(d->Recordset_());
}

// Closes a child window of the main window with its frame (or the window itself alone).
inline void cerrarVentanaHija(QWidget* w) {
    if (auto* s = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        s->close();
    else
        w->close();
}

// The main window takes the focus back.
inline void enfocarPrincipal() {
    if (MDIForm1* m = MDIForm1::instancia()) {
        m->activateWindow();
        m->setFocus();
    }
}
