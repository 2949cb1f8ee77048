// Records every message and question, answering questions from a queue (default: the question's
// own default).
#pragma once

#include "app/prompter.h"

#include <QList>

class RecordingPrompter : public Prompter {
public:
    struct Entry {
        QString title;
        QString text;
        Icon icon;
    };
    void message(const QString &title, const QString &text, Icon icon) override;
    bool ask(const QString &title, const QString &text, bool defaultYes) override;

    QList<Entry> shown;
    QList<bool> answers;
};
