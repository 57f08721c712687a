#pragma once
// The font every window of the program is laid out for.

namespace plat {

// Makes the application's font an 8-point sans with Arial metrics (Arial resolves to
// Liberation Sans), the font the windows' places and sizes in twips were drawn for.
void PonerFuenteVentanas();

}  // namespace plat
