#pragma once
// Where a report's PDF goes, and whether every byte got there. The PDF engine does not look at
// what its writes return: a full disk gives a truncated file and a painter that ends with
// success. So the PDF is written through a device that notices the first failed write.
//
// A regular file (or a new name) is written through a QSaveFile, which replaces the file only
// when the whole PDF has been written; on a failure the file under that name stays as it was
// (absent, or the old report). Anything else that already stands at the name (a device, a
// pipe) is written directly and checked: renaming a temporary file over it would put a
// regular file in its place.
#include <QIODevice>
#include <QString>

namespace plat {

// Forwards every write to `destino` and remembers the first that fails; every later write
// fails at once. Its own writes are all or nothing.
class EscrituraVigilada : public QIODevice {
public:
    explicit EscrituraVigilada(QIODevice& destino);
    bool isSequential() const override { return true; }
    bool fallida() const { return fallida_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* datos, qint64 largo) override;

private:
    QIODevice& destino_;
    bool fallida_ = false;
};

// Why writing into `destino` failed, as the user is told: a full disk, or the device's own
// reason. `nombre` names the output ("el archivo \"...\"").
QString MotivoEscritura(const QIODevice& destino, const QString& nombre);

}  // namespace plat
