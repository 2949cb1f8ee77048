// The program's main window: an MDI parent with the menu of groups on the left, the entity banner
// on top and the status bar. It opens every other window, one maximised child at a time or as a
// modal dialog, and runs the start-up checks the first time it shows.
#pragma once

#include "desktop/startup_checks.h"

#include <QMainWindow>
#include <QTimer>
#include <functional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class Tdm;
class Prompter;

class TFrmPrincipalRJ : public QMainWindow {
    Q_OBJECT
public:
    TFrmPrincipalRJ(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);

    // Start-up checks of the first showing; false when they closed the window (the program ends).
    bool inicia();
    // Makes `janela` the one maximised child, closing the visible one first. False when that one
    // refused to close (a run going on).
    bool abreFilha(QWidget *janela);
    void sair();
    // The visible child window, or nullptr.
    QMdiSubWindow *filhaVisivel() const;
    // Opens the group's buttons or hides them.
    void expandeGrupo(const QString &grupo, bool aberto);
    bool grupoAberto(const QString &grupo) const;

    QMdiArea *mdiArea;
    QLabel *LBLENTIDADE;
    QPushButton *btnSair;
    QLabel *lblRolagem, *lblData, *lblHora, *Exercicio, *Cliente, *Versao;

    // Kept for the whole run; other windows read the entity code.
    bool multiEmpresa = false;
    QString empresaAtual;

protected:
    void showEvent(QShowEvent *ev) override;

private:
    QPushButton *botao(const QString &grupo, const QString &nome, const QString &legenda,
                       std::function<void()> abre);
    void atualizaRelogio();
    void abreGeracao();
    void abreCaminhoNotas();

    Tdm &m_dm;
    Prompter &m_prompter;
    QVBoxLayout *m_menu;
    QHash<QString, QToolButton *> m_cabecalhos;
    QHash<QString, QWidget *> m_grupos;
    QTimer m_relogio, m_rolagem;
    QString m_textoRolagem;
    bool m_iniciada = false;
    bool m_verificada = false;
    bool m_resultado = true;
};
