#include "platform/print/Impresora.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <utility>

namespace plat {
namespace {

RespondedorImpresora& respondedor() {
    static RespondedorImpresora r;
    return r;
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
    QPrintDialog dialogo(&impresora, padre);
    // A report is printed whole: no page range, selection or current page to choose.
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialogo.exec() == QDialog::Accepted;
}

void PrepararImpresora(QPrinter& impresora) {
    impresora.setPageSize(QPageSize(QPageSize::A4));
    impresora.setPageOrientation(QPageLayout::Portrait);
    impresora.setColorMode(QPrinter::GrayScale);
}

}  // namespace plat
