// The program's help: the manual (Markdown files rendered by Qt) in a window of the program, opened
// at the section that describes the window where F1 was pressed. Windows do nothing for it: one
// filter of the application finds the window from the focus and its section in one table.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

class JanelaAjuda : public QDialog {
public:
    explicit JanelaAjuda(QWidget *parent = nullptr);
    // Shows the chapter that holds a heading titled `secao` (the manual's index when empty) and
    // scrolls to that heading. False, showing the index, when no chapter has it.
    bool mostraSecao(const QString &secao);
    // The heading shown at the top ("" for the index).
    QString secaoAtual() const { return m_secao; }
    QString arquivoAtual() const;

    QTextBrowser *texto;

private:
    QString m_secao;
};

// The manual's section for a window (by its class or object name, with or without the leading "T"
// of the class names); empty when the manual has none.
QString secaoDaJanela(const QWidget *janela);
// Every section the windows open, for the checks that the manual has them all.
QStringList secoesDasJanelas();
// The section for the window that holds `w`, looking outwards from `w` through its parents (an MDI
// child before the main window that holds it).
QString secaoParaAjuda(const QWidget *w);
// The chapter file of the manual holding a heading titled `secao`; empty when none.
QString capituloDaSecao(const QString &secao);
// Opens the help window (one at a time, over the window that holds `origem`, so a modal dialog does
// not block it) at `secao`.
JanelaAjuda *abreManual(QWidget *origem, const QString &secao = QString());
// From now on, F1 in any window of the application opens the manual at that window's section.
// `dono` keeps the filter; the filter ends with it. A second call while it lives does nothing.
void instalaAjudaF1(QObject *dono);
// The help window open now, or nullptr.
JanelaAjuda *janelaDeAjudaAberta();
