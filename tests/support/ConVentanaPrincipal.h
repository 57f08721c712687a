#pragma once
// A fresh seeded database and the main window shown, not started: the views open inside it
// and its toolbar records them.
#include "support/Espera.h"
#include "support/Fixtures.h"
#include "views/MDIForm1.h"

#include <memory>

class ConVentanaPrincipal : public BaseDatosSembrada {
protected:
    void SetUp() override {
        BaseDatosSembrada::SetUp();
        principal_ = std::make_unique<MDIForm1>();
        ASSERT_TRUE(mostrarActiva(principal_.get()));  // its subwindows are active only then
    }
    void TearDown() override {
        principal_.reset();
        BaseDatosSembrada::TearDown();
    }
    MDIForm1& principal() const { return *principal_; }

private:
    std::unique_ptr<MDIForm1> principal_;
};
