#include "platform/print/Impresora.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <utility>

namespace plat {
namespace {

// The nearest the report comes to the paper's edges.
constexpr double kMargenMinimoMm = 10.0;

RespondedorImpresora& respondedor() {
    static RespondedorImpresora r;
    return r;
}

// The printer or the file chosen last, offered again for the rest of the session.
struct UltimaEleccion {
    QString impresora;
    QString archivo;
};
UltimaEleccion& ultima() {
    static UltimaEleccion u;
    return u;
}

// Qt's dialog here shows its page range whatever its options say; a report is printed whole,
// so the range's box is hidden once the dialog has laid itself out.
class DialogoImpresion : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

protected:
    void showEvent(QShowEvent* e) override {
        QPrintDialog::showEvent(e);
        if (auto* rango = findChild<QWidget*>(QStringLiteral("gbPrintRange"))) rango->hide();
    }
};

void ofrecerUltima(QPrinter& impresora) {
    const UltimaEleccion& u = ultima();
    if (!u.archivo.isEmpty())
        impresora.setOutputFileName(u.archivo);
    else if (!u.impresora.isEmpty())
        impresora.setPrinterName(u.impresora);
}

void recordar(const QPrinter& impresora) {
    UltimaEleccion& u = ultima();
    const bool archivo = impresora.outputFormat() == QPrinter::PdfFormat;
    u.archivo = archivo ? impresora.outputFileName() : QString();
    u.impresora = archivo ? QString() : impresora.printerName();
}

}  // namespace

void setRespondedorImpresora(RespondedorImpresora r) { respondedor() = std::move(r); }

bool ElegirImpresora(QPrinter& impresora, QWidget* padre) {
    if (respondedor()) {
        const std::optional<QString> archivo = respondedor()();
        if (!archivo) return false;
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(*archivo);
        return true;
    }
    ofrecerUltima(impresora);
    // Every report is grey: the dialog starts there.
    impresora.setColorMode(QPrinter::GrayScale);
    DialogoImpresion dialogo(&impresora, padre);
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialogo.exec() != QDialog::Accepted) return false;
    impresora.setPrintRange(QPrinter::AllPages);
    recordar(impresora);
    return true;
}

void PrepararImpresora(QPrinter& impresora) {
    impresora.setPageSize(QPageSize(QPageSize::A4));
    impresora.setPageOrientation(QPageLayout::Portrait);
    impresora.setColorMode(QPrinter::GrayScale);
    // Margins of at least 10 mm, wider where the printer cannot print that near the edge or
    // the user asked for more.
    const QMarginsF actuales = impresora.pageLayout().margins(QPageLayout::Millimeter);
    const auto lado = [](double mm) { return std::max(mm, kMargenMinimoMm); };
    impresora.setPageMargins(QMarginsF(lado(actuales.left()), lado(actuales.top()),
                                       lado(actuales.right()), lado(actuales.bottom())),
                             QPageLayout::Millimeter);
}

}  // namespace plat
