#pragma once
// The computer-diagram window: the canvas the mounted computer is drawn on and each period
// is lit on. One instance for the whole process, created when first needed and discarded
// (with its picture) when closed.
#include "platform/ui/VistaImagen.h"

#include <QString>
#include <cstdint>
#include <functional>

class CPU_Grafico : public plat::VistaImagen {
    Q_OBJECT
public:
    // The open window, or null while it is closed.
    static CPU_Grafico* actual();
    // The window, opened on a fresh, empty canvas when it was closed.
    static CPU_Grafico& abrir();
    // How an opened window is shown: the main window puts it in its MDI area. Without one it
    // is shown on its own.
    static void setPresentador(std::function<void(CPU_Grafico*)> presentador);
    // Border buttons of the window: no maximize, no minimize.
    static Qt::WindowFlags banderas();

    ~CPU_Grafico() override;

signals:
    // Emitted when the window loads and when it unloads (the toolbar's "Mostrar gráfico"
    // entry is disabled exactly while it is open).
    void abierta();
    void cerrada();

protected:
    // Closing forgets the window at once, so nothing draws on it or finds it open while its
    // deletion is still pending.
    void closeEvent(QCloseEvent* e) override;

private:
    explicit CPU_Grafico(QWidget* parent = nullptr);
    void soltar();
};

// Asks every unit to draw the part named `nombre` in `color` on the diagram window, opening
// it when closed.
void DibujarSenalEnUnidades(const QString& nombre, int32_t color);
