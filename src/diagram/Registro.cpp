/*
 * Keeps the shared origins of the units and drives their drawing. CargarPosicionesElementos fills
 * the origins in Estado; DibujarComputadora then empties the signal list and lets the units append
 * their signals while they draw. DibujarSenalEnUnidades later redraws one named part at those same
 * origins, so the origins must be loaded before either drawing call.
 */
#include "diagram/Registro.h"

#include "diagram/Alu.h"
#include "diagram/BancoRegistro.h"
#include "diagram/Conexiones.h"
#include "diagram/Cp.h"
#include "diagram/Memoria.h"
#include "diagram/Uc.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"

void CargarPosicionesElementos() {
    Estado& e = estado();
    plat::Recordset& r = rs(QStringLiteral("TB_Elementos"));
    r.MoveFirst();
    while (!r.EOF_()) {
        const QString alias = r.Texto(QStringLiteral("DESCRIPCION"));
        const double x = r.Fields(QStringLiteral("X")).toDouble();
        const double y = r.Fields(QStringLiteral("Y")).toDouble();
        if (alias == QLatin1String("UC")) {
            e.PosicionUcX = x;
            e.PosicionUcY = y;
        } else if (alias == QLatin1String("ALU")) {
            e.PosicionAluX = x;
            e.PosicionAluY = y;
        } else if (alias == QLatin1String("BR")) {
            e.PosicionBancoRegistroX = x;
            // A row with Y 3000 gives an origin at 3500 under a shared bus and at 3000 otherwise.
            e.PosicionBancoRegistroY = e.Configuracion.OpcionBus == 1 ? y + 500 : y;
        } else if (alias == QLatin1String("CP")) {
            e.PosicionCpX = x;
            e.PosicionCpY = y;
        } else if (alias == QLatin1String("Mem")) {
            e.PosicionMemoriaX = x;
            e.PosicionMemoriaY = static_cast<float>(y);
        }
        r.MoveNext();
    }
}

void RegistrarSenal(const QString& rol) {
    Estado& e = estado();
    // at(): a registration past the last slot is an error for the caller, never a write
    // outside the list.
    QString& casilla = e.SenalesMaquina.at(static_cast<size_t>(e.NumeroSenalesMaquina + 1));
    // Slot 0 is not filled: with a count of 0 the first signal goes to slot 1. The count rises
    // after at(), so a registration past the end throws and leaves it as it was.
    ++e.NumeroSenalesMaquina;
    casilla = QString::number(ObtenerNumeroSenalMaquina(rol));
}

void RegistrarYDibujar(std::initializer_list<const char*> roles, DibujoParte dibujar, double x,
                       double y, plat::Lienzo& w) {
    for (const char* rol : roles) {
        const QString r = QString::fromUtf8(rol);
        // The order of the roles fixes their slot numbers, so reordering a caller's list renumbers
        // its signals.
        RegistrarSenal(r);
        dibujar(r, estado().ColorNormal, x, y, w);
    }
}

void DibujarComputadora(plat::Lienzo& w) {
    const LecturaRoles roles;  // one reading of the roles row for the whole drawing
    plat::LoteTrazos lote(w);
    Estado& e = estado();
    // List and count are reset together: with the count kept, a second drawing would append after
    // the old slots and in time run past the end.
    e.SenalesMaquina = {};
    e.NumeroSenalesMaquina = 0;
    CargarSenalesUc(e.PosicionUcX, e.PosicionUcY, w);
    CargarSenalesAlu(e.PosicionAluX, e.PosicionAluY, w);
    CargarSenalesBancoRegistro(e.PosicionBancoRegistroX, e.PosicionBancoRegistroY, w);
    CargarSenalesCp(e.PosicionCpX, e.PosicionCpY, w);
    DibujarConexiones(w, e.ColorNormal);
}

void DibujarSenalEnUnidades(const QString& nombre, int32_t color, plat::Lienzo& w) {
    const LecturaRoles roles;  // one reading of the roles row for the whole drawing
    const Estado& e = estado();
    DibujarUc(nombre, color, e.PosicionUcX, e.PosicionUcY, w);
    DibujarCp(nombre, color, e.PosicionCpX, e.PosicionCpY, w);
    DibujarBancoRegistro(nombre, color, e.PosicionBancoRegistroX, e.PosicionBancoRegistroY, w);
    DibujarMemoria(nombre, color, e.PosicionMemoriaX, e.PosicionMemoriaY, w);
    DibujarAlu(nombre, color, e.PosicionAluX, e.PosicionAluY, w);
}
