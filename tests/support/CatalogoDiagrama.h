/*
 * Seeds a small database for the diagram's tests and builds the figures they expect. SetUp creates
 * the tables from the role list and only then opens the shared result sets over them; the helpers
 * that change a table reopen the sets themselves. Esperado gathers strokes through chained calls,
 * and the stream operator makes a stroke readable when a check fails.
 */
#pragma once
// A small catalog for the diagram's tests: every role bound to its own signal (numbers 101
// to 123, each named by its role word), the unit rows of TB_Elementos, and helpers that
// compare what a canvas recorded with a figure written out by hand.
#include "platform/ui/Lienzo.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "support/Fixtures.h"

#include <QStringList>
#include <ostream>

// The order fixes the numbers, since numeroDeRol adds the position to 101: Li is 101, Lac, at
// position 7, is 108 and Tadbd is 123. A role inserted in the middle shifts those after it. A word
// not in the list gives 100, which no signal has.
inline const QStringList& rolesMaquina() {
    static const QStringList r = {"Li",  "Dit", "Reset", "Lflags", "X",     "Y",    "Selop", "Lac",
                                  "Tac", "Talu", "Lr",   "Dir_A",  "Dir_B", "Lcp",  "Inc",   "Tcp",
                                  "Ldir", "Mem", "Rd",   "Wr",     "Tmem",  "Tbdad", "Tadbd"};
    return r;
}
// The signal number the catalog gives `rol`.
inline int numeroDeRol(const QString& rol) { return 101 + rolesMaquina().indexOf(rol); }

class CatalogoDiagrama : public DirectorioTemporal {
protected:
    void SetUp() override {
        DirectorioTemporal::SetUp();
        plat::Conexion& c = ConexionBD().Tutorial();
        QString error;
        ASSERT_TRUE(c.Abrir(ruta("diagrama.db"), QString(), &error)) << error.toStdString();
        // Each piece starts with a comma because ID, or its value 1, comes before it. One loop
        // builds names and values, so they line up in an INSERT that lists no columns.
        QString columnas, valores, senales;
        for (const QString& rol : rolesMaquina()) {
            columnas += QStringLiteral(", \"%1\" INTEGER").arg(rol);
            valores += QStringLiteral(", %1").arg(numeroDeRol(rol));
            senales += QStringLiteral("INSERT INTO TB_Señales VALUES (%1, '%2', 1);").arg(numeroDeRol(rol)).arg(rol);
        }
        ASSERT_TRUE(c.ExecuteScript(
            QStringLiteral("CREATE TABLE SYS_Parametros_Maquina (ID INTEGER%1);"
                           "INSERT INTO SYS_Parametros_Maquina VALUES (1%2);"
                           "CREATE TABLE TB_Señales (SEÑAL_NUMERO INTEGER, SEÑAL_NOMBRE TEXT, TIPO INTEGER);"
                           "CREATE TABLE TB_Elementos (ELEMENTO_NUMERO INTEGER, DESCRIPCION TEXT, X REAL, Y REAL);")
                    .arg(columnas, valores) +
                senales,
            &error))
            << error.toStdString();
        abrir();
        // Set after the base SetUp, which replaces the whole Estado.
        Estado& e = estado();
        e.ColorNormal = kNormal;
        e.ColorActivacion = kActivacion;
    }

    // Reopens the result sets after the test changed the tables.
    void abrir() {
        for (const char* t : {"SYS_Parametros_Maquina", "TB_Señales", "TB_Elementos"}) {
            plat::Recordset& r = rs(QString::fromUtf8(t));
            r.Close();
            ASSERT_TRUE(r.Open()) << t;
        }
    }

    // Origins the hand-written figures of the data paths are placed from: ALU (3600, 2300),
    // bank at x 1000, counter (6100, 500), control unit (5500, 5500), memory (9000, 2300).
    void origenesDePrueba() {
        Estado& e = estado();
        e.PosicionUcX = 5500;
        e.PosicionUcY = 5500;
        e.PosicionAluX = 3600;
        e.PosicionAluY = 2300;
        e.PosicionCpX = 6100;
        e.PosicionCpY = 500;
        e.PosicionBancoRegistroX = 1000;
        e.PosicionMemoriaX = 9000;
        e.PosicionMemoriaY = 2300;
    }

    // The role is spliced in because a column name cannot be bound as a parameter. Its TB_Señales
    // row stays: after sinSenal("Lac") signal 108 still exists, but no role leads to it.
    void sinSenal(const QString& rol) {
        ASSERT_TRUE(ConexionBD().Tutorial().Execute(
            QStringLiteral("UPDATE SYS_Parametros_Maquina SET \"%1\" = NULL").arg(rol)));
        abrir();
    }

    // ELEMENTO_NUMERO stays null, and a second call with the same alias adds another row instead
    // of moving the first.
    void ponerElemento(const QString& alias, double x, double y) {
        ASSERT_TRUE(ConexionBD().Tutorial().Execute(
            QStringLiteral("INSERT INTO TB_Elementos (DESCRIPCION, X, Y) VALUES (?, ?, ?)"),
            {alias, x, y}));
        abrir();
    }

public:
    // Colours keep red in the lowest byte and green in the next, unlike a QRgb.
    static constexpr int32_t kNormal = 0x000000;
    static constexpr int32_t kActivacion = 0x0000FF;  // red
    static constexpr int32_t kOtro = 0x00FF00;        // green
};

// Building a hand-written figure: strokes relative to an origin, in one colour.
struct Esperado {
    double ox = 0, oy = 0;
    int32_t color = 0;
    int32_t colorTexto = 0;
    QVector<plat::Primitiva> p;

    // The origin is added as the stroke is stored, so a later en() moves only what follows it:
    // en(3600, 2300).lin(0, 0, 100, 50) stores (3600, 2300)-(3700, 2350).
    Esperado& lin(double a, double b, double c, double d) {
        p.append({plat::Primitiva::Tipo::Linea, ox + a, oy + b, ox + c, oy + d, plat::Pluma::Solida1, color, {}});
        return *this;
    }
    // The last two arguments are the opposite corner, not a width and a height.
    Esperado& caja(double a, double b, double c, double d) {
        p.append({plat::Primitiva::Tipo::Caja, ox + a, oy + b, ox + c, oy + d, plat::Pluma::Solida1, color, {}});
        return *this;
    }
    // A text has a single point, so the second one stays 0, 0 without the origin.
    Esperado& txt(double a, double b, const QString& t) {
        p.append({plat::Primitiva::Tipo::Texto, ox + a, oy + b, 0, 0, plat::Pluma::Solida1, colorTexto, t});
        return *this;
    }
    Esperado& en(double x, double y) {
        ox = x;
        oy = y;
        return *this;
    }
    Esperado& colores(int32_t trazo, int32_t texto) {
        color = trazo;
        colorTexto = texto;
        return *this;
    }
    Esperado& colores(int32_t ambos) { return colores(ambos, ambos); }
};

namespace plat {
// Declared in plat so that GoogleTest finds it through the argument's type. The pen is not
// printed: strokes that differ only in it read alike.
inline std::ostream& operator<<(std::ostream& o, const Primitiva& p) {
    const char* tipo = p.tipo == Primitiva::Tipo::Linea ? "linea" : p.tipo == Primitiva::Tipo::Caja ? "caja" : "texto";
    o << tipo << " (" << p.x1 << ", " << p.y1 << ")";
    if (p.tipo != Primitiva::Tipo::Texto) o << "-(" << p.x2 << ", " << p.y2 << ")";
    o << " color " << std::hex << p.color << std::dec;
    if (p.tipo == Primitiva::Tipo::Texto) o << " \"" << p.texto.toStdString() << "\"";
    return o;
}
}  // namespace plat
