#pragma once
// The signal-roles and pairs windows are children of the main window and centre themselves when
// they load.
#include "platform/ui/Colocacion.h"

#include <QShowEvent>
#include <QWidget>

// A child window of the main window, centred when it is first shown: only then does it stand
// in its frame inside the main window.
class VentanaCentrada : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        if (colocada_) return;
        colocada_ = true;
        plat::CentrarFormulario(this);
    }

private:
    bool colocada_ = false;
};
