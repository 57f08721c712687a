#pragma once
// The computer-diagram window: the canvas the mounted computer is drawn on and each period
// is lit on. One instance for the whole process, created when first needed and discarded
// (with its picture) when closed.
#include "platform/ui/VistaImagen.h"
#include "views/VistaUnica.h"

namespace plat {
class DataControl;
}

#include <QString>
#include <cstdint>

// `abrir()` opens it on a fresh, empty canvas when it was closed; `actual()` is null while
// it is closed.
class CPU_Grafico : public VistaUnica<CPU_Grafico, plat::VistaImagen> {
    Q_OBJECT
public:
    // Border buttons of the window: no maximize, no minimize.
    static Qt::WindowFlags banderas();
    // The work table's row of the period being lit, read afresh at every lighting.
    plat::DataControl& Adodc1() { return *adodc_; }

signals:
    // Emitted when the window unloads, once it is forgotten.
    void cerrada();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    friend class VistaUnica<CPU_Grafico, plat::VistaImagen>;
    CPU_Grafico();
    plat::DataControl* adodc_ = nullptr;
};

// Asks every unit to draw the part named `nombre` in `color` on the diagram window, opening
// it when closed.
void DibujarSenalEnUnidades(const QString& nombre, int32_t color);

// Lights the row of PeriodoActual of the work table (p, or 10000 + p for the solution row of
// p) and the data paths of that period in `color` on the diagram window, opening it when
// closed. In ColorNormal it puts the period back to its plain look. False when the work table
// cannot be read: nothing is lit then.
bool DibujarPeriodoGrafico(const int32_t& color);
