#pragma once
// The About box: what the program is and where it comes from. A child of the main window,
// one instance, fixed size; "Aceptar" closes it.
#include <QWidget>

class QLabel;
class QPushButton;

class AYU_AcercaDe : public QWidget {
    Q_OBJECT
public:
    AYU_AcercaDe();

    QPushButton* AYU_ACE_CMD_Aceptar() const { return aceptar_; }

    // Loading: centred on the screen, 500 twips above the centre.
    void Form_Load();

private:
    QLabel* etiqueta(const char* nombre, double x, double y, double ancho, double alto,
                     const QString& texto);

    QPushButton* aceptar_ = nullptr;
};

// Shows the About box inside the main window: loaded when it is not open, brought to the
// front when it is.
void MostrarAYU_AcercaDe();
