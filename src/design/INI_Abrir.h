#pragma once
// The start dialog: a new computer through the wizard, or a stored incomplete or completed
// instruction reopened from the list.
#include <QDialog>
#include <QRect>

class QRadioButton;
class QTableView;
namespace plat {
class DataControl;
}

class INI_Abrir : public QDialog {
    Q_OBJECT
public:
    explicit INI_Abrir(QWidget* parent = nullptr);
    ~INI_Abrir() override;

    // The start dialog shown last and still alive (the chain of resets nests them).
    static INI_Abrir* abierto();

    void CMD_Aceptar_Click();
    void CMD_Cancelar_Click();

    QTableView* DGD_Instruccion() const { return grid_; }
    plat::DataControl& Adodc1() { return *adodc_; }

    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void seleccionarOpcion(QRadioButton* opcion);
    void consultar(const QString& condicion);
    // The grid's current row as an instruction number; 0 when the list is empty.
    int16_t instruccionElegida() const;
    void reabrir(int16_t modo);

    QRadioButton* optAsistente_ = nullptr;
    QRadioButton* optIncompleta_ = nullptr;
    QRadioButton* optCompleta_ = nullptr;
    QTableView* grid_ = nullptr;
    plat::DataControl* adodc_ = nullptr;
};

// Shows the start dialog modally; returns when it and everything it started have closed.
void MostrarINI_Abrir();

// A grid over the instruction list: read only, one whole row chosen at a time, its columns
// sharing the width.
QTableView* CrearRejillaInstrucciones(QWidget* padre, const char* nombre, QRect lugar);

// Column rules of every grid over the instruction list: the mnemonic, the operand columns
// "1", "2", ... in counting order, "F.Alta" and "F.Ult.mod." at the width of a date; every
// other column hidden.
void AjustarColumnasRejillaInstrucciones(QTableView* grid);
