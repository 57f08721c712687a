#pragma once
// The pictures at the top of the wizard's first three steps: the unit as the option chosen
// below it builds it. They are drawn, not stored, so they stay sharp at any screen density.
#include <QRectF>
#include <QWidget>
#include <array>

class IlustracionAsistente : public QWidget {
    Q_OBJECT
public:
    enum class Figura {
        BusCompartido,   // control unit, memory and ALU on one address and data bus
        BusesSeparados,  // the same on a data bus and an address bus
        BancoRegistros,  // the register bank and the ALU inputs its read ports feed
        CpManual,        // program counter incremented through the ALU
        CpAutoincremento,
    };

    explicit IlustracionAsistente(QWidget* parent = nullptr);

    void setFigura(Figura f);
    Figura figura() const { return figura_; }
    // Register bank: the ALU input fed by each read port (0 X, 1 Y, 2 both, -1 none); a
    // second entry below 0 with `puertos` 1 draws one port.
    void setPuertos(int puertos, int entrada1, int entrada2);
    // The part of the figure shown, on its 500 x 250 sheet: the whole sheet unless set, so
    // that a small place can show one unit of the figure at a readable size.
    void setRecorte(const QRectF& parte);
    // How many pixels one unit of the sheet takes: the figure's texts are kLetra units high.
    double escala() const;
    static constexpr int kLetra = 11;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Figura figura_ = Figura::BusCompartido;
    int puertos_ = 1;
    std::array<int, 2> entradas_{0, 0};
    QRectF recorte_;
};
