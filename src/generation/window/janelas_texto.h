// Two small windows of the generation subsystem: `TFrmErros`, which shows and prints a text (the
// list of generated files, or inconsistencies), and `TfrmCaminhoNotas`, where the user picks the
// text editor that opens the generated files.
#pragma once

#include "reports/window/error_reports.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class Prompter;

class TFrmErros : public QDialog {
    Q_OBJECT
public:
    explicit TFrmErros(QWidget *parent = nullptr);
    // Tag 2: the list of files to import; otherwise inconsistencies.
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    void setTitulo(const QString &titulo);
    void setTexto(const QString &texto);
    QString texto() const;
    void setMunicipio(const DadosMunicipio &m) { m_municipio = m; }

private:
    void imprime();

    int m_tag = 0;
    DadosMunicipio m_municipio;
    QLabel *m_titulo;
    QPlainTextEdit *m_memo;
};

class TfrmCaminhoNotas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCaminhoNotas(Prompter &prompter, QWidget *parent = nullptr);
    QLineEdit *edCaminhoNotas;

private:
    void procura();
    void salva();
    Prompter &m_prompter;
};
