// Every message box and question of the system goes through a Prompter, so the desktop program
// shows real boxes while the command line and the tests record and answer them.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class Prompter {
public:
    enum class Icon { Information, Warning, Error, Question };

    virtual ~Prompter() = default;
    // Texts may carry CR characters as line breaks; implementations show them as line breaks.
    virtual void message(const QString &title, const QString &text, Icon icon) = 0;
    // Yes/No question; returns true for Yes.
    virtual bool ask(const QString &title, const QString &text, bool defaultYes) = 0;
};

// Writes messages to the standard error stream and answers every question with its default
// (the command line runs without anyone to ask).
class ConsolePrompter : public Prompter {
public:
    void message(const QString &title, const QString &text, Icon icon) override;
    bool ask(const QString &title, const QString &text, bool defaultYes) override;
};
