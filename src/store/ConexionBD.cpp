#include "store/ConexionBD.h"

namespace {

// The instruction list: every stored instruction with its operands and operation. Callers
// narrow it by appending a condition that begins with " and ".
const char* const kIniAbrirBusqueda =
    "SELECT TB_OPERACIONES.DESCRIPCION AS Ins, VW_OPERANDOS.*, TB_INSTRUCCIONES.*, "
    "TB_OPERACIONES.* FROM TB_OPERACIONES, TB_INSTRUCCIONES, VW_OPERANDOS WHERE "
    "TB_OPERACIONES.OPERACION_NUMERO = TB_INSTRUCCIONES.OPERACION_NUMERO AND "
    "TB_INSTRUCCIONES.INSTRUCCION_NUMERO = VW_OPERANDOS.INSTRUCCION_NUMERO";

// Operations with their allowed modes. The chooser cuts the closing ";" + CR LF and appends
// a condition on the mode.
const char* const kVwOperaciones =
    "SELECT TB_OPERACIONES.OPERACION_NUMERO, TB_OPERACIONES.NUMERO_DE_ELEMENTOS, "
    "TB_OPERACIONES.DESCRIPCION, TB_OPERACIONES_DIRECCIONAMIENTOS.DIRECCIONAMIENTO, "
    "TB_ModoDireccionamientos.ModoDireccionamiento, TB_OPERACIONES.TIPO, "
    "TB_TIPOOPERACION.Tipooperacion\r\n"
    "FROM TB_TIPOOPERACION INNER JOIN TB_OPERACIONES ON TB_TIPOOPERACION.NumeroTipo = "
    "TB_OPERACIONES.TIPO INNER JOIN TB_OPERACIONES_DIRECCIONAMIENTOS ON "
    "TB_OPERACIONES.OPERACION_NUMERO = TB_OPERACIONES_DIRECCIONAMIENTOS.OPERACION_NUMERO "
    "INNER JOIN TB_ModoDireccionamientos ON TB_ModoDireccionamientos.NumeroModo = "
    "TB_OPERACIONES_DIRECCIONAMIENTOS.DIRECCIONAMIENTO;\r\n";

// The allowed pairs with their names.
const char* const kVwOperDirec =
    "SELECT TB_OPERACIONES.DESCRIPCION, TB_ModoDireccionamientos.ModoDireccionamiento, "
    "TB_OPERACIONES_DIRECCIONAMIENTOS.OPERACION_NUMERO, "
    "TB_OPERACIONES_DIRECCIONAMIENTOS.DIRECCIONAMIENTO\r\n"
    "FROM TB_ModoDireccionamientos INNER JOIN TB_OPERACIONES_DIRECCIONAMIENTOS ON "
    "TB_ModoDireccionamientos.NumeroModo = TB_OPERACIONES_DIRECCIONAMIENTOS.DIRECCIONAMIENTO "
    "INNER JOIN TB_OPERACIONES ON TB_OPERACIONES_DIRECCIONAMIENTOS.OPERACION_NUMERO = "
    "TB_OPERACIONES.OPERACION_NUMERO";

const char* const kAuxInicial = "select * from senalestemp";

void declararComandos(plat::DataEnvironment& de) {
    const auto tabla = [&](const char* nombre) {
        de.declarar(QString::fromUtf8(nombre), QString::fromUtf8(nombre), true, false);
    };
    const auto consulta = [&](const char* nombre, const char* sql, bool soloLectura) {
        de.declarar(QString::fromUtf8(nombre), QString::fromUtf8(sql), false, soloLectura);
    };
    // Declaration order is the order RefrescarRecordsets visits them in.
    tabla("SYS_Colores");
    tabla("SYS_Cronograma");
    tabla("SYS_Parametros_Maquina");
    tabla("SYS_Parametros_Señales");
    tabla("TB_Elementos");
    tabla("TB_Instrucciones");
    tabla("TB_Instrucciones_Caracteristicas");
    tabla("TB_Instrucciones_Elementos");
    tabla("TB_Instrucciones_Secuencias");
    tabla("TB_ModoDireccionamientos");
    tabla("TB_Operaciones");
    tabla("TB_Operaciones_Direccionamientos");
    tabla("TB_Señales");
    tabla("TB_Señales_Usos");
    tabla("TB_Sistema_Tipo");
    tabla("TB_TipoOperacion");
    tabla("HistorialTemp");
    tabla("SenalesTemp");
    tabla("SolucionTemp");
    // The operand cross-tab is a view of the database used only inside the instruction list.
    de.declarar(QStringLiteral("VW_OPERANDOS"), QStringLiteral("VW_OPERANDOS"), false, true, false);
    consulta("INI_Abrir_Busqueda", kIniAbrirBusqueda, true);
    // Only its text is used, by the instruction lists: a write to the instructions or the
    // operations does not read its 10,000 rows first.
    de.rs(QStringLiteral("INI_Abrir_Busqueda")).setInstantaneaAlLeer(true);
    consulta("VW_Operaciones", kVwOperaciones, true);
    consulta("VW_Oper_Direc", kVwOperDirec, true);
    consulta("Aux", kAuxInicial, false);
    consulta("Aux2", kAuxInicial, false);
    consulta("Aux3", kAuxInicial, false);
}

}  // namespace

plat::DataEnvironment& ConexionBD() {
    static plat::DataEnvironment* de = [] {
        auto* d = new plat::DataEnvironment;
        declararComandos(*d);
        return d;
    }();
    return *de;
}

plat::Recordset& rs(const QString& comando) { return ConexionBD().rs(comando); }

void RefrescarRecordsets() {
    auto& de = ConexionBD();
    for (int i = 0; i < de.count(); ++i) {
        plat::Recordset& r = de.item(i);
        r.Close();
        r.Open();
        r.clearFilter();
    }
}

bool VaciarRecordset(plat::Recordset& r) {
    if (!r.isOpen()) return false;
    if (r.RecordCount() <= 0) return true;
    if (!r.MoveFirst()) return false;
    while (!r.EOF_()) {
        if (!r.Delete()) return false;
        if (!r.MoveFirst()) return false;
    }
    return true;
}
