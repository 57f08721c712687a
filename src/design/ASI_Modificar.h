#pragma once
// The sequence editor: the control-signal sequence of the open instruction, written period
// by period. A period is a "sequence" here; each holds its signals with their values. Every
// change is stored at once; "Finalizar" saves the instruction and brings the views back.
#include <QDialog>
#include <QVector>
#include <optional>

class QFocusEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTabWidget;
class QTableView;
namespace plat {
class DataControl;
}

class ASI_Modificar : public QDialog {
    Q_OBJECT
public:
    explicit ASI_Modificar(QWidget* parent = nullptr);
    ~ASI_Modificar() override;

    // Commands, as the controls run them.
    void CMD_AnadirSec_Click();   // new sequence
    void CMD_EliminarSec_Click();  // delete the selected sequence
    void CMD_AnadirSen_Click();   // add a signal to the selected sequence
    void CMD_EliminarSen_Click();  // delete the selected signal
    void CMD_Seguir_Click();      // "Finalizar"
    void CMD_Atras_Click();       // back to the instruction chooser
    // Checks the value box against the selected signal's type and stores it when accepted.
    void ComprobarValorSenal();

    // The selected sequence and signal (the lists' bound values); none while nothing is chosen.
    std::optional<int> secuenciaElegida() const { return secuencia_; }
    std::optional<int> senalElegida() const { return senal_; }
    // Chooses a sequence or a signal as a click on its list entry would; false when the list
    // has no such entry.
    bool elegirSecuencia(int numero);
    bool elegirSenal(int numero);

    // What the add-signal dialog refreshes after storing a row: the value box emptied, the
    // signals of the sequence and the overview re-queried.
    void senalAnadida();
    // A refused write of the sequence: what could not be done and the database's reason.
    static void avisarFalloEscritura(const QString& que);

    QLineEdit* TXT_ValorSenal() const { return valor_; }
    QListView* DataList1() const { return lista1_; }
    QListView* DataList2() const { return lista2_; }
    QTableView* DataGrid1() const { return rejilla_; }
    QTabWidget* SSTab1() const { return pestanas_; }
    plat::DataControl& Resumen() { return *resumen_; }

    // Unload: a pending value is checked and stored, then the views are closed.
    void done(int r) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void construir();
    QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, int izquierda,
                       int arriba, int ancho, const QString& ayuda = QString());

    // The five views of the store.
    void consultarResumen();
    void consultarSecuencias();
    void consultarSenales();
    void consultarFila();
    void consultarTodo();  // after a deletion: the selected row, the lists and the overview
    bool leerCatalogo(int senal, QVariant* tipo);

    // Select sequence and select signal, as the clicks on the lists run them.
    void seleccionarSecuencia();
    void seleccionarSenal();
    // Puts the list's highlight on the entry whose bound value is `valor` (none: clears it).
    void marcar(QListView* lista, std::optional<int> valor);
    std::optional<int> valorDeFila(QListView* lista, int fila) const;

    // Redraws a removed signal of the current period on the computer diagram.
    void redibujarRetirada(int senal);
    // Tells the user that a change could not be stored; the stored rows are as they were.
    // The value box's LostFocus, and the focus leaving the two buttons that close the editor.
    void focoSaliente(QObject* objeto, QFocusEvent* evento);

    QLineEdit* instruccion_ = nullptr;
    QTabWidget* pestanas_ = nullptr;
    QTableView* rejilla_ = nullptr;
    QListView* lista1_ = nullptr;
    QListView* lista2_ = nullptr;
    QLineEdit* valor_ = nullptr;

    plat::DataControl* resumen_ = nullptr;     // the whole instruction, for the grid
    plat::DataControl* secuencias_ = nullptr;  // the sequence numbers
    plat::DataControl* senales_ = nullptr;     // the signals of the selected sequence
    plat::DataControl* fila_ = nullptr;        // the selected row, for the value box
    plat::DataControl* catalogo_ = nullptr;    // the catalog row of the selected signal

    std::optional<int> secuencia_;
    std::optional<int> senal_;
    bool cerrado_ = false;
    bool valorPendiente_ = false;  // the box was left for "Finalizar" or "<< Atras"
    bool terminado_ = false;
};

// Shows the sequence editor modally over the main window; returns when it has closed and
// whatever its closing started has ended.
void MostrarASI_Modificar();

// The end of "Finalizar", after the save and the automatic solution: the timing diagram's
// window shown afresh (its rows rebuilt) and the views back on the first period.
void MostrarCronogramaDesdeElPrincipio();

// The number a new sequence takes, given the existing numbers in ascending order: the first
// counting number that differs from the number at its position, otherwise the count plus 1.
int NumeroNuevaSecuencia(const QVector<int>& ascendentes);
