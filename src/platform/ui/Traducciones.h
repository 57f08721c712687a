#pragma once
// Qt's own Spanish texts for its standard dialogs (colour, print, file) and buttons.

namespace plat {

// Installs Qt's Spanish translation from the Qt translations folder. Without the file the
// standard dialogs keep Qt's English texts; the program's own texts do not depend on it.
bool CargarTraduccionesQt();

}  // namespace plat
