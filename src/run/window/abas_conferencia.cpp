#include "run/window/abas_conferencia.h"

#include "common/sigfis_error.h"
#include "run/window/totals_report.h"
#include "run/window/visualiza_arquivo.h"
#include "validation/record_compare.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor kImpeditivo(255, 230, 230);

QTableWidget *tabela(QWidget *pai, const QString &nome, const QStringList &colunas)
{
    auto *t = new QTableWidget(0, int(colunas.size()), pai);
    t->setObjectName(nome);
    t->setHorizontalHeaderLabels(colunas);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void celula(QTableWidget *t, int linha, int coluna, const QString &texto, bool direita = false)
{
    auto *it = new QTableWidgetItem(texto);
    it->setToolTip(texto);  // the whole text, when the column cuts it
    if (direita)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(linha, coluna, it);
}

// The records that changed since the previous run of the month, from the two archived copies.
QString registrosAlterados(const ComparacaoExecucoes &comparacao, const QString &pastaAtual)
{
    try {
        const ArquivoDeExecucoes arquivo(ArquivoDeExecucoes::raizPadrao());
        if (const std::optional<Manifesto> anterior = arquivo.busca(comparacao.anterior))
            return comparaPastas(arquivo.pastaDa(*anterior), pastaAtual).texto();
    } catch (const SigfisError &e) {
        return u"Registros não comparados: "_s + e.message();
    }
    return QString();
}

} // namespace

AbaValidacao::AbaValidacao(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"TabValidacao"_s);
    lblResumoValidacao = new QLabel(this);
    lblResumoValidacao->setObjectName(u"lblResumoValidacao"_s);
    grdValidacao = tabela(this, u"grdValidacao"_s,
                          {u"Nível"_s, u"Regra"_s, u"Arquivo"_s, u"Linha"_s, u"Coluna"_s, u"Mensagem"_s});
    grdValidacao->setColumnWidth(1, 150);
    grdValidacao->setColumnWidth(2, 120);
    MemoComparacao = new QPlainTextEdit(this);
    MemoComparacao->setObjectName(u"MemoComparacao"_s);
    MemoComparacao->setReadOnly(true);
    MemoComparacao->setMaximumHeight(160);
    connect(grdValidacao, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        if (linha >= 0 && linha < m_achados.size())
            abreVisualizacao(this, QDir(m_pasta).filePath(m_achados[linha].arquivo), m_achados[linha].linha, m_achados[linha].coluna);
    });
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lblResumoValidacao);
    lay->addWidget(grdValidacao, 1);
    lay->addWidget(new QLabel(u"Comparação com a geração anterior do mês"_s, this));
    lay->addWidget(MemoComparacao);
}

void AbaValidacao::limpa()
{
    lblResumoValidacao->clear();
    grdValidacao->setRowCount(0);
    m_achados.clear();
    MemoComparacao->clear();
}

void AbaValidacao::mostra(const ConferenciaExecucao &c)
{
    lblResumoValidacao->setText(c.resumoValidacao());
    m_pasta = c.validacao.pasta;
    m_achados = c.validacao.achados;
    const QVector<Achado> &achados = c.validacao.achados;
    grdValidacao->setRowCount(int(achados.size()));
    for (int r = 0; r < achados.size(); ++r) {
        const Achado &a = achados[r];
        celula(grdValidacao, r, 0, nomeNivel(a.nivel));
        celula(grdValidacao, r, 1, a.regra);
        celula(grdValidacao, r, 2, a.arquivo);
        celula(grdValidacao, r, 3, a.linha > 0 ? QString::number(a.linha) : QString(), true);
        celula(grdValidacao, r, 4, a.coluna > 0 ? QString::number(a.coluna) : QString(), true);
        celula(grdValidacao, r, 5, a.mensagem);
        if (a.nivel == Nivel::Impeditivo)
            for (int col = 0; col < grdValidacao->columnCount(); ++col)
                grdValidacao->item(r, col)->setBackground(kImpeditivo);
    }
    QStringList texto;
    if (c.comparacao)
        texto << c.comparacao->texto() << registrosAlterados(*c.comparacao, c.pastaArquivada);
    else if (!c.pastaArquivada.isEmpty())
        texto << (c.manifesto.referencia() ? u"Primeira geração arquivada deste mês: não há geração anterior para comparar."_s
                                           : c.semComparacao());
    if (!c.pastaArquivada.isEmpty())
        texto << u"Geração arquivada em: "_s + c.pastaArquivada;
    texto << c.avisos;
    MemoComparacao->setPlainText(texto.join(u'\n'));
}

AbaTotais::AbaTotais(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"TabTotais"_s);
    lblRelatorio = new QLabel(this);
    lblRelatorio->setObjectName(u"lblRelatorio"_s);
    lblRelatorio->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grdTotaisArquivos = tabela(this, u"grdTotaisArquivos"_s, {u"Arquivo"_s, u"Linhas"_s, u"Somas dos valores"_s});
    grdTotaisArquivos->setColumnWidth(0, 140);
    grdTotaisEmpenhos = tabela(this, u"grdTotaisEmpenhos"_s,
                               {u"Empenho"_s, u"Empenhado"_s, u"Estornado"_s, u"Liquidado"_s, u"Pago"_s, u"Observação"_s});
    for (int c = 1; c <= 4; ++c)
        grdTotaisEmpenhos->setColumnWidth(c, 120);
    btnImprimirTotais = new QPushButton(u"Imprimir Totais"_s, this);
    btnImprimirTotais->setObjectName(u"btnImprimirTotais"_s);
    btnImprimirTotais->setEnabled(false);
    connect(btnImprimirTotais, &QPushButton::clicked, this, &AbaTotais::imprime);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lblRelatorio, 1);
    botoes->addWidget(btnImprimirTotais);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(grdTotaisArquivos, 1);
    lay->addWidget(grdTotaisEmpenhos, 1);
    lay->addLayout(botoes);
}

void AbaTotais::limpa()
{
    grdTotaisArquivos->setRowCount(0);
    grdTotaisEmpenhos->setRowCount(0);
    lblRelatorio->clear();
    btnImprimirTotais->setEnabled(false);
}

void AbaTotais::mostra(const ConferenciaExecucao &c, const DadosMunicipio &m)
{
    m_conferencia = c;
    m_municipio = m;
    const TotaisControle &t = c.totais;
    grdTotaisArquivos->setRowCount(int(t.arquivos.size()) + 1);
    for (int r = 0; r < t.arquivos.size(); ++r) {
        QStringList somas;
        for (const SomaCampo &s : t.arquivos[r].somas)
            somas << s.campo + u": "_s + formataCentavos(s.centavos);
        celula(grdTotaisArquivos, r, 0, t.arquivos[r].arquivo);
        celula(grdTotaisArquivos, r, 1, QString::number(t.arquivos[r].linhas), true);
        celula(grdTotaisArquivos, r, 2, somas.join(u"; "_s));
    }
    const int fim = int(t.arquivos.size());
    celula(grdTotaisArquivos, fim, 0, u"Total"_s);
    celula(grdTotaisArquivos, fim, 1, QString::number(t.totalLinhas()), true);
    celula(grdTotaisArquivos, fim, 2, QString());

    grdTotaisEmpenhos->setRowCount(int(t.empenhos.size()));
    for (int r = 0; r < t.empenhos.size(); ++r) {
        const TotalEmpenho &e = t.empenhos[r];
        celula(grdTotaisEmpenhos, r, 0, e.empenho);
        celula(grdTotaisEmpenhos, r, 1, formataCentavos(e.empenhado), true);
        celula(grdTotaisEmpenhos, r, 2, formataCentavos(e.estornado), true);
        celula(grdTotaisEmpenhos, r, 3, formataCentavos(e.liquidado), true);
        celula(grdTotaisEmpenhos, r, 4, formataCentavos(e.pago), true);
        celula(grdTotaisEmpenhos, r, 5, e.observacao());
    }
    lblRelatorio->setText(c.manifesto.relatorio.isEmpty()
                              ? QString()
                              : u"Relatório salvo em: "_s + c.pastaArquivada + c.manifesto.relatorio);
    btnImprimirTotais->setEnabled(true);
}

void AbaTotais::imprime()
{
    RelatorioBandas r;
    montaRelatorioTotais(r, m_conferencia, m_municipio);
    visualizaImpressao(r, this);
}
