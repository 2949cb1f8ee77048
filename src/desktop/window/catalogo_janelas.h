// Every window of the program, each with how to open it on an exercise and the name of its picture
// in the manual. scripts/capturas photographs them on the demo exercise; the tests open each one
// and press F1 in it, so a window that can no longer be opened, photographed or explained fails.
#pragma once

#include <QString>
#include <QVector>
#include <functional>

class QWidget;
class Tdm;
class Prompter;

struct AmbienteDasJanelas {
    Tdm &dm;
    Prompter &prompter;
    QString pastaSaida;  // an existing folder for the generation run of the pictures
};

struct JanelaDoCatalogo {
    QString imagem;  // docs/manual/imagens/<imagem>.png
    std::function<QWidget *(AmbienteDasJanelas &)> cria;
    // What the picture shows beyond the opened window (a month generated, a tab chosen); may be empty.
    std::function<void(QWidget *, AmbienteDasJanelas &)> prepara;
};

QVector<JanelaDoCatalogo> catalogoDeJanelas();
// Shows the window as a window manager would place it on the screen (the main window maximised,
// the others at their own size, never larger than the screen), then runs its preparation.
void mostraParaFoto(QWidget *janela, const JanelaDoCatalogo &entrada, AmbienteDasJanelas &ambiente);
