/*
 * Lets the user change four drawing colours and stores them together. The constructor reads the
 * saved settings into valores_, elegirColor replaces one entry, and mostrar paints an entry as the
 * background of its box. Nothing reaches the database or the shared state until Guardar, so
 * cancelling just drops valores_. One row index links kFilas, cajas_ and valores_.
 */
#include "admin/SYS_Colores.h"

#include "admin/TablaAjustes.h"
#include "design/Controles.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/ElegirColor.h"
#include "platform/ui/Lienzo.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>


namespace {

// One row of the window: the key its colour is stored under, the object names and caption of its
// controls, and the label's left edge in twips.
struct FilaColor {
    const char* clave;
    const char* nombreEtiqueta;
    const char* etiqueta;
    const char* caja;
    const char* boton;
    int izquierdaEtiqueta;
};

// The order is part of the class's interface, since caja(i) and valor(i) use the same index;
// moving a row here changes what callers get.
constexpr FilaColor kFilas[SYS_Colores::kColores] = {
    {"Activación", "Label1", "Activar señales : ", "SYS_PAR_TXT_ColorActivar", "SYS_PAR_CMD_ColorActivar", 360},
    {"Colisión", "Label2", "Conflicto señales : ", "SYS_PAR_TXT_ColorColision", "SYS_PAR_CMD_ColorColision", 360},
    {"Normal", "Label3", "No activar señales : ", "SYS_PAR_TXT_ColorNormal", "SYS_PAR_CMD_ColorNormal", 360},
    {"Solución", "Label4", "Solución señales : ", "SYS_PAR_TXT_ColorSolucion", "SYS_PAR_CMD_ColorSolucion", 480},
};

// The keys hold accented letters, so they must be decoded as UTF-8 to match the stored ones; the
// same function serves reading and saving.
QString clave(int i) { return QString::fromUtf8(kFilas[i].clave); }

}  // namespace

SYS_Colores::SYS_Colores()
    : HijaAdministracion("SYS_Colores", QStringLiteral("Parámetros - Colores."), 4680, 2880) {
    QGroupBox* marco =
        crearMarco(this, "Frame1", QStringLiteral("Colores."), plat::rectTwips(this, 120, 120, 4455, 2055));
    const QHash<QString, QVariant> guardados = LeerAjustes(rs(QStringLiteral("SYS_Colores")));
    for (int i = 0; i < kColores; ++i) {
        const FilaColor& f = kFilas[i];
        const int arriba = 360 + 360 * i;
        const int izquierda = f.izquierdaEtiqueta;
        // The width is worked out so that each label ends at 1980, 60 twips before its box: 1620
        // wide from 360, 1500 wide from 480.
        crearEtiqueta(marco, f.nombreEtiqueta, QString::fromUtf8(f.etiqueta),
                      plat::rectTwips(marco, izquierda, arriba, 2040 - 60 - izquierda, 285),
                      Qt::AlignRight | Qt::AlignVCenter);
        cajas_[i] = crearCajaFija(marco, f.caja, plat::rectTwips(marco, 2040, arriba, 1095, 285));
        QPushButton* elegir = crearBoton(marco, f.boton, QStringLiteral("..."),
                                         plat::rectTwips(marco, 3360, arriba, 375, 285));
        connect(elegir, &QPushButton::clicked, this, [this, i] { elegirColor(i); });
        valores_[i] = ValorColor(guardados.value(clave(i)));
        mostrar(i);
    }
    const BotonesGuardarCancelar b = crearBotonesGuardarCancelar(this, "SYS_PAR_CMD", 3360, 2280);
    connect(b.guardar, &QPushButton::clicked, this, &SYS_Colores::SYS_PAR_CMD_Guardar_Click);
    connect(b.cancelar, &QPushButton::clicked, this, &SYS_Colores::SYS_PAR_CMD_Cancelar_Click);
}

void SYS_Colores::mostrar(int i) {
    QPalette p = cajas_[i]->palette();
    // A row without a value takes the window's own base colour, so it looks like a plain box while
    // valores_ stays empty.
    p.setColor(QPalette::Base, valores_[i] ? plat::colorDesdeValor(*valores_[i])
                                           : palette().color(QPalette::Base));
    cajas_[i]->setPalette(p);
}

void SYS_Colores::elegirColor(int i) {
    // The last choice is shared by all rows: after picking red for row 0, the chooser for row 2
    // also opens on red. Before any choice it opens on the colour of the row's own box.
    const QColor inicial =
        ultimoElegido_ ? *ultimoElegido_ : cajas_[i]->palette().color(QPalette::Base);
    const std::optional<QColor> elegido = plat::ElegirColor(inicial, this);
    if (!elegido) return;
    ultimoElegido_ = elegido;
    valores_[i] = plat::valorDesdeColor(*elegido);
    mostrar(i);
}

void SYS_Colores::SYS_PAR_CMD_Guardar_Click() {
    QHash<QString, QVariant> nuevos;
    // Rows without a value are left out, so the plain background shown for them is not saved as if
    // it were a colour.
    for (int i = 0; i < kColores; ++i)
        if (valores_[i]) nuevos.insert(clave(i), *valores_[i]);
    if (!GuardarAjustes(rs(QStringLiteral("SYS_Colores")), nuevos, QStringLiteral("Los colores")))
        return;
    Estado& e = estado();
    // Runs only after a successful save, so the shared colours come from what is stored and not
    // from this window's copies.
    LeerColores(e.ColorActivacion, e.ColorColision, e.ColorNormal, e.ColorSolucion);
    cerrarYVolver();
}
