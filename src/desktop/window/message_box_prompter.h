// The desktop program's Prompter: every message and question of the system becomes a QMessageBox
// owned by the active window.
#pragma once

#include "app/prompter.h"

class QWidget;

class QMessageBoxPrompter : public Prompter {
public:
    void message(const QString &title, const QString &text, Icon icon) override;
    bool ask(const QString &title, const QString &text, bool defaultYes) override;

    // The messages keep the suite's CR line breaks; a label needs LF.
    static QString quebrasDeLinha(const QString &text);
};
