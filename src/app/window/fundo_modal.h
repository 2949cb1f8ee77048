// Dialogs shown over a translucent dark layer covering the work area (`MOSTRA_MODAL`, up to five
// inside one another) and the wait window shown while a report is prepared or printed.
#pragma once

#include <QDialog>
#include <QTimer>
#include <QWidget>

class QProgressBar;

// One level of dark background; it shows its dialog modally once it is itself on screen.
class TFrmFundo : public QDialog {
    Q_OBJECT
public:
    TFrmFundo(int nivel, QDialog *dialogo);
    int nivel() const { return m_nivel; }

protected:
    void showEvent(QShowEvent *ev) override;

private:
    void mostraDialogo();
    int m_nivel;
    QDialog *m_dialogo;
    QTimer m_timer;
};

// Shows `dialogo` modally over the first free background level and returns its result; 0 at once,
// showing nothing, when all five levels are busy. The caller destroys the dialog.
int MOSTRA_MODAL(QDialog *dialogo);
// Levels busy now (0 to 5).
int niveisDeFundoOcupados();

class Tfrmaguarde : public QWidget {
    Q_OBJECT
public:
    explicit Tfrmaguarde(QWidget *parent = nullptr);
    QProgressBar *ProgressBar1;
};
