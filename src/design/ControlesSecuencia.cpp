/*
 * Helpers that the sequence dialogs share for laying out labels, sorting out Esc and Enter, and
 * reading a signal's type from the catalog. Positions come in twips and are turned into pixels by
 * rectTwips before a label is made.
 */
#include "design/ControlesSecuencia.h"

#include "design/Controles.h"
#include "platform/db/DataControl.h"
#include "platform/ui/Colocacion.h"

#include <QKeyEvent>

QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto, int izquierda,
                 int arriba, int ancho, Qt::Alignment alineacion) {
    // Vertical centring is added here, so callers give only the horizontal alignment.
    return crearEtiqueta(padre, nombre, texto,
                         plat::rectTwips(padre, izquierda, arriba, ancho, 255),
                         alineacion | Qt::AlignVCenter);
}

void LeyendaValores(QWidget* padre, int izquierda, int arriba, int derecha,
                    const QString& lineaDos) {
    const struct {
        const char* nombre;
        QString texto;
        int sangria, abajo;
    } lineas[] = {
        {"Label5", QStringLiteral("Leyenda sobre valor:"), 0, 0},
        {"Label6", QStringLiteral("* 0 -> Señal a nivel bajo."), 0, 480},
        {"Label7", QStringLiteral("* 1 -> Señal a nivel alto."), 0, 720},
        {"Label8", lineaDos, 0, 960},
        {"Label9", QStringLiteral("* Otros valores, como :"), 0, 1200},
        {"Label10", QStringLiteral("- operaciones"), 240, 1440},
        {"Label11", QStringLiteral("- registros, etc..."), 240, 1680},
    };
    for (const auto& l : lineas) {
        // The indent is taken off the width too, keeping the right edge in place: from 2280 to
        // 4650, a plain line is 2370 wide, and one indented by 240 starts at 2520 and is 2130
        // wide.
        const int x = izquierda + l.sangria;
        Etiqueta(padre, l.nombre, l.texto, x, arriba + l.abajo, derecha - x);
    }
}

bool EsIntro(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

bool IgnorarEscEIntro(QKeyEvent* evento) {
    if (evento->key() != Qt::Key_Escape && !EsIntro(evento->key())) return false;
    // Accepting the event stops Qt from passing it on to the parent widget.
    evento->accept();
    return true;
}

bool LeerTipoSenal(plat::DataControl& catalogo, int senal, QVariant* tipo) {
    catalogo.setRecordSource(QStringLiteral("SELECT * FROM TB_Señales WHERE SEÑAL_NUMERO = ?"), {senal});
    catalogo.Refresh();
    plat::Recordset& r = catalogo.Recordset_();
    // Leaves before reading TIPO, as there is no row to read it from.
    if (r.RecordCount() <= 0) return false;
    *tipo = r.Fields(QStringLiteral("TIPO"));
    return true;
}
