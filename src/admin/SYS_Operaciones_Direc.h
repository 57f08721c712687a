#pragma once
// The allowed pairs of operation and addressing mode: a list filtered by the start of the
// operation's mnemonic, from which a pair is deleted after a question; new pairs come from
// SYS_Operaciones_Direc_Nuevo.
#include "admin/VentanaCentrada.h"

#include <QVariant>

class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
namespace plat {
class DataControl;
}

class SYS_Operaciones_Direc : public VentanaCentrada {
    Q_OBJECT
public:
    explicit SYS_Operaciones_Direc(QWidget* parent = nullptr);

    QTableView* DataGrid1() const { return rejilla_; }
    QLineEdit* SYS_OPE_DIR_TXT_Filtro() const { return filtro_; }
    QPushButton* SYS_OPE_DIR_CMD_Nuevo() const { return nuevo_; }
    QPushButton* SYS_OPE_DIR_CMD_Eliminar() const { return eliminar_; }
    QPushButton* SYS_OPE_DIR_CMD_Salir() const { return salir_; }
    plat::DataControl& Adodc1() { return *adodc_; }
    // The list as shown, the filter applied.
    QSortFilterProxyModel* lista() const { return lista_; }

    // Queries the list again and applies the filter box's text to it.
    void consultarLista();

    // An empty box shows every pair, queried again; otherwise only the pairs whose mnemonic
    // begins with the box's text.
    void SYS_OPE_DIR_TXT_Filtro_Change();
    void SYS_OPE_DIR_CMD_Nuevo_Click();
    void SYS_OPE_DIR_CMD_Eliminar_Click();
    void SYS_OPE_DIR_CMD_Salir_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void filtrar();
    void ponerColumnas();
    QVariant valorActual(const char* columna) const;

    QTableView* rejilla_ = nullptr;
    QLineEdit* filtro_ = nullptr;
    QPushButton* nuevo_ = nullptr;
    QPushButton* eliminar_ = nullptr;
    QPushButton* salir_ = nullptr;
    plat::DataControl* adodc_ = nullptr;
    QSortFilterProxyModel* lista_ = nullptr;
};

// Reopens the shared scratch result set rsAux2 on the stored rows of one pair, both numbers
// bound as values. False when the query fails.
bool AbrirPar(const QVariant& operacion, const QVariant& modo);
// After a pair is written: the shared result set of the pairs, when open, reads them again,
// so that the next walk over it (deleting an operation's pairs) sees the table as it is.
void ReleerPares();
