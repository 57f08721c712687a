#pragma once
// The timing-diagram window of the current period's work: the picture the diagram is drawn
// on, the scroll bar that moves it, and the two data controls of its rows (Adodc1 the stored
// sequence, Adodc2 the work table).
#include "platform/db/DataControl.h"
#include "platform/ui/VistaImagen.h"
#include "views/VistaUnica.h"

#include <cstdint>

class QScrollBar;

class CPU_Cronograma : public VistaUnica<CPU_Cronograma> {
    Q_OBJECT
public:
    CPU_Cronograma();
    // Border buttons: no minimize button; the window can be resized and maximized.
    static Qt::WindowFlags banderas();

    plat::VistaImagen& Picture1() { return *picture_; }
    QScrollBar& HScroll1() { return *scroll_; }
    plat::DataControl& Adodc1() { return adodc1_; }
    plat::DataControl& Adodc2() { return adodc2_; }

    // Makes the picture's image hold the diagram up to `ancho` twips (at most 32,767 pixels
    // wide) and lets the scroll bar reach that edge.
    void ensanchar(double ancho);
    // The widest diagram the image can hold, in twips.
    double anchoMaximo() const;

    // The window maximized for as long as it lives, then back to its normal state at the
    // place and size it had.
    class Maximizada {
    public:
        explicit Maximizada(CPU_Cronograma& w);
        ~Maximizada();
        Maximizada(const Maximizada&) = delete;
        Maximizada& operator=(const Maximizada&) = delete;

    private:
        QWidget* marco_;
        QRect geometria_;
    };

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The outer window: the frame inside the main window, or the window itself.
    QWidget* marco() const;
    void HScroll1_Change(int valor);
    void ajustarScroll();

    plat::VistaImagen* picture_;
    QScrollBar* scroll_;
    plat::DataControl adodc1_;
    plat::DataControl adodc2_;
    double anchoPicture_ = 0;  // twips, as the last resize set it
    double anchoDiagrama_ = 0;  // twips, the right edge of what has been drawn
};

// The grid of the timing diagram on its window: period separators, clock and signal names,
// with the window maximized meanwhile.
void DibujarRejillaCronograma(CPU_Cronograma& ventana);

// The period column of row `a` of `tabla` (the work table ordered by Secuencia) in `color`,
// on the timing-diagram window (opened, empty, when closed). False when the rows cannot be
// read.
bool DibujarPeriodoCronograma(plat::DataControl& tabla, int a, int32_t color);

// The current period (PeriodoActual, or its solution row while it is raised by 10000) in
// `color`, from the work table as it stands now: that row and its neighbours are read again.
bool DibujarPeriodoActualCronograma(int32_t color);

// Period column `periodo` drawn again from its instruction row alone, on the timing-diagram
// window (opened, empty, when closed): what any other row drew there, a solution row's
// waveforms included, is gone. False when the rows cannot be read.
bool RestaurarColumnaCronograma(int periodo);

// Rebuilds the instruction rows of the work table from the stored sequence, counts the
// periods into TotalPeriodos and draws every instruction row in ColorNormal (unless not
// `dibujar`). A failing rebuild changes nothing (old rows and TotalPeriodos stay) and returns
// false with the reason.
bool ConstruirCronograma(plat::DataControl& fuente, plat::DataControl& tabla,
                         QString* error = nullptr, bool dibujar = true);

// Binds the two data controls of the timing-diagram window (opened when closed) to the stored
// sequence of InstruccionActual and to the work table, rebuilds the rows and reopens every
// shared result set. A failure is reported to the user once, and returned. Without `dibujar`
// only the rows and TotalPeriodos are rebuilt: for a window closed next, before any repaint.
bool GenerarCronograma(bool dibujar = true);
