#pragma once
// An instruction being designed on the largest computer (23 signals: separate linked buses,
// two read ports, a self-incrementing counter), its three views open inside the main window,
// its stored periods and solution rows written by the test, and ways to read what the views
// show: the colours on the two pictures and the lines of the signal list.
#include "diagram/Registro.h"
#include "store/ConexionBD.h"
#include "store/Estado.h"
#include "store/Lectores.h"
#include "store/SenalesTemp.h"
#include "support/ConVentanaPrincipal.h"
#include "support/InstruccionesPrueba.h"
#include "views/CPU_Cronograma.h"
#include "views/CPU_Grafico.h"
#include "views/CPU_Historial.h"
#include "views/Cronograma.h"
#include "views/Navegacion.h"

#include <QImage>
#include <QMap>
#include <QStringList>
#include <algorithm>
#include <climits>

class TrabajoEnPeriodos : public ConVentanaPrincipal {
public:
    // Four colours no drawing shares with another.
    static constexpr int32_t kNormal = 0x000000;
    static constexpr int32_t kActivacion = 0x0000FF;
    static constexpr int32_t kColision = 0x00C0C0;
    static constexpr int32_t kSolucion = 0xFF0000;

protected:
    void SetUp() override {
        ConVentanaPrincipal::SetUp();
        Estado& e = estado();
        ConfiguracionMaquina& c = e.Configuracion;
        c.OpcionBus = 2;
        c.OpcionConexionBuses = 1;
        c.OpcionNumeroAlu = 1;
        c.OpcionEntradasBancoRegistro = 1;
        c.OpcionSalidasBancoRegistro = 2;
        c.OpcionSalidasBancoRegistroAlu = {0, 0, 1};
        c.OpcionTipoCp = 2;
        c.OpcionConexionCpAlu = 0;
        c.OpcionConexionBdAlu = 2;
        LeerParametrosCronograma();
        e.ColorNormal = kNormal;
        e.ColorActivacion = kActivacion;
        e.ColorColision = kColision;
        e.ColorSolucion = kSolucion;
        e.InstruccionActual = 1;
        e.OperacionActual = QStringLiteral("MOV");
        e.ModoApertura = 1;
        e.PeriodoActual = 1;
        e.SenalesMaquina = {};
        e.NumeroSenalesMaquina = 0;
        CargarPosicionesElementos();
        DibujarComputadora(CPU_Grafico::abrir().lienzo());
        ASSERT_TRUE(CrearTablaSenalesTemp());
        DibujarRejillaCronograma(CPU_Cronograma::abrir());
        CPU_Historial::abrir();
    }

    static int numero(const QString& rol) { return ObtenerNumeroSenalMaquina(rol); }

    // A stored row of instruction 1.
    void guardar(int periodo, const QString& rol, const QString& valor) {
        sql(QStringLiteral("INSERT INTO TB_Instrucciones_Secuencias VALUES (1, ?, ?, ?)"),
            {periodo, numero(rol), valor});
    }

    // The solution row of `periodo` in the work table: the given cells, "0" in the others.
    void solucion(int periodo, const QMap<QString, QString>& celdas) {
        const Estado& e = estado();
        QStringList columnas, marcas;
        QVariantList valores;
        for (int m = 1; m <= e.NumeroSenalesMaquina; ++m) {
            columnas << QStringLiteral("\"%1\"").arg(e.SenalesMaquina[size_t(m)]);
            marcas << QStringLiteral("?");
            valores << QStringLiteral("0");
        }
        for (auto i = celdas.cbegin(); i != celdas.cend(); ++i)
            valores[columnas.indexOf(QStringLiteral("\"%1\"").arg(numero(i.key())))] = i.value();
        sql(QStringLiteral("INSERT INTO SenalesTemp (%1, Secuencia) VALUES (%2, ?)")
                .arg(columnas.join(u','), marcas.join(u',')),
            valores + QVariantList{10000 + periodo});
    }

    // The stored rows are read into the work table and period 1 is lit on every view.
    void abrirEnPeriodo1() {
        RefrescarRecordsets();
        ASSERT_TRUE(GenerarCronograma());
        IrAPeriodo(1);
    }

    static QImage grafico() {
        CPU_Grafico* g = CPU_Grafico::actual();
        return g ? g->imagen().copy() : QImage();
    }
    static QImage cronograma() {
        CPU_Cronograma* c = CPU_Cronograma::actual();
        return c ? c->Picture1().imagen().copy() : QImage();
    }

    // Pixels of `color` in columns [x0, x1) of `imagen`.
    static int pixeles(const QImage& imagen, int32_t color, int x0 = 0, int x1 = INT_MAX) {
        const QRgb buscado = plat::colorDesdeValor(color).rgb() & 0xFFFFFF;
        int n = 0;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = std::max(0, x0); x < std::min(x1, imagen.width()); ++x)
                n += (imagen.pixel(x, y) & 0xFFFFFF) == buscado;
        return n;
    }

    // Pixels of `color` in the column of period `p` of the timing diagram, its edges left out.
    static int pixelesPeriodo(int p, int32_t color) {
        CPU_Cronograma* c = CPU_Cronograma::actual();
        if (!c) return 0;
        // Column p runs from InicioCronograma + p T to the next; AnchoHastaColumna adds the
        // arrowheads' 50 twips.
        const int x0 = c->Picture1().aPixeles(AnchoHastaColumna(p - 1) - 50) + 2;
        const int x1 = c->Picture1().aPixeles(AnchoHastaColumna(p) - 50) - 2;
        return pixeles(cronograma(), color, x0, x1);
    }

    // "Secuencia: signal numbers" of the signal list; the numbers in ascending order.
    static QString historial() {
        const auto r = ConexionBD().Tutorial().Consultar(QStringLiteral(
            "SELECT SECUENCIA_NUMERO, SEÑAL_NUMERO FROM HistorialTemp ORDER BY SEÑAL_NUMERO"));
        QStringList senales;
        QString secuencia;
        for (const auto& f : r.filas) {
            secuencia = f[0].toString();
            senales << f[1].toString();
        }
        return secuencia + QStringLiteral(": ") + senales.join(u' ');
    }
    static QString lista(int secuencia, const QStringList& roles) {
        QList<int> n;
        for (const QString& r : roles) n << numero(r);
        std::sort(n.begin(), n.end());
        QStringList t;
        for (int i : n) t << QString::number(i);
        return QString::number(secuencia) + QStringLiteral(": ") + t.join(u' ');
    }
};
