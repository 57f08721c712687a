#pragma once
// Shared fixtures: every test runs in its own temporary working directory.
#include "platform/ui/Mensajes.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVector>

// The words of the database engine's own messages that `texto` contains ("database is
// locked", "table ... already exists", ...), empty when none: no message may show them.
QString TextoDelMotor(const QString& texto);

// Records every message box and answers it (Ok, or the answer queued in `respuestas`). A box
// that shows the engine's English fails the test.
struct BuzonMensajes {
    QVector<plat::Mensaje> vistos;
    QVector<plat::Respuesta> respuestas;
    void instalar();
    static void quitar();
};

// A temporary working directory, the shared state at its start values, the message boxes
// recorded. The database is not opened.
class DirectorioTemporal : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString ruta(const QString& nombre) const { return dir_.filePath(nombre); }

    BuzonMensajes mensajes;

private:
    QTemporaryDir dir_;
    QString anterior_;
};

// Also a fresh seeded database, opened, with every shared result set open.
class BaseDatosSembrada : public DirectorioTemporal {
protected:
    void SetUp() override;
    // Runs one statement on the program's connection; the test fails when it is refused.
    void sql(const QString& sentencia, const QVariantList& params = {});
};
