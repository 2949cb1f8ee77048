#include "relationships/window/revenue_window.h"

#include "app/database.h"
#include "app/prompter.h"
#include "common/sigfis_error.h"
#include "relationships/save_transaction.h"
#include "relationships/window/grid_helpers.h"
#include "reports/window/report_preview.h"
#include "reports/window/report_renderer.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor kPar(0xEF, 0xEF, 0xE6), kImpar(0xF7, 0xF7, 0xEF), kSemCodigo(0xFF, 0x80, 0x80);
const QColor kTeal(0x00, 0x80, 0x80);
enum ColunaReceita { cCodTce, cFicha, cCodre, cNomre, cBalco, cExpTce };

template <typename T>
T *nomeado(T *w, const QString &nome)
{
    w->setObjectName(nome);
    return w;
}

QHBoxLayout *botoes(QWidget *pai, const QList<QPushButton *> &lista)
{
    auto *l = new QHBoxLayout;
    l->addStretch();
    for (QPushButton *b : lista) {
        b->setParent(pai);
        l->addWidget(b);
    }
    return l;
}

} // namespace

// ---- Item consultation ----

TFLReceita::TFLReceita(Tdm &dm, Prompter &prompter, int tag, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter), m_tag(tag)
{
    setObjectName(u"TFLReceita"_s);
    auto *layout = new QVBoxLayout(this);
    lblTitulo = nomeado(new QLabel(this), u"lblTitulo"_s);
    layout->addWidget(lblTitulo);
    edPesquisa = nomeado(new QLineEdit(this), u"edPesquisa"_s);
    edPesquisa->setToolTip(u"Digite o Código ou Descrição para Localizar"_s);
    edPesquisa->setPlaceholderText(edPesquisa->toolTip());
    layout->addWidget(edPesquisa);
    DBGrid1 = nomeado(new QTableWidget(this), u"DBGrid1"_s);
    grade::prepara(DBGrid1, {u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"LANÇ."_s});
    grade::colunaDescricao(DBGrid1, 1);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(DBGrid1);
    btnimprime = nomeado(new QPushButton(u"Imprimir"_s), u"btnimprime"_s);
    btnOK = nomeado(new QPushButton(u"&OK"_s), u"btnOK"_s);
    btncancelar = nomeado(new QPushButton(u"&Voltar"_s), u"btncancelar"_s);
    layout->addLayout(botoes(this, {btnimprime, btnOK, btncancelar}));
    StatusBar1 = nomeado(new QStatusBar(this), u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);
    resize(760, 520);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnimprime, &QPushButton::clicked, this, &TFLReceita::btnimprimeClick);
    connect(edPesquisa, &QLineEdit::textChanged, this, &TFLReceita::edPesquisaChange);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFLReceita::DBGrid1DblClick);
    grade::aoPressionar(DBGrid1, Qt::Key_Return, [this] { DBGrid1DblClick(); });
    grade::aoPressionar(DBGrid1, Qt::Key_Enter, [this] { DBGrid1DblClick(); });
}

void TFLReceita::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFLReceita::FormShow()
{
    bool carregada = false;
    try {
        carregada = m_consulta.carrega(m_tag, m_dm.DMExercicio);
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        carregada = true;  // already reported
    }
    if (!carregada)
        m_prompter.message(u"ATENÇÃO"_s,
                           u"Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\r"
                           "Instale a Atualização "_s,
                           Prompter::Icon::Information);
    if (!edPesquisa->text().isEmpty())
        m_consulta.pesquisa(edPesquisa->text());
    preenche();
}

void TFLReceita::edPesquisaChange()
{
    if (!m_mostrado)
        return;  // the caller may fill the box before showing; the show runs the search
    m_consulta.pesquisa(edPesquisa->text());
    preenche();
}

void TFLReceita::preenche()
{
    const TabelaTribunal &t = m_consulta.tabela();
    const QVector<int> &linhas = m_consulta.listadas();
    DBGrid1->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const int r = linhas[i];
        DBGrid1->setItem(i, 0, grade::celula(t.codigo(r)));
        DBGrid1->setItem(i, 1, grade::celula(t.descricao(r)));
        DBGrid1->setItem(i, 2, grade::celula(t.tipo(r)));
        grade::pintaLinha(DBGrid1, i, kPar, kImpar);
        // Items that cannot receive entries stand out.
        if (t.tipo(r) == u"0"_s)
            for (int c = 0; c < 3; ++c) {
                DBGrid1->item(i, c)->setBackground(kTeal);
                DBGrid1->item(i, c)->setForeground(Qt::white);
            }
    }
    if (!linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    StatusBar1->showMessage(QString::number(linhas.size()) + u" Registro Encontrados"_s);
}

void TFLReceita::DBGrid1DblClick()
{
    if (Escolha == u"SIM"_s)
        accept();
}

QString TFLReceita::codigoEscolhido() const
{
    const int linha = DBGrid1->currentRow();
    const QVector<int> &linhas = m_consulta.listadas();
    return linha < 0 || linha >= linhas.size() ? QString() : m_consulta.tabela().codigo(linhas[linha]);
}

void TFLReceita::montaRelatorio(RelatorioBandas &r) const
{
    const QString titulo = m_tag == 1 ? u"TABELA DA ESPECIFICAÇÃO DA RECEITA  -  TCE - RJ"_s
                                      : u"TABELA DA ESPECIFICAÇÃO DA DESPESA  -  TCE - RJ"_s;
    const QString cliente = m_dm.QrCliente.rowCount() > 0 ? m_dm.QrCliente.str(0, u"CLNT1"_s) : QString();
    r.setCabecalho(RelatorioBandas::cabecalhoPadrao(titulo, {cliente}, m_dm.DMExercicio));
    r.linha({{u"CÓDIGO"_s, 0.2, Qt::AlignLeft, true}, {u"DESCRIÇÃO"_s, 0.7, Qt::AlignLeft, true},
             {u"LANÇ."_s, 0.1, Qt::AlignCenter, true}});
    r.separador();
    const TabelaTribunal &t = m_consulta.tabela();
    for (int i : m_consulta.listadas())
        r.linha({{t.codigo(i), 0.2}, {t.descricao(i), 0.7}, {t.tipo(i), 0.1, Qt::AlignCenter}});
}

void TFLReceita::btnimprimeClick()
{
    visualizaRelatorio(this, [this](RelatorioBandas &r) { montaRelatorio(r); });
}

// ---- Revenue relationship ----

TFM9::TFM9(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter)
{
    setObjectName(u"TFM9"_s);
    auto *layout = new QVBoxLayout(this);
    PageControl1 = nomeado(new QTabWidget(this), u"PageControl1"_s);
    layout->addWidget(PageControl1);

    TabOrcamentaria = nomeado(new QWidget, u"TabOrcamentaria"_s);
    auto *tab = new QVBoxLayout(TabOrcamentaria);
    tab->addWidget(new QLabel(u" Relacionamento da Receita Orçamentária"_s, TabOrcamentaria));
    auto *entidade = new QHBoxLayout;
    auto *caixa = new QVBoxLayout;
    caixa->addWidget(new QLabel(u" Selecione a Entidade"_s, TabOrcamentaria));
    cboEnt = nomeado(new QComboBox(TabOrcamentaria), u"cboEnt"_s);
    caixa->addWidget(cboEnt);
    entidade->addLayout(caixa, 1);
    BitAplicar = nomeado(new QPushButton(u"Aplicar"_s, TabOrcamentaria), u"BitAplicar"_s);
    entidade->addWidget(BitAplicar, 0, Qt::AlignBottom);
    tab->addLayout(entidade);
    DBGrid4 = nomeado(new QTableWidget(TabOrcamentaria), u"DBGrid4"_s);
    grade::prepara(DBGrid4, {u"COD_TCE"_s, u"FICHA"_s, u"CODRE"_s, u"NOMRE"_s, u"BALCO"_s, u"EXP_TCE"_s});
    grade::colunaDescricao(DBGrid4, 3);
    DBGrid4->setHorizontalHeaderLabels({u"Plano TCE"_s, u"Ficha"_s, u"Receita"_s, u"Descrição"_s, u"Balancete"_s, u"Exporta"_s});
    DBGrid4->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grade::editorDaColuna(DBGrid4, cCodTce, QString(), u"[0-9.]{0,%1}"_s.arg(RelacaoReceitas::kTamanhoCodTce));
    grade::editorDaColuna(DBGrid4, cExpTce, QString(), u"[SsNn]?"_s);
    DBGrid4->setContextMenuPolicy(Qt::CustomContextMenu);
    tab->addWidget(DBGrid4);
    auto *dicas = new QHBoxLayout;
    for (const QString &d : {u"Preencha a Coluna Plano TCE"_s, u"Setas de Direção = Navegação"_s,
                             u"F2 - para Relacionar Receitas do TCE"_s})
        dicas->addWidget(new QLabel(d, TabOrcamentaria));
    tab->addLayout(dicas);
    auto *titulo = new QHBoxLayout;
    titulo->addWidget(new QLabel(u"TCE-RJ: "_s, TabOrcamentaria));
    lblTitulo2 = nomeado(new QLabel(TabOrcamentaria), u"lblTitulo2"_s);
    titulo->addWidget(lblTitulo2, 1);
    tab->addLayout(titulo);
    PageControl1->addTab(TabOrcamentaria, u"RECEITA ORÇAMENTÁRIA"_s);
    // The suite's other relationship tabs; the menu opens the window with only the budgetary
    // revenue tab, so they stay hidden and empty here.
    TConta = nomeado(new QWidget, u"TConta"_s);
    TReceita = nomeado(new QWidget, u"TReceita"_s);
    TDespesa = nomeado(new QWidget, u"TDespesa"_s);
    for (QWidget *w : {TConta, TReceita, TDespesa})
        PageControl1->setTabVisible(PageControl1->addTab(w, QString()), false);

    PopupMenu1 = nomeado(new QMenu(this), u"PopupMenu1"_s);
    MarcarTodososItens1 = nomeado(PopupMenu1->addAction(u"Marcar Todos os Itens"_s), u"MarcarTodososItens1"_s);
    DesmarcarTodososItens1 = nomeado(PopupMenu1->addAction(u"Desmarcar Todos os Itens"_s), u"DesmarcarTodososItens1"_s);

    btnOK = nomeado(new QPushButton(u"&Salvar"_s), u"btnOK"_s);
    btncancelar = nomeado(new QPushButton(u"&Voltar"_s), u"btncancelar"_s);
    layout->addLayout(botoes(this, {btnOK, btncancelar}));
    StatusBar1 = nomeado(new QStatusBar(this), u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);
    resize(900, 600);

    connect(BitAplicar, &QPushButton::clicked, this, &TFM9::BitAplicarClick);
    connect(btnOK, &QPushButton::clicked, this, &TFM9::btnOKClick);
    connect(btncancelar, &QPushButton::clicked, this, &TFM9::btncancelarClick);
    connect(MarcarTodososItens1, &QAction::triggered, this, &TFM9::MarcarTodososItens1Click);
    connect(DesmarcarTodososItens1, &QAction::triggered, this, &TFM9::DesmarcarTodososItens1Click);
    connect(DBGrid4, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid4->viewport()->mapToGlobal(p)); });
    connect(DBGrid4, &QTableWidget::cellChanged, this, &TFM9::celulaEditada);
    connect(DBGrid4, &QTableWidget::currentCellChanged, this, &TFM9::DBGrid4CellChanged);
    grade::aoPressionar(DBGrid4, Qt::Key_F2, [this] { DBGrid4KeyDown(); });
}

void TFM9::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFM9::FormShow()
{
    bool carregada = false;
    try {
        carregada = m_itens.carrega(m_dm.ArqEspRecXML);
    } catch (const SigfisError &) {
    }
    if (!carregada)
        m_prompter.message(u"Atenção"_s,
                           u"Tabdef está desatualizado! Atualize o Modulo \"Definição das Tabelas\"!\rO seguinte erro "
                           "ocorreu: Arquivo XML não Encontrado"_s,
                           Prompter::Icon::Warning);
    try {
        cboEnt->clear();
        cboEnt->addItems(RelacaoReceitas::entidades(m_dm));
        cboEnt->setCurrentIndex(-1);
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    abre(0);
}

void TFM9::abre(int empresa)
{
    try {
        m_receitas.abre(m_dm, empresa);
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    preenche();
}

void TFM9::BitAplicarClick()
{
    if (cboEnt->currentIndex() < 0) {
        m_prompter.message(u"ATENÇÃO"_s, u"Selecione uma Entidade ..."_s, Prompter::Icon::Warning);
        cboEnt->setFocus();
        return;
    }
    abre(RelacaoReceitas::empresaDoItem(cboEnt->currentText()));
}

void TFM9::preenche()
{
    m_preenchendo = true;
    DBGrid4->setRowCount(m_receitas.linhas());
    for (int i = 0; i < m_receitas.linhas(); ++i) {
        const LinhaReceita &l = m_receitas.linha(i);
        DBGrid4->setItem(i, cCodTce, grade::celula(l.COD_TCE, true));
        DBGrid4->setItem(i, cFicha, grade::celula(QString::number(l.FICHA)));
        DBGrid4->setItem(i, cCodre, grade::celula(l.CODRE));
        DBGrid4->setItem(i, cNomre, grade::celula(l.NOMRE));
        DBGrid4->setItem(i, cBalco, grade::celula(l.BALCO));
        DBGrid4->setItem(i, cExpTce, grade::celula(l.EXP_TCE, true));
        pintaLinha(i);
    }
    m_preenchendo = false;
    if (m_receitas.linhas() > 0)
        DBGrid4->setCurrentCell(0, cCodTce);
    DBGrid4CellChanged();
    StatusBar1->showMessage(QString::number(m_receitas.linhas()) + u" Registro Encontrados..."_s);
}

void TFM9::pintaLinha(int linha)
{
    const bool preenchendo = m_preenchendo;
    m_preenchendo = true;
    grade::pintaLinha(DBGrid4, linha, kPar, kImpar);
    const QString codigo = m_receitas.linha(linha).COD_TCE;
    // Without the item table only a missing code can be pointed out.
    if (codigo.isEmpty() || (m_itens.carregada() && !itemTceConhecido(m_itens, codigo)))
        DBGrid4->item(linha, cCodTce)->setBackground(kSemCodigo);
    m_preenchendo = preenchendo;
}

void TFM9::celulaEditada(int linha, int coluna)
{
    if (m_preenchendo || linha < 0 || linha >= m_receitas.linhas())
        return;
    QTableWidgetItem *item = DBGrid4->item(linha, coluna);
    if (coluna == cCodTce)
        m_receitas.defineCodTce(linha, item->text().trimmed());
    else if (coluna == cExpTce) {
        // The export flag is "S" or "N"; anything else keeps the flag as it was.
        const QString flag = item->text().trimmed().toUpper();
        if (flag == u"S"_s || flag == u"N"_s)
            m_receitas.defineExpTce(linha, flag);
    } else
        return;
    m_preenchendo = true;
    item->setText(coluna == cCodTce ? m_receitas.linha(linha).COD_TCE : m_receitas.linha(linha).EXP_TCE);
    m_preenchendo = false;
    pintaLinha(linha);
    DBGrid4CellChanged();
}

void TFM9::DBGrid4CellChanged()
{
    const int linha = DBGrid4->currentRow();
    if (!m_itens.carregada() || linha < 0 || linha >= m_receitas.linhas()) {
        lblTitulo2->clear();
        return;
    }
    lblTitulo2->setText(tituloItemTce(m_itens, m_receitas.linha(linha).COD_TCE));
}

void TFM9::DBGrid4KeyDown()
{
    const int linha = DBGrid4->currentRow();
    if (linha < 0 || linha >= m_receitas.linhas())
        return;
    const LinhaReceita &l = m_receitas.linha(linha);
    TFLReceita escolha(m_dm, m_prompter, 1, this);
    escolha.setWindowTitle(u"SIGFIS - Especificação Receita"_s);
    escolha.lblTitulo->setText(l.CODRE + u"  -  "_s + l.NOMRE);
    escolha.edPesquisa->setText(l.CODRE.left(4));
    escolha.Escolha = u"SIM"_s;
    const bool aceito = escolha.exec() == QDialog::Accepted;
    escolha.Escolha.clear();
    const QString codigo = escolha.codigoEscolhido();
    if (aceito && !codigo.isEmpty())
        DBGrid4->item(linha, cCodTce)->setText(codigo);  // recorded through celulaEditada
}

void TFM9::marca(bool exporta)
{
    m_receitas.marcaTodos(exporta);
    preenche();
    btnOKClick();
}

void TFM9::MarcarTodososItens1Click()
{
    marca(true);
}

void TFM9::DesmarcarTodososItens1Click()
{
    marca(false);
}

void TFM9::btnOKClick()
{
    grade::confirmaEdicao(DBGrid4);
    // ESPREC and PREVREC send the code to the court: one its table does not know is not saved.
    const int desconhecido = m_receitas.codigoDesconhecido(m_itens);
    if (desconhecido >= 0) {
        const LinhaReceita &l = m_receitas.linha(desconhecido);
        m_prompter.message(u"Atenção"_s,
                           u"O código \"%1\" da coluna Plano TCE da ficha %2 não existe na tabela de receitas do "
                           "TCE-RJ.\r\rInforme um código da tabela (F2 - para Relacionar Receitas do TCE). Nenhuma "
                           "alteração foi salva."_s
                               .arg(l.COD_TCE)
                               .arg(l.FICHA),
                           Prompter::Icon::Warning);
        DBGrid4->setCurrentCell(desconhecido, cCodTce);
        DBGrid4->setFocus();
        return;
    }
    try {
        m_receitas.salva(m_dm.Conexao());
        m_prompter.message(u"Atenção"_s, u"Informações Salvas Com Sucesso!"_s, Prompter::Icon::Information);
    } catch (const SigfisError &e) {
        m_prompter.message(tituloFalhaGravacao(), e.message(), Prompter::Icon::Error);
    }
}

void TFM9::btncancelarClick()
{
    reject();
}

void TFM9::reject()
{
    grade::confirmaEdicao(DBGrid4);
    if (grade::podeDescartar(m_prompter, m_receitas.pendente()))
        QDialog::reject();
}

void abreTFM9(QWidget *parent, Tdm &dm, Prompter &prompter)
{
    TFM9 janela(dm, prompter, parent);
    janela.setWindowTitle(u"   Relacionamento da Receita Orçamentária"_s);
    for (QWidget *w : {janela.TConta, janela.TReceita, janela.TDespesa})
        janela.PageControl1->setTabVisible(janela.PageControl1->indexOf(w), false);
    janela.PageControl1->setTabVisible(janela.PageControl1->indexOf(janela.TabOrcamentaria), true);
    janela.PageControl1->setCurrentWidget(janela.TabOrcamentaria);
    janela.exec();
}

void abreTFLReceita(QWidget *parent, Tdm &dm, Prompter &prompter, int tag)
{
    TFLReceita janela(dm, prompter, tag, parent);
    janela.setWindowTitle(tag == 1 ? u"SIGFIS - Especificação Receita"_s : u"SIGFIS - Especificação Despesa"_s);
    janela.lblTitulo->setText(tag == 1 ? u"ITENS DE RECEITA TCE - RJ"_s : u"ITENS DE DESPESA TCE - RJ"_s);
    janela.exec();
}
