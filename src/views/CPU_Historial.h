#pragma once
// The window that lists the active signals of the current period: on its left the options of
// the computer on screen, on its right the grid over the work table HistorialTemp.
#include "views/VistaUnica.h"

#include <QString>

class QTableView;
namespace plat {
class DataControl;
class Recordset;
}  // namespace plat

class CPU_Historial : public VistaUnica<CPU_Historial> {
    Q_OBJECT
public:
    // Border buttons: no maximize, no minimize.
    static Qt::WindowFlags banderas();

    QTableView* DataGrid1() const { return rejilla_; }
    plat::DataControl& Adodc1() { return *adodc_; }
    // Shows HistorialTemp in the order its rows were written.
    bool mostrarLista();

private:
    friend class VistaUnica<CPU_Historial>;
    // Loading: the option labels show the computer mounted now; they are not updated later.
    CPU_Historial();
    void ponerOpciones();

    QTableView* rejilla_ = nullptr;
    plat::DataControl* adodc_ = nullptr;
};

// Replaces the rows of HistorialTemp by the signals listed for the row of PeriodoActual
// (p + 10000 lists the solution row of p) and shows them, opening the list when it is closed.
// Emptying and refilling are one transaction: on failure (no work table, a refused write)
// the table and the grid keep the previous list, and `error` gets the database's reason.
bool ActualizarHistorial(QString* error = nullptr);

// Adds to `historial` (open on HistorialTemp) one row per listed cell of the row of
// PeriodoActual in SenalesTemp, from the last signal column to the first. A period without
// a row adds nothing.
bool LlenarHistorialPeriodo(plat::Recordset& historial, QString* error = nullptr);
