// "Anexos - Deliberação TCE-RJ Nº 200/96": the reference month, the entity and the list of the 27
// annexes. A click opens a text model in the word processor or a report model's window, after the
// signatures of the entity are checked; the window publishes the period, the entity and the
// signature switches to the report windows it opens. A maximised child of the main window.
#pragma once

#include "reports/annex_frame.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QDialog;
class QPushButton;
class QTreeWidget;
class Prompter;
class Tdm;

class TfrmRJ_ANEXOS : public QWidget {
    Q_OBJECT
public:
    TfrmRJ_ANEXOS(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);
    ~TfrmRJ_ANEXOS() override;

    // The one open annex window, or nullptr.
    static TfrmRJ_ANEXOS *instancia() { return s_instancia; }

    void FormShow();
    void cboEntChange(int indice);
    // A click on the entry `indice` of the list.
    void lstMunicipalClick(int indice);
    void btnAssinaturasClick();

    // What the report windows read.
    const ContextoAnexo &contexto() const { return m_ctx; }
    int CODEMP() const { return m_ctx.CODEMP; }

    // Shows a report or signature window modally; the tests replace it to look at the window.
    std::function<void(QDialog *)> exibeJanela;

    QComboBox *cbMesMun, *cboEnt;
    QPushButton *btnAssinaturas;
    QTreeWidget *lstMunicipal;

protected:
    void showEvent(QShowEvent *ev) override;

private:
    QDialog *criaJanela(int indice);

    Tdm &m_dm;
    Prompter &m_prompter;
    ContextoAnexo m_ctx;
    bool m_mostrado = false;
    static TfrmRJ_ANEXOS *s_instancia;
};
