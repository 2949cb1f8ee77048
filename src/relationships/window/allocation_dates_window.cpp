#include "relationships/window/allocation_dates_window.h"

#include "app/database.h"
#include "app/prompter.h"
#include "common/entrada_digitada.h"
#include "common/sigfis_error.h"
#include "relationships/save_transaction.h"
#include "relationships/window/grid_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QColor kPar(0xDA, 0xDA, 0xC5), kImpar(0xF9, 0xF9, 0xF7), kSemData(0xFF, 0x80, 0x80);
constexpr int kColunaData = 1;
const QString kFormato = u"dd/MM/yyyy"_s;

template <typename T>
T *nomeado(T *w, const QString &nome)
{
    w->setObjectName(nome);
    return w;
}

QString textoData(const QDate &d)
{
    return d.isValid() ? d.toString(kFormato) : QString();
}

} // namespace

TfrmDateDesdis::TfrmDateDesdis(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter)
{
    setObjectName(u"TfrmDateDesdis"_s);
    setWindowTitle(u"Fichas de Despesa"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        u"   Relação de Fichas de Despesa [Dotação Orçamentária] (Referente ao arquivo Dotacao.txt)"_s, this));
    layout->addWidget(new QLabel(u"Selecione a Referência que Deseja Importar no SIGFIS"_s, this));
    auto *todas = new QHBoxLayout;
    EvDateEdit1 = nomeado(new QLineEdit(this), u"EvDateEdit1"_s);
    EvDateEdit1->setPlaceholderText(u"dd/mm/aaaa"_s);
    EvDateEdit1->setMaxLength(10);
    BitAlterar = nomeado(new QPushButton(u"Alterar Todas"_s, this), u"BitAlterar"_s);
    todas->addWidget(EvDateEdit1);
    todas->addWidget(BitAlterar);
    todas->addStretch();
    layout->addLayout(todas);
    DBGrid1 = nomeado(new QTableWidget(this), u"DBGrid1"_s);
    grade::prepara(DBGrid1, {u"Ficha"_s, u"Data"_s, u"Entidade"_s, u"Categoria Econômica"_s, u"Unidade"_s,
                             u"Proj./Ativ."_s, u"Fonte"_s, u"Função"_s, u"Subfunção"_s, u"Programa"_s, u"Órgão"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    layout->addWidget(DBGrid1);
    layout->addWidget(new QLabel(
        u"Altere a Coluna Data de Acordo com a Referência que deseja que a Ficha seja Exportada para o SIGFIS."_s, this));
    auto *botoes = new QHBoxLayout;
    btnOK = nomeado(new QPushButton(u"&Salvar"_s, this), u"btnOK"_s);
    btncancelar = nomeado(new QPushButton(u"&Voltar"_s, this), u"btncancelar"_s);
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btncancelar);
    layout->addLayout(botoes);
    resize(900, 560);

    connect(BitAlterar, &QPushButton::clicked, this, &TfrmDateDesdis::BitAlterarClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmDateDesdis::btnOKClick);
    connect(btncancelar, &QPushButton::clicked, this, &TfrmDateDesdis::btncancelarClick);
    connect(DBGrid1, &QTableWidget::cellChanged, this, &TfrmDateDesdis::celulaEditada);
}

void TfrmDateDesdis::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmDateDesdis::FormShow()
{
    try {
        m_dotacoes.abre(m_dm);
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    preenche();
}

void TfrmDateDesdis::preenche()
{
    m_preenchendo = true;
    m_datasInvalidas.clear();
    DBGrid1->setRowCount(m_dotacoes.linhas());
    for (int i = 0; i < m_dotacoes.linhas(); ++i) {
        const LinhaDotacao &l = m_dotacoes.linha(i);
        const QStringList textos{QString::number(l.FICHA), textoData(l.DT_INSERIR), QString::number(l.EMPRESA),
                                 l.CATEC, l.CODLO, l.PROJATIV, l.FONCODIGO, l.FUNCAO, l.SUBFUNCAO, l.PROGRAMA, l.ORGAO};
        for (int c = 0; c < textos.size(); ++c)
            DBGrid1->setItem(i, c, grade::celula(textos[c], c == kColunaData));
        pintaLinha(i);
    }
    m_preenchendo = false;
}

void TfrmDateDesdis::pintaLinha(int linha)
{
    const bool preenchendo = m_preenchendo;
    m_preenchendo = true;
    grade::pintaLinha(DBGrid1, linha, kPar, kImpar);
    if (!m_dotacoes.linha(linha).DT_INSERIR.isValid() || m_datasInvalidas.contains(linha))
        DBGrid1->item(linha, kColunaData)->setBackground(kSemData);
    m_preenchendo = preenchendo;
}

void TfrmDateDesdis::celulaEditada(int linha, int coluna)
{
    if (m_preenchendo || coluna != kColunaData || linha < 0 || linha >= m_dotacoes.linhas())
        return;
    QTableWidgetItem *item = DBGrid1->item(linha, coluna);
    const QString texto = item->text().trimmed();
    // A text that is not a date stays in the cell as typed, painted, and Salvar refuses it; an
    // empty cell clears the date.
    const Digitado conferida = CONFERE_DATA(texto);
    if (conferida == Digitado::Invalido) {
        m_datasInvalidas.insert(linha);
    } else {
        m_datasInvalidas.remove(linha);
        m_dotacoes.defineData(linha, LE_DATA_DIGITADA(texto));
        m_preenchendo = true;
        item->setText(textoData(m_dotacoes.linha(linha).DT_INSERIR));
        m_preenchendo = false;
    }
    pintaLinha(linha);
}

void TfrmDateDesdis::BitAlterarClick()
{
    const QDate data = LE_DATA_DIGITADA(EvDateEdit1->text());
    if (!m_dotacoes.alteraTodas(data)) {
        m_prompter.message(u"Atenção"_s, u"Data Inválida!"_s, Prompter::Icon::Warning);
        EvDateEdit1->setFocus();
        return;
    }
    preenche();
}

void TfrmDateDesdis::btnOKClick()
{
    grade::confirmaEdicao(DBGrid1);
    if (!m_datasInvalidas.isEmpty()) {
        const int linha = *std::min_element(m_datasInvalidas.begin(), m_datasInvalidas.end());
        m_prompter.message(u"Atenção"_s,
                           u"Data Inválida na Ficha %1: %2\r\rInforme a data como dd/mm/aaaa. Nada foi salvo."_s
                               .arg(m_dotacoes.linha(linha).FICHA)
                               .arg(DBGrid1->item(linha, kColunaData)->text().trimmed()),
                           Prompter::Icon::Warning);
        DBGrid1->setCurrentCell(linha, kColunaData);
        DBGrid1->setFocus();
        return;
    }
    try {
        m_dotacoes.salva(m_dm.Conexao());
        m_prompter.message(u"Atenção"_s, u"Informações Salvas Com Sucesso!"_s, Prompter::Icon::Information);
    } catch (const SigfisError &e) {
        m_prompter.message(tituloFalhaGravacao(), e.message(), Prompter::Icon::Error);
    }
}

void TfrmDateDesdis::btncancelarClick()
{
    reject();
}

void TfrmDateDesdis::reject()
{
    grade::confirmaEdicao(DBGrid1);
    if (!grade::podeDescartar(m_prompter, m_dotacoes.pendente() || !m_datasInvalidas.isEmpty()))
        return;
    m_dotacoes.descarta();
    QDialog::reject();
}

void abreTfrmDateDesdis(QWidget *parent, Tdm &dm, Prompter &prompter)
{
    TfrmDateDesdis janela(dm, prompter, parent);
    janela.exec();
}
