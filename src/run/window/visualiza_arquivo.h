// The "Visualizar Arquivo" window: a court file as the court reads it, one row per record and one
// column per field of the layout, amounts and dates shown read, the validator's findings coloured at
// their cell, the record's raw line below with the selected field highlighted, search by any field
// value, a filter to the records with findings and the copy of a record. It shows what
// RegistrosDoArquivo reads; it holds no rule of its own.
#pragma once

#include "validation/record_view.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class ModeloRegistros : public QAbstractTableModel {
    Q_OBJECT
public:
    // The findings of a cell, one per line.
    static constexpr int AchadosRole = Qt::UserRole + 1;
    static const QColor kImpeditivo, kAlerta;

    explicit ModeloRegistros(QObject *parent = nullptr);
    void carrega(std::optional<RegistrosDoArquivo> arquivo);
    void setSoComAchados(bool so);
    const RegistrosDoArquivo *arquivo() const { return m_arquivo ? &*m_arquivo : nullptr; }
    // Record shown in a row of the grid, and the row of a record (-1 when the filter hides it).
    int registro(int linha) const { return m_visiveis.value(linha, -1); }
    int linhaDoRegistro(int registro) const { return int(m_visiveis.indexOf(registro)); }
    QVector<CampoDoRegistro> campos(int registro) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<Achado> achadosDaCelula(int registro, int campo) const;

    std::optional<RegistrosDoArquivo> m_arquivo;
    QVector<int> m_visiveis;
    mutable QCache<int, QVector<CampoDoRegistro>> m_campos{512};
};

class TfrmVisualizaArquivo : public QWidget {
    Q_OBJECT
public:
    explicit TfrmVisualizaArquivo(QWidget *parent = nullptr);

    // Reads and validates the file; false, with the reason in lblStatus, when it cannot be read.
    bool abre(const QString &caminho, const Validador &validador);
    // Selects the record of line `linha` (from 1) and the field holding column `coluna` (the first
    // field when 0 or past the fields).
    bool vaiPara(int linha, int coluna = 0);
    // Selects the first record of a key (an error log entry's key: a commitment, an account, a
    // waiver); false, saying so in lblStatus, when no record has it.
    bool vaiParaChave(const QString &valor);
    // The next record, after the selected one, with a field holding the text of edProcura.
    bool procura();
    void copiaRegistro();
    // The record of the selected row; -1 when none.
    int registroAtual() const;

    ModeloRegistros *modelo;
    QLabel *lblArquivo, *lblCampo, *lblStatus;
    QLineEdit *edProcura;
    QPushButton *btnProcurar, *btnCopiar;
    QCheckBox *chSoComAchados;
    QTableView *grdRegistros;
    QPlainTextEdit *MemoLinha;    // a column ruler and the raw line, the selected field highlighted
    QPlainTextEdit *MemoAchados;  // findings of the selected record

private:
    void mostraSelecao();
};

// Opens a viewer window of its own on `caminho`, at a record when `linha` > 0. When the file cannot
// be read the window opens all the same and says why.
TfrmVisualizaArquivo *abreVisualizacao(QWidget *parent, const QString &caminho, int linha = 0, int coluna = 0);
// The main menu's entry: a file chooser, then the viewer. `escolhe` replaces the chooser in tests.
TfrmVisualizaArquivo *escolheEVisualiza(QWidget *parent, const std::function<QString(QWidget *)> &escolhe = {});
