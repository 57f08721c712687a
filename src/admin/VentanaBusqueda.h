#pragma once
// The catalog search windows: a grid over a catalog table, narrowed as the user types into
// its boxes, and the one row picked handed back to the record window by moving the table's
// shared result set onto it. The three windows are this one family, each described by a table.
//
// The grid runs on a data control of its own; only the choice touches the shared result set.
#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableView;
class VentanaCatalogo;
namespace plat {
class DataControl;
}

// How a box narrows the list. Every text enters the query as a bound value.
enum class Condicion {
    NumeroExacto,  // the column equals the whole number typed; other text lists nothing
    Patron,  // the column matches the text as a LIKE pattern ("%" and "_" are wildcards)
    Prefijo,  // the same with a trailing "%": the column begins with the text
};

struct CajaBusqueda {
    const char* control;
    const char* etiqueta;
    const char* columna;
    int limite;  // input limit, 0 none
    Condicion condicion;
};

struct ColumnaBusqueda {
    const char* titulo;
    const char* columna;
};

struct DefinicionBusqueda {
    const char* prefijo;  // "SYS_ELE_BUS": buttons "SYS_ELE_BUS_CMD_Aceptar", ...
    const char* titulo;
    int ancho, alto;  // twips
    const char* rejilla;
    int anchoRejilla, altoRejilla;
    std::vector<ColumnaBusqueda> columnas;  // shown in this order; the first is the key
    const char* columnaLarga;  // the long description: it takes the width the others leave
    std::vector<CajaBusqueda> cajas;  // conditions in this order
    const char* tabla;  // also the name of its shared result set
};

class VentanaBusqueda : public QWidget {
    Q_OBJECT
public:
    ~VentanaBusqueda() override;

    // Runs the grid's query again with the conditions of the boxes (FiltrarBusqueda...).
    void Filtrar();
    void Aceptar_Click();
    void Salir_Click();
    // The record window whose "Busqueda" opened this one (or brought it to the front): Salir
    // gives the activation back to it.
    void setOrigen(VentanaCatalogo* ventana);

    QTableView* rejilla() const { return rejilla_; }
    QLineEdit* caja(const char* columna) const;
    QPushButton* boton(const char* nombre) const;  // "Aceptar" or "Salir"

protected:
    VentanaBusqueda(const DefinicionBusqueda& d, QWidget* parent);
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void crearControles();
    void ajustarColumnas();
    void repartirAncho();
    int filasElegidas() const;
    void cerrarYActivar(VentanaCatalogo* ventana);

    const DefinicionBusqueda& d_;
    QTableView* rejilla_ = nullptr;
    plat::DataControl* datos_ = nullptr;
    std::vector<QLineEdit*> cajas_;
    std::vector<std::pair<int, int>> anchos_;  // shown column, width of its caption and texts
    QPushButton* aceptar_ = nullptr;
    QPushButton* salir_ = nullptr;
    bool colocada_ = false;
    QPointer<VentanaCatalogo> origen_;
    QPointer<VentanaCatalogo> activarAlCerrar_;  // the record window a choice reached
};
