#include "generation/window/pesquisa.h"

#include "app/database.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PesquisaGrade::PesquisaGrade(const QString &titulo, const MemTable &tabela, const QStringList &colunas,
                             QWidget *parent, const QStringList &titulos)
    : QDialog(parent), m_colunas(colunas)
{
    setWindowTitle(titulo);
    resize(640, 420);
    m_grade = new QTableWidget(0, int(colunas.size()), this);
    m_grade->setObjectName(u"DBGrid1"_s);
    m_grade->setHorizontalHeaderLabels(titulos.isEmpty() ? colunas : titulos);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setAlternatingRowColors(true);
    m_grade->setStyleSheet(estiloGrade());
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setStretchLastSection(true);
    mostraTabela(tabela);

    m_ok = new QPushButton(u"&Ok"_s, this);
    m_ok->setObjectName(u"btnOk"_s);
    m_ok->setDefault(true);
    m_voltar = new QPushButton(u"&Voltar"_s, this);
    m_voltar->setObjectName(u"btnVoltar"_s);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (linhaEscolhida() >= 0)
            accept();
    });
    connect(m_voltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_ok);
    botoes->addWidget(m_voltar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_grade);
    lay->addLayout(botoes);
}

void PesquisaGrade::mostraTabela(const MemTable &tabela)
{
    m_tabela = tabela;
    m_grade->clearContents();
    m_grade->setRowCount(tabela.rowCount());
    for (int r = 0; r < tabela.rowCount(); ++r)
        for (int c = 0; c < m_colunas.size(); ++c)
            m_grade->setItem(r, c, new QTableWidgetItem(tabela.str(r, m_colunas[c])));
    m_grade->resizeColumnsToContents();
    if (tabela.rowCount() > 0)
        m_grade->selectRow(0);
}

QString PesquisaGrade::estiloGrade()
{
    // Odd rows 239/239/230, even rows 247/247/239, the chosen row 247/222/156, black text.
    return u"QTableWidget { background-color: rgb(239,239,230); alternate-background-color: rgb(247,247,239);"
           " color: black; selection-background-color: rgb(247,222,156); selection-color: black; }"_s;
}

int PesquisaGrade::linhaEscolhida() const
{
    return m_grade->currentRow();
}

QString PesquisaGrade::valor(const QString &coluna) const
{
    const int r = linhaEscolhida();
    return r < 0 ? QString() : m_tabela.str(r, coluna);
}

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(const MemTable &empresas, QWidget *parent)
    : PesquisaGrade(u"Pesquisa de Entidades"_s, empresas, {u"EMPRESA"_s, u"NOME"_s, u"CODAUDESP"_s}, parent,
                    {u"Entidade"_s, u"Nome"_s, u"Unidade Gestora"_s})
{
    setObjectName(u"FrmPesquisaEmpresa"_s);
}

MemTable TFrmPesquisaEmpresa::consulta(Tdm &dm)
{
    return dm.abre({u"SELECT EMPRESA, NOME, CODAUDESP, NOME_AUTORID, CPF_AUTORID FROM TABEMPRESA ORDER BY NOME"_s, {}});
}

TFrmPesquisaDestino::TFrmPesquisaDestino(const MemTable &destinos, QWidget *parent)
    : PesquisaGrade(u"Pesquisa de Destinos da Entidade"_s, destinos, {u"COD"_s, u"DESTI"_s}, parent,
                    {u"Código"_s, u"Destino"_s})
{
    setObjectName(u"FrmPesquisaDestino"_s);
}

MemTable TFrmPesquisaDestino::consulta(Tdm &dm, const QString &empresa)
{
    return dm.abre({u"SELECT   COD, DESTI, EMPRESA FROM   DESTINO WHERE   EMPRESA = ? order by 1,2 "_s, {empresa}});
}
