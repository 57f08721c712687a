#pragma once
// Every message box of the program goes through MsgBox. Tests install a responder that
// records each box and answers it; the product shows a QMessageBox.
#include <QString>
#include <QStringList>
#include <functional>

namespace plat {

enum class Icono { Ninguno, Critico, Pregunta, Exclamacion, Informacion };
enum class Botones { Ok, OkCancel, YesNo, YesNoCancel };
enum class Respuesta { Ok, Cancel, Yes, No };

struct Mensaje {
    QString texto;
    Icono icono = Icono::Ninguno;
    Botones botones = Botones::Ok;
    Respuesta porDefecto = Respuesta::Ok;
    QString titulo;  // "MELDORA v1.0" when none was given
};

inline constexpr const char* kTituloAplicacion = "MELDORA v1.0";

Respuesta MsgBox(const QString& texto, Icono icono = Icono::Ninguno, Botones botones = Botones::Ok,
                 Respuesta porDefecto = Respuesta::Ok, const QString& titulo = QString());

using Respondedor = std::function<Respuesta(const Mensaje&)>;
// Replaces the box with `r` (tests); an empty function restores the real box.
void setRespondedor(Respondedor r);

// One command, one message: while it lives, the error boxes (critical icon, OK button, the
// application's title) of the steps of one command are gathered, and shown as one box when
// it ends, each distinct text once. Questions still ask at once.
class UnAvisoPorOrden {
public:
    UnAvisoPorOrden();
    ~UnAvisoPorOrden();
    UnAvisoPorOrden(const UnAvisoPorOrden&) = delete;
    UnAvisoPorOrden& operator=(const UnAvisoPorOrden&) = delete;
    void anotar(const QString& texto);

private:
    UnAvisoPorOrden* anterior_;
    QStringList textos_;
};

}  // namespace plat
