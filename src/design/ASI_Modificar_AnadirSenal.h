#pragma once
// Adding one signal with its value to the sequence selected in the sequence editor. Only the
// signals of the computer on screen are offered; a signal the sequence already holds and a
// value its type refuses are turned down with a message, and the dialog stays open.
#include <QDialog>

class ASI_Modificar;
class QLineEdit;
namespace plat {
class DataCombo;
class DataControl;
}

class ASI_Modificar_AnadirSenal : public QDialog {
    Q_OBJECT
public:
    explicit ASI_Modificar_AnadirSenal(ASI_Modificar* editor);
    ~ASI_Modificar_AnadirSenal() override;

    void CMD_Aceptar_Click();
    void CMD_Cancelar_Click();

    plat::DataCombo* DCMB_Senal() const { return senal_; }
    QLineEdit* TXT_Valor() const { return valor_; }

    void done(int r) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void construir();
    void cargarCandidatas();
    // Whether the target sequence already holds `senal`.
    bool yaEnSecuencia(int senal);
    // Stores the row, removing the sequence's empty-period mark, both or neither.
    bool guardarFila(int senal);

    ASI_Modificar* editor_;
    plat::DataCombo* senal_ = nullptr;
    QLineEdit* valor_ = nullptr;
    plat::DataControl* candidatas_ = nullptr;  // the computer's signals, for the combo
    plat::DataControl* filas_ = nullptr;       // the rows of the target sequence
    plat::DataControl* catalogo_ = nullptr;    // the catalog row of the chosen signal
    bool cerrado_ = false;
};
