// The reconciliation window: for one month, the reconciliation items and the regularisations that
// the last generation stored, with the reconciliation item each regularisation is linked to. A
// maximised child of the main window; the rules live in relationships/reconciliation_browse.h.
#pragma once

#include "relationships/reconciliation_browse.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class Tdm;
class Prompter;

class TFrmConcilia : public QWidget {
    Q_OBJECT
public:
    TFrmConcilia(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);

    // First tab, the month of the last generation, load.
    void FormShow();
    NavegacaoConciliacao &navegacao() { return m_nav; }

    QComboBox *ComboMES;
    QTabWidget *PageControl1;
    QTableWidget *DbgFichas, *DBGrid1, *DBGrid2;
    QPushButton *BtnConfirma, *BtnFechar;

protected:
    void showEvent(QShowEvent *ev) override;

private:
    void ComboMESChange(int indice);
    void BtnConfirmaClick();
    void BtnFecharClick();
    void mostraVinculada();
    void preencheGrades();

    Tdm &m_dm;
    Prompter &m_prompter;
    NavegacaoConciliacao m_nav;
    bool m_mostrado = false;
};

// Menu entry: opens the window as the maximised child of the main window's work area (closing the
// child that was open), or on its own when `parent` has no work area.
void abreTFrmConcilia(QWidget *parent, Tdm &dm, Prompter &prompter);
