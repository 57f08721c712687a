// The catalog windows over a full store: 10,000 stored instructions of 10 periods and 5
// signals each. Times every command of the record and search windows: opening, a step,
// Guardar, a delete with its checks (and a refused one), and a keystroke in a search box.
// Each command runs right after a RefrescarRecordsets too, when every shared result set is
// still unread, since a write first makes the unread result sets over its table read their
// rows. A save commits to the disk: on a busy machine the disk's sync alone can pass 16 ms,
// so run it with TMPDIR on a RAM disk (TMPDIR=/dev/shm) to time the program's own work.
#include "Escenario.h"
#include "admin/SYS_Elementos.h"
#include "admin/SYS_Elementos_Buscar.h"
#include "admin/SYS_Operaciones.h"
#include "admin/SYS_Operaciones_Buscar.h"
#include "admin/SYS_Senales.h"
#include "admin/SYS_Senales_Buscar.h"
#include "admin/VentanaBusqueda.h"
#include "platform/ui/Mensajes.h"
#include "store/BaseDatos.h"
#include "store/ConexionBD.h"
#include "views/MDIForm1.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kVeces = 20;

// 10,000 instructions over the 16 seed operations, two operands each, 10 periods of 5 signals.
const char* const kLlenado = R"(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
INSERT INTO TB_Instrucciones (INSTRUCCION_NUMERO, OPERACION_NUMERO, ESTADO_FLAG, DIA_CREADO,
                              ULTIMO_DIA_MODIFICADO)
SELECT i, 1 + i % 16, 'A', '2026-01-01', '2026-01-02' FROM n;
INSERT INTO TB_Instrucciones_Elementos (INSTRUCCION_NUMERO, ELEMENTO_ORDEN, DESCRIPCION)
SELECT INSTRUCCION_NUMERO, 1, 'AX' FROM TB_Instrucciones;
INSERT INTO TB_Instrucciones_Elementos (INSTRUCCION_NUMERO, ELEMENTO_ORDEN, DESCRIPCION)
SELECT INSTRUCCION_NUMERO, 2, 'BX' FROM TB_Instrucciones;
WITH RECURSIVE p(s) AS (SELECT 1 UNION ALL SELECT s + 1 FROM p WHERE s < 10),
               k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j < 4)
INSERT INTO TB_Instrucciones_Secuencias (INSTRUCCION_NUMERO, SECUENCIA_NUMERO, SEÑAL_NUMERO, VALOR)
SELECT i.INSTRUCCION_NUMERO, p.s, 1 + (p.s * 5 + k.j) % 22, '1'
FROM TB_Instrucciones i, p, k;
UPDATE TB_Sistema_Tipo SET Codigo = 10000 WHERE TIPO = 'INS';
COMMIT;
)";

struct Medida {
    std::vector<double> ms;
    void anotar(const std::function<void()>& f) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
};

void informar(const char* que, Medida& m) {
    std::sort(m.ms.begin(), m.ms.end());
    std::printf("%-58s mediana %7.3f ms, peor %7.3f ms%s\n", que, m.ms[m.ms.size() / 2], m.ms.back(),
                m.ms.back() > 16.0 ? "  > 16 ms" : "");
}

void cerrar(QWidget* w) {
    if (auto* s = qobject_cast<QMdiSubWindow*>(w->parentWidget())) s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Fills the required fields of a new row with storable values.
void rellenar(VentanaCatalogo* v, int n) {
    for (const CampoCatalogo& c : v->definicion().campos) {
        QWidget* w = v->findChild<QWidget*>(QString::fromUtf8(c.control));
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(c.comprobacion != Comprobacion::Ninguna ? QStringLiteral("1")
                                                                : QStringLiteral("B%1").arg(n));
        else if (auto* l = qobject_cast<QComboBox*>(w); l && c.faltaMensaje)
            l->setCurrentIndex(0);
    }
}

template <class W>
void medirVentana(MDIForm1& m, const char* nombre) {
    const std::string n(nombre);
    for (bool tras : {false, true}) {
        const std::string sufijo = tras ? " (tras RefrescarRecordsets)" : "";
        Medida abrir, paso, guardar, borrar;
        for (int i = 0; i < kVeces; ++i) {
            if (tras) RefrescarRecordsets();
            W* v = nullptr;
            abrir.anotar([&] { v = m.mostrarHija<W>(); });
            if (tras) RefrescarRecordsets();
            paso.anotar([&] { v->Siguiente_Click(); });
            v->Nuevo_Click();
            rellenar(v, i);
            if (tras) RefrescarRecordsets();
            guardar.anotar([&] { v->Guardar_Click(); });
            if (tras) RefrescarRecordsets();
            borrar.anotar([&] { v->Eliminar_Click(); });  // answered Yes
            cerrar(v);
        }
        informar((n + ": abrir" + sufijo).c_str(), abrir);
        informar((n + ": Siguiente" + sufijo).c_str(), paso);
        informar((n + ": Guardar una fila nueva" + sufijo).c_str(), guardar);
        informar((n + ": Eliminar con sus comprobaciones" + sufijo).c_str(), borrar);
    }
}

// A delete refused by its check: the operation 1 is used by 625 instructions, the signal 1
// plays a role and the signal 24 is named only by stored sequences.
template <class W>
void medirRechazo(MDIForm1& m, const char* que, const QVariant& clave) {
    Medida r;
    W* v = m.mostrarHija<W>();
    for (int i = 0; i < kVeces; ++i) {
        if (i % 2) RefrescarRecordsets();
        SituarEnClave(rs(QString::fromUtf8(v->definicion().tabla)),
                      QString::fromUtf8(v->definicion().clave), clave);
        v->mostrarFilaActual();
        r.anotar([&] { v->Eliminar_Click(); });
    }
    cerrar(v);
    informar(que, r);
}

template <class W>
void medirBusqueda(MDIForm1& m, const char* nombre, const char* columna, const char* texto) {
    Medida abrir, tecla;
    for (int i = 0; i < kVeces; ++i) {
        W* b = nullptr;
        abrir.anotar([&] { b = m.mostrarHija<W>(); });
        QLineEdit* caja = b->caja(columna);
        QString t;
        for (const QChar c : QString::fromUtf8(texto)) {
            t += c;
            tecla.anotar([&] { caja->setText(t); });
        }
        tecla.anotar([&] { caja->clear(); });
        cerrar(b);
    }
    informar((std::string(nombre) + ": abrir").c_str(), abrir);
    informar((std::string(nombre) + ": una tecla en una caja").c_str(), tecla);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBanco dir;
    if (!crearBase(dir)) return 1;
    QString error;
    if (!ConexionBD().Tutorial().ExecuteScript(QString::fromUtf8(kLlenado), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    ConexionBD().Tutorial().Execute(QStringLiteral(
        "INSERT INTO TB_Señales (SEÑAL_NUMERO, SEÑAL_NOMBRE, DESCRIPCION, TIPO, Sistema) VALUES "
        "(24, 'Aux', 'Señal sin función', 1, 'No')"));
    ConexionBD().Tutorial().Execute(QStringLiteral(
        "INSERT INTO TB_Instrucciones_Secuencias VALUES (10000, 10, 24, '1')"));
    ConexionBD().Tutorial().Execute(QStringLiteral("UPDATE TB_Sistema_Tipo SET Codigo = 24 WHERE TIPO = 'SEN'"));
    std::printf("%d instrucciones, %d filas de secuencias\n", kInstrucciones,
                ConexionBD().Tutorial()
                    .Consultar(QStringLiteral("SELECT count(*) FROM TB_Instrucciones_Secuencias"))
                    .filas.value(0).value(0).toInt());
    plat::setRespondedor([](const plat::Mensaje& m) {
        return m.botones == plat::Botones::YesNo ? plat::Respuesta::Yes : plat::Respuesta::Ok;
    });
    RefrescarRecordsets();
    MDIForm1 m;
    m.show();

    // The first write to TB_Operaciones after a reopening (the windows' rows "tras
    // RefrescarRecordsets") no longer reads the instruction list's 10,000 rows first: that
    // result set takes its snapshot at its first reading, which no command does.
    medirVentana<SYS_Elementos>(m, "Elementos");
    medirVentana<SYS_Operaciones>(m, "Operaciones");
    medirVentana<SYS_Senales>(m, "Señales");
    medirRechazo<SYS_Operaciones>(m, "Operaciones: Eliminar una operación en uso", 1);
    medirRechazo<SYS_Senales>(m, "Señales: Eliminar una señal con función", 1);
    medirRechazo<SYS_Senales>(m, "Señales: Eliminar una señal de secuencias guardadas", 24);
    medirBusqueda<SYS_Elementos_Buscar>(m, "Busqueda de Elementos", "DESCRIPCION", "Mem");
    medirBusqueda<SYS_Operaciones_Buscar>(m, "Búsqueda de Operaciones", "DESCRIPCION", "PUSH");
    medirBusqueda<SYS_Senales_Buscar>(m, "Búsqueda de señales", "DESCRIPCION", "Operación");
    return 0;
}
