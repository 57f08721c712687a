#pragma once
// Where a report's PDF goes, and whether every byte got there. The PDF engine does not look at
// what its writes return: a full disk gives a truncated file and a painter that ends with
// success. So the PDF is composed in memory and then written here, all of it, into the
// file's descriptor; the reason of a failure is the errno of the write that failed (QFile sets
// no error on a short write, and its text for one is only "Unknown error", translated).
//
// A regular file (or a new name) is written through a QSaveFile, which replaces the file only
// when the whole PDF has been written; on a failure the file under that name stays as it was
// (absent, or the old report). Anything else that already stands at the name (a device, a
// pipe) is written directly and checked: renaming a temporary file over it would put a
// regular file in its place.
#include <QByteArray>
#include <QString>
#include <functional>

class QFile;

namespace plat {

// The write call on a descriptor, as ::write: the bytes written, or -1 with errno set.
using LlamadaEscribir = std::function<qint64(int descriptor, const char* datos, qint64 largo)>;
// Tests put a stand-in in place of ::write (a disk that fills part-way); an empty function
// restores ::write.
void setLlamadaEscribir(LlamadaEscribir llamada);

// Writes all of `datos` into `descriptor`, the rest again after a short write. 0 when every
// byte got there, otherwise the errno of the write that failed (EIO for a write that wrote
// nothing without one).
int EscribirTodo(int descriptor, const QByteArray& datos);

// Opens what stands at `ruta` (a device, a named pipe) into `archivo` for writing in place,
// unbuffered. A pipe is opened without waiting for a reader: with none the open fails at once
// (ENXIO) where a plain open would hold the program until one came. False, with the reason in
// `error`; `nombre` names the output ("el archivo \"...\"").
bool AbrirEnSuSitio(QFile& archivo, const QString& ruta, const QString& nombre, QString* error);

// Puts `motivo` into `error` (when given) and returns false: how a step of printing fails.
bool FallarCon(QString* error, const QString& motivo);

// Why writing failed with `codigo` (an errno), as the user is told: a full disk, or the
// system's reason.
QString MotivoEscritura(int codigo, const QString& nombre);

}  // namespace plat
