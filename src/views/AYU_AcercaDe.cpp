/*
 * Lays out a small fixed-size box of labels and one button, and shows it as a child of the main
 * window. The constructor places the controls in twips, with etiqueta making each label.
 * MostrarAYU_AcercaDe gets the box from MDIForm1 and runs Form_Load only when it was not already
 * there, so asking for an open box does not centre it again.
 */
#include "views/AYU_AcercaDe.h"

#include "platform/ui/Colocacion.h"
#include "views/MDIForm1.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The inner area, twips: every control lies inside it.
constexpr double kAncho = 6960;
// The button sets the tightest limits: it ends at 5520 + 1335 = 6855 across and 2160 + 375 = 2535
// down, so moving it or adding a row below means enlarging these.
constexpr double kAlto = 2625;

QFont negrita12(QFont f) {
    f.setPointSize(12);
    f.setBold(true);
    return f;
}

}  // namespace

AYU_AcercaDe::AYU_AcercaDe() {
    setObjectName(QStringLiteral("AYU_AcercaDe"));
    setWindowTitle(QStringLiteral("Acerca de MELDORA."));
    setFixedSize(plat::rectTwips(this, 0, 0, kAncho, kAlto).size());
    // The places are counted in Arial's widths (Liberation Sans has them).
    QFont fuente(QStringLiteral("Liberation Sans"));
    fuente.setPointSize(8);
    // The labels inherit this font from the box; negrita12 then changes only the size and weight
    // of the two headings.
    setFont(fuente);

    QLabel* titulo = etiqueta("Label2", 120, 120, 2535, 375, QStringLiteral("Título del proyecto :"));
    QLabel* contacto = etiqueta("Label3", 120, 1200, 2535, 375, QStringLiteral("Datos de contacto :"));
    for (QLabel* l : {titulo, contacto}) {
        // Replaces the left alignment etiqueta gives, so both headings end beside the texts that
        // start at 2880.
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        l->setFont(negrita12(l->font()));
    }
    QLabel* proyecto = etiqueta("Label1", 2880, 120, 3855, 735,
                                QStringLiteral("Programa que muestra de forma visual cómo funciona la "
                                               "unidad de control de una máquina sencilla."));
    proyecto->setWordWrap(true);
    etiqueta("Label4", 2880, 1200, 3855, 255, QStringLiteral("Proyecto MELDORA"));
    etiqueta("Label5", 2880, 1440, 3855, 255, QStringLiteral("meldora@example.org"));
    etiqueta("Label6", 2880, 1680, 3855, 255,
             QStringLiteral("Asignatura de Estructura de Computadores"));

    aceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar_->setObjectName(QStringLiteral("AYU_ACE_CMD_Aceptar"));
    aceptar_->setGeometry(plat::rectTwips(this, 5520, 2160, 1335, 375));
    aceptar_->setDefault(true);
    connect(aceptar_, &QPushButton::clicked, this, [this] {
        // Unloads the box with its frame inside the main window.
        if (QWidget* marco = parentWidget()) marco->close();
        else close();
    });
}

QLabel* AYU_AcercaDe::etiqueta(const char* nombre, double x, double y, double ancho, double alto,
                               const QString& texto) {
    auto* l = new QLabel(texto, this);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(plat::rectTwips(this, x, y, ancho, alto));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

void AYU_AcercaDe::Form_Load() { plat::CentrarFormulario(this); }

void MostrarAYU_AcercaDe() {
    MDIForm1* m = MDIForm1::instancia();
    if (!m) return;
    // Has to be asked before mostrarHija: afterwards the box exists in either case and a new one
    // would miss its Form_Load.
    const bool cargada = m->buscarHija(AYU_AcercaDe::staticMetaObject) != nullptr;
    AYU_AcercaDe* w = m->mostrarHija<AYU_AcercaDe>();
    if (!cargada) w->Form_Load();
}
