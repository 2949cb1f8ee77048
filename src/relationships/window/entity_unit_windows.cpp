// Entity and budget unit relationship windows: grids over the rows of relationships/entity_units,
// saved in one transaction, with the database's refusal explained by TRATA_ERRO.
#include "relationships/window/entity_unit_windows.h"

#include "app/database.h"
#include "app/error_translation.h"
#include "app/prompter.h"
#include "common/sigfis_error.h"
#include "relationships/save_transaction.h"
#include "relationships/window/grade_listrada.h"
#include "relationships/window/grid_helpers.h"
#include "reports/window/report_preview.h"
#include "reports/window/report_renderer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using grade::nomeado;

namespace {

const QColor kSemCodigo(0xFF, 0x80, 0x80);
constexpr int kColunaCodigo = 2;
// The court code is an INTEGER column.
const QString kSoDigitos = u"\\d{0,9}"_s;

QLabel *cabecalho(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    l->setFont(f);
    return l;
}

// The failure of a save: what TRATA_ERRO makes of the database's reason. The save was rolled back
// and what was typed stays, so a lock held by another workstation does not end the program.
void explicaFalha(const SigfisError &e, Prompter &prompter)
{
    TRATA_ERRO(e.message(), prompter, {}, Deadlock::TenteNovamente);
}

} // namespace

// ---- entities ------------------------------------------------------------------------------------

TFSIGFISEntidade::TFSIGFISEntidade(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter)
{
    setObjectName(u"TFSIGFISEntidade"_s);
    setWindowTitle(u"Relacionamento das Entidades Contábeis (QORM - SIGFIS)"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho(u"  Relacionamento do Códigos da Entidade com os Códigos SIGFIS"_s, this));
    DBGrid1 = nomeado(new QTableWidget(this), u"DBGrid1"_s);
    grade::prepara(DBGrid1, {u"Empresa"_s, u"Descrição da Unidade"_s, u"Código SIGIFS"_s});
    grade::colunaDescricao(DBGrid1, 1);
    listrada::estiliza(DBGrid1, false);
    DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grade::editorDaColuna(DBGrid1, kColunaCodigo, QString(), kSoDigitos);
    layout->addWidget(DBGrid1);
    btnOK = nomeado(new QPushButton(u"&OK"_s, this), u"btnOK"_s);
    btncancelar = nomeado(new QPushButton(u"&Voltar"_s, this), u"btncancelar"_s);
    layout->addLayout(grade::barraDeBotoes({btnOK, btncancelar}));
    resize(720, 460);

    connect(btnOK, &QPushButton::clicked, this, &TFSIGFISEntidade::btnOKClick);
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableWidget::cellChanged, this, &TFSIGFISEntidade::codigoEditado);
}

void TFSIGFISEntidade::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFSIGFISEntidade::FormShow()
{
    try {
        m_entidades.abre(m_dm);
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    preenche();
}

void TFSIGFISEntidade::preenche()
{
    const int atual = DBGrid1->currentRow();
    m_preenchendo = true;
    DBGrid1->setRowCount(m_entidades.linhas());
    for (int i = 0; i < m_entidades.linhas(); ++i) {
        const LinhaEntidade &l = m_entidades.linha(i);
        DBGrid1->setItem(i, 0, grade::celula(l.EMPRESA));
        DBGrid1->setItem(i, 1, grade::celula(l.NOME));
        DBGrid1->setItem(i, kColunaCodigo, grade::celula(l.CODAUDESP, true));
        DBGrid1DrawColumnCell(i);
    }
    m_preenchendo = false;
    if (m_entidades.linhas() > 0)
        DBGrid1->setCurrentCell(qBound(0, atual, m_entidades.linhas() - 1), kColunaCodigo);
}

void TFSIGFISEntidade::DBGrid1DrawColumnCell(int linha)
{
    const bool preenchendo = m_preenchendo;
    m_preenchendo = true;
    grade::pintaLinha(DBGrid1, linha, listrada::kListra1, listrada::kListra2);
    if (m_entidades.linha(linha).CODAUDESP.isEmpty())
        DBGrid1->item(linha, kColunaCodigo)->setBackground(kSemCodigo);
    m_preenchendo = preenchendo;
}

void TFSIGFISEntidade::codigoEditado(int linha, int coluna)
{
    if (m_preenchendo || coluna != kColunaCodigo || linha < 0 || linha >= m_entidades.linhas())
        return;
    m_entidades.defineCodigo(linha, DBGrid1->item(linha, coluna)->text());
    m_preenchendo = true;
    DBGrid1->item(linha, coluna)->setText(m_entidades.linha(linha).CODAUDESP);
    m_preenchendo = false;
    DBGrid1DrawColumnCell(linha);
}

void TFSIGFISEntidade::btnOKClick()
{
    grade::confirmaEdicao(DBGrid1);
    try {
        m_entidades.salva(m_dm.Conexao());
        m_prompter.message(u"Atenção"_s, u"Alteração Salva Com Sucesso!"_s, Prompter::Icon::Information);
    } catch (const LinhasAlteradasError &e) {
        preenche();
        m_prompter.message(u"Atenção"_s, e.message(), Prompter::Icon::Warning);
    } catch (const SigfisError &e) {
        explicaFalha(e, m_prompter);
    }
}

// ---- budget units --------------------------------------------------------------------------------

void TFSIGFISEntidade::reject()
{
    grade::confirmaEdicao(DBGrid1);
    if (grade::podeDescartar(m_prompter, m_entidades.pendente()))
        QDialog::reject();
}

TFSigfisUnidade::TFSigfisUnidade(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter)
{
    setObjectName(u"TFSigfisUnidade"_s);
    setWindowTitle(u"Relacionamento das Unidades Orçamentárias (QORM - SIGIFS)"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho(u"  Relacionamento das Unidades Orçamentárias [Númeração Livre]"_s, this));
    DBGrid1 = nomeado(new QTableWidget(this), u"DBGrid1"_s);
    grade::prepara(DBGrid1, {u"Unidade"_s, u"Descrição da Unidade Orçamentária"_s, u"Código TCE"_s});
    grade::colunaDescricao(DBGrid1, 1);
    listrada::estiliza(DBGrid1, false, QColor(0xDA, 0xDA, 0xC5), QColor(0xF9, 0xF9, 0xF7), QColor(0xFF, 0xB6, 0x6C));
    DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grade::editorDaColuna(DBGrid1, 0, QString(), u".{0,%1}"_s.arg(RelacaoUnidades::kTamanhoCodlo));
    grade::editorDaColuna(DBGrid1, 1, QString(), u".{0,%1}"_s.arg(RelacaoUnidades::kTamanhoNome));
    grade::editorDaColuna(DBGrid1, kColunaCodigo, QString(), kSoDigitos);
    layout->addWidget(DBGrid1);
    BitVerificacao = nomeado(new QPushButton(u"Verificar Unidade Orçam. dos Restos a Pagar"_s, this), u"BitVerificacao"_s);
    BitVerificacao->setToolTip(
        u"Verifica se no empenho de Restos a Pagar foi informado uma \rUnidade Orçamentária Existente no Cadastro de Unidades."_s
            .replace(u'\r', u'\n'));
    btnOK = nomeado(new QPushButton(u"&OK"_s, this), u"btnOK"_s);
    btncancelar = nomeado(new QPushButton(u"&Voltar"_s, this), u"btncancelar"_s);
    auto *linhaBotoes = grade::barraDeBotoes({btnOK, btncancelar});
    linhaBotoes->insertWidget(0, BitVerificacao);
    layout->addLayout(linhaBotoes);
    resize(760, 500);

    mostraRelatorio = [this](const std::function<void(RelatorioBandas &)> &monta) { visualizaRelatorio(this, monta); };
    connect(btnOK, &QPushButton::clicked, this, &TFSigfisUnidade::btnOKClick);
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitVerificacao, &QPushButton::clicked, this, &TFSigfisUnidade::BitVerificacaoClick);
    connect(DBGrid1, &QTableWidget::cellChanged, this, &TFSigfisUnidade::celulaEditada);
}

void TFSigfisUnidade::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFSigfisUnidade::FormShow()
{
    bool emUso = false;
    try {
        emUso = m_unidades.abre(m_dm);
        if (!emUso)
            m_prompter.message(u"Atenção"_s, u"Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!"_s,
                               Prompter::Icon::Information);
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    preenche();
}

void TFSigfisUnidade::preenche()
{
    const int atual = DBGrid1->currentRow();
    m_preenchendo = true;
    DBGrid1->setRowCount(m_unidades.linhas());
    for (int i = 0; i < m_unidades.linhas(); ++i) {
        const LinhaUnidade &l = m_unidades.linha(i);
        DBGrid1->setItem(i, 0, grade::celula(l.CODLO, true));
        DBGrid1->setItem(i, 1, grade::celula(l.NOME, true));
        DBGrid1->setItem(i, kColunaCodigo, grade::celula(l.CODAUDESP, true));
    }
    m_preenchendo = false;
    if (m_unidades.linhas() > 0)
        DBGrid1->setCurrentCell(qBound(0, atual, m_unidades.linhas() - 1), kColunaCodigo);
}

void TFSigfisUnidade::celulaEditada(int linha, int coluna)
{
    if (m_preenchendo || linha < 0 || linha >= m_unidades.linhas())
        return;
    const QString texto = DBGrid1->item(linha, coluna)->text();
    QString guardado;
    if (coluna == 0) {
        m_unidades.defineCodlo(linha, texto);
        guardado = m_unidades.linha(linha).CODLO;
    } else if (coluna == 1) {
        m_unidades.defineNome(linha, texto);
        guardado = m_unidades.linha(linha).NOME;
    } else {
        m_unidades.defineCodigo(linha, texto);
        guardado = m_unidades.linha(linha).CODAUDESP;
    }
    m_preenchendo = true;
    DBGrid1->item(linha, coluna)->setText(guardado);
    m_preenchendo = false;
}

void TFSigfisUnidade::btnOKClick()
{
    grade::confirmaEdicao(DBGrid1);
    try {
        m_unidades.salva(m_dm.Conexao());
        m_prompter.message(u"Atenção"_s, u"Alteração Salva Com Sucesso!"_s, Prompter::Icon::Information);
    } catch (const LinhasAlteradasError &e) {
        preenche();
        m_prompter.message(u"Atenção"_s, e.message(), Prompter::Icon::Warning);
    } catch (const SigfisError &e) {
        explicaFalha(e, m_prompter);
    }
}

void TFSigfisUnidade::BitVerificacaoClick()
{
    MemTable erros;
    try {
        erros = verificaUnidadesRestos(m_dm);
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        return;
    }
    if (erros.rowCount() == 0) {
        m_prompter.message(u"Atenção"_s, u"Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!"_s,
                           Prompter::Icon::Information);
        return;
    }
    mostraRelatorio([this, &erros](RelatorioBandas &r) { montaRelatorio(r, erros); });
}

void TFSigfisUnidade::montaRelatorio(RelatorioBandas &r, const MemTable &erros) const
{
    const MemTable &cli = m_dm.QrCliente;
    auto dadoCliente = [&cli](const QString &c) { return cli.rowCount() > 0 ? cli.str(0, c) : QString(); };
    r.setCabecalho(RelatorioBandas::cabecalhoPadrao(
        u"RELAÇÃO DE PROBLEMAS ENCONTRADOS"_s, {dadoCliente(u"CLNT1"_s), dadoCliente(u"ENDERE"_s), dadoCliente(u"CGC"_s)},
        m_dm.DMExercicio));
    r.setRodape(RelatorioBandas::rodapePadrao(QString()));
    QString grupo;
    for (int i = 0; i < erros.rowCount(); ++i) {
        const QString tipo = erros.str(i, u"TIPO"_s), chave = erros.str(i, u"CHAVE"_s);
        if (i == 0 || tipo + u'\n' + chave != grupo) {
            grupo = tipo + u'\n' + chave;
            r.grupo(u"Tipo: "_s + tipo + u"        ID: "_s + chave + u"        CAMPO: "_s + erros.str(i, u"VALOR"_s));
        }
        r.texto(u"Erro:"_s, erros.str(i, u"ERRO"_s));
        r.texto(u"Solução:"_s, erros.str(i, u"SOLUCAO"_s));
        r.espaco(1.5);
    }
}

void TFSigfisUnidade::reject()
{
    grade::confirmaEdicao(DBGrid1);
    if (grade::podeDescartar(m_prompter, m_unidades.pendente()))
        QDialog::reject();
}

void abreTFSIGFISEntidade(QWidget *parent, Tdm &dm, Prompter &prompter)
{
    TFSIGFISEntidade janela(dm, prompter, parent);
    janela.exec();
}

void abreTFSigfisUnidade(QWidget *parent, Tdm &dm, Prompter &prompter)
{
    TFSigfisUnidade janela(dm, prompter, parent);
    janela.exec();
}
