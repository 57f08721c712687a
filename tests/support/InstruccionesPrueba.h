#pragma once
// Stored instructions written straight into a test database, and reading rows back.
#include "store/ConexionBD.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariant>

namespace prueba {

inline void sql(const QString& s, const QVariantList& p = {}) {
    QString e;
    ASSERT_TRUE(ConexionBD().Tutorial().Execute(s, p, &e)) << s.toStdString() << ": " << e.toStdString();
}

inline QVector<QVector<QVariant>> filas(const QString& s, const QVariantList& p = {}) {
    const plat::ResultadoConsulta r = ConexionBD().Tutorial().Consultar(s, p);
    EXPECT_TRUE(r.ok) << s.toStdString() << ": " << r.error.toStdString();
    return r.filas;
}

inline QVariant valor(const QString& s, const QVariantList& p = {}) {
    return filas(s, p).value(0).value(0);
}

inline int cuenta(const QString& tabla, int instruccion) {
    return valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE INSTRUCCION_NUMERO = ?").arg(tabla),
                 {instruccion})
        .toInt();
}

// The "INS" counter set to `codigo` (the row is created when the database has none).
inline void ponerContador(int codigo) {
    sql(QStringLiteral("DELETE FROM TB_Sistema_Tipo WHERE TIPO = 'INS'"));
    sql(QStringLiteral("INSERT INTO TB_Sistema_Tipo (TIPO, Codigo) VALUES ('INS', ?)"), {codigo});
}

inline QVariant contador() {
    return valor(QStringLiteral("SELECT Codigo FROM TB_Sistema_Tipo WHERE TIPO = 'INS'"));
}

// An operation of our own, so tests do not depend on the seed's mnemonics.
inline void ponerOperacion(int numero, const QString& mnemonico) {
    sql(QStringLiteral("DELETE FROM TB_Operaciones WHERE OPERACION_NUMERO = ?"), {numero});
    sql(QStringLiteral("INSERT INTO TB_Operaciones (OPERACION_NUMERO, DESCRIPCION, "
                       "NUMERO_DE_ELEMENTOS, TIPO) VALUES (?, ?, 2, 1)"),
        {numero, mnemonico});
}

struct Guardada {
    int numero;
    int operacion;
    QString estado = QStringLiteral("I");
    QStringList operandos;  // in ELEMENTO_ORDEN order, from 1
    QString modo = QStringLiteral("1");
    bool conCaracteristicas = true;
};

// Writes an instruction with its operand rows and, unless told otherwise, its
// characteristics row (two read ports, separate buses, links X and Y).
inline void guardar(const Guardada& g) {
    sql(QStringLiteral("INSERT INTO TB_Instrucciones (INSTRUCCION_NUMERO, OPERACION_NUMERO, "
                       "ESTADO_FLAG, DIA_CREADO, ULTIMO_DIA_MODIFICADO) VALUES (?, ?, ?, "
                       "'2024-03-01', '2024-03-02')"),
        {g.numero, g.operacion, g.estado});
    for (int i = 0; i < g.operandos.size(); ++i) {
        sql(QStringLiteral("INSERT INTO TB_Instrucciones_Elementos (INSTRUCCION_NUMERO, "
                           "ELEMENTO_ORDEN, DESCRIPCION) VALUES (?, ?, ?)"),
            {g.numero, i + 1, g.operandos[i]});
    }
    if (g.conCaracteristicas) {
        sql(QStringLiteral("INSERT INTO TB_Instrucciones_Caracteristicas (INSTRUCCION_NUMERO, "
                           "opc_bus, opc_br_entradas, opc_br_salidas, opc_br_salidas_alu1, "
                           "opc_br_salidas_alu2, opc_tipocp, opc_numero_alu, tipodireccionamiento, "
                           "opc_conexion_buses, opc_conexion_cp_alu, opc_conexion_bd_alu) VALUES "
                           "(?, 2, 1, 2, 0, 1, 2, 1, ?, 1, 1, 2)"),
            {g.numero, g.modo});
    }
}

// Instructions desde..hasta of one operation, incomplete, each with its number as its one
// operand ("R" + number) and the characteristics row that guardar writes.
inline void guardarSeguidas(int desde, int hasta, int operacion) {
    sql(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT ? UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                       "INSERT INTO TB_Instrucciones SELECT x, ?, 'I', '2024-03-01', '2024-03-02' FROM n"),
        {desde, hasta, operacion});
    sql(QStringLiteral("INSERT INTO TB_Instrucciones_Elementos SELECT INSTRUCCION_NUMERO, 1, "
                       "'R' || INSTRUCCION_NUMERO FROM TB_Instrucciones WHERE INSTRUCCION_NUMERO "
                       "BETWEEN ? AND ?"),
        {desde, hasta});
    sql(QStringLiteral("INSERT INTO TB_Instrucciones_Caracteristicas (INSTRUCCION_NUMERO, "
                       "opc_bus, opc_br_entradas, opc_br_salidas, opc_br_salidas_alu1, "
                       "opc_br_salidas_alu2, opc_tipocp, opc_numero_alu, tipodireccionamiento, "
                       "opc_conexion_buses, opc_conexion_cp_alu, opc_conexion_bd_alu) SELECT "
                       "INSTRUCCION_NUMERO, 2, 1, 2, 0, 1, 2, 1, '1', 1, 1, 2 FROM TB_Instrucciones "
                       "WHERE INSTRUCCION_NUMERO BETWEEN ? AND ?"),
        {desde, hasta});
}

}  // namespace prueba
