#include "views/CPU_Cronograma.h"

#include "platform/ui/Colocacion.h"
#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "views/Cronograma.h"

#include <QMdiSubWindow>
#include <QScrollBar>
#include <cmath>

namespace {

// The widest image a picture holds.
constexpr int kAnchoMaximoPixeles = 32767;

const QString kFilasTabla = QStringLiteral("SELECT * FROM SENALESTEMP ORDER BY SECUENCIA");
// The rows one period column is drawn from: row a and its neighbours a - 1 and a + 1.
const QString kFilasColumna =
    QStringLiteral("SELECT * FROM SENALESTEMP WHERE SECUENCIA IN (?, ?, ?) ORDER BY SECUENCIA");

// The rows a column is drawn again from: its own, its neighbours and theirs.
const QString kFilasVecinas =
    QStringLiteral("SELECT * FROM SENALESTEMP WHERE SECUENCIA BETWEEN ? AND ? ORDER BY SECUENCIA");

}  // namespace

CPU_Cronograma::CPU_Cronograma()
    : picture_(new plat::VistaImagen(this)),
      scroll_(new QScrollBar(Qt::Horizontal, this)),
      adodc1_(ConexionBD().Tutorial(), this),
      adodc2_(ConexionBD().Tutorial(), this) {
    setObjectName(QStringLiteral("CPU_Cronograma"));
    setWindowTitle(QStringLiteral("Cronograma."));
    picture_->setObjectName(QStringLiteral("Picture1"));
    scroll_->setObjectName(QStringLiteral("HScroll1"));
    picture_->move(0, 0);
    // Texts start in the system's window-text colour.
    picture_->lienzo().setForeColor(plat::valorDesdeColor(palette().color(QPalette::WindowText)));
    scroll_->setSingleStep(50);
    scroll_->setPageStep(100);
    scroll_->setRange(0, 5);
    connect(scroll_, &QScrollBar::valueChanged, this, &CPU_Cronograma::HScroll1_Change);
}

Qt::WindowFlags CPU_Cronograma::banderas() {
    return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
}

QWidget* CPU_Cronograma::marco() const {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return const_cast<CPU_Cronograma*>(this);
}

double CPU_Cronograma::anchoMaximo() const {
    return plat::pixelesATwips(kAnchoMaximoPixeles, picture_->dpi());
}

void CPU_Cronograma::ensanchar(double ancho) {
    // Two pixels more: the last 2-pixel stroke lies on the edge.
    const int px = std::min(kAnchoMaximoPixeles, picture_->aPixeles(ancho) + 2);
    const int py = std::min(kAnchoMaximoPixeles, picture_->aPixeles(AltoCronograma()) + 2);
    picture_->asegurarTamano(QSize(px, py));
    if (ancho > anchoDiagrama_) {
        anchoDiagrama_ = std::min(ancho, anchoMaximo());
        ajustarScroll();
    }
}

// The scroll bar reaches the diagram's right edge: at its maximum the picture's last column
// stands at the right border of the window.
void CPU_Cronograma::ajustarScroll() {
    if (anchoDiagrama_ <= 0) return;  // nothing drawn yet: the range it was given stays
    const double falta = std::max(0.0, anchoDiagrama_ - anchoPicture_);
    scroll_->setMaximum(int(std::ceil(falta / 10)));
}

// Each rule stands on its own; one that would give a negative size is skipped.
void CPU_Cronograma::resizeEvent(QResizeEvent* e) {
    VistaUnica::resizeEvent(e);
    const double dpi = picture_->dpi();
    const QWidget* m = marco();
    const double alto = plat::pixelesATwips(m->height(), dpi);
    const double ancho = plat::pixelesATwips(m->width(), dpi);
    const auto px = [&](double twips) { return plat::twipsAPixeles(twips, dpi); };
    if (alto - 800 >= 0) picture_->resize(picture_->width(), px(alto - 800));
    if (ancho - 100 >= 0) {
        anchoPicture_ = ancho - 100;
        HScroll1_Change(scroll_->value());
    }
    scroll_->move(0, picture_->height() + px(10));
    if (ancho - 100 >= 0) scroll_->resize(px(ancho - 100), scroll_->sizeHint().height());
    ajustarScroll();
}

// The picture moves left 10 twips per unit and is as much wider than the last resize made it,
// so its right edge stays at the window's.
void CPU_Cronograma::HScroll1_Change(int valor) {
    const double dpi = picture_->dpi();
    picture_->setGeometry(plat::twipsAPixeles(-10.0 * valor, dpi), picture_->y(),
                          plat::twipsAPixeles(anchoPicture_ + 10.0 * valor, dpi),
                          picture_->height());
}

CPU_Cronograma::Maximizada::Maximizada(CPU_Cronograma& w)
    : marco_(w.marco()), geometria_(marco_->geometry()) {
    marco_->setWindowState(marco_->windowState() | Qt::WindowMaximized);
}

CPU_Cronograma::Maximizada::~Maximizada() {
    marco_->setWindowState(marco_->windowState() & ~Qt::WindowMaximized);
    marco_->setGeometry(geometria_);
}

void DibujarRejillaCronograma(CPU_Cronograma& ventana) {
    CPU_Cronograma::Maximizada maximizada(ventana);
    const int columnas = ColumnasRejilla(ventana.anchoMaximo());
    ventana.ensanchar(AnchoHastaColumna(columnas));
    DibujarRejillaCronograma(ventana.Picture1().lienzo(), columnas);
}

bool DibujarPeriodoCronograma(plat::DataControl& tabla, int a, int32_t color) {
    CPU_Cronograma& v = CPU_Cronograma::abrir();
    return DibujarPeriodoCronograma(tabla.Recordset_(), a, color, v.Picture1().lienzo(),
                                    [&v](double ancho) { v.ensanchar(ancho); });
}

bool DibujarPeriodoActualCronograma(int32_t color) {
    plat::DataControl& tabla = CPU_Cronograma::abrir().Adodc2();
    // Read afresh, but only the rows the column is drawn from, not the whole table.
    const qint64 a = estado().PeriodoActual;
    tabla.setRecordSource(kFilasColumna, {a - 1, a, a + 1});
    if (!tabla.Refresh()) return false;
    return DibujarPeriodoCronograma(tabla, int(a), color);
}

bool RestaurarColumnaCronograma(int periodo) {
    CPU_Cronograma& v = CPU_Cronograma::abrir();
    plat::DataControl& tabla = v.Adodc2();
    tabla.setRecordSource(kFilasVecinas, {qint64(periodo) - 2, qint64(periodo) + 2});
    if (!tabla.Refresh()) return false;
    return RedibujarColumnaCronograma(tabla.Recordset_(), periodo, ColumnasRejilla(v.anchoMaximo()),
                                      v.Picture1().lienzo());
}

bool ConstruirCronograma(plat::DataControl& fuente, plat::DataControl& tabla, QString* error,
                         bool dibujar) {
    plat::Recordset& filas = tabla.Recordset_();
    if (!filas.isOpen()) {
        if (error) *error = filas.ultimoError();
        return false;
    }
    // The table's rows are read again once written: no snapshot of the old ones is kept.
    const QStringList columnas = filas.columnas();
    filas.Close();
    const bool escritas = EscribirFilasCronograma(fuente.Recordset_(), columnas, error);
    tabla.Refresh();
    if (!escritas) return false;
    Estado& e = estado();
    e.TotalPeriodos = ContarPeriodosCronograma(tabla.Recordset_());
    if (dibujar) {
        CPU_Cronograma& v = CPU_Cronograma::abrir();
        CPU_Cronograma::Maximizada maximizada(v);
        // The image grows once, to the last column any row is drawn in.
        v.ensanchar(AnchoHastaColumna(e.TotalPeriodos));
        DibujarFilasCronograma(tabla.Recordset_(), e.ColorNormal, v.Picture1().lienzo());
    }
    if (e.PeriodoActual < 1) e.PeriodoActual = 1;
    return true;
}

bool GenerarCronograma(bool dibujar) {
    CPU_Cronograma& v = CPU_Cronograma::abrir();
    v.Adodc2().setRecordSource(kFilasTabla);
    v.Adodc2().Refresh();
    v.Adodc1().setRecordSource(
        QStringLiteral("SELECT SECUENCIA_NUMERO, SEÑAL_NUMERO, VALOR FROM TB_Instrucciones_Secuencias "
                       "WHERE INSTRUCCION_NUMERO = ? ORDER BY SECUENCIA_NUMERO"),
        {estado().InstruccionActual});
    v.Adodc1().Refresh();
    // Every shared result set is reopened at the end: closed now, none of them has to load its
    // snapshot of the rows about to be replaced.
    for (int i = 0; i < ConexionBD().count(); ++i) ConexionBD().item(i).Close();
    QString error;
    const bool ok = ConstruirCronograma(v.Adodc1(), v.Adodc2(), &error, dibujar);
    RefrescarRecordsets();
    if (!ok)
        plat::MsgBox(QStringLiteral("El cronograma no se ha reconstruido: %1. Se muestran las "
                                    "filas que tenía.")
                         .arg(error),
                     plat::Icono::Critico);
    return ok;
}
