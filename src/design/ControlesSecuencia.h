#pragma once
// Pieces shared by the two sequence dialogs: labels placed in twips, the legend of signal
// values beside the value box, their keys, and the catalog read of a signal's type.
#include <QString>
#include <Qt>

class QKeyEvent;
class QLabel;
class QVariant;
class QWidget;
namespace plat {
class DataControl;
}

// A label 255 twips high at (izquierda, arriba), `ancho` wide.
QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto, int izquierda,
                 int arriba, int ancho, Qt::Alignment alineacion = Qt::AlignLeft);

// The seven legend lines, Label5 to Label11, from (izquierda, arriba) down, each reaching to
// `derecha`. The line for the value 2 differs between the dialogs and is given.
void LeyendaValores(QWidget* padre, int izquierda, int arriba, int derecha,
                    const QString& lineaDos);

// Enter or the keypad's Enter.
bool EsIntro(int tecla);

// The dialogs handle Esc and Enter per control only: there is no default button and Esc
// does not close them from any other control. Returns whether the key was taken.
bool IgnorarEscEIntro(QKeyEvent* evento);

// Binds `catalogo` to the catalog row of signal `senal` and reads its TIPO into `tipo`.
// False, `tipo` untouched, when the catalog has no such signal.
bool LeerTipoSenal(plat::DataControl& catalogo, int senal, QVariant* tipo);
