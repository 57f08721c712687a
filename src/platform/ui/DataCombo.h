#pragma once
// A data combo: a combo box filled from the rows of a result set, showing one column of each
// row (the list field) and giving another as its value (the bound column).
//
// The shown text can be typed or chosen from the list. The value is the bound column of the
// first row whose shown text equals the text exactly; a text that matches no row is its own
// value, as the platform's data combo does. So the combo has a chosen item exactly when its
// value is not empty and differs from its shown text.
#include <QComboBox>
#include <QString>

namespace plat {

class Recordset;

class DataCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DataCombo(QWidget* parent = nullptr);

    void setListField(const QString& columna) { listField_ = columna; }
    void setBoundColumn(const QString& columna) { boundColumn_ = columna; }

    // Fills the list from the visible rows of `r` (shared or a data control's own). The shown
    // text stays as it is and no change is reported: only the list and the value follow.
    void setRowSource(const Recordset& r);

    QString Text() const { return currentText(); }
    // Assigning the text, as a user typing it would: reports a change when it differs.
    void setText(const QString& texto);
    QString BoundText() const;
    // Chooses the row whose value is `valor`; its shown text becomes the text.
    void setBoundText(const QString& valor);
    bool elegido() const;

Q_SIGNALS:
    // The shown text changed (typed, chosen from the list or assigned).
    void Change();

private:
    void avisarSiCambio();
    int filaDelTexto() const;  // list row whose shown text is the text, -1 when none

    QString listField_;
    QString boundColumn_;
    QString ultimoTexto_;
    bool recargando_ = false;
};

}  // namespace plat
