#pragma once
// The catalog record windows: one row of a catalog table at a time, with the buttons Nuevo,
// Modificar, Guardar, Eliminar, Busqueda, Anterior, Siguiente and Salir. The three windows
// (elements, operations, signals) are this one family, each described by a table.
//
// Navigation moves the table's shared result set, which every other part of the program also
// moves, filters and closes. So the window keeps an edit in its own fields, with the key of
// the row it shows; Guardar and Eliminar find that row again by its key when they run and
// write in one transaction.
#include <QVariant>
#include <QWidget>

#include <vector>

class QLineEdit;
class QPushButton;
class VentanaBusqueda;
namespace plat {
class Recordset;
}

enum class TipoCampo {
    Texto,       // a text box
    Lista,       // a combo box of fixed items in which a value can also be typed
    ListaDatos,  // a data combo: shows one column of a table, stores another
};

// What the text of a field must be, beyond not being empty.
enum class Comprobacion { Ninguna, Entero, TipoSenal };

// How the `Sistema` value of the row shown sets Modificar and Eliminar in the browse state.
enum class ReglaSistema {
    Ninguna,    // the table has no system rows
    Elementos,  // "Si" disables, anything else enables
    Senales,    // "Si" disables, "No" enables, anything else leaves them as they are
};

struct CampoCatalogo {
    const char* control;
    const char* etiqueta;
    const char* columna;
    int limite = 0;  // input limit, 0 none
    int x = 0, y = 0, ancho = 0;  // the box, twips inside the frame; its label sits to its left
    TipoCampo tipo = TipoCampo::Texto;
    const char* faltaMensaje = nullptr;  // required field: the box shown when it is empty
    Comprobacion comprobacion = Comprobacion::Ninguna;
    const char* nombre = nullptr;  // the field as the "Error: " boxes name it
    bool terminaPaseo = false;  // Enter goes to Guardar instead of the next field
    const char* elementos = nullptr;  // Lista: the items, separated by commas
    const char* tablaLista = nullptr;  // ListaDatos: the table listed,
    const char* campoLista = nullptr;  // the column shown
    const char* columnaLigada = nullptr;  // and the column stored
};

struct DefinicionCatalogo {
    const char* prefijo;  // "SYS_ELE": buttons "SYS_ELE_CMD_Nuevo", ...
    const char* titulo;
    int ancho, alto;  // twips
    const char* marco;
    int altoMarco;
    const char* tabla;  // the table, also the name of its shared result set
    const char* clave;  // key column
    const char* contador;  // counter kind of TB_Sistema_Tipo
    const char* controlCodigo;
    int anchoCodigo;
    int xCampos;  // where the boxes of the left column start, twips
    std::vector<CampoCatalogo> campos;  // the edit fields, in screen order
    ReglaSistema regla = ReglaSistema::Ninguna;
    bool abreEnLaPrimera = false;  // opening clears the filter and shows the first row
    const char* sistemaNuevo = nullptr;  // `Sistema` of a new row; nullptr leaves it empty
    const char* pregunta;
    const char* tituloPregunta;
    // A row in use is not deleted: each query counts the uses of the key (its one parameter).
    std::vector<const char*> usos;
    const char* mensajeEnUso = nullptr;
    // Rows of other tables deleted with the row, in the same transaction (key as parameter).
    std::vector<const char*> hijos;
    // A column whose text no two rows may share, and the box that refuses a repeat.
    const char* columnaUnica = nullptr;
    const char* mensajeRepetida = nullptr;
};

class VentanaCatalogo : public QWidget {
    Q_OBJECT
public:
    // The record window of `tabla` that is open now (inside the main window, or standing
    // alone without one); null when none is.
    static VentanaCatalogo* abierta(const char* tabla);

    const DefinicionCatalogo& definicion() const { return d_; }
    // The state is which buttons are enabled: Nuevo enabled means browse.
    bool editando() const;
    // The key of the row shown (or of the new row); null when no row is shown.
    QVariant clave() const { return clave_; }

    // Shows the row the shared result set stands on, in the browse state.
    void mostrarFilaActual();
    // Makes this the active window of the main window, with the keyboard: on the control that
    // had it, or else on the first of Nuevo, Modificar and the first field that can take it.
    void activar();

    void Nuevo_Click();
    void Modificar_Click();
    void Guardar_Click();
    void Eliminar_Click();
    void Buscar_Click();
    void Anterior_Click();
    void Siguiente_Click();
    void Salir_Click();

    QWidget* campo(const char* columna) const;
    QPushButton* boton(const char* nombre) const;  // "Nuevo", "Guardar", ...

protected:
    VentanaCatalogo(const DefinicionCatalogo& d, QWidget* parent);
    // Each window opens its own search window.
    virtual VentanaBusqueda* abrirBusqueda() = 0;

    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void crearCampos(QWidget* marco);
    void crearBotones();
    void llenarListas();
    plat::Recordset& tabla() const;
    // Stands the shared result set on the row shown; false when it is gone.
    bool situar();
    // The same before a step; when the row is gone it shows the first row instead.
    bool situarParaMover();

    QString texto(size_t i) const;
    void ponerValor(size_t i, const QVariant& v);
    void limpiarCampos();
    void ponerEstado(bool edicion);
    void aplicarReglaSistema();
    void empezarEdicion();
    void enfocarSeguro();
    void cancelar();

    bool faltaAlgo();  // a required field is empty: its box was shown
    bool valores(QVariantList* v);  // false when a field's text cannot be stored
    bool repetida();
    bool guardar(QString* error);
    bool borrar(const QVariant& clave, bool* enUso, QString* error);
    void volverA(const QVariant& clave);  // reloads the shared result set and shows `clave`

    const DefinicionCatalogo& d_;
    QLineEdit* codigo_ = nullptr;
    std::vector<QWidget*> controles_;  // one per field of d_.campos
    std::vector<QPushButton*> botones_;
    QVariant clave_;
    QVariant claveAnterior_;  // the row shown before Nuevo
    QString sistema_;
    bool filaNueva_ = false;
    bool colocada_ = false;
};

// Stands `r` on its row whose `columna` equals `clave`, opening it when closed and clearing its
// filter when that hides the row. False when the table holds no such row.
bool SituarEnClave(plat::Recordset& r, const QString& columna, const QVariant& clave);
// Whether a key press is Enter (either key) or Esc.
bool esEnter(const QEvent* e);
bool esEscape(const QEvent* e);
