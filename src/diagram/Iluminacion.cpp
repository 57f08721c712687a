#include "diagram/Iluminacion.h"

#include "diagram/BancoRegistro.h"
#include "diagram/Conexiones.h"
#include "diagram/Registro.h"
#include "diagram/Uc.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "store/ValorSenal.h"

#include <algorithm>

namespace {

using plat::Criterio;

// What the period gives the selectors and the bank's address signals, and which
// multiplexers light at the end.
struct ValoresPeriodo {
    QString x, y, dirA, dirB;
    bool muxX = false, muxY = false;
};

struct NumerosRoles {
    int32_t x, y, dirA, dirB;
};

NumerosRoles numerosRoles() {
    return {ObtenerNumeroSenalMaquina(QStringLiteral("X")), ObtenerNumeroSenalMaquina(QStringLiteral("Y")),
            ObtenerNumeroSenalMaquina(QStringLiteral("Dir_A")),
            ObtenerNumeroSenalMaquina(QStringLiteral("Dir_B"))};
}

// A period of the instruction: its stored sequence rows. A role without a signal (number 0)
// reads nothing, since signal 0 marks an empty period. An input whose selector has a row
// lights its multiplexer, whatever the value.
void leerSecuencia(const NumerosRoles& n, ValoresPeriodo& v) {
    const Estado& e = estado();
    plat::Recordset& r = rs(QStringLiteral("Aux3"));
    r.Close();
    r.setSource(QStringLiteral("SELECT * FROM TB_Instrucciones_Secuencias WHERE INSTRUCCION_NUMERO = ? "
                               "AND SECUENCIA_NUMERO = ?"),
                {e.InstruccionActual, e.PeriodoActual});
    if (!r.Open()) return;
    const auto leer = [&r](int32_t numero, QString& valor) {
        if (numero == 0) return false;
        r.setFilter(Criterio::igual(QStringLiteral("SEÑAL_NUMERO"), numero));
        if (r.RecordCount() <= 0) return false;
        valor = r.Texto(QStringLiteral("VALOR"));
        return true;
    };
    if (leer(n.x, v.x) && FuentesEntradaX > 1) v.muxX = true;
    if (leer(n.y, v.y) && FuentesEntradaY > 1) v.muxY = true;
    leer(n.dirA, v.dirA);
    leer(n.dirB, v.dirB);
    r.clearFilter();
}

// A row of the work table (a solution row, or the instruction row while it is not the stored
// sequence): the cells of the roles' columns.
void leerFilaTrabajo(const NumerosRoles& n, ValoresPeriodo& v) {
    plat::Recordset& r = rs(QStringLiteral("Aux2"));
    r.Close();
    r.setSource(QStringLiteral("SELECT * FROM SENALESTEMP WHERE SECUENCIA = ?"), {estado().PeriodoActual});
    if (!r.Open()) return;
    const auto leer = [&r](int32_t numero) {
        return numero == 0 ? QString() : r.Texto(QString::number(numero));
    };
    v.x = leer(n.x);
    v.y = leer(n.y);
    v.dirA = leer(n.dirA);
    if (estado().Configuracion.OpcionSalidasBancoRegistro == 2) v.dirB = leer(n.dirB);
    r.clearFilter();
}

// Whether a selector's value names `nombre`, blanks around it aside as in every view. A port
// whose role has no signal has no name, and no value names it, not even a blank one.
bool nombra(const QString& valor, const QString& nombre) {
    return !nombre.isEmpty() && CeldaEs(valor, nombre);
}

using Ruta = void (*)(int16_t, int16_t, plat::Lienzo&, int32_t);

// The route of a source that X or Y names, and the multiplexer of each input that names it.
void resaltarFuente(QLatin1String fuente, Ruta ruta, ValoresPeriodo& v, plat::Lienzo& w, int32_t color) {
    const bool enX = CeldaEs(v.x, fuente), enY = CeldaEs(v.y, fuente);
    if (!enX && !enY) return;
    ruta(FuentesEntradaX, FuentesEntradaY, w, color);
    if (enX && FuentesEntradaX > 1) v.muxX = true;
    if (enY && FuentesEntradaY > 1) v.muxY = true;
}

// Read port `salida` (1, or 2 of two) when X or Y names it and its address is not "-". What
// lights follows the port's wiring; wired to both inputs, only the part into each input that
// names the port.
void resaltarSalida(int salida, const QString& nombre, const QString& direccion, ValoresPeriodo& v,
                    plat::Lienzo& w, int32_t color) {
    if ((!nombra(v.x, nombre) && !nombra(v.y, nombre)) || CeldaEs(direccion, QLatin1String("-"))) return;
    const Estado& e = estado();
    const bool unica = e.Configuracion.OpcionSalidasBancoRegistro == 1;
    const RutaSalidaBancoRegistro r = RutaSalida(salida, FuentesEntradaX, FuentesEntradaY);
    if (unica) {
        w.setForeColor(color);
        DibujarSalidaBancoRegistro(e.PosicionBancoRegistroX, e.PosicionBancoRegistroY, color, w);
        w.setForeColor(e.ColorNormal);
        DibujarSubidaSalida(r, w, color);
    }
    // 0 the part into X, 1 the part into Y; with two ports each part comes with its riser.
    const auto parte = [&](int entrada) {
        if (!unica) DibujarSubidaSalida(r, w, color);
        DibujarRutaSalida(r, entrada, FuentesEntradaX, FuentesEntradaY, w, color);
        if (entrada == 0 && FuentesEntradaX > 1) v.muxX = true;
        if (entrada == 1 && FuentesEntradaY > 1) v.muxY = true;
    };
    switch (e.Configuracion.OpcionSalidasBancoRegistroAlu[static_cast<size_t>(salida)]) {
        case 0: parte(0); break;
        case 1: parte(1); break;
        case 2:
            if (nombra(v.x, nombre)) parte(0);
            if (nombra(v.y, nombre)) parte(1);
            break;
        default: break;
    }
}

}  // namespace

bool CeldaActiva(const QVariant& celda) {
    if (!celda.isValid() || celda.isNull()) return false;
    if (ValorActivo(celda)) return true;
    if (LeeComo(celda, 0)) return false;
    return !CeldaEs(celda, QLatin1String("-"));
}

void DibujarSenalesPeriodo(plat::Recordset& filas, int16_t periodo, int32_t color, plat::Lienzo& w) {
    const LecturaRoles roles;  // one reading of the roles row for the whole drawing
    const int total = filas.RecordCount();
    const int secuencia = filas.indiceColumna(QStringLiteral("Secuencia"));
    if (total <= 0 || secuencia < 0) return;
    QVector<QVariant> fila;
    int i = 0;
    for (; i < total; ++i) {
        fila = filas.filaVisible(i);
        if (LeeComo(fila.value(secuencia), periodo)) break;
    }
    if (i == total) return;

    plat::Recordset& senales = rs(QStringLiteral("TB_Señales"));
    if (!senales.isOpen()) senales.Open();
    const Estado& e = estado();
    const int cuenta = std::min<int>(e.NumeroSenalesMaquina, static_cast<int>(e.SenalesMaquina.size()) - 1);
    for (int s = 1; s <= cuenta; ++s) {
        const QString& numero = e.SenalesMaquina[static_cast<size_t>(s)];
        const int columna = filas.indiceColumna(numero);
        if (columna < 0) continue;
        const QVariant celda = fila.value(columna);
        if (!CeldaActiva(celda)) continue;
        senales.setFilter(Criterio::igual(QStringLiteral("SEÑAL_NUMERO"), numero.toInt()));
        const QString nombre = senales.EOF_() ? QString() : senales.Texto(QStringLiteral("SEÑAL_NOMBRE"));
        DibujarSenalEnUnidades(nombre, color, w);
        senales.clearFilter();
        // A value naming a bus lights that bus too (with a shared bus, the shared one).
        for (QLatin1String bus : {QLatin1String("BD"), QLatin1String("BDir")})
            if (CeldaEs(celda, bus)) DibujarBus(bus, color, w);
    }
}

void ResaltarConexionesPeriodo(int32_t color, plat::Lienzo& w) {
    const LecturaRoles roles;  // one reading of the roles row for the whole drawing
    const Estado& e = estado();
    const QString nombreA = ObtenerNombreSenalMaquina(QStringLiteral("Dir_A"));
    const QString nombreB = ObtenerNombreSenalMaquina(QStringLiteral("Dir_B"));
    rs(QStringLiteral("TB_Señales")).clearFilter();

    ValoresPeriodo v;
    const NumerosRoles n = numerosRoles();
    if (e.PeriodoActual > 10000) {
        leerFilaTrabajo(n, v);
    } else if (e.FilasTrabajoDesfasadas) {
        // An input whose selector holds a value lights its multiplexer, as a stored row does.
        leerFilaTrabajo(n, v);
        v.muxX = FuentesEntradaX > 1 && CeldaActiva(v.x);
        v.muxY = FuentesEntradaY > 1 && CeldaActiva(v.y);
    } else {
        leerSecuencia(n, v);
    }

    resaltarFuente(QLatin1String("CP"), DibujarConexionCpAlu, v, w, color);
    const int16_t salidas = e.Configuracion.OpcionSalidasBancoRegistro;
    if (salidas == 1 || salidas == 2) resaltarSalida(1, nombreA, v.dirA, v, w, color);
    if (salidas == 2) resaltarSalida(2, nombreB, v.dirB, v, w, color);
    resaltarFuente(QLatin1String("BD"), DibujarConexionBdAlu, v, w, color);
    resaltarFuente(QLatin1String("Acum"), DibujarConexionAcumAlu, v, w, color);
    if (v.muxX) DibujarMultiplexorAlu(QStringLiteral("Mux X"), color, w);
    if (v.muxY) DibujarMultiplexorAlu(QStringLiteral("Mux Y"), color, w);
}
