#include "recording_prompter.h"

void RecordingPrompter::message(const QString &title, const QString &text, Icon icon)
{
    shown.append({title, text, icon});
}

bool RecordingPrompter::ask(const QString &title, const QString &text, bool defaultYes)
{
    shown.append({title, text, Icon::Question});
    return answers.isEmpty() ? defaultYes : answers.takeFirst();
}
