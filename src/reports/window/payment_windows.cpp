#include "reports/window/payment_windows.h"

#include "app/database.h"
#include "app/prompter.h"
#include "common/sigfis_error.h"
#include "relationships/reconciliation_browse.h"
#include "relationships/window/plano_contas.h"
#include "reports/payment_annexes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

QLineEdit *edit(const QString &nome, const QString &texto, QWidget *pai, const QString &mascara = QString())
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    e->setText(texto);
    return e;
}

QCheckBox *caixa(const QString &nome, const QString &texto, bool marcada, QWidget *pai)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    c->setChecked(marcada);
    return c;
}

const QString kMascaraData = u"99/99/9999"_s;

} // namespace

// ---- Annex IX ------------------------------------------------------------------------------------

TFAnexo_IX::TFAnexo_IX(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent)
    : JanelaAnexo(dm, prompter, ctx, u"TFAnexo_IX"_s, u" Relação de Pagamentos Realizados"_s, parent)
{
    m_aguarde = true;
    const OpcoesAnexoIX op = opcoesIniciaisAnexoIX(m_ctx);
    // Link codes are letters and digits: a quote or a blank typed there names no link.
    edVinGrupo = edit(u"edVinGrupo"_s, QString(), this);
    edVinGrupo->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9A-Za-z]{0,3}"_s), edVinGrupo));
    edVinCodigo = edit(u"edVinCodigo"_s, QString(), this);
    edVinCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9A-Za-z]{0,3}"_s), edVinCodigo));
    btnPesquisaVinculo = new QPushButton(u"..."_s, this);
    btnPesquisaVinculo->setObjectName(u"btnPesquisaVinculo"_s);
    edConta = edit(u"edConta"_s, QString(), this);
    btnPesquisaConta = new QPushButton(u"..."_s, this);
    btnPesquisaConta->setObjectName(u"btnPesquisaConta"_s);
    lblRecurso = new QLabel(this);
    lblRecurso->setObjectName(u"lblRecurso"_s);
    edDataInicial = edit(u"edDataInicial"_s, op.inicial, this, kMascaraData);
    edDataFinal = edit(u"edDataFinal"_s, op.final, this, kMascaraData);
    chOrcamentaria = caixa(u"chOrcamentaria"_s, u"ORÇAMENTÁRIA"_s, false, this);
    chExtra = caixa(u"chExtra"_s, u"EXTRA-ORÇAMENTÁRIA"_s, false, this);

    auto *vinculo = new QHBoxLayout;
    vinculo->addWidget(edVinGrupo);
    vinculo->addWidget(edVinCodigo);
    vinculo->addWidget(btnPesquisaVinculo);
    vinculo->addStretch();
    auto *conta = new QHBoxLayout;
    conta->addWidget(edConta);
    conta->addWidget(btnPesquisaConta);
    conta->addWidget(lblRecurso, 1);
    auto *form = new QFormLayout;
    form->addRow(u"Vínculo:"_s, vinculo);
    form->addRow(u"Conta:"_s, conta);
    form->addRow(u"Data Inicial:"_s, edDataInicial);
    form->addRow(u"Data Final:"_s, edDataFinal);
    form->addRow(chOrcamentaria);
    form->addRow(chExtra);
    m_corpo->addLayout(form);
    edConta->installEventFilter(this);
    edDataInicial->installEventFilter(this);

    connect(btnPesquisaVinculo, &QPushButton::clicked, this, [this] {
        TFrmPesquisaVinculo dlg(m_dm, m_prompter, this);
        if (dlg.exec() == QDialog::Accepted) {
            edVinGrupo->setText(dlg.VINGRUPO());
            edVinCodigo->setText(dlg.VINCODIGO());
        }
    });
    connect(btnPesquisaConta, &QPushButton::clicked, this, [this] {
        QString conta = edConta->text(), entidade;
        const QString filtro = m_ctx.CODEMP != 0 ? QString::number(m_ctx.CODEMP) : QString();
        if (pesquisaContaBancaria(this, m_dm, m_prompter, filtro, conta, entidade)) {
            edConta->setText(conta);
            edContaExit();
        }
    });
}

bool TFAnexo_IX::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == edConta && ev->type() == QEvent::FocusOut)
        edContaExit();
    if (ev->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(ev)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (obj == edConta) {
                edDataInicial->setFocus();
                return true;
            }
            if (obj == edDataInicial) {
                edDataFinal->setFocus();
                return true;
            }
        }
    }
    return JanelaAnexo::eventFilter(obj, ev);
}

void TFAnexo_IX::edContaExit()
{
    try {
        lblRecurso->setText(recursoDaConta(m_dm, edConta->text()));
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
}

DocumentoAnexo TFAnexo_IX::gera()
{
    OpcoesAnexoIX op;
    op.grupo = edVinGrupo->text();
    op.codigo = edVinCodigo->text();
    op.conta = edConta->text();
    op.inicial = edDataInicial->text();
    op.final = edDataFinal->text();
    op.orcamentaria = chOrcamentaria->isChecked();
    op.extra = chExtra->isChecked();
    return GeraAnexoIX(m_dm, m_ctx, op);
}

void TFAnexo_IX::focaAviso(const QString &aviso)
{
    if (aviso.startsWith(u"Vínculo"_s))
        edVinGrupo->setFocus();
    else
        edDataInicial->setFocus();
}

// ---- Education payments --------------------------------------------------------------------------

TFAnexo_Pagamentos::TFAnexo_Pagamentos(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent)
    : JanelaAnexo(dm, prompter, ctx, u"TFAnexo_Pagamentos"_s, u" Relação de Pagamentos Realizados da Educação"_s, parent)
{
    m_aguarde = true;
    const OpcoesPagamentosEducacao op = opcoesIniciaisPagamentos(m_ctx);
    edDataInicial = edit(u"edDataInicial"_s, op.inicial, this, kMascaraData);
    edDataFinal = edit(u"edDataFinal"_s, op.final, this, kMascaraData);
    chFuncao12 = caixa(u"chFuncao12"_s, u"FUNÇÃO 12 - EDUCAÇÃO"_s, op.funcao12, this);
    chFundeb = caixa(u"chFundeb"_s, u"SOMENTE FUNDEB"_s, op.fundeb, this);
    chOrcamentaria = caixa(u"chOrcamentaria"_s, u"ORÇAMENTÁRIA"_s, op.orcamentaria, this);
    chExtra = caixa(u"chExtra"_s, u"EXTRA-ORÇAMENTÁRIA"_s, op.extra, this);
    auto *form = new QFormLayout;
    form->addRow(u"Data Inicial:"_s, edDataInicial);
    form->addRow(u"Data Final:"_s, edDataFinal);
    for (QCheckBox *c : {chFuncao12, chFundeb, chOrcamentaria, chExtra})
        form->addRow(c);
    m_corpo->addLayout(form);
}

DocumentoAnexo TFAnexo_Pagamentos::gera()
{
    OpcoesPagamentosEducacao op;
    op.inicial = edDataInicial->text();
    op.final = edDataFinal->text();
    op.funcao12 = chFuncao12->isChecked();
    op.fundeb = chFundeb->isChecked();
    op.orcamentaria = chOrcamentaria->isChecked();
    op.extra = chExtra->isChecked();
    return GeraPagamentosEducacao(m_dm, m_ctx, op);
}

void TFAnexo_Pagamentos::focaAviso(const QString &)
{
    edDataInicial->setFocus();
}

// ---- Quadro A ------------------------------------------------------------------------------------

TFRelD200_QuadroA::TFRelD200_QuadroA(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent)
    : JanelaAnexo(dm, prompter, ctx, u"TFRelD200_QuadroA"_s, u" QUADRO A - CONSOLIDADO"_s, parent)
{
    edInicio = edit(u"edInicio"_s, QString(), this, kMascaraData);
    edFim = edit(u"edFim"_s, QString(), this, kMascaraData);
    cbMes = new QComboBox(this);
    cbMes->setObjectName(u"cbMes"_s);
    cbMes->addItems(NavegacaoConciliacao::meses());
    cbMes->setCurrentIndex(m_ctx.mes() - 1);
    auto *periodo = new QGroupBox(u" Por Período "_s, this);
    auto *layPeriodo = new QHBoxLayout(periodo);
    layPeriodo->addWidget(edInicio);
    layPeriodo->addWidget(new QLabel(u"a"_s, periodo));
    layPeriodo->addWidget(edFim);
    auto *referencia = new QGroupBox(u" Por Referência "_s, this);
    auto *layReferencia = new QHBoxLayout(referencia);
    layReferencia->addWidget(cbMes);
    m_corpo->addWidget(periodo);
    m_corpo->addWidget(referencia);
}

DocumentoAnexo TFRelD200_QuadroA::gera()
{
    OpcoesQuadroA op;
    op.inicio = edInicio->text();
    op.fim = edFim->text();
    op.mes = cbMes->currentIndex() + 1;
    return GeraQuadroA(m_dm, m_ctx, op);
}

void TFRelD200_QuadroA::focaAviso(const QString &)
{
    cbMes->setFocus();
}

// ---- resource link look-up -----------------------------------------------------------------------

TFrmPesquisaVinculo::TFrmPesquisaVinculo(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter)
{
    setObjectName(u"TFrmPesquisaVinculo"_s);
    setWindowTitle(u"Pesquisa de Vínculos"_s);
    resize(620, 480);
    auto *titulo = new QLabel(u"   PESQUISA CÓDIGO DE APLICAÇÃO (VÍNCULO)"_s, this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(u"edPesquisa"_s);
    btnPesquisar = new QPushButton(u"&Pesquisar"_s, this);
    btnPesquisar->setObjectName(u"btnPesquisar"_s);
    chSomenteComFicha = new QCheckBox(u"Mostrar somente Vinculos com ficha ou conta"_s, this);
    chSomenteComFicha->setObjectName(u"chSomenteComFicha"_s);
    tvVinculos = new QTreeWidget(this);
    tvVinculos->setObjectName(u"tvVinculos"_s);
    tvVinculos->setHeaderHidden(true);
    btnConfirmar = new QPushButton(u"&Confirmar"_s, this);
    btnConfirmar->setObjectName(u"btnConfirmar"_s);
    btnCancelar = new QPushButton(u"Cancela&r"_s, this);
    btnCancelar->setObjectName(u"btnCancelar"_s);
    auto *busca = new QHBoxLayout;
    busca->addWidget(edPesquisa, 1);
    busca->addWidget(btnPesquisar);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(titulo);
    lay->addLayout(busca);
    lay->addWidget(chSomenteComFicha);
    lay->addWidget(tvVinculos, 1);
    lay->addLayout(botoes);
    edPesquisa->installEventFilter(this);
    tvVinculos->installEventFilter(this);
    connect(btnPesquisar, &QPushButton::clicked, this, &TFrmPesquisaVinculo::carrega);
    connect(chSomenteComFicha, &QCheckBox::toggled, this, &TFrmPesquisaVinculo::carrega);
    connect(tvVinculos, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *atual, QTreeWidgetItem *) { seleciona(atual); });
    connect(tvVinculos, &QTreeWidget::itemDoubleClicked, this, [this] { confirma(); });
    connect(btnConfirmar, &QPushButton::clicked, this, &TFrmPesquisaVinculo::confirma);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPesquisaVinculo::showEvent(QShowEvent *ev)
{
    QDialog::showEvent(ev);
    carrega();
}

void TFrmPesquisaVinculo::carrega()
{
    try {
        m_vinculos = carregaVinculos(m_dm, edPesquisa->text(), chSomenteComFicha->isChecked());
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        return;
    }
    tvVinculos->setUpdatesEnabled(false);
    tvVinculos->clear();
    m_grupo.clear();
    m_codigo.clear();
    QTreeWidgetItem *grupo = nullptr;
    QString atual;
    QFont negrito = tvVinculos->font();
    negrito.setBold(true);
    // The tree walks the rows by group and code, whatever order the search returned them in.
    QVector<int> ordem(m_vinculos.rowCount());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [this](int a, int b) {
        const QString ga = m_vinculos.str(a, u"VINGRUPO"_s), gb = m_vinculos.str(b, u"VINGRUPO"_s);
        return ga != gb ? ga < gb : m_vinculos.str(a, u"VINCODIGO"_s) < m_vinculos.str(b, u"VINCODIGO"_s);
    });
    for (const int r : ordem) {
        const QString g = m_vinculos.str(r, u"VINGRUPO"_s);
        if (!grupo || g != atual) {
            atual = g;
            grupo = new QTreeWidgetItem(tvVinculos, {g + u"   "_s + m_vinculos.str(r, u"VINGRUPONOME"_s)});
            grupo->setFont(0, negrito);
            grupo->setForeground(0, Qt::white);
            grupo->setBackground(0, QColor(0, 51, 102));
        }
        new QTreeWidgetItem(grupo, {g + u' ' + m_vinculos.str(r, u"VINCODIGO"_s) + u"   "_s
                                    + m_vinculos.str(r, u"VINCODIGONOME"_s)});
    }
    tvVinculos->expandAll();
    tvVinculos->setUpdatesEnabled(true);
}

void TFrmPesquisaVinculo::seleciona(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // A group selects its first link.
    if (!item->parent() && item->childCount() > 0) {
        tvVinculos->setCurrentItem(item->child(0));
        return;
    }
    if (!item->parent())
        return;
    m_grupo = item->parent()->text(0).mid(0, 3);
    m_codigo = item->text(0).mid(4, 3);
}

bool TFrmPesquisaVinculo::confirma()
{
    if (m_grupo.isEmpty() && m_codigo.isEmpty()) {
        m_prompter.message(u"Atenção"_s, u"Clique duas vezes sobre o grupo e escolha o vínculo!"_s,
                           Prompter::Icon::Warning);
        return false;
    }
    accept();
    return true;
}

bool TFrmPesquisaVinculo::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(ev)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (obj == edPesquisa)
                carrega();
            else if (obj == tvVinculos)
                confirma();
            return obj == edPesquisa || obj == tvVinculos;
        }
    }
    return QDialog::eventFilter(obj, ev);
}
