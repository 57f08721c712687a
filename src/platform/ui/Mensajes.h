#pragma once
// Every message box of the program goes through MsgBox. Tests install a responder that
// records each box and answers it; the product shows a QMessageBox.
#include <QString>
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

}  // namespace plat
