#pragma once
// A new pair of operation and addressing mode, chosen from two lists. The window keeps the two
// choices itself; "Guardar" checks that the pair is new and stores it in one transaction, so
// no half-filled row ever waits on the shared result set of the pairs.
#include "admin/VentanaCentrada.h"

class QPushButton;
namespace plat {
class DataCombo;
}  // namespace plat

class SYS_Operaciones_Direc_Nuevo : public VentanaCentrada {
    Q_OBJECT
public:
    explicit SYS_Operaciones_Direc_Nuevo(QWidget* parent = nullptr);

    plat::DataCombo* SYS_OPE_DIR_NUE_DCM_Operacion() const { return operacion_; }
    plat::DataCombo* SYS_OPE_DIR_NUE_DCM_Direc() const { return modo_; }
    QPushButton* SYS_OPE_DIR_NUE_CMD_Guardar() const { return guardar_; }
    QPushButton* SYS_OPE_DIR_NUE_CMD_Eliminar() const { return eliminar_; }

    void SYS_OPE_DIR_NUE_CMD_Guardar_Click();
    void SYS_OPE_DIR_NUE_CMD_Eliminar_Click();

private:
    enum class Resultado { Guardado, Repetido, Fallo };
    Resultado guardarPar(int operacion, int modo);

    plat::DataCombo* operacion_ = nullptr;
    plat::DataCombo* modo_ = nullptr;
    QPushButton* guardar_ = nullptr;
    QPushButton* eliminar_ = nullptr;
};
