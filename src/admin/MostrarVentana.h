#pragma once
// Opening a catalog window as a child of the main window: created when absent, brought to the
// front otherwise. Without a main window (a tool or a test of the window alone) it stands alone.
#include "views/MDIForm1.h"

template <class W>
W* MostrarVentana() {
    if (MDIForm1* m = MDIForm1::instancia()) return m->mostrarHija<W>();
    auto* w = new W;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}
