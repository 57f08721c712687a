/*
 * Shows the rows of SYS_Cronograma in a fixed set of text boxes and writes them back as whole
 * numbers. One index ties together a row of kFilas, its box in cajas_ and its stored key, so
 * building, checking and moving by Enter all walk the same table. Guardar first checks the boxes
 * and gathers their values, then hands them over in one GuardarAjustes call; the shared settings
 * are re-read and the window closed after that call succeeds.
 */
#include "admin/SYS_TiemposCronograma.h"

#include "admin/TablaAjustes.h"
#include "design/Controles.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"
#include "store/Lectores.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <cmath>

namespace {

// `clave` must equal the Descripcion of the stored row to the letter, since values are looked up
// by it. Positions are in twips inside the frame.
struct FilaTiempo {
    const char* clave;
    const char* etiqueta;
    const char* caja;
    int izquierda;  // of the box; its label ends just before it
    int arriba;
};

// The order here is the order of caja(i), of checking and of Enter; moving a row changes all
// three. The boxes stand in two columns, at 2520 and 5880.
constexpr FilaTiempo kFilas[SYS_TiemposCronograma::kValores] = {
    {"Periodo", "Tamaño del periodo :", "SYS_PAR_TIE_TXT_Periodo", 2520, 360},
    {"Altura periodo", "Altura del periodo :", "SYS_PAR_TIE_TXT_Altura", 2520, 720},
    {"Inicio separacion periodo", "Inicio separación periodo :", "SYS_PAR_TIE_TXT_InicioSep", 2520, 1080},
    {"Fin separacion periodo", "Fin separación periodo :", "SYS_PAR_TIE_TXT_FinSep", 2520, 1440},
    {"Inicio cronograma", "Inicio del cronograma :", "SYS_PAR_TIE_TXT_InicioCrono", 5880, 360},
    {"Numero periodos", "Números periodo totales :", "SYS_PAR_TIE_TXT_NPeriodos", 5880, 720},
    {"Intervalo senal", "Intervalo entre señales :", "SYS_PAR_TIE_TXT_Intervalo", 5880, 1080},
};

// A label ends 60 twips before its box: for a box at 2520 it runs from 420 to 2460.
constexpr int kAnchoEtiqueta = 2040;

QString clave(int i) { return QString::fromUtf8(kFilas[i].clave); }

// A stored value written as a number, in the user's own way but without thousands separators.
QString textoValor(const QVariant& v) {
    // A key with no row arrives as an invalid QVariant and leaves its box empty.
    if (!v.isValid() || v.isNull()) return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Stored text that is no number is shown as it is, for the user to see and correct.
    if (!ok) return v.toString();
    // The same default locale reads the text back in ValidarValorTiempo, so an untouched 2.5 shown
    // with a decimal comma is read as 2.5 again.
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    return local.toString(d, 'g', 15);
}

}  // namespace

bool ValidarValorTiempo(const QString& texto, int16_t* valor) {
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty()) return false;
    bool ok = false;
    const double d = QLocale().toDouble(limpio, &ok);
    if (!ok || !std::isfinite(d)) return false;
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double entero = std::nearbyint(d);  // to the nearest, ties to even
    // The range is tested after rounding: -0.4 passes as 0 and 32767.4 as 32767, while 32767.5
    // becomes 32768 and is refused. This also keeps the cast below within int16_t.
    if (entero < 0 || entero > 32767) return false;
    if (valor) *valor = static_cast<int16_t>(entero);
    return true;
}

SYS_TiemposCronograma::SYS_TiemposCronograma()
    : HijaAdministracion("SYS_TiemposCronograma", QStringLiteral("Parámetros - Tiempos-Cronogramas."),
                         7425, 2685) {
    QGroupBox* marco = crearMarco(this, "Frame1", QStringLiteral("Tiempos - cronogramas."),
                                  plat::rectTwips(this, 120, 0, 7215, 1935));
    const QHash<QString, QVariant> guardados = LeerAjustes(rs(QStringLiteral("SYS_Cronograma")));
    for (int i = 0; i < kValores; ++i) {
        const FilaTiempo& f = kFilas[i];
        const QRect lugar = plat::rectTwips(marco, f.izquierda, f.arriba, 1215, 285);
        cajas_[i] = new QLineEdit(marco);
        cajas_[i]->setObjectName(QString::fromLatin1(f.caja));
        cajas_[i]->setGeometry(lugar);
        QLabel* etiqueta = crearEtiqueta(
            marco, "Label", QString::fromUtf8(f.etiqueta),
            plat::rectTwips(marco, f.izquierda - 60 - kAnchoEtiqueta, f.arriba, kAnchoEtiqueta, 285),
            Qt::AlignRight | Qt::AlignVCenter);
        etiqueta->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        etiqueta->setBuddy(cajas_[i]);
        cajas_[i]->setText(textoValor(guardados.value(clave(i))));
    }
    const BotonesGuardarCancelar b = crearBotonesGuardarCancelar(this, "SYS_PAR_TIE_CMD", 6120, 2040);
    connect(b.guardar, &QPushButton::clicked, this, &SYS_TiemposCronograma::SYS_PAR_TIE_CMD_Guardar_Click);
    connect(b.cancelar, &QPushButton::clicked, this, &SYS_TiemposCronograma::SYS_PAR_TIE_CMD_Cancelar_Click);
    // The boxes already follow one another in the order they were made; this hangs the two buttons
    // after the last one.
    setTabOrder(cajas_.back(), b.guardar);
    setTabOrder(b.guardar, b.cancelar);
}

void SYS_TiemposCronograma::SYS_PAR_TIE_CMD_Guardar_Click() {
    plat::Recordset& tabla = rs(QStringLiteral("SYS_Cronograma"));
    // Read again at this moment, to know which keys have a row now; GuardarAjustes creates none.
    const QHash<QString, QVariant> guardados = LeerAjustes(tabla);
    QHash<QString, QVariant> nuevos;
    for (int i = 0; i < kValores; ++i) {
        if (!guardados.contains(clave(i))) continue;  // no row: nothing to store, nothing to check
        int16_t valor = 0;
        if (!ValidarValorTiempo(cajas_[i]->text(), &valor)) {
            QString nombre = QString::fromUtf8(kFilas[i].etiqueta);
            nombre.chop(2);  // the " :" after the label's text
            plat::MsgBox(QStringLiteral("Error: El valor de \"%1\" no es válido: escriba un número "
                                        "entero de 0 a 32767.")
                             .arg(nombre),
                         plat::Icono::Critico);
            cajas_[i]->setFocus();
            cajas_[i]->selectAll();
            return;
        }
        // Only gathered here: no row is touched until every box has passed, so a bad last box
        // cannot leave the first ones stored.
        nuevos.insert(clave(i), valor);
    }
    // GuardarAjustes has already told the user why it failed; the window stays open with the typed
    // texts.
    if (!GuardarAjustes(tabla, nuevos, QStringLiteral("Los tiempos del cronograma"))) return;
    // Must follow the save, or the shared settings would be read with the old values.
    LeerParametrosCronograma();
    cerrarYVolver();
}

// QLineEdit does not consume Enter, so the key reaches the window: it moves to the next box and,
// in the last one, saves. Enter elsewhere and all other keys go to the base class.
void SYS_TiemposCronograma::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        for (int i = 0; i < kValores; ++i) {
            if (focusWidget() != cajas_[i]) continue;
            if (i + 1 < kValores)
                cajas_[i + 1]->setFocus();
            else
                SYS_PAR_TIE_CMD_Guardar_Click();
            return;
        }
    }
    HijaAdministracion::keyPressEvent(e);
}
