// Test entry point: one QApplication for the whole executable, offscreen.
#include <gtest/gtest.h>

#include "platform/ui/FuenteVentanas.h"
#include "platform/ui/Traducciones.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The windows are tested in the font they are laid out for, as the program shows them.
    plat::PonerFuenteVentanas();
    plat::CargarTraduccionesQt();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
