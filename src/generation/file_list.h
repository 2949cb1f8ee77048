// What the generation window lists: the description of each court file, the choice list of files
// to produce, and one row per claimed file with its counters and status.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

QString DESCRICAO_ARQUIVO(const QString &arquivo);

// The 64 items of "Escolha os TXTs" and their ticks.
class ListaEscolha {
public:
    ListaEscolha();
    const QStringList &itens() const { return m_itens; }
    bool marcado(int i) const { return m_marcado[i]; }
    bool habilitado(int i) const { return m_habilitado[i]; }
    void marca(int i, bool v);
    // "Marcar/Desmarcar Todos.": payroll and vetoed items are disabled and unticked, the others follow.
    void marcarDesmarcarTodos(bool marcar);
    // Ticks only the items equal to the given file names (others unticked); returns the unknown names.
    QStringList escolheSomente(const QStringList &arquivos);
    // True when the file name equals a ticked item.
    bool escolhido(const QString &arquivo) const;
    int indice(const QString &item) const;

private:
    QStringList m_itens;
    QVector<bool> m_marcado, m_habilitado;
};

// One row of the file list.
struct LinhaArquivo {
    QString arquivo;
    QString descricao;
    QString registros;  // lines written
    QString data;       // dd/mm/yyyy
    QString tamanho;    // "12,5 Kb"
    QString estado;     // "0" .. "3"
    QString status;     // "COM ERROS!" or empty
};

// Legend text of a state.
QString legendaEstado(const QString &estado);
