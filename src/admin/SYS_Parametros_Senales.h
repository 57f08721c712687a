#pragma once
// The signal roles window: which catalog signal plays each of the 23 roles of the computer,
// on six tabs, one per unit. The roles are the columns of the one row of
// SYS_Parametros_Maquina.
//
// The role lookups open, move and close the shared result set of that row whenever anything
// is drawn or solved, so the window keeps the user's choices in its own combos until a
// confirmed "Guardar" writes all 23 in one transaction.
#include "admin/VentanaCentrada.h"

#include <QVariant>
#include <QVector>

class QPushButton;
class QTabWidget;
namespace plat {
class DataCombo;
}  // namespace plat

class SYS_Parametros_Senales : public VentanaCentrada {
    Q_OBJECT
public:
    static constexpr int kRoles = 23;

    explicit SYS_Parametros_Senales(QWidget* parent = nullptr);

    // The combo of role `i` (0 to 22, in the order of the check), or of the role column named.
    plat::DataCombo* combo(int i);
    plat::DataCombo* combo(const QString& rol);
    static QString rol(int i);
    QTabWidget* SSTab1() const { return pestanas_; }
    QPushButton* SYS_PAR_CMD_Guardar() const { return guardar_; }
    QPushButton* SYS_PAR_CMD_Cancelar() const { return cancelar_; }

    // Whether every combo, in order, has a signal chosen; the first that has none gets the
    // focus, its tab brought to the front.
    bool ValidarSenalesMaquina();
    static bool ComprobarSenalElegida(const plat::DataCombo* c);

    void SYS_PAR_CMD_Guardar_Click();
    void SYS_PAR_CMD_Cancelar_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void crearPestanas();
    void crearCombos(int pestana);
    void crearTodosLosCombos();
    void ordenarFoco();
    void leerRoles();
    // The first role whose signal an earlier role already plays, -1 when none; `anterior`
    // gets that earlier role.
    int rolRepetido(int* anterior) const;
    bool guardarRoles();
    void enfocar(int i);
    void cerrar();

    QTabWidget* pestanas_ = nullptr;
    QVector<QWidget*> marcos_;  // the frame of role combos of each tab
    QVector<int> bajadas_;  // per tab: pixels its rows stand lower, below the frame's caption
    QVector<bool> combosHechos_;  // per tab
    QVector<plat::DataCombo*> combos_;  // null until its tab makes it
    QVector<QVariant> guardados_;  // the stored row, as the window read it
    QPushButton* guardar_ = nullptr;
    QPushButton* cancelar_ = nullptr;
};
