/*
 * Finds the signals of the current period that conflict with each other and repaints their parts
 * of the diagram in a given colour. LeerSenalesColision first gathers the signals that take part,
 * from the work table or from the stored rows, together with the source, target and role of each.
 * The marking functions then apply one rule set each, for the program counter, memory, register
 * bank and buses, to that same list. They only draw: positions and machine options come from the
 * global state, which must already describe the period and the computer shown.
 */
#include "diagram/Colisiones.h"

#include "diagram/Alu.h"
#include "diagram/BancoRegistro.h"
#include "diagram/Conexiones.h"
#include "diagram/Cp.h"
#include "diagram/Memoria.h"
#include "diagram/Uc.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "store/SenalesTemp.h"
#include "store/ValorSenal.h"

#include <QHash>
#include <algorithm>

namespace {

// Every stored row of the period, with its collision row when the signal has one.
const char* const kPeriodo =
    "SELECT S.SEÑAL_NUMERO, S.VALOR, P.SEÑAL_NUMERO AS PARAMETROS, P.COLISION_DESDE, "
    "P.COLISION_HASTA, P.PARAMETRO_NOMBRE FROM TB_Instrucciones_Secuencias AS S "
    "LEFT JOIN SYS_Parametros_Señales AS P ON S.SEÑAL_NUMERO = P.SEÑAL_NUMERO "
    "WHERE S.INSTRUCCION_NUMERO = ? AND S.SECUENCIA_NUMERO = ? ORDER BY S.rowid";

const char* const kFilasSenal =
    "SELECT * FROM TB_Instrucciones_Secuencias WHERE INSTRUCCION_NUMERO = ? AND "
    "SECUENCIA_NUMERO = ? AND SEÑAL_NUMERO = ?";

// A value that reads as 0, is "-" or has none is no transfer, as on every other view.
bool TomaParte(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull() || LeeComo(valor, 0)) return false;
    return !CeldaEs(valor, QLatin1String("-"));
}

// The period's signal played by `rol`. A role without a signal (0) finds nothing: signal 0
// is the empty period's mark, and what stored solutions hold for roles left unbound.
const SenalColision* Buscar(const SenalesColision& senales, const char* rol) {
    const int32_t numero = ObtenerNumeroSenalMaquina(QString::fromLatin1(rol));
    if (numero == 0) return nullptr;
    const auto it = std::find_if(senales.cbegin(), senales.cend(),
                                 [numero](const SenalColision& s) { return s.senal == numero; });
    return it == senales.cend() ? nullptr : &*it;
}

// Matches either end of the transfer. A signal without a collision row has no ends, so it touches
// nothing.
bool Toca(const SenalColision& s, const char* elemento) {
    return s.desde == QLatin1String(elemento) || s.hasta == QLatin1String(elemento);
}

// Whether the signal played by role Mem takes part in period `periodo`.
bool HayCicloEn(int16_t periodo, int32_t mem, bool* ok) {
    // Both branches must follow the source LeerSenalesColision uses, or the two periods would be
    // compared from different data. The result means something only when *ok is true.
    if (estado().FilasTrabajoDesfasadas) {
        const QVector<CeldaTrabajo> celdas = LeerFilaTrabajo(periodo, ok);
        return std::any_of(celdas.cbegin(), celdas.cend(),
                           [mem](const CeldaTrabajo& c) { return c.senal == mem && TomaParte(c.valor); });
    }
    // Uses a recordset apart from the "Aux" of LeerSenalesColision. It is closed before its source
    // changes.
    plat::Recordset& r = rs(QStringLiteral("Aux3"));
    r.Close();
    r.setSource(QString::fromUtf8(kFilasSenal), {estado().InstruccionActual, periodo, mem});
    *ok = r.Open();
    for (r.MoveFirst(); *ok && !r.EOF_(); r.MoveNext())
        if (TomaParte(r.Fields(QStringLiteral("VALOR")))) return true;
    return false;
}

// The period's signals as the work table's row holds them, with their collision rows.
bool leerDeFilaTrabajo(SenalesColision& senales) {
    bool ok = false;
    const QVector<CeldaTrabajo> celdas = LeerFilaTrabajo(estado().PeriodoActual, &ok);
    const plat::ResultadoConsulta p = ConexionBD().Tutorial().Consultar(QStringLiteral(
        "SELECT SEÑAL_NUMERO, COLISION_DESDE, COLISION_HASTA, PARAMETRO_NOMBRE FROM SYS_Parametros_Señales"));
    if (!ok || !p.ok) return false;
    // Does in memory the join that kPeriodo does in SQL: rows are keyed by signal number, and a
    // cell without a row keeps its signal with parametros false and empty texts.
    QHash<int32_t, QVector<QVariant>> parametros;
    for (const QVector<QVariant>& f : p.filas) parametros.insert(f.value(0).toInt(), f);
    for (const CeldaTrabajo& c : celdas) {
        if (!TomaParte(c.valor)) continue;
        SenalColision s;
        s.senal = c.senal;
        s.valor = c.valor.toString();
        const auto f = parametros.constFind(c.senal);
        s.parametros = f != parametros.cend();
        if (s.parametros) {
            s.desde = f->value(1).toString();
            s.hasta = f->value(2).toString();
            s.rol = f->value(3).toString();
        }
        senales.append(s);
    }
    return true;
}

}  // namespace

bool LeerSenalesColision(SenalesColision& senales) {
    const Estado& e = estado();
    senales.clear();
    if (e.FilasTrabajoDesfasadas) return leerDeFilaTrabajo(senales);
    plat::Recordset& r = rs(QStringLiteral("Aux"));
    r.Close();
    r.setSource(QString::fromUtf8(kPeriodo), {e.InstruccionActual, e.PeriodoActual});
    if (!r.Open()) return false;
    for (r.MoveFirst(); !r.EOF_(); r.MoveNext()) {
        const QVariant valor = r.Fields(QStringLiteral("VALOR"));
        // Tested before the duplicate check, so a row holding "-" does not hide a later row of the
        // same signal that has a value. Of two rows with values, the first in rowid order is kept.
        if (!TomaParte(valor)) continue;
        SenalColision s;
        s.senal = r.Fields(QStringLiteral("SEÑAL_NUMERO")).toInt();
        // Stored twice, a signal is still one driver.
        if (std::any_of(senales.cbegin(), senales.cend(),
                        [&s](const SenalColision& o) { return o.senal == s.senal; }))
            continue;
        s.valor = valor.toString();
        // The LEFT JOIN leaves PARAMETROS null when the signal has no collision row.
        s.parametros = !r.Fields(QStringLiteral("PARAMETROS")).isNull();
        s.desde = r.Texto(QStringLiteral("COLISION_DESDE"));
        s.hasta = r.Texto(QStringLiteral("COLISION_HASTA"));
        s.rol = r.Texto(QStringLiteral("PARAMETRO_NOMBRE"));
        senales.append(s);
    }
    return true;
}

// When the signals cannot be read nothing is marked. The result of MarcarColisionesMemoria is
// dropped, so a failed look at the previous period just leaves "Rd" unmarked and the other checks
// still run.
void MarcarColisionesPeriodo(int32_t color, plat::Lienzo& w) {
    const LecturaRoles roles;  // one reading of the roles row for the whole drawing
    SenalesColision senales;
    if (!LeerSenalesColision(senales)) return;
    plat::LoteTrazos lote(w);
    MarcarColisionesCp(senales, color, w);
    MarcarColisionesMemoria(senales, color, w);
    MarcarColisionesBancoRegistro(senales, color, w);
    MarcarColisionesBus(senales, color, w);
}

void MarcarColisionesCp(const SenalesColision& senales, int32_t color, plat::Lienzo& w) {
    const LecturaRoles roles;  // one reading of the roles row for the whole drawing
    const Estado& e = estado();
    SenalesColision cp;
    std::copy_if(senales.cbegin(), senales.cend(), std::back_inserter(cp),
                 [](const SenalColision& s) { return Toca(s, "CP"); });
    if (cp.size() > 1) {
        const auto lee = std::count_if(cp.cbegin(), cp.cend(), [](const SenalColision& s) { return s.desde == QLatin1String("CP"); });
        const auto escribe = std::count_if(cp.cbegin(), cp.cend(), [](const SenalColision& s) { return s.hasta == QLatin1String("CP"); });
        // One signal reading the counter and one writing it give 1 and 1, which passes; two
        // readers give 2 and 0, and every signal touching the counter is marked. A signal with
        // "CP" at both ends counts on both sides.
        if (lee != escribe)
            for (const SenalColision& s : cp) DibujarCp(s.rol, color, e.PosicionCpX, e.PosicionCpY, w);
    }

    // Loading the counter while it is the source its ALU input takes.
    const int16_t enlace = e.Configuracion.OpcionConexionCpAlu;
    // Link 1 joins the counter to input X and link 2 to input Y; with any other value this
    // conflict cannot arise.
    if ((enlace != 1 && enlace != 2) || !Buscar(senales, "Lcp")) return;
    const bool enX = enlace == 1;
    const SenalColision* selector = Buscar(senales, enX ? "X" : "Y");
    // The selector's value names the source it lets through. With link 2, "Lcp" active and Y
    // holding "CP", the marks are "Lcp", "Y", the link and, if Y has several sources, "Mux Y".
    if (!selector || selector->valor != QLatin1String("CP")) return;
    DibujarCp(QStringLiteral("Lcp"), color, e.PosicionCpX, e.PosicionCpY, w);
    // DibujarAlu draws these two markers at the ALU's own origin, so the position passed here has
    // no effect.
    DibujarAlu(enX ? QStringLiteral("X") : QStringLiteral("Y"), color, e.PosicionCpX, e.PosicionCpY, w);
    DibujarConexionCpAlu(FuentesEntradaX, FuentesEntradaY, w, color);
    if ((enX ? FuentesEntradaX : FuentesEntradaY) > 1)
        DibujarMultiplexorAlu(enX ? QStringLiteral("Mux X") : QStringLiteral("Mux Y"), color, w);
}

// Returns false only when the previous period could not be read; true says the check was
// completed, not that a collision was found.
bool MarcarColisionesMemoria(const SenalesColision& senales, int32_t color, plat::Lienzo& w) {
    const LecturaRoles roles;  // one reading of the roles row for the whole drawing
    const Estado& e = estado();
    bool ciclo = false, escritura = false, lectura = false, otra = false;
    for (const SenalColision& s : senales) {
        if (!Toca(s, "MEMORIA")) continue;
        if (s.rol == QLatin1String("Mem"))
            ciclo = true;
        else if (s.rol == QLatin1String("Wr"))
            escritura = true;
        else if (s.rol == QLatin1String("Rd"))
            lectura = true;
        else
            otra = true;
    }
    const auto marcar = [&](const char* parte) {
        DibujarMemoria(QString::fromLatin1(parte), color, e.PosicionMemoriaX, e.PosicionMemoriaY, w);
    };
    // With the cycle running, "Rd" or "Wr" alone is fine and both together are marked. Any other
    // signal touching memory marks "Tmem".
    if (ciclo) {
        if (lectura && escritura) {
            marcar("Wr");
            marcar("Rd");
        }
        if (otra) marcar("Tmem");
        return true;
    }
    // A write without its cycle is marked at once; the previous period is consulted for reads
    // only.
    if (escritura) {
        marcar("Wr");
        if (otra) marcar("Tmem");
    }
    // A read without its cycle collides unless the cycle started in the period before.
    if (!lectura) return true;
    const int32_t mem = ObtenerNumeroSenalMaquina(QStringLiteral("Mem"));
    // With no signal bound to "Mem", or in period 1, there is no earlier cycle to find, so the
    // read is marked directly. In period 5, a "Mem" with a value in period 4 clears the read,
    // while "-" there does not.
    if (mem != 0 && e.PeriodoActual > 1) {
        bool ok = false;
        const bool antes = HayCicloEn(static_cast<int16_t>(e.PeriodoActual - 1), mem, &ok);
        // Leaves before marking, because a failed query does not prove that the cycle was missing.
        if (!ok) return false;
        if (antes) return true;
    }
    marcar("Rd");
    return true;
}

// Marks the read ports in use while "Lr" writes the bank. X and Y count whenever they take part,
// whatever source their value names.
void MarcarColisionesBancoRegistro(const SenalesColision& senales, int32_t color, plat::Lienzo& w) {
    const LecturaRoles roles;  // one reading of the roles row for the whole drawing
    const Estado& e = estado();
    const bool escrito = std::any_of(senales.cbegin(), senales.cend(), [](const SenalColision& s) {
        return Toca(s, "BR") && s.rol == QLatin1String("Lr");
    });
    if (!escrito) return;
    const bool x = Buscar(senales, "X") != nullptr;
    const bool y = Buscar(senales, "Y") != nullptr;
    const auto marcar = [&](const QString& puerto) {
        DibujarBancoRegistro(puerto, color, e.PosicionBancoRegistroX, e.PosicionBancoRegistroY, w);
    };
    // Only the ports the machine has: with one, both inputs read through "Dir_A".
    switch (e.Configuracion.OpcionSalidasBancoRegistro) {
        case 1:
            // X and Y together still mark the single port once; in the two-port case below each
            // input answers for its own port.
            if (x || y) marcar(QStringLiteral("Dir_A"));
            break;
        case 2:
            if (x) marcar(QStringLiteral("Dir_A"));
            if (y) marcar(QStringLiteral("Dir_B"));
            break;
        default: break;
    }
}

// Counts only signals that end on a bus, so several readers never collide.
void MarcarColisionesBus(const SenalesColision& senales, int32_t color, plat::Lienzo& w) {
    const Estado& e = estado();
    const auto conductores = [&senales](const char* bus) {
        return std::count_if(senales.cbegin(), senales.cend(),
                             [bus](const SenalColision& s) { return s.hasta == QLatin1String(bus); });
    };
    const auto marcar = [&](const char* bus) {
        DibujarUc(QString::fromLatin1(bus), color, e.PosicionUcX, e.PosicionUcY, w);
    };
    switch (e.Configuracion.OpcionBus) {
        case 1:
            // A shared bus adds both counts: one driver for "BD" and one for "BDir" make 2 and
            // collide. With separate buses the same pair gives 1 and 1, and nothing is marked.
            if (conductores("BD") + conductores("BDir") > 1) marcar("BD/BDir");
            break;
        case 2:
            if (conductores("BD") > 1) marcar("BD");
            if (conductores("BDir") > 1) marcar("BDir");
            break;
        default: break;
    }
}
