/*
 * Keeps an editable combo's list, text and value in step with a result set. The value is not
 * stored but looked up from the text whenever it is asked for, so it follows typing, choosing and
 * reloading alike. Text changes meet in one check against the last reported text, which drops
 * repeats.
 */
#include "platform/ui/DataCombo.h"

#include "platform/db/Recordset.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace plat {

DataCombo::DataCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Typed text must stay as typed: no completion may turn "PU" into "PUSH" behind the user.
    setCompleter(nullptr);
    connect(this, &QComboBox::currentTextChanged, this, &DataCombo::avisarSiCambio);
}

void DataCombo::setRowSource(const Recordset& r) {
    const QString texto = Text();
    const int cursor = lineEdit()->cursorPosition();
    recargando_ = true;
    {
        const QSignalBlocker bloqueo(this);
        clear();
        const int cLista = r.indiceColumna(listField_);
        const int cValor = r.indiceColumna(boundColumn_);
        const int filas = r.isOpen() ? r.RecordCount() : 0;
        for (int i = 0; i < filas; ++i) {
            const QVector<QVariant> fila = r.filaVisible(i);
            addItem(fila.value(cLista).toString(), fila.value(cValor).toString());
        }
        // Qt selects the first row inserted into an empty combo, so that selection is dropped
        // before the old text is put back.
        setCurrentIndex(-1);
        setEditText(texto);
        const int f = filaDelTexto();
        if (f >= 0) {
            setCurrentIndex(f);
            setEditText(texto);
        }
        lineEdit()->setCursorPosition(cursor);
    }
    recargando_ = false;
}

void DataCombo::setText(const QString& texto) {
    const int f = findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Choosing the row that is already current would leave typed text in place, so that case goes
    // through setEditText.
    if (f >= 0 && f != currentIndex()) {
        setCurrentIndex(f);  // reports the change through currentTextChanged
    } else {
        setEditText(texto);
    }
    avisarSiCambio();  // reports nothing when the text is unchanged
}

int DataCombo::filaDelTexto() const {
    const QString texto = Text();
    // The current row comes first: when two rows show the same text, the one chosen keeps its own
    // value.
    if (currentIndex() >= 0 && itemText(currentIndex()) == texto) return currentIndex();
    return findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

QString DataCombo::BoundText() const {
    const int f = filaDelTexto();
    return f >= 0 ? itemData(f).toString() : Text();
}

void DataCombo::setBoundText(const QString& valor) {
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toString() == valor) {
            setText(itemText(i));
            return;
        }
    }
    // A value that no row has becomes the text itself.
    setText(valor);
}

bool DataCombo::elegido() const {
    const QString valor = BoundText();
    // Text "PU" with no matching row has the value "PU", so nothing is chosen; a row "PUSH" with
    // value "12" counts as chosen.
    return !valor.isEmpty() && valor != Text();
}

void DataCombo::avisarSiCambio() {
    if (recargando_) return;
    const QString texto = Text();
    if (texto == ultimoTexto_) return;
    // Stored before the signal, so a slot that assigns the same text again does not set off
    // another report.
    ultimoTexto_ = texto;
    Q_EMIT Change();
}

}  // namespace plat
