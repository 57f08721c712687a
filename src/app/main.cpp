#include "views/MDIForm1.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MELDORA"));
    // The windows are laid out in twips for an 8-point sans; Arial resolves to Liberation Sans,
    // which has its metrics.
    QApplication::setFont(QFont(QStringLiteral("Arial"), 8));
    MDIForm1 principal;
    principal.Arrancar();
    return app.exec();
}
