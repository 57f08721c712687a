/*
 * Turns a table of strokes into canvas calls in table order, adding the unit's origin to the
 * coordinates. A Rotulo looks its signal name up at drawing time, so the tables hold roles and not
 * names.
 */
#include "diagram/Trazos.h"

#include "store/Lectores.h"

void DibujarFigura(plat::Lienzo& w, Figura figura, double x, double y, int32_t color) {
    for (const Trazo& t : figura) {
        switch (t.tipo) {
            case Trazo::Tipo::Linea: w.Line(x + t.x1, y + t.y1, x + t.x2, y + t.y2, color); break;
            case Trazo::Tipo::Caja: w.Box(x + t.x1, y + t.y1, x + t.x2, y + t.y2, color); break;
            case Trazo::Tipo::Texto:
                w.Print(x + t.x1, y + t.y1,
                        QString(t.blancos, QLatin1Char(' ')) + QString::fromUtf8(t.texto));
                break;
            case Trazo::Tipo::Rotulo:
                w.Print(x + t.x1, y + t.y1, ObtenerNombreSenalMaquina(QString::fromUtf8(t.texto)));
                break;
        }
    }
}

void DibujarPuntaFlecha(plat::Lienzo& w, double x, double y, int32_t color) {
    // The tip is (x, y) and y grows downwards, so both strokes have their other end 50 above it.
    w.Line(x - 50, y - 50, x, y, color);
    w.Line(x, y, x + 50, y - 50, color);
}
