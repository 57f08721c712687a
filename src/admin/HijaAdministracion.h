#pragma once
// What the instruction-list and settings windows share: a modeless child of the main window
// with its client area fixed in twips, centred when it first shows, whose Esc is its own way
// out and whose Enter works the focused button; closing it gives the focus back to the main
// window.
#include <QString>
#include <QWidget>

class QPushButton;

class HijaAdministracion : public QWidget {
    Q_OBJECT
public:
    // Closes the window with its frame and gives the focus to the main window.
    void cerrarYVolver();

protected:
    HijaAdministracion(const char* nombre, const QString& titulo, int anchoTwips, int altoTwips);

    // What Esc runs anywhere in the window.
    virtual void cancelar() = 0;

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool centrada_ = false;
};

// The picture buttons of the settings windows, `<prefijo>_Guardar` at (izquierda, arriba) and
// `<prefijo>_Cancelar` beside it, each 495 twips square with its meaning in the tooltip.
struct BotonesGuardarCancelar {
    QPushButton* guardar;
    QPushButton* cancelar;
};
BotonesGuardarCancelar crearBotonesGuardarCancelar(QWidget* padre, const char* prefijo,
                                                   int izquierda, int arriba);
