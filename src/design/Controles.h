#pragma once
// Making the controls of the design dialogs: each gets its name, its text and its place
// (a rectangle already in pixels, from the parent's top left).
#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QWidget;

QLabel* crearEtiqueta(QWidget* padre, const char* nombre, const QString& texto, QRect lugar,
                      Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter);
QGroupBox* crearMarco(QWidget* padre, const char* nombre, const QString& titulo, QRect lugar);
QRadioButton* crearOpcion(QWidget* padre, const char* nombre, const QString& texto, QRect lugar);
QCheckBox* crearCasilla(QWidget* padre, const char* nombre, const QString& texto, QRect lugar);
// A list that can only be chosen from, standing on its first item.
QComboBox* crearLista(QWidget* padre, const char* nombre, const QStringList& elementos,
                      QRect lugar);
// A push button that leaves Enter to its dialog (no button is a default one) and shows its
// focus.
QPushButton* crearBoton(QWidget* padre, const char* nombre, const QString& texto, QRect lugar);
// A forward button: the second press of a double click (Qt gives it as a double-click
// event) is not a press. It lands on the window the first click opened, whose forward
// button often sits under the pointer; a single press, release or key acts at once.
void ignorarDobleClic(QPushButton* boton);
// A text box that only shows what the window writes into it: disabled, read-only, its text
// drawn in the normal text colour so that it stays readable.
QLineEdit* crearCajaFija(QWidget* padre, const char* nombre, QRect lugar);
// The button draws its focus as a dotted frame: Enter works the focused button, and the user
// sees which one it is. Every button of crearBoton has it.
void mostrarFoco(QPushButton* boton);
// Tabs with narrow side margins, for a panel whose captions must all fit its width.
void estrecharPestanas(QTabBar* pestanas);
