#pragma once
// The four drawing colours: each shown as the background of its box, changed with the colour
// chooser, stored at Guardar and re-read into the shared colours, which the next drawing uses.
#include "admin/HijaAdministracion.h"

#include <QColor>
#include <array>
#include <cstdint>
#include <optional>

class QLineEdit;

class SYS_Colores : public HijaAdministracion {
    Q_OBJECT
public:
    static constexpr int kColores = 4;

    SYS_Colores();

    // The box of row i (0 "Activación", 1 "Colisión", 2 "Normal", 3 "Solución").
    QLineEdit* caja(int i) const { return cajas_[i]; }
    // The colour shown in row i; nothing when its row was missing or unreadable and nothing
    // has been chosen for it.
    std::optional<int32_t> valor(int i) const { return valores_[i]; }

    // The chooser for row i. Cancelling it changes nothing.
    void elegirColor(int i);
    // Stores every shown colour into its row, re-reads the shared colours and closes. A write
    // that fails stores nothing and leaves the window open with the colours chosen.
    void SYS_PAR_CMD_Guardar_Click();
    void SYS_PAR_CMD_Cancelar_Click() { cerrarYVolver(); }

protected:
    void cancelar() override { SYS_PAR_CMD_Cancelar_Click(); }

private:
    void mostrar(int i);

    std::array<QLineEdit*, kColores> cajas_{};
    std::array<std::optional<int32_t>, kColores> valores_{};
    // The chooser opens on the colour last chosen while the window is open.
    std::optional<QColor> ultimoElegido_;
};
