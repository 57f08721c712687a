#pragma once
// Deleting a stored instruction: the list of every instruction, and "Eliminar" deletes the
// chosen one (the first when none was clicked) with all its rows after a confirmation.
#include "admin/HijaAdministracion.h"

class QTableView;
namespace plat {
class DataControl;
}

class SYS_BorrarInstruccion : public HijaAdministracion {
    Q_OBJECT
public:
    SYS_BorrarInstruccion();

    QTableView* DGD_instruccion() const { return grid_; }
    plat::DataControl& Adodc1() { return *adodc_; }

    // Deletes the grid's current row after a Yes, then closes. Refused while an instruction
    // is open: the window is modeless and outlives "Nuevo", so the one on screen could be the
    // one deleted. A deletion that fails leaves the window open on the same row.
    void CMD_Borrar_Click();
    void CMD_Cancelar_Click() { cerrarYVolver(); }

protected:
    void cancelar() override { CMD_Cancelar_Click(); }
    void keyPressEvent(QKeyEvent* e) override;

private:
    void elegirFila(int fila);

    QTableView* grid_ = nullptr;
    plat::DataControl* adodc_ = nullptr;
};

// Whether stored instructions may be deleted now: not while an instruction is open, which the
// user is told.
bool PermitidoBorrarInstrucciones();
