#include "design/ASI_Modificar.h"

#include "design/ASI_Modificar_AnadirSenal.h"
#include "design/Controles.h"
#include "design/ControlesSecuencia.h"
#include "design/OPC_SeleccionarIns.h"
#include "design/PlantillaOperandos.h"
#include "platform/db/DataControl.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Instrucciones.h"
#include "store/ValorSenal.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/ComandosSolucion.h"
#include "views/MDIForm1.h"
#include "views/Montaje.h"
#include "views/Navegacion.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <functional>

namespace {

// The five views. Each carries the open instruction (and the selection) as bound values; an
// empty view is its query under a condition that is always false.
const char* const kResumen =
    "SELECT S.SECUENCIA_NUMERO, S.SEÑAL_NUMERO, S.VALOR, T.SEÑAL_NOMBRE, T.DESCRIPCION "
    "FROM TB_Instrucciones_Secuencias S INNER JOIN TB_Señales T ON S.SEÑAL_NUMERO = T.SEÑAL_NUMERO "
    "WHERE S.INSTRUCCION_NUMERO = ? ORDER BY S.SECUENCIA_NUMERO, T.SEÑAL_NOMBRE";
const char* const kSecuencias =
    "SELECT DISTINCT SECUENCIA_NUMERO FROM TB_Instrucciones_Secuencias "
    "WHERE INSTRUCCION_NUMERO = ? ORDER BY SECUENCIA_NUMERO";
const char* const kSenales =
    "SELECT S.SEÑAL_NUMERO, T.SEÑAL_NOMBRE FROM TB_Instrucciones_Secuencias S INNER JOIN "
    "TB_Señales T ON S.SEÑAL_NUMERO = T.SEÑAL_NUMERO WHERE S.INSTRUCCION_NUMERO = ? AND "
    "S.SECUENCIA_NUMERO = ? AND S.SEÑAL_NUMERO <> 0 ORDER BY T.SEÑAL_NOMBRE";
const char* const kSenalesVacia =
    "SELECT SEÑAL_NUMERO, SEÑAL_NOMBRE FROM TB_Señales WHERE 1=2";
// Written back by rowid: the value box stores into this row.
const char* const kFila =
    "select * from TB_Instrucciones_Secuencias where INSTRUCCION_NUMERO = ? and "
    "SECUENCIA_NUMERO = ? and SEÑAL_NUMERO = ?";
const char* const kFilaVacia = "select * from TB_Instrucciones_Secuencias where 1=2";

const char* const kNuevaSecuencia =
    "INSERT INTO TB_Instrucciones_Secuencias (INSTRUCCION_NUMERO, SECUENCIA_NUMERO, SEÑAL_NUMERO) "
    "VALUES (?, ?, 0)";
const char* const kSenalesDeSecuencia =
    "SELECT SEÑAL_NUMERO FROM TB_Instrucciones_Secuencias WHERE INSTRUCCION_NUMERO = ? AND "
    "SECUENCIA_NUMERO = ?";
const char* const kEliminarSecuencia =
    "DELETE FROM TB_Instrucciones_Secuencias WHERE INSTRUCCION_NUMERO = ? AND SECUENCIA_NUMERO = ?";
const char* const kEliminarSenal =
    "DELETE FROM TB_Instrucciones_Secuencias WHERE INSTRUCCION_NUMERO = ? AND "
    "SECUENCIA_NUMERO = ? AND SEÑAL_NUMERO = ?";

// Removed signals of the current period are redrawn in this fixed colour, whatever the
// configured ones are.
constexpr int32_t kColorRetirada = 4;

QString sql(const char* texto) { return QString::fromUtf8(texto); }

void avisar(const char* texto) {
    plat::MsgBox(QString::fromUtf8(texto), plat::Icono::Critico);
}

// A list whose entry is chosen by a click (also on the entry already chosen) or by moving
// to it with the keys; the focus alone, which puts the cursor on the first entry, chooses
// nothing.
class ListaEleccion : public QListView {
public:
    using QListView::QListView;
    std::function<void(const QModelIndex&)> alElegir;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        const QModelIndex pulsada = indexAt(e->position().toPoint());
        QListView::mouseReleaseEvent(e);
        if (pulsada.isValid() && pulsada == currentIndex() && selectionModel()->isSelected(pulsada))
            elegir(pulsada);
    }
    // The view puts its cursor on the first entry when the focus arrives with none; taken off
    // again, the first arrow key chooses the first entry instead of skipping it.
    void focusInEvent(QFocusEvent* e) override {
        const bool conCursor = currentIndex().isValid();
        QListView::focusInEvent(e);
        if (!conCursor) selectionModel()->clearCurrentIndex();
    }
    // An arrow key moves the highlight; Space highlights the entry the cursor is on.
    void keyPressEvent(QKeyEvent* e) override {
        const QModelIndex antes = currentIndex();
        const bool marcadaAntes = selectionModel()->isSelected(antes);
        QListView::keyPressEvent(e);
        const QModelIndex ahora = currentIndex();
        if (ahora.isValid() && selectionModel()->isSelected(ahora) &&
            (ahora != antes || !marcadaAntes))
            elegir(ahora);
    }

private:
    void elegir(const QModelIndex& i) {
        if (alElegir) alElegir(i);
    }
};

QListView* lista(QWidget* padre, const char* nombre, int izquierda, int arriba) {
    auto* l = new ListaEleccion(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(plat::rectTwips(padre, izquierda, arriba, 1575, 2985));
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

QString textoInstruccion() {
    const Estado& e = estado();
    return TextoInstruccion(e.OperacionActual, e.OperandosActuales[0], e.OperandosActuales[1]);
}

int instruccion() { return estado().InstruccionActual; }

// "Finalizar" and "<< Atras" check a pending value themselves as they close the editor.
bool cierraEditor(const QObject* w) {
    return w && (w->objectName() == QLatin1String("CMD_Seguir") ||
                 w->objectName() == QLatin1String("CMD_Atras"));
}

}  // namespace

int NumeroNuevaSecuencia(const QVector<int>& ascendentes) {
    for (int i = 0; i < ascendentes.size(); ++i)
        if (ascendentes[i] != i + 1) return i + 1;
    return int(ascendentes.size()) + 1;
}

ASI_Modificar::ASI_Modificar(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ASI_Modificar"));
    setWindowTitle(QStringLiteral("Secuencias de la instrucción."));
    if (auto e = plat::DimensionarFormulario(this, 5775, 7650)) plat::MostrarErrorColocacion(*e);
    setFixedSize(size());
    construir();
    plat::CentrarFormulario(this);

    // Loading: the whole instruction and its sequence numbers; nothing is selected yet.
    consultarResumen();
    consultarSecuencias();
    consultarSenales();
    consultarFila();
}

ASI_Modificar::~ASI_Modificar() = default;

QPushButton* ASI_Modificar::boton(QWidget* padre, const char* nombre, const QString& texto,
                                  int izquierda, int arriba, int ancho, const QString& ayuda) {
    // Enter is handled per control, never by a default button.
    QPushButton* b =
        crearBoton(padre, nombre, texto, plat::rectTwips(padre, izquierda, arriba, ancho, 375));
    if (!ayuda.isEmpty()) b->setToolTip(ayuda);
    b->installEventFilter(this);
    return b;
}

void ASI_Modificar::construir() {
    Etiqueta(this, "Label1", QStringLiteral("Instrucción:"), 120, 360, 975, Qt::AlignRight);
    instruccion_ =
        crearCajaFija(this, "TXT_Instruccion", plat::rectTwips(this, 1200, 360, 2655, 285));
    instruccion_->setText(textoInstruccion());

    QPushButton* atras = boton(this, "CMD_Atras", QStringLiteral("<< Atras"), 4800, 360, 1215);
    QPushButton* seguir = boton(this, "CMD_Seguir", QStringLiteral("Finalizar"), 6000, 360, 1215);

    pestanas_ = new QTabWidget(this);
    pestanas_->setObjectName(QStringLiteral("SSTab1"));
    pestanas_->setGeometry(plat::rectTwips(this, 120, 840, 7335, 4455));
    auto* completa = new QWidget;
    auto* valores = new QWidget;
    pestanas_->addTab(completa, QStringLiteral("Instrucción completa."));
    pestanas_->addTab(valores, QStringLiteral("Valores de secuencia."));
    pestanas_->setCurrentWidget(valores);
    // Places on the tab control count from its top edge, tabs included.
    const int cabecera =
        int(plat::pixelesATwips(pestanas_->tabBar()->sizeHint().height(), logicalDpiY()));
    const auto en = [cabecera](int arriba) { return arriba - cabecera; };

    resumen_ = new plat::DataControl(ConexionBD().Tutorial(), this);
    secuencias_ = new plat::DataControl(ConexionBD().Tutorial(), this);
    senales_ = new plat::DataControl(ConexionBD().Tutorial(), this);
    fila_ = new plat::DataControl(ConexionBD().Tutorial(), this);
    catalogo_ = new plat::DataControl(ConexionBD().Tutorial(), this);

    rejilla_ = new QTableView(completa);
    rejilla_->setObjectName(QStringLiteral("DataGrid1"));
    rejilla_->setGeometry(plat::rectTwips(completa, 120, en(600), 7095, 3735));
    rejilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla_->setModel(resumen_->model());
    rejilla_->installEventFilter(this);
    // The narrow columns take what they show; the description has the rest of the width.
    rejilla_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    rejilla_->horizontalHeader()->setStretchLastSection(true);
    const QStringList titulos = {QStringLiteral("Secuencia"), QStringLiteral("Nº Señal"),
                                 QStringLiteral("Valor de secuencia"),
                                 QStringLiteral("Nombre Señal"),
                                 QStringLiteral("Descripción señal")};
    for (int i = 0; i < titulos.size(); ++i) resumen_->model()->setCaption(i, titulos[i]);

    Etiqueta(valores, "Label2", QStringLiteral("Número de secuencia:"), 480, en(720), 1815,
             Qt::AlignHCenter);
    lista1_ = lista(valores, "DataList1", 480, en(1080));
    lista1_->setModel(secuencias_->model());
    lista1_->setModelColumn(0);
    lista1_->installEventFilter(this);
    QPushButton* anadirSec = boton(valores, "CMD_AnadirSec", QStringLiteral("<<"), 2280, en(1080),
                                   375, QStringLiteral("Añadir secuencia."));
    QPushButton* eliminarSec = boton(valores, "CMD_EliminarSec", QStringLiteral(">>"), 2280,
                                     en(1560), 375, QStringLiteral("Eliminar secuencia."));

    Etiqueta(valores, "Label3", QStringLiteral("Señales:"), 2640, en(720), 1815, Qt::AlignHCenter);
    lista2_ = lista(valores, "DataList2", 2880, en(1080));
    lista2_->setModel(senales_->model());
    lista2_->installEventFilter(this);
    QPushButton* anadirSen = boton(valores, "CMD_AnadirSen", QStringLiteral("<<"), 4560, en(1080), 375);
    QPushButton* eliminarSen =
        boton(valores, "CMD_EliminarSen", QStringLiteral(">>"), 4560, en(1560), 375);

    Etiqueta(valores, "Label4", QStringLiteral("Valor"), 5160, en(1080), 1095);
    valor_ = new QLineEdit(valores);
    valor_->setObjectName(QStringLiteral("TXT_ValorSenal"));
    valor_->setGeometry(plat::rectTwips(valores, 5160, en(1440), 1935, 285));
    valor_->installEventFilter(this);

    LeyendaValores(valores, 5160, en(1920), 7095, QStringLiteral("* 2 -> Señal a medio nivel."));

    connect(anadirSec, &QPushButton::clicked, this, &ASI_Modificar::CMD_AnadirSec_Click);
    connect(eliminarSec, &QPushButton::clicked, this, &ASI_Modificar::CMD_EliminarSec_Click);
    connect(anadirSen, &QPushButton::clicked, this, &ASI_Modificar::CMD_AnadirSen_Click);
    connect(eliminarSen, &QPushButton::clicked, this, &ASI_Modificar::CMD_EliminarSen_Click);
    connect(seguir, &QPushButton::clicked, this, &ASI_Modificar::CMD_Seguir_Click);
    connect(atras, &QPushButton::clicked, this, &ASI_Modificar::CMD_Atras_Click);
    // A click, or moving through a list with the keys, chooses its entry.
    const auto alElegir = [this](QListView* l, void (ASI_Modificar::*accion)()) {
        static_cast<ListaEleccion*>(l)->alElegir = [this, l, accion](const QModelIndex& i) {
            const std::optional<int> v = valorDeFila(l, i.row());
            if (l == lista1_ && v != secuencia_) senal_.reset();
            (l == lista1_ ? secuencia_ : senal_) = v;
            (this->*accion)();
        };
    };
    alElegir(lista1_, &ASI_Modificar::seleccionarSecuencia);
    alElegir(lista2_, &ASI_Modificar::seleccionarSenal);
}

// ---------------------------------------------------------------------------------------
// The views

void ASI_Modificar::consultarResumen() {
    resumen_->setRecordSource(sql(kResumen), {instruccion()});
    resumen_->Refresh();
}

void ASI_Modificar::consultarSecuencias() {
    secuencias_->setRecordSource(sql(kSecuencias), {instruccion()});
    secuencias_->Refresh();
    marcar(lista1_, secuencia_);
}

void ASI_Modificar::consultarSenales() {
    if (secuencia_)
        senales_->setRecordSource(sql(kSenales), {instruccion(), *secuencia_});
    else
        senales_->setRecordSource(sql(kSenalesVacia));
    senales_->Refresh();
    lista2_->setModelColumn(1);  // the name; the list ignores it while the view has no columns
    marcar(lista2_, senal_);
}

void ASI_Modificar::consultarFila() {
    if (secuencia_ && senal_)
        fila_->setRecordSource(sql(kFila), {instruccion(), *secuencia_, *senal_});
    else
        fila_->setRecordSource(sql(kFilaVacia));
    fila_->Refresh();
}

void ASI_Modificar::consultarTodo() {
    consultarFila();
    consultarSenales();
    consultarSecuencias();
    consultarResumen();
}

bool ASI_Modificar::leerCatalogo(int senal, QVariant* tipo) {
    return LeerTipoSenal(*catalogo_, senal, tipo);
}

std::optional<int> ASI_Modificar::valorDeFila(QListView* l, int fila) const {
    plat::DataControl* d = l == lista1_ ? secuencias_ : senales_;
    const QVector<QVariant> v = d->Recordset_().filaVisible(fila);
    if (v.isEmpty() || v[0].isNull()) return std::nullopt;
    return v[0].toInt();
}

void ASI_Modificar::marcar(QListView* l, std::optional<int> valor) {
    std::optional<int>& elegido = l == lista1_ ? secuencia_ : senal_;
    elegido.reset();
    l->selectionModel()->clearCurrentIndex();
    l->clearSelection();
    const int filas = l->model()->rowCount();
    for (int i = 0; valor && i < filas; ++i) {
        if (valorDeFila(l, i) != valor) continue;
        const QModelIndex indice = l->model()->index(i, l->modelColumn());
        l->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect);
        elegido = valor;
        break;
    }
}

bool ASI_Modificar::elegirSecuencia(int numero) {
    if (secuencia_ != numero) senal_.reset();
    marcar(lista1_, numero);
    if (!secuencia_) return false;
    seleccionarSecuencia();
    return true;
}

bool ASI_Modificar::elegirSenal(int numero) {
    marcar(lista2_, numero);
    if (!senal_) return false;
    seleccionarSenal();
    return true;
}

// ---------------------------------------------------------------------------------------
// Selecting

void ASI_Modificar::seleccionarSecuencia() {
    // The chosen signal stays chosen while the sequence still lists it.
    consultarSenales();
    valor_->clear();
}

void ASI_Modificar::seleccionarSenal() {
    consultarFila();
    plat::Recordset& r = fila_->Recordset_();
    valor_->setText(r.RecordCount() > 0 ? r.Texto(QStringLiteral("VALOR")) : QString());
}

// ---------------------------------------------------------------------------------------
// The value

void ASI_Modificar::ComprobarValorSenal() {
    if (valor_->text().isEmpty() || !senal_) return;
    QVariant tipo;
    const bool enCatalogo = leerCatalogo(*senal_, &tipo);
    if (enCatalogo && ValorAcordeConTipo(tipo, valor_->text(), UsoValor::Edicion)) {
        consultarFila();  // the row of the sequence and signal chosen now
        plat::Recordset& r = fila_->Recordset_();
        const bool guardado = r.RecordCount() > 0 &&
                              r.setField(QStringLiteral("VALOR"), valor_->text()) && r.Update();
        if (!guardado) {
            r.CancelUpdate();
            avisarFalloEscritura(QStringLiteral("guardar el valor de la señal"));
        }
        consultarFila();
        consultarResumen();
        seleccionarSenal();
        return;
    }
    if (enCatalogo) plat::MsgBox(MensajeValorIncorrecto(tipo), plat::Icono::Critico);
    // The typed text is discarded: the box shows the stored value again.
    seleccionarSecuencia();
    seleccionarSenal();
}

// ---------------------------------------------------------------------------------------
// Sequences and signals

void ASI_Modificar::CMD_AnadirSec_Click() {
    QVector<int> numeros;
    const plat::Recordset& r = secuencias_->Recordset_();
    for (int i = 0; i < r.RecordCount(); ++i) numeros.append(r.filaVisible(i).value(0).toInt());
    const int nueva = NumeroNuevaSecuencia(numeros);
    QString e;
    if (!ConexionBD().Tutorial().Execute(sql(kNuevaSecuencia), {instruccion(), nueva}, &e))
        avisarFalloEscritura(QStringLiteral("añadir la secuencia"));
    consultarSecuencias();
    consultarResumen();
    elegirSecuencia(nueva);
}

void ASI_Modificar::CMD_EliminarSec_Click() {
    if (!secuencia_) {
        avisar("Error: Debe seleccionar la secuencia a eliminar.");
        return;
    }
    const int numero = *secuencia_;
    plat::Conexion& c = ConexionBD().Tutorial();
    const plat::ResultadoConsulta filas =
        c.Consultar(sql(kSenalesDeSecuencia), {instruccion(), numero});
    QString e;
    if (filas.ok && c.Execute(sql(kEliminarSecuencia), {instruccion(), numero}, &e)) {
        if (numero == estado().PeriodoActual)
            for (const auto& f : filas.filas) redibujarRetirada(f.value(0).toInt());
        secuencia_.reset();
        senal_.reset();
    } else {
        avisarFalloEscritura(QStringLiteral("eliminar la secuencia"));
    }
    consultarTodo();
    valor_->clear();
}

void ASI_Modificar::CMD_AnadirSen_Click() {
    if (!secuencia_) {
        avisar("Error: Elija una secuencia para poder añadir la señal.");
        return;
    }
    ASI_Modificar_AnadirSenal d(this);
    d.exec();
}

void ASI_Modificar::senalAnadida() {
    valor_->clear();
    consultarSenales();
    consultarResumen();
}

void ASI_Modificar::CMD_EliminarSen_Click() {
    if (!senal_) {
        avisar("Error: Debe seleccionar la señal a eliminar.");
        return;
    }
    const std::optional<int> recordada = secuencia_;
    const int senal = *senal_;
    QString e;
    if (recordada &&
        ConexionBD().Tutorial().Execute(sql(kEliminarSenal), {instruccion(), *recordada, senal}, &e)) {
        if (*recordada == estado().PeriodoActual) redibujarRetirada(senal);
        senal_.reset();
    } else {
        avisarFalloEscritura(QStringLiteral("eliminar la señal"));
    }
    consultarTodo();
    // The last signal gone, the sequence has no row left and leaves the list.
    if (recordada) elegirSecuencia(*recordada);
    valor_->clear();
}

void ASI_Modificar::redibujarRetirada(int senal) {
    plat::Recordset& senales = rs(QStringLiteral("TB_Señales"));
    if (!senales.isOpen()) senales.Open();
    if (!senales.setFilter(plat::Criterio::igual(QStringLiteral("SEÑAL_NUMERO"), senal))) return;
    const bool enCatalogo = senales.RecordCount() > 0;
    const QString nombre = senales.Texto(QStringLiteral("SEÑAL_NOMBRE"));
    senales.clearFilter();
    if (!enCatalogo) return;  // the empty-period mark has no catalog row
    DibujarSenalEnUnidades(nombre, kColorRetirada);
}

void ASI_Modificar::avisarFalloEscritura(const QString& que) {
    plat::MsgBox(QStringLiteral("Error: No se ha podido %1: %2. La secuencia guardada no ha cambiado.")
                     .arg(que, ConexionBD().Tutorial().motivoFallo()),
                 plat::Icono::Critico);
}

// ---------------------------------------------------------------------------------------
// Closing

void ASI_Modificar::done(int r) {
    if (!cerrado_) {
        cerrado_ = true;
        ComprobarValorSenal();
        for (plat::DataControl* d : {resumen_, secuencias_, senales_, fila_, catalogo_})
            d->Recordset_().Close();
    }
    QDialog::done(r);
}

void ASI_Modificar::CMD_Seguir_Click() {
    if (terminado_) return;
    terminado_ = true;
    accept();
    // Each step runs even when one before it failed; what failed is said once, at the end.
    plat::UnAvisoPorOrden aviso;
    GuardarInstruccion();
    // A solution that cannot be written leaves the old one, said so; the rest still runs.
    ResolverYRetirarSolucionVieja();
    MostrarCronogramaDesdeElPrincipio();
}

void MostrarCronogramaDesdeElPrincipio() {
    // The timing diagram's window is shown afresh, which rebuilds its rows (once: building
    // them before as well would write the same rows twice).
    CerrarVentanaCronograma();
    MostrarVentanaCronograma();
    // Back to the first period; a period 0 counts as 2, so that the move redraws.
    if (estado().PeriodoActual == 0) estado().PeriodoActual = 2;
    IrPrimerPeriodo();
}

void ASI_Modificar::CMD_Atras_Click() {
    if (terminado_) return;
    terminado_ = true;
    reject();
    MostrarOPC_SeleccionarIns();
}

// ---------------------------------------------------------------------------------------
// Keys and focus

void ASI_Modificar::focoSaliente(QObject* objeto, QFocusEvent* evento) {
    // A message box or another window taking the focus is not leaving the control.
    const Qt::FocusReason razon = evento->reason();
    if (cerrado_ || razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason) return;
    QWidget* nuevo = QApplication::focusWidget();
    if (objeto == valor_) {
        // The value's message shown as the mouse goes down on "Finalizar" or "<< Atras" would
        // swallow their click; the command checks the value first.
        valorPendiente_ = razon == Qt::MouseFocusReason && cierraEditor(nuevo);
        if (!valorPendiente_) ComprobarValorSenal();
    } else if (valorPendiente_ && cierraEditor(objeto)) {
        // The button was left without its command: the value is checked as it leaves now.
        valorPendiente_ = false;
        if (nuevo != valor_) ComprobarValorSenal();
    }
}

bool ASI_Modificar::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        focoSaliente(objeto, static_cast<QFocusEvent*>(evento));
        return false;
    }
    // The value box and the grid have no keys of their own: Esc and Enter do nothing there.
    if (objeto == valor_ || objeto == rejilla_)
        return evento->type() == QEvent::KeyPress && IgnorarEscEIntro(static_cast<QKeyEvent*>(evento));
    if (evento->type() != QEvent::KeyPress) return false;
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool intro = EsIntro(tecla);
    if (tecla == Qt::Key_Escape) {
        CMD_Seguir_Click();
        return true;
    }
    if (!intro) return false;
    const QString nombre = objeto->objectName();
    if (nombre == QLatin1String("CMD_AnadirSec")) CMD_AnadirSec_Click();
    else if (nombre == QLatin1String("CMD_EliminarSec")) CMD_EliminarSec_Click();
    else if (nombre == QLatin1String("CMD_AnadirSen")) CMD_AnadirSen_Click();
    else if (nombre == QLatin1String("CMD_EliminarSen")) CMD_EliminarSen_Click();
    else if (nombre == QLatin1String("CMD_Atras")) CMD_Atras_Click();
    else CMD_Seguir_Click();  // "Finalizar" and the two lists
    return true;
}

void ASI_Modificar::keyPressEvent(QKeyEvent* evento) {
    // Esc runs "Finalizar" also from the controls without keys of their own (the tab bar, the
    // window itself); the value box and the grid keep it.
    if (evento->key() == Qt::Key_Escape)
        CMD_Seguir_Click();
    else if (!IgnorarEscEIntro(evento))
        QDialog::keyPressEvent(evento);
}

void MostrarASI_Modificar() {
    ASI_Modificar d(MDIForm1::instancia());
    d.exec();
}
