/*
 * Shows a message box and returns its answer, with two detours. A living group takes in plain
 * errors, and an installed responder answers in place of Qt's box. The group is asked first, so
 * the responder sees the joined message at the end of the group and not each error. Groups nest by
 * each remembering the one before it.
 */
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <utility>

namespace plat {
namespace {

Respondedor& respondedor() {
    static Respondedor r;
    return r;
}

// The innermost living group, or null when there is none.
UnAvisoPorOrden* g_agrupando = nullptr;

QMessageBox::StandardButton boton(Respuesta r) {
    switch (r) {
        case Respuesta::Ok: return QMessageBox::Ok;
        case Respuesta::Cancel: return QMessageBox::Cancel;
        case Respuesta::Yes: return QMessageBox::Yes;
        case Respuesta::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

Respuesta respuesta(int b) {
    switch (b) {
        case QMessageBox::Cancel: return Respuesta::Cancel;
        case QMessageBox::Yes: return Respuesta::Yes;
        case QMessageBox::No: return Respuesta::No;
        default: return Respuesta::Ok;
    }
}

QMessageBox::StandardButtons botones(Botones b) {
    switch (b) {
        case Botones::Ok: return QMessageBox::Ok;
        case Botones::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case Botones::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case Botones::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon icono(Icono i) {
    switch (i) {
        case Icono::Ninguno: return QMessageBox::NoIcon;
        case Icono::Critico: return QMessageBox::Critical;
        case Icono::Pregunta: return QMessageBox::Question;
        case Icono::Exclamacion: return QMessageBox::Warning;
        case Icono::Informacion: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void setRespondedor(Respondedor r) { respondedor() = std::move(r); }

Respuesta MsgBox(const QString& texto, Icono ic, Botones bs, Respuesta porDefecto,
                 const QString& titulo) {
    // OK is the only answer such a box can give, so the caller gets it at once and the text waits.
    // A question needs a real answer and is not held back.
    if (g_agrupando && ic == Icono::Critico && bs == Botones::Ok && titulo.isEmpty()) {
        g_agrupando->anotar(texto);
        return Respuesta::Ok;
    }
    Mensaje m{texto, ic, bs, porDefecto,
              titulo.isEmpty() ? QString::fromUtf8(kTituloAplicacion) : titulo};
    if (respondedor()) return respondedor()(m);
    QMessageBox box(icono(ic), m.titulo, texto, botones(bs), QApplication::activeWindow());
    // The program speaks Spanish; Qt's own button captions would be English.
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Ok, "Aceptar"}, {QMessageBox::Cancel, "Cancelar"},
        {QMessageBox::Yes, "Sí"}, {QMessageBox::No, "No"}};
    // A button this box does not have comes back as null and is skipped.
    for (const auto& [b, texto] : captions)
        if (QAbstractButton* w = box.button(b)) w->setText(QString::fromUtf8(texto));
    box.setDefaultButton(boton(porDefecto));
    return respuesta(box.exec());
}

UnAvisoPorOrden::UnAvisoPorOrden() : anterior_(std::exchange(g_agrupando, this)) {}

UnAvisoPorOrden::~UnAvisoPorOrden() {
    // The outer group must be back in place before MsgBox runs, or the text would be noted in this
    // dying object. With an outer group alive, the joined text goes to it as one entry; otherwise
    // the box appears now.
    g_agrupando = anterior_;
    if (!textos_.isEmpty()) MsgBox(textos_.join(QStringLiteral("\n\n")), Icono::Critico);
}

void UnAvisoPorOrden::anotar(const QString& texto) {
    // Whole texts are compared and first arrivals keep their order: A, B, A is shown as A, B.
    if (!textos_.contains(texto)) textos_.append(texto);
}

}  // namespace plat
