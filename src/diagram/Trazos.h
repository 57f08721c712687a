#pragma once
// The figures of the diagram's units as small tables of strokes in twips from a unit's
// origin, drawn by one routine. Texts come out in the canvas's current text colour.
#include "platform/ui/Lienzo.h"

#include <QString>
#include <cstdint>
#include <initializer_list>

struct Trazo {
    enum class Tipo { Linea, Caja, Texto, Rotulo };
    Tipo tipo;
    double x1, y1, x2, y2;
    // Texto: the literal, written after `blancos` leading blanks (the blanks carry it into
    // the box beside the origin). Rotulo: the role whose signal name is written.
    const char* texto;
    int blancos;
};

constexpr Trazo Linea(double x1, double y1, double x2, double y2) {
    return {Trazo::Tipo::Linea, x1, y1, x2, y2, nullptr, 0};
}
constexpr Trazo Caja(double x1, double y1, double x2, double y2) {
    return {Trazo::Tipo::Caja, x1, y1, x2, y2, nullptr, 0};
}
constexpr Trazo Texto(double x, double y, const char* texto, int blancos = 0) {
    return {Trazo::Tipo::Texto, x, y, 0, 0, texto, blancos};
}
// The name of the catalog signal that plays `rol` (empty when the role has none).
constexpr Trazo Rotulo(double x, double y, const char* rol) {
    return {Trazo::Tipo::Rotulo, x, y, 0, 0, rol, 0};
}

using Figura = std::initializer_list<Trazo>;

// Draws `figura` with its origin at (x, y): lines and boxes in `color`, texts in the current
// text colour.
void DibujarFigura(plat::Lienzo& w, Figura figura, double x, double y, int32_t color);

// An arrowhead pointing down onto (x, y): the foot of every route into an ALU input.
void DibujarPuntaFlecha(plat::Lienzo& w, double x, double y, int32_t color);
