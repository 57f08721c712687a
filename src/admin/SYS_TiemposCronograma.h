#pragma once
// The seven values of the timing diagram's geometry: shown as text, checked and stored at
// Guardar, then re-read into the shared settings, which the next drawing uses.
#include "admin/HijaAdministracion.h"

#include <QString>
#include <array>
#include <cstdint>

class QLineEdit;

class SYS_TiemposCronograma : public HijaAdministracion {
    Q_OBJECT
public:
    static constexpr int kValores = 7;

    SYS_TiemposCronograma();

    // The box of value i, in the order of the keys "Periodo", "Altura periodo", "Inicio
    // separacion periodo", "Fin separacion periodo", "Inicio cronograma", "Numero periodos",
    // "Intervalo senal" (the order Enter moves in).
    QLineEdit* caja(int i) const { return cajas_[i]; }

    // Checks the boxes whose rows exist, in order; at the first invalid one it says which and
    // what is allowed, puts the focus there and stores nothing. Otherwise stores them all,
    // re-reads the shared settings and closes. A write that fails stores nothing and leaves
    // the window open as the user left it.
    void SYS_PAR_TIE_CMD_Guardar_Click();
    void SYS_PAR_TIE_CMD_Cancelar_Click() { cerrarYVolver(); }

protected:
    void cancelar() override { SYS_PAR_TIE_CMD_Cancelar_Click(); }
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::array<QLineEdit*, kValores> cajas_{};
};

// A timing value as typed: blanks at both ends dropped, read with the user's decimal separator,
// rounded to the nearest whole number (a half to the even one). Valid from 0 to 32767; the
// whole number goes to `valor`.
bool ValidarValorTiempo(const QString& texto, int16_t* valor = nullptr);
