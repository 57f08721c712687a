#pragma once
// The list of every stored instruction, incomplete and completed together. It only shows them;
// the list is read when the window opens and not refreshed while it stays open.
#include "admin/HijaAdministracion.h"

class QTableView;
namespace plat {
class DataControl;
}

class SYS_Instrucciones : public HijaAdministracion {
    Q_OBJECT
public:
    SYS_Instrucciones();

    QTableView* DGD_Instrucciones() const { return grid_; }
    plat::DataControl& Adodc1() { return *adodc_; }

    void SYS_INS_CMD_Salir_Click() { cerrarYVolver(); }

protected:
    void cancelar() override { SYS_INS_CMD_Salir_Click(); }

private:
    QTableView* grid_ = nullptr;
    plat::DataControl* adodc_ = nullptr;
};

// A data control that reads the instruction list as its grid shows it (there may be thousands).
plat::DataControl* CrearListaInstrucciones(QObject* duena);

// Shows in `grid` every instruction the list query yields, with no condition added: the
// column rules of the start dialog's grid, then the state as "Est.", and the first row
// current. False when the query fails; the grid then shows what it showed.
bool ListarTodasLasInstrucciones(QTableView* grid, plat::DataControl& lista);
