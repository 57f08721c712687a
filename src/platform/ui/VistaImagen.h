#pragma once
// A widget with a persistent image: what is drawn on its canvas stays (but for a band the
// canvas is told to erase), and a repaint copies the image back; closing the view discards it.
#include "platform/ui/Lienzo.h"

#include <QWidget>
#include <memory>

namespace plat {

class VistaImagen : public QWidget {
    Q_OBJECT
public:
    explicit VistaImagen(QWidget* parent = nullptr);

    Lienzo& lienzo() { return *lienzo_; }
    const QImage& imagen() const { return lienzo_->imagen(); }
    // What has been drawn, without the blank rest of the image (see LienzoImagen::extension).
    QRect extension() const { return lienzo_->extension(); }
    // Twips -> pixels at this view's logical resolution.
    int aPixeles(double twips) const { return lienzo_->aPixeles(twips); }
    // Makes the image at least this large, keeping what it holds.
    void asegurarTamano(QSize pixeles) { lienzo_->asegurarTamano(pixeles); }
    double dpi() const { return lienzo_->dpi(); }
    // Sets the outer size in twips.
    void setTamanoTwips(double ancho, double alto);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    std::unique_ptr<LienzoImagen> lienzo_;
};

}  // namespace plat
