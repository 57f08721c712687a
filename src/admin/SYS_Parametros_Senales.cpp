#include "admin/SYS_Parametros_Senales.h"

#include "admin/ControlesAdmin.h"
#include "design/IlustracionAsistente.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRectF>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

using Figura = IlustracionAsistente::Figura;

// The roles in the order of the check: the column of SYS_Parametros_Maquina, the combo, its
// label, its tab and its place in the tab's frame (twips).
struct Rol {
    const char* columna;
    const char* combo;
    const char* etiqueta;
    int pestana;
    int x, y;
};

constexpr Rol kTablaRoles[SYS_Parametros_Senales::kRoles] = {
    {"Li", "SYS_PAR_SST_DCB_Li", "Li :", 0, 1200, 240},
    {"Dit", "SYS_PAR_SST_DCB_Dit", "DIT :", 0, 1200, 720},
    {"Reset", "SYS_PAR_SST_DCB_Reset", "Reset :", 0, 3840, 240},
    {"Lflags", "SYS_PAR_SST_DCB_Lflags", "LFlags :", 0, 3840, 720},
    {"X", "SYS_PAR_SST_DCB_X", "X :", 1, 1200, 240},
    {"Y", "SYS_PAR_SST_DCB_Y", "Y :", 1, 1200, 600},
    {"Selop", "SYS_PAR_SST_DCB_Selop", "Selop :", 1, 1200, 960},
    {"Lac", "SYS_PAR_SST_DCB_Lac", "Lac :", 1, 3840, 240},
    {"Tac", "SYS_PAR_SST_DCB_Tac", "Tac :", 1, 3840, 600},
    {"Talu", "SYS_PAR_SST_DCB_Talu", "Talu :", 1, 3840, 960},
    {"Lr", "SYS_PAR_SST_DCB_Lr", "Lr :", 2, 1440, 360},
    {"Dir_A", "SYS_PAR_SST_DCB_DirA", "Dir A :", 2, 1440, 720},
    {"Dir_B", "SYS_PAR_SST_DCB_DirB", "Dir B :", 2, 1440, 1080},
    {"Lcp", "SYS_PAR_SST_DCB_Lcp", "Lcp :", 3, 1200, 240},
    {"Inc", "SYS_PAR_SST_DCB_Inc", "Inc :", 3, 1200, 600},
    {"Tcp", "SYS_PAR_SST_DCB_Tcp", "Tcp :", 3, 1200, 960},
    {"Ldir", "SYS_PAR_SST_DCB_Ldir", "Ldir :", 4, 1200, 480},
    {"Mem", "SYS_PAR_SST_DCB_Mem", "Mem :", 4, 1200, 840},
    {"Rd", "SYS_PAR_SST_DCB_Rd", "Rd :", 4, 1200, 1200},
    {"Wr", "SYS_PAR_SST_DCB_Wr", "Wr :", 4, 1200, 1560},
    {"Tmem", "SYS_PAR_SST_DCB_Tmen", "Tmem :", 4, 1200, 1920},
    {"Tbdad", "SYS_PAR_SST_DCB_Tbdad", "Tbdad :", 5, 1200, 480},
    {"Tadbd", "SYS_PAR_SST_DCB_Tadbd", "Tadbd :", 5, 1200, 840},
};

struct Ilustracion {
    Figura figura;
    int x, y, ancho, alto;
    const char* titulo;  // a label above the picture, or none
    QRectF parte;  // the part of the figure's sheet shown; empty: the whole figure
};

// The tabs: caption, the frame of role combos (twips from the panel's top left) and the
// pictures of the unit.
struct Pestana {
    const char* titulo;
    const char* marco;
    int x, y, ancho, alto;
    std::initializer_list<Ilustracion> ilustraciones;
};

// Each picture takes the room its tab's frame leaves, and shows the part of its figure that
// the tab is about, so that its texts stay readable at the window's fixed size.
const Pestana kPestanas[] = {
    {"Unidad de Control", "Señales asociadas a la UC", 1200, 3600, 5535, 1215,
     {{Figura::BusCompartido, 1320, 600, 5415, 2850, nullptr, {}}}},
    {"ALU", "Señales asociadas a la ALU", 720, 3240, 6015, 1575,
     {{Figura::BancoRegistros, 1320, 480, 5415, 2640, nullptr, {25, 35, 445, 180}}}},
    {"Banco Registros", "Señales asociadas al Banco de Registros", 4080, 2760, 3375, 1695,
     {{Figura::BancoRegistros, 360, 480, 7340, 2220, nullptr, {25, 35, 445, 180}}}},
    {"Contador Programa", "Señales asociadas al CP", 3240, 1320, 3135, 1575,
     {{Figura::CpAutoincremento, 120, 1020, 3000, 2175, nullptr, {30, 15, 280, 165}}}},
    {"Banco de Memoria", "Señales asociadas a la Memoria", 3840, 960, 2895, 2655,
     {{Figura::BusesSeparados, 480, 1020, 2895, 2595, nullptr, {320, 25, 160, 205}}}},
    // The two bus layouts need the width of the tab: the frame stands at their right.
    {"Bus Datos-Bus dir", "Señales asociadas a los Buses", 5280, 960, 2655, 1575,
     {{Figura::BusCompartido, 120, 690, 5040, 1810, "Buses compartidos", {20, 28, 460, 180}},
      {Figura::BusesSeparados, 120, 2800, 5040, 2010, "Buses separados", {20, 28, 460, 200}}}},
};

const char* const kListaSenales = "SELECT * FROM TB_Señales";

QString u8(const char* s) { return QString::fromUtf8(s); }

// The label as a message names the role: its text without the closing " :".
QString nombreRol(int i) {
    QString t = u8(kTablaRoles[i].etiqueta);
    t.chop(2);
    return t;
}

}  // namespace

SYS_Parametros_Senales::SYS_Parametros_Senales(QWidget* parent) : VentanaCentrada(parent) {
    setObjectName(QStringLiteral("SYS_Parametros_Senales"));
    setWindowTitle(QStringLiteral("Parámetros del sistema."));
    setFixedSize(plat::rectTwips(this, 0, 0, 8280, 5865).size());
    crearPestanas();
    guardar_ = crearBotonImagen(this, "SYS_PAR_CMD_Guardar", 15, QStringLiteral("Guardar"),
                                plat::rectTwips(this, 6960, 5280, 495, 495));
    cancelar_ = crearBotonImagen(this, "SYS_PAR_CMD_Cancelar", 24, QStringLiteral("Cancelar"),
                                 plat::rectTwips(this, 7680, 5280, 495, 495));
    connect(guardar_, &QPushButton::clicked, this, &SYS_Parametros_Senales::SYS_PAR_CMD_Guardar_Click);
    connect(cancelar_, &QPushButton::clicked, this,
            &SYS_Parametros_Senales::SYS_PAR_CMD_Cancelar_Click);
    leerRoles();
    // An editable combo costs a good part of a millisecond to make: each tab makes its own the
    // first time it is shown, so the window opens within a frame.
    combos_.fill(nullptr, kRoles);
    crearCombos(0);
    connect(pestanas_, &QTabWidget::currentChanged, this, &SYS_Parametros_Senales::crearCombos);
}

void SYS_Parametros_Senales::crearPestanas() {
    pestanas_ = new QTabWidget(this);
    pestanas_->setObjectName(QStringLiteral("SSTab1"));
    pestanas_->setGeometry(plat::rectTwips(this, 120, 120, 8055, 5055));
    estrecharPestanas(pestanas_->tabBar());  // the six captions fit the panel's width whole
    QVector<QWidget*> paginas;
    for (const Pestana& p : kPestanas) {
        paginas << new QWidget;
        pestanas_->addTab(paginas.last(), u8(p.titulo));
    }
    // Places inside a tab are measured from the panel's top left, tab strip included.
    const int tira = pestanas_->tabBar()->sizeHint().height();
    const auto enPagina = [&](int x, int y, int ancho, int alto) {
        return plat::rectTwips(this, x, y, ancho, alto).translated(0, -tira);
    };
    for (int t = 0; t < paginas.size(); ++t) {
        const Pestana& p = kPestanas[t];
        for (const Ilustracion& il : p.ilustraciones) {
            if (il.titulo)
                crearEtiqueta(paginas[t], "", u8(il.titulo), enPagina(il.x, il.y - 240, il.ancho, 255));
            auto* dibujo = new IlustracionAsistente(paginas[t]);
            dibujo->setFigura(il.figura);
            dibujo->setPuertos(2, 0, 1);  // both read ports: Dir A and Dir B have a port each
            if (!il.parte.isEmpty()) dibujo->setRecorte(il.parte);
            dibujo->setGeometry(enPagina(il.x, il.y, il.ancho, il.alto));
        }
        QGroupBox* marco = crearMarco(paginas[t], "", u8(p.marco), enPagina(p.x, p.y, p.ancho, p.alto));
        // The caption stands above the frame's border: the first row of combos goes below
        // that border, and the frame grows by as much.
        int primeraFila = 1 << 30;
        for (const Rol& r : kTablaRoles)
            if (r.pestana == t) primeraFila = std::min(primeraFila, r.y);
        const int bajar = std::max(0, marco->contentsRect().top() + 2 -
                                          plat::rectTwips(this, 0, primeraFila, 0, 0).y());
        marco->resize(marco->width(), marco->height() + bajar);
        marcos_ << marco;
        bajadas_ << bajar;
    }
    combosHechos_.fill(false, paginas.size());
}

// The combos of one tab, each showing the signal of its role as the window read it.
void SYS_Parametros_Senales::crearCombos(int pestana) {
    if (pestana < 0 || pestana >= combosHechos_.size() || combosHechos_[pestana]) return;
    combosHechos_[pestana] = true;
    for (int i = 0; i < kRoles; ++i) {
        const Rol& r = kTablaRoles[i];
        if (r.pestana != pestana) continue;
        QWidget* marco = marcos_[pestana];
        const int ancho = pestana == 0 ? 1215 : 1095;
        const int bajar = bajadas_[pestana];
        crearEtiqueta(marco, "", u8(r.etiqueta),
                      plat::rectTwips(this, r.x - 1080, r.y + 30, 1020, 255).translated(0, bajar),
                      Qt::AlignRight | Qt::AlignVCenter)
            ->show();
        plat::DataCombo* c =
            crearComboDatos(marco, u8(r.combo), "SEÑAL_NOMBRE", "SEÑAL_NUMERO",
                            plat::rectTwips(this, r.x, r.y, ancho, 315).translated(0, bajar));
        // Its own list: the shared signal result set usually carries a lookup's filter.
        listarEnCombo(this, kListaSenales, c);
        const int f = c->findData(guardados_[i].toString());
        c->setText(f >= 0 ? c->itemText(f) : QString());
        c->show();
        combos_[i] = c;
    }
    ordenarFoco();
}

// Tab goes from the tab strip through the combos in the order of the check, then to the
// buttons; the combos of the tabs behind are hidden and skipped.
void SYS_Parametros_Senales::ordenarFoco() {
    QWidget* anterior = pestanas_->tabBar();
    for (plat::DataCombo* c : combos_) {
        if (!c) continue;
        QWidget::setTabOrder(anterior, c);
        anterior = c;
    }
    QWidget::setTabOrder(anterior, guardar_);
    QWidget::setTabOrder(guardar_, cancelar_);
}

void SYS_Parametros_Senales::crearTodosLosCombos() {
    for (int t = 0; t < combosHechos_.size(); ++t) crearCombos(t);
}

QString SYS_Parametros_Senales::rol(int i) { return u8(kTablaRoles[i].columna); }

plat::DataCombo* SYS_Parametros_Senales::combo(int i) {
    crearCombos(kTablaRoles[i].pestana);
    return combos_[i];
}

plat::DataCombo* SYS_Parametros_Senales::combo(const QString& nombre) {
    for (int i = 0; i < kRoles; ++i)
        if (rol(i) == nombre) return combo(i);
    return nullptr;
}

// The stored row, read once: the window keeps it while it is open. The role lookups leave its
// result set closed; it is left as it was found.
void SYS_Parametros_Senales::leerRoles() {
    plat::Recordset& p = rs(QStringLiteral("SYS_Parametros_Maquina"));
    const bool abierto = p.isOpen();
    if (!abierto) p.Open();
    p.MoveFirst();
    guardados_.clear();
    for (int i = 0; i < kRoles; ++i) guardados_ << p.Fields(rol(i));
    if (!abierto) p.Close();
}

bool SYS_Parametros_Senales::ComprobarSenalElegida(const plat::DataCombo* c) { return c->elegido(); }

void SYS_Parametros_Senales::enfocar(int i) {
    pestanas_->setCurrentIndex(kTablaRoles[i].pestana);
    combos_[i]->setFocus();
}

bool SYS_Parametros_Senales::ValidarSenalesMaquina() {
    crearTodosLosCombos();
    for (int i = 0; i < kRoles; ++i) {
        if (ComprobarSenalElegida(combos_[i])) continue;
        enfocar(i);
        return false;
    }
    return true;
}

int SYS_Parametros_Senales::rolRepetido(int* anterior) const {
    for (int i = 1; i < kRoles; ++i)
        for (int j = 0; j < i; ++j)
            if (combos_[i]->BoundText() == combos_[j]->BoundText()) {
                *anterior = j;
                return i;
            }
    return -1;
}

void SYS_Parametros_Senales::SYS_PAR_CMD_Guardar_Click() {
    if (!ValidarSenalesMaquina()) {
        plat::MsgBox(QStringLiteral("Error al actualizar, al menos una señal no se ha elegido "
                                    "correctamente. Revise y vuelva a intentar guardar"),
                     plat::Icono::Critico);
        return;
    }
    // The signal list holds one column per signal: one signal cannot play two roles.
    int anterior = -1;
    if (const int i = rolRepetido(&anterior); i >= 0) {
        plat::MsgBox(QStringLiteral("Error: %1 y %2 tienen elegida la misma señal, %3. Elija una "
                                    "señal distinta para cada una.")
                         .arg(nombreRol(anterior), nombreRol(i), combos_[i]->Text()),
                     plat::Icono::Critico);
        enfocar(i);
        return;
    }
    const plat::Respuesta r = plat::MsgBox(
        QStringLiteral("El cambio en alguno de los parámetros de configuración de las señales") +
            QStringLiteral(" puede suponer que las instrucciones ya creadas dejen de funcionar "
                           "correctamente") +
            QStringLiteral(". ¿Está seguro de guardar la configuración que actualmente ha elegido?"),
        plat::Icono::Critico, plat::Botones::YesNo, plat::Respuesta::No,
        QStringLiteral("Advertencia"));
    if (r == plat::Respuesta::Yes && !guardarRoles()) return;  // the choices stay on screen
    cerrar();
}

// Writes the 23 roles into the one row, found again as it is now, in one transaction.
bool SYS_Parametros_Senales::guardarRoles() {
    plat::Conexion& c = ConexionBD().Tutorial();
    plat::Recordset& p = rs(QStringLiteral("SYS_Parametros_Maquina"));
    bool faltaFila = false;
    bool ok = false;
    {
        plat::Transaccion t(c);
        p.Close();
        ok = t.activa() && p.Open();
        faltaFila = ok && (!p.MoveFirst() || p.EOF_());
        ok = ok && !faltaFila;
        for (int i = 0; ok && i < kRoles; ++i) ok = p.setField(rol(i), combos_[i]->BoundText().toInt());
        ok = ok && p.Update() && t.commit();
        if (!ok) p.CancelUpdate();
    }
    const QString motivo =
        faltaFila ? QStringLiteral("la fila de los parámetros de la máquina no está en la base de datos")
                  : c.motivoFallo();
    p.Close();  // as the role lookups leave it
    if (ok) return true;
    plat::MsgBox(QStringLiteral("Error: No se ha podido guardar la configuración de las señales: "
                                "%1. No se ha guardado ningún cambio.")
                     .arg(motivo),
                 plat::Icono::Critico);
    return false;
}

void SYS_Parametros_Senales::SYS_PAR_CMD_Cancelar_Click() { cerrar(); }

void SYS_Parametros_Senales::cerrar() { cerrarVentanaHija(this); }

// Nothing is pending anywhere but in the combos, which go with the window.
void SYS_Parametros_Senales::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    enfocarPrincipal();
}
