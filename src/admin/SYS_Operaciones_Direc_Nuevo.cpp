/*
 * Lets the user choose an operation and a mode and stores them as a new pair. The save button's
 * handler checks that both are chosen, guardarPar does the database work and reports one of three
 * results, and the handler turns that into a message or into a refreshed list and a closed window.
 * AbrirPar and ReleerPares are shared with the list window.
 */
#include "admin/SYS_Operaciones_Direc_Nuevo.h"

#include "admin/ControlesAdmin.h"
#include "admin/SYS_Operaciones_Direc.h"
#include "platform/ui/Colocacion.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/Mensajes.h"
#include "store/ConexionBD.h"

namespace {

const Qt::Alignment kDerecha = Qt::AlignRight | Qt::AlignVCenter;

}  // namespace

SYS_Operaciones_Direc_Nuevo::SYS_Operaciones_Direc_Nuevo(QWidget* parent) : VentanaCentrada(parent) {
    setObjectName(QStringLiteral("SYS_Operaciones_Direc_Nuevo"));
    setWindowTitle(QStringLiteral("Añadir nueva asociación Operación - Direccionamiento"));
    setFixedSize(plat::rectTwips(this, 0, 0, 5280, 1905).size());
    const auto twips = [this](double l, double t, double w, double h) {
        return plat::rectTwips(this, l, t, w, h);
    };
    crearEtiqueta(this, "Label1", QStringLiteral("Operación :"), twips(960, 360, 1215, 255), kDerecha);
    // The combo is given DESCRIPCION as its text and OPERACION_NUMERO as its bound value;
    // BoundText supplies that number when saving.
    operacion_ = crearComboDatos(this, QStringLiteral("SYS_OPE_DIR_NUE_DCM_Operacion"), "DESCRIPCION",
                                 "OPERACION_NUMERO", twips(2280, 360, 1215, 315));
    crearEtiqueta(this, "Label2", QStringLiteral("Modo de direccionamiento :"),
                  twips(0, 840, 2175, 255), kDerecha);
    modo_ = crearComboDatos(this, QStringLiteral("SYS_OPE_DIR_NUE_DCM_Direc"), "ModoDireccionamiento",
                            "NumeroModo", twips(2280, 840, 2895, 315));
    guardar_ = crearBotonImagen(this, "SYS_OPE_DIR_NUE_CMD_Guardar", 15, QStringLiteral("Guardar"),
                                twips(3960, 1320, 495, 495));
    // In spite of its name this button deletes nothing: it is captioned "Cancelar" and closes the
    // window.
    eliminar_ = crearBotonImagen(this, "SYS_OPE_DIR_NUE_CMD_Eliminar", 24,
                                 QStringLiteral("Cancelar"), twips(4680, 1320, 495, 495));
    connect(guardar_, &QPushButton::clicked, this,
            &SYS_Operaciones_Direc_Nuevo::SYS_OPE_DIR_NUE_CMD_Guardar_Click);
    connect(eliminar_, &QPushButton::clicked, this,
            &SYS_Operaciones_Direc_Nuevo::SYS_OPE_DIR_NUE_CMD_Eliminar_Click);

    // Every operation and every mode, from queries of their own: the shared result set of the
    // operations is closed after every instruction save.
    listarEnCombo(this, "SELECT * FROM TB_Operaciones", operacion_);
    listarEnCombo(this, "SELECT * FROM TB_ModoDireccionamientos", modo_);
}

void SYS_Operaciones_Direc_Nuevo::SYS_OPE_DIR_NUE_CMD_Guardar_Click() {
    // Must come before the conversion below, since toInt gives 0 for text that is not a number and
    // an unchosen combo could pass for number 0.
    if (!operacion_->elegido() || !modo_->elegido()) {
        plat::MsgBox(QStringLiteral("Error: Debe seleccionar una operación y modo de direccionamiento."),
                     plat::Icono::Critico);
        return;
    }
    // A repeated pair or a failure returns with the window still open and both choices in place,
    // ready for another try; success alone goes on to the list.
    switch (guardarPar(operacion_->BoundText().toInt(), modo_->BoundText().toInt())) {
        case Resultado::Repetido:
            plat::MsgBox(QStringLiteral("Error: Ya existe la selección que ha realizado, por favor, "
                                        "seleccione de nuevo."),
                         plat::Icono::Critico);
            return;
        case Resultado::Fallo:
            plat::MsgBox(QStringLiteral("Error: No se ha podido guardar la asociación "
                                        "operación-direccionamiento: %1. No se ha guardado nada.")
                             .arg(ConexionBD().Tutorial().motivoFallo()),
                         plat::Icono::Critico);
            return;
        case Resultado::Guardado:
            break;
    }
    // The list shows the new pair; closed meanwhile, it opens again.
    if (MDIForm1* m = MDIForm1::instancia()) m->mostrarHija<SYS_Operaciones_Direc>()->consultarLista();
    cerrarVentanaHija(this);
}

// The duplicate check and the insert in one transaction, through the scratch result set open
// on the pair's rows.
SYS_Operaciones_Direc_Nuevo::Resultado SYS_Operaciones_Direc_Nuevo::guardarPar(int operacion,
                                                                               int modo) {
    // This is the same shared set that AbrirPar reopens, so after that call it holds the rows of
    // this pair.
    plat::Recordset& aux = rs(QStringLiteral("Aux2"));
    {
        plat::Transaccion t(ConexionBD().Tutorial());
        if (!t.activa() || !AbrirPar(operacion, modo)) return Resultado::Fallo;
        // Leaves without a commit, as nothing has been written yet.
        if (aux.RecordCount() > 0) return Resultado::Repetido;
        // The chain stops at the first step that fails. For operation 7 and mode 3 with no stored
        // row, it adds a row, sets 7 and 3, and Update writes it.
        const bool ok = aux.AddNew() && aux.setField(QStringLiteral("OPERACION_NUMERO"), operacion) &&
                        aux.setField(QStringLiteral("DIRECCIONAMIENTO"), modo) && aux.Update();
        // Drops the half-filled row, which would otherwise stay pending in the shared Aux2. If
        // just the commit fails, Update has already finished the row and there is nothing to
        // cancel.
        if (!ok) aux.CancelUpdate();
        if (!ok || !t.commit()) return Resultado::Fallo;
    }
    // Placed after the block, so the shared pairs are read again once the transaction is over, and
    // not at all after a repeat or a failure.
    ReleerPares();
    return Resultado::Guardado;
}

// Nothing needs undoing: until guardarPar runs, the choices live in the combos alone.
void SYS_Operaciones_Direc_Nuevo::SYS_OPE_DIR_NUE_CMD_Eliminar_Click() { cerrarVentanaHija(this); }

