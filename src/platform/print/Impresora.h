#pragma once
// Choosing the printer of a report: the system's printers, or "Print to file" as PDF. Tests
// install a responder that answers the chooser, as the message-box responder does.
#include <QString>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace plat {

// Shows the printer chooser over `padre`, on the choice made last in this session and in
// grey. It offers no page range: a report is printed whole. True when a printer (or a file)
// was chosen and `impresora` now prints there; false when the user cancelled.
bool ElegirImpresora(QPrinter& impresora, QWidget* padre);

// Answers the chooser in place of the user: the PDF file to print into, or no value to
// cancel. An empty function restores the real dialog.
using RespondedorImpresora = std::function<std::optional<QString>()>;
void setRespondedorImpresora(RespondedorImpresora r);

// What every report is printed on, whatever was chosen in the dialog: A4, portrait,
// grayscale, at least 10 mm from every edge of the paper and inside the printer's margins.
void PrepararImpresora(QPrinter& impresora);

}  // namespace plat
