#pragma once
// The register bank: write port from the data bus and one or two read ports.
#include "platform/ui/Lienzo.h"

#include <QString>
#include <cstdint>

// Draws the part `parte` ("BR", "Lr", "Dir_A", "Dir_B") in `color` at (x, y). Unlike the
// other units it leaves the current text colour as the part left it.
void DibujarBancoRegistro(const QString& parte, int32_t color, double x, double y,
                          plat::Lienzo& w);

// The box "Salida" of the single read port, its text in the current text colour.
void DibujarSalidaBancoRegistro(double x, double y, int32_t color, plat::Lienzo& w);

// Registers and draws "Lr" and the read ports of the configuration.
void CargarSenalesBancoRegistro(double x, double y, plat::Lienzo& w);
