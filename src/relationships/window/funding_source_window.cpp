#include "relationships/window/funding_source_window.h"

#include "app/database.h"
#include "app/prompter.h"
#include "common/sigfis_error.h"
#include "relationships/save_transaction.h"
#include "relationships/window/grid_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor kPar(0xEF, 0xEF, 0xE6), kImpar(0xF7, 0xF7, 0xEF), kSemCodigo(0xFF, 0x80, 0x80);
constexpr int kColunaCodigoTce = 2;

template <typename T>
T *nomeado(T *w, const QString &nome)
{
    w->setObjectName(nome);
    return w;
}

} // namespace

TFLFonte::TFLFonte(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter)
{
    setObjectName(u"TFLFonte"_s);
    setWindowTitle(u"SIGFIS - Fonte de Recurso"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u" FONTE DE RECURSO TCE - RJ"_s, this));
    DBGrid1 = nomeado(new QTableWidget(this), u"DBGrid1"_s);
    grade::prepara(DBGrid1, {u"CÓDIGO"_s, u"DESCRIÇÃO"_s});
    grade::colunaDescricao(DBGrid1, 1);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(DBGrid1);
    auto *botoes = new QHBoxLayout;
    btnOK = nomeado(new QPushButton(u"&OK"_s, this), u"btnOK"_s);
    btncancelar = nomeado(new QPushButton(u"&Voltar"_s, this), u"btncancelar"_s);
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btncancelar);
    layout->addLayout(botoes);
    StatusBar1 = nomeado(new QStatusBar(this), u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);
    resize(620, 480);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    grade::aoPressionar(DBGrid1, Qt::Key_Return, [this] { accept(); });
    grade::aoPressionar(DBGrid1, Qt::Key_Enter, [this] { accept(); });
}

void TFLFonte::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFLFonte::FormShow()
{
    bool carregada = false;
    try {
        carregada = m_tabela.carrega(m_dm.ArqFontRecXML);
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    if (!carregada && !m_tabela.carregada())
        m_prompter.message(u"ATENÇÃO"_s,
                           u"Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\r"
                           "Instale a Atualização "_s,
                           Prompter::Icon::Information);
    m_linhas = m_tabela.linhasDoAno(m_dm.DMExercicio);
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        DBGrid1->setItem(i, 0, grade::celula(m_tabela.codigo(m_linhas[i])));
        DBGrid1->setItem(i, 1, grade::celula(m_tabela.descricao(m_linhas[i])));
        grade::pintaLinha(DBGrid1, i, kPar, kImpar);
    }
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    StatusBar1->showMessage(QString::number(m_linhas.size()) + u" Registro Encontrados"_s);
}

QString TFLFonte::codigoEscolhido() const
{
    const int linha = DBGrid1->currentRow();
    return linha < 0 || linha >= m_linhas.size() ? QString() : m_tabela.codigo(m_linhas[linha]);
}

TFFonte::TFFonte(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter)
{
    setObjectName(u"TFFonte"_s);
    setWindowTitle(u"(QORM - SIGFIS)"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"  Relacionamento dos Códigos da Fonte de Recurso com os Códigos SIGFIS"_s, this));
    DBGrid1 = nomeado(new QTableWidget(this), u"DBGrid1"_s);
    grade::prepara(DBGrid1, {u"Código"_s, u"Descrição"_s, u"Código do TCE"_s});
    grade::colunaDescricao(DBGrid1, 1);
    DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Digits, and the points a code may be typed with ("1.00").
    grade::editorDaColuna(DBGrid1, kColunaCodigoTce, QString(),
                          u"[0-9.]{0,%1}"_s.arg(RelacaoFontes::kTamanhoCodigoTce));
    layout->addWidget(DBGrid1);
    layout->addWidget(new QLabel(u"F2 - Localizar o Código da Fonte de Recurso"_s, this));
    auto *titulo = new QHBoxLayout;
    titulo->addWidget(new QLabel(u"TCE-RJ: "_s, this));
    lblTitulo2 = nomeado(new QLabel(this), u"lblTitulo2"_s);
    titulo->addWidget(lblTitulo2, 1);
    layout->addLayout(titulo);
    auto *botoes = new QHBoxLayout;
    btnOK = nomeado(new QPushButton(u"&OK"_s, this), u"btnOK"_s);
    btncancelar = nomeado(new QPushButton(u"&Voltar"_s, this), u"btncancelar"_s);
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btncancelar);
    layout->addLayout(botoes);
    resize(760, 520);

    connect(btnOK, &QPushButton::clicked, this, &TFFonte::btnOKClick);
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableWidget::cellChanged, this, &TFFonte::codigoEditado);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TFFonte::DBGrid1CellClick);
    connect(DBGrid1, &QTableWidget::cellClicked, this, &TFFonte::DBGrid1CellClick);
    grade::aoPressionar(DBGrid1, Qt::Key_F2, [this] { DBGrid1KeyDown(); });
}

void TFFonte::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFFonte::FormShow()
{
    try {
        m_fontes.abre(m_dm);
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    try {
        m_tabela.carrega(m_dm.ArqFontRecXML);
    } catch (const SigfisError &e) {
        // The window works without the court's table: no descriptions, no check of the codes.
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    preenche();
}

void TFFonte::preenche()
{
    m_preenchendo = true;
    DBGrid1->setRowCount(m_fontes.linhas());
    for (int i = 0; i < m_fontes.linhas(); ++i) {
        const LinhaFonte &l = m_fontes.linha(i);
        DBGrid1->setItem(i, 0, grade::celula(l.FONCODIGO));
        DBGrid1->setItem(i, 1, grade::celula(l.FONCODIGODESC));
        DBGrid1->setItem(i, kColunaCodigoTce, grade::celula(l.FONCODIGOTCE, true));
        pintaLinha(i);
    }
    m_preenchendo = false;
    if (m_fontes.linhas() > 0)
        DBGrid1->setCurrentCell(0, kColunaCodigoTce);
    DBGrid1CellClick();
}

void TFFonte::pintaLinha(int linha)
{
    const bool preenchendo = m_preenchendo;
    m_preenchendo = true;
    grade::pintaLinha(DBGrid1, linha, kPar, kImpar);
    // Without the court's table only a missing code can be pointed out.
    const QString codigo = m_fontes.linha(linha).FONCODIGOTCE;
    const bool falta = codigo.isEmpty() || (m_tabela.carregada() && !fonteTceConhecida(m_tabela, codigo));
    if (falta)
        DBGrid1->item(linha, kColunaCodigoTce)->setBackground(kSemCodigo);
    m_preenchendo = preenchendo;
}

void TFFonte::codigoEditado(int linha, int coluna)
{
    if (m_preenchendo || coluna != kColunaCodigoTce || linha < 0 || linha >= m_fontes.linhas())
        return;
    QTableWidgetItem *item = DBGrid1->item(linha, coluna);
    m_fontes.defineCodigoTce(linha, item->text());
    m_preenchendo = true;
    item->setText(m_fontes.linha(linha).FONCODIGOTCE);
    m_preenchendo = false;
    pintaLinha(linha);
    DBGrid1CellClick();
}

void TFFonte::DBGrid1CellClick()
{
    const int linha = DBGrid1->currentRow();
    if (!m_tabela.carregada() || linha < 0 || linha >= m_fontes.linhas()) {
        lblTitulo2->clear();
        return;
    }
    lblTitulo2->setText(tituloFonteTce(m_tabela, m_fontes.linha(linha).FONCODIGOTCE));
}

void TFFonte::DBGrid1KeyDown()
{
    const int linha = DBGrid1->currentRow();
    TFLFonte lookup(m_dm, m_prompter, this);
    if (lookup.exec() != QDialog::Accepted)
        return;
    try {
        m_tabela.carrega(m_dm.ArqFontRecXML);
    } catch (const SigfisError &) {
        // The lookup has just read the same file; a failure here only loses the descriptions.
    }
    const QString codigo = lookup.codigoEscolhido();
    if (codigo.isEmpty() || linha < 0 || linha >= m_fontes.linhas())
        return;
    DBGrid1->item(linha, kColunaCodigoTce)->setText(codigo);  // recorded through codigoEditado
}

void TFFonte::btnOKClick()
{
    grade::confirmaEdicao(DBGrid1);
    // FONTE.TXT sends the code to the court: one its table does not know is not saved.
    const int desconhecido = m_fontes.codigoDesconhecido(m_tabela);
    if (desconhecido >= 0) {
        const LinhaFonte &l = m_fontes.linha(desconhecido);
        m_prompter.message(u"Atenção"_s,
                           u"O Código do TCE \"%1\" da fonte de recurso %2 não existe na tabela de fontes de "
                           "recurso do TCE-RJ.\r\rInforme um código da tabela (F2 - Localizar o Código da Fonte de "
                           "Recurso). Nenhuma alteração foi salva."_s
                               .arg(l.FONCODIGOTCE, l.FONCODIGO),
                           Prompter::Icon::Warning);
        DBGrid1->setCurrentCell(desconhecido, kColunaCodigoTce);
        DBGrid1->setFocus();
        return;
    }
    try {
        m_fontes.salva(m_dm.Conexao());
        m_prompter.message(u"Atenção"_s, u"Alteração Salva Com Sucesso!"_s, Prompter::Icon::Information);
    } catch (const LinhasAlteradasError &e) {
        preenche();
        m_prompter.message(u"Atenção"_s, e.message(), Prompter::Icon::Warning);
    } catch (const SigfisError &e) {
        m_prompter.message(tituloFalhaGravacao(), e.message(), Prompter::Icon::Error);
    }
}

void TFFonte::reject()
{
    grade::confirmaEdicao(DBGrid1);
    if (grade::podeDescartar(m_prompter, m_fontes.pendente()))
        QDialog::reject();
}

void abreTFFonte(QWidget *parent, Tdm &dm, Prompter &prompter)
{
    TFFonte janela(dm, prompter, parent);
    janela.exec();
}
