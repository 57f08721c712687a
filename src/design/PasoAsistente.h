#pragma once
// What the four steps of the new-computer wizard share: caption, size, the row of buttons at
// the bottom, the keys, and how a step hands over to the next one.
//
// A step's forward or back button closes its own window and then shows the next step modally
// from inside its handler, so the steps nest as the user walks them; every window is
// destroyed by the handler that showed it once its modal run returns.
#include <QDialog>

class QPushButton;

class PasoAsistente : public QDialog {
    Q_OBJECT
public:
    // `paso` 1 to 4 names the caption; step 1 has no "<< Atrás".
    PasoAsistente(int paso, QWidget* parent);

    QPushButton* CMD_Cancelar() const { return cancelar_; }
    QPushButton* CMD_Atras() const { return atras_; }
    QPushButton* CMD_Seguir() const { return seguir_; }

    virtual void CMD_Seguir_Click() = 0;
    virtual void CMD_Atras_Click() {}
    // Closes the step and abandons the work: the session is reset and starts again.
    void CMD_Cancelar_Click();

protected:
    // Enter in an option button, check box or combo box runs "Seguir >>" (from step 2 on also
    // with the window itself focused); Enter on a button presses that button; Esc cancels.
    void keyPressEvent(QKeyEvent* e) override;
    // A step opens with the focus on its chosen option (or on the window itself), so that
    // Enter goes on instead of pressing the first button of the window.
    void showEvent(QShowEvent* e) override;

    // A rectangle in twips from the top left of `w`'s parent (the client area or a frame).
    QRect twips(double izquierda, double arriba, double ancho, double alto) const;

    // Closes this step and shows `Paso` modally; returns when it and all after it are done.
    template <class Paso>
    void cerrarYMostrar() {
        done(QDialog::Accepted);
        Paso siguiente(parentWidget());
        siguiente.exec();
    }

private:
    int paso_;
    QPushButton* cancelar_ = nullptr;
    QPushButton* atras_ = nullptr;
    QPushButton* seguir_ = nullptr;
};
