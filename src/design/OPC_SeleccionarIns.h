#pragma once
// The instruction chooser: on the mounted computer, an addressing mode, then an operation
// that the catalog allows with it. The operands follow from the mode's template; "Siguiente >>"
// stores the instruction and goes on to the sequence editor.
#include <QDialog>

class QLineEdit;
class QPushButton;
namespace plat {
class DataCombo;
class DataControl;
}  // namespace plat

class OPC_SeleccionarIns : public QDialog {
    Q_OBJECT
public:
    explicit OPC_SeleccionarIns(QWidget* parent = nullptr);
    ~OPC_SeleccionarIns() override;

    plat::DataCombo* INS_CMB_Modo() const { return modo_; }
    plat::DataCombo* DCMB_CodigoOperacion() const { return operacion_; }
    QLineEdit* TXT_Operador1() const { return operador1_; }
    QLineEdit* TXT_Operador2() const { return operador2_; }
    QLineEdit* TXT_Instruccion() const { return instruccion_; }
    QPushButton* CMD_Aceptar() const { return aceptar_; }
    QPushButton* CMD_Cancelar() const { return cancelar_; }
    plat::DataControl& Adodc1() { return *adodc_; }

    void CMD_Aceptar_Click();
    void CMD_Cancelar_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // The close box abandons the work like "Cancelar": a mounted computer with no
    // instruction and no chooser would leave the user nowhere to go.
    void closeEvent(QCloseEvent* e) override;

private:
    void INS_CMB_Modo_Change();
    void DCMB_CodigoOperacion_Change();
    // Runs the operation list: whole, or only the operations paired with the chosen mode.
    void consultarOperaciones(bool filtrada);
    void vaciarTextos();
    void precargar();

    plat::DataCombo* modo_ = nullptr;
    plat::DataCombo* operacion_ = nullptr;
    QLineEdit* operador1_ = nullptr;
    QLineEdit* operador2_ = nullptr;
    QLineEdit* instruccion_ = nullptr;
    QPushButton* aceptar_ = nullptr;
    QPushButton* cancelar_ = nullptr;
    plat::DataControl* adodc_ = nullptr;
    bool terminado_ = false;  // "Siguiente >>" or "Cancelar" has closed the window
};

// Shows the chooser modally over the main window.
void MostrarOPC_SeleccionarIns();
