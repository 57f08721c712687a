#pragma once
// A period view has one window for the whole process: created when first needed, shown the
// way the mounting decides (a child of the main window), and forgotten the moment it closes,
// so a closed view is never drawn on. Only the open window reports its closing: a window
// closed earlier and deleted late says nothing about the one open now.
#include <QCloseEvent>
#include <QWidget>
#include <functional>

using PresentadorVista = std::function<void(QWidget*)>;
using AvisoCierreVista = std::function<void()>;

template <class T, class Base = QWidget>
class VistaUnica : public Base {
public:
    // The open window, or null while it is closed.
    static T* actual() { return instancia_; }
    // The window, opened (empty) when it was closed.
    static T& abrir() {
        if (!instancia_) {
            instancia_ = new T;
            if (presentador_)
                presentador_(instancia_);
            else
                instancia_->show();
        }
        return *instancia_;
    }
    static void setPresentador(PresentadorVista p) { presentador_ = std::move(p); }
    // Runs when the open window closes, or is deleted without closing.
    static void setAvisoCierre(AvisoCierreVista a) { avisoCierre_ = std::move(a); }

protected:
    explicit VistaUnica(QWidget* parent = nullptr) : Base(parent) {
        this->setAttribute(Qt::WA_DeleteOnClose);
    }
    ~VistaUnica() override { soltar(); }
    void closeEvent(QCloseEvent* e) override {
        soltar();
        Base::closeEvent(e);
    }

private:
    void soltar() {
        if (instancia_ != this) return;
        instancia_ = nullptr;
        if (avisoCierre_) avisoCierre_();
    }
    static inline T* instancia_ = nullptr;
    static inline PresentadorVista presentador_;
    static inline AvisoCierreVista avisoCierre_;
};
