#include "reports/window/annex_windows.h"

#include "app/database.h"
#include "app/prompter.h"
#include "app/window/campo_valor.h"
#include "app/window/fundo_modal.h"
#include "common/sigfis_error.h"
#include "relationships/window/plano_contas.h"
#include "reports/asset_annexes.h"
#include "reports/financial_annexes.h"
#include "reports/window/annex_print.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLineEdit *editDeData(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setInputMask(u"99/99/9999"_s);
    e->setText(texto);
    e->setMaximumWidth(110);
    return e;
}

QCheckBox *caixa(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    return c;
}

} // namespace

// ---- the frame of every model window -----------------------------------------------------------

JanelaAnexo::JanelaAnexo(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, const QString &objeto,
                         const QString &titulo, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter), m_ctx(ctx)
{
    setObjectName(objeto);
    setWindowTitle(titulo);
    auto *lay = new QVBoxLayout(this);
    m_corpo = new QVBoxLayout;
    lay->addLayout(m_corpo);
    lay->addStretch();
    btnImprimir = new QPushButton(u"&Imprimir"_s, this);
    btnImprimir->setObjectName(u"btnImprimir"_s);
    btnVoltar = new QPushButton(u"&Voltar"_s, this);
    btnVoltar->setObjectName(u"btnVoltar"_s);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnVoltar);
    lay->addLayout(botoes);
    connect(btnImprimir, &QPushButton::clicked, this, [this] { imprime(); });
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::accept);
    resize(560, 300);
}

QGroupBox *JanelaAnexo::grupoDeOpcoes(const QString &nome, const QString &titulo, const QStringList &opcoes,
                                      QButtonGroup *&grupo)
{
    auto *caixaGrupo = new QGroupBox(titulo, this);
    caixaGrupo->setObjectName(nome);
    auto *lay = new QVBoxLayout(caixaGrupo);
    grupo = new QButtonGroup(caixaGrupo);
    grupo->setObjectName(nome + u"Botoes"_s);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *b = new QRadioButton(opcoes[i], caixaGrupo);
        b->setChecked(i == 0);
        grupo->addButton(b, i);
        lay->addWidget(b);
    }
    m_corpo->addWidget(caixaGrupo);
    return caixaGrupo;
}

bool JanelaAnexo::imprime()
{
    std::unique_ptr<Tfrmaguarde> aguarde;
    if (m_aguarde) {
        aguarde = std::make_unique<Tfrmaguarde>();
        aguarde->show();
        QApplication::processEvents();
    }
    try {
        const DocumentoAnexo doc = gera();
        aguarde.reset();
        imprimeAnexo(doc, this);
        return true;
    } catch (const AvisoAnexo &e) {
        aguarde.reset();
        m_prompter.message(u"Atenção"_s, e.message(), Prompter::Icon::Warning);
        focaAviso(e.message());
    } catch (const SigfisError &e) {
        aguarde.reset();
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    return false;
}

// ---- Model 5 -------------------------------------------------------------------------------------

TFRelD200_Modelo5::TFRelD200_Modelo5(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent)
    : JanelaAnexo(dm, prompter, ctx, u"TFRelD200_Modelo5"_s, u"Relação de Restos a Pagar - Modelo 5"_s, parent)
{
    btnImprimir->setText(u"OK"_s);
    grupoDeOpcoes(u"rgProcessados"_s, u"  ..:: Processados ::..  "_s, {u"SIM"_s, u"NÃO"_s}, rgProcessados);
    ExercAno = new QLineEdit(m_ctx.AnoATUAL, this);
    ExercAno->setObjectName(u"ExercAno"_s);
    ExercAno->setMaxLength(4);
    ExercAno->setEnabled(false);
    ExercAno->installEventFilter(this);
    CheckExercicio = caixa(u"CheckExercicio"_s, u"Fazer Filtro por Exercicio"_s, this);
    auto *form = new QFormLayout;
    form->addRow(u"Exercicio a ser Impresso: "_s, ExercAno);
    form->addRow(CheckExercicio);
    m_corpo->addLayout(form);
    connect(CheckExercicio, &QCheckBox::toggled, this, [this](bool marcado) {
        ExercAno->setEnabled(marcado);
        if (marcado) {
            ExercAno->setFocus();
        } else {
            ExercAno->setText(m_ctx.AnoATUAL);
        }
    });
}

bool TFRelD200_Modelo5::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == ExercAno && ev->type() == QEvent::FocusOut)
        ExercAnoExit();
    return JanelaAnexo::eventFilter(obj, ev);
}

void TFRelD200_Modelo5::ExercAnoExit()
{
    ExercAno->setText(exercicioQuatroDigitos(ExercAno->text()));
}

DocumentoAnexo TFRelD200_Modelo5::gera()
{
    OpcoesModelo5 op;
    op.processados = rgProcessados->checkedId() != 1;
    op.ExercAno = ExercAno->text();
    op.CheckExercicio = CheckExercicio->isChecked();
    return GeraModelo5(m_dm, m_ctx, op);
}

void TFRelD200_Modelo5::focaAviso(const QString &)
{
    ExercAno->setFocus();
}

// ---- Model 6 -------------------------------------------------------------------------------------

TFRelD200_Modelo6::TFRelD200_Modelo6(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent)
    : JanelaAnexo(dm, prompter, ctx, u"TFRelD200_Modelo6"_s, u"Conciliação Bancária - Modelo 6"_s, parent)
{
    btnImprimir->setText(u"OK"_s);
    edConta = new QLineEdit(this);
    edConta->setObjectName(u"edConta"_s);
    btnPesquisaConta = new QPushButton(u"..."_s, this);
    btnPesquisaConta->setObjectName(u"btnPesquisaConta"_s);
    lblEmpresa = new QLabel(this);
    lblEmpresa->setObjectName(u"lblEmpresa"_s);
    DataFIM = editDeData(u"DataFIM"_s, m_ctx.DataFinal, this);
    CheckTodas = caixa(u"CheckTodas"_s, u"Imprimir Todas as Contas Bancárias"_s, this);
    auto *linhaConta = new QHBoxLayout;
    linhaConta->addWidget(edConta);
    linhaConta->addWidget(btnPesquisaConta);
    linhaConta->addWidget(lblEmpresa);
    auto *form = new QFormLayout;
    form->addRow(u"Conta:"_s, linhaConta);
    form->addRow(u"Conciliação até a data"_s, DataFIM);
    form->addRow(CheckTodas);
    m_corpo->addLayout(form);
    defineConta(QString(), QString::number(m_ctx.CODEMP));
    connect(btnPesquisaConta, &QPushButton::clicked, this, &TFRelD200_Modelo6::pesquisaConta);
}

void TFRelD200_Modelo6::defineConta(const QString &conta, const QString &entidade)
{
    edConta->setText(conta);
    empresa = entidade;
    lblEmpresa->setText(u"Cód. Entidade: "_s + entidade);
}

void TFRelD200_Modelo6::pesquisaConta()
{
    QString conta = edConta->text(), entidade;
    const QString filtro = m_ctx.CODEMP != 0 ? QString::number(m_ctx.CODEMP) : QString();
    if (pesquisaContaBancaria(this, m_dm, m_prompter, filtro, conta, entidade))
        defineConta(conta, entidade);
}

DocumentoAnexo TFRelD200_Modelo6::gera()
{
    OpcoesModelo6 op;
    op.conta = edConta->text();
    op.empresa = empresa;
    op.DataFIM = dataDeTexto(DataFIM->text());
    op.CheckTodas = CheckTodas->isChecked();
    return GeraModelo6(m_dm, m_ctx, op);
}

void TFRelD200_Modelo6::focaAviso(const QString &mensagem)
{
    if (mensagem.startsWith(u"Conta"))
        btnPesquisaConta->setFocus();
    else if (mensagem.startsWith(u"Data"))
        DataFIM->setFocus();
}

// ---- Models 11, 12, 17 and 18 -------------------------------------------------------------------

TFRelD200_Modelo11::TFRelD200_Modelo11(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent)
    : JanelaAnexo(dm, prompter, ctx, u"TFRelD200_Modelo11"_s,
                  u"BENS PATRIMONIAIS - Arrolamento das Existências"_s, parent)
{
    m_aguarde = true;
    grupoDeOpcoes(u"rgPosicao"_s, u" Opções de Impressão "_s, posicoesModelo11(m_ctx.AnoATUAL), rgPosicao);
    ComboOrdem = new QComboBox(this);
    ComboOrdem->setObjectName(u"ComboOrdem"_s);
    ComboOrdem->addItems(ordensModelo11());
    chPag = caixa(u"chPag"_s, u"Iniciar Nova Página por Órgão/Unidade"_s, this);
    CheckSeparaBens = caixa(u"CheckSeparaBens"_s, u"Emitir relatório separando os Bens Móveis dos Imóveis"_s, this);
    auto *form = new QFormLayout;
    form->addRow(u"Ordenar por:"_s, ComboOrdem);
    form->addRow(chPag);
    form->addRow(CheckSeparaBens);
    m_corpo->addLayout(form);
}

DocumentoAnexo TFRelD200_Modelo11::gera()
{
    OpcoesModelo11 op;
    op.posicao = rgPosicao->checkedId();
    op.ComboOrdem = ComboOrdem->currentIndex();
    op.chPag = chPag->isChecked();
    op.CheckSeparaBens = CheckSeparaBens->isChecked();
    return GeraModelo11(m_dm, m_ctx, op);
}

TFRelD200_Modelo12::TFRelD200_Modelo12(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent)
    : JanelaAnexo(dm, prompter, ctx, u"TFRelD200_Modelo12"_s,
                  u"BENS PATRIMONIAS - Demonstrativo de Movimentação (Modelo 12)"_s, parent)
{
    m_aguarde = true;
    grupoDeOpcoes(u"rgTipo"_s, u" Opções de Impressão "_s,
                  {u"Imprimir Relatório Analitico por Unidade/Setor Agrupado por Plano de Contas"_s,
                   u"Imprimir Relatório Sintético Agrupado por Plano de Contas"_s},
                  rgTipo);
    chPag = caixa(u"chPag"_s, u"Iniciar Nova Página por Órgão/Unidade"_s, this);
    m_corpo->addWidget(chPag);
    connect(rgTipo, &QButtonGroup::idToggled, this, [this](int, bool) { chPag->setEnabled(rgTipo->checkedId() == 0); });
}

DocumentoAnexo TFRelD200_Modelo12::gera()
{
    OpcoesModelo12 op;
    op.tipo = rgTipo->checkedId();
    op.chPag = op.tipo == 0 && chPag->isChecked();
    return GeraModelo12(m_dm, m_ctx, op);
}

TFRelD200_Modelo17::TFRelD200_Modelo17(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent)
    : JanelaAnexo(dm, prompter, ctx, u"TFRelD200_Modelo17"_s,
                  u"BENS PATRIMONIAIS - Termo de Baixa Definitiva"_s, parent)
{
    m_corpo->addWidget(new QLabel(u"Tendo em vista:"_s, this));
    MemoTendoEmVista = new QPlainTextEdit(this);
    MemoTendoEmVista->setObjectName(u"MemoTendoEmVista"_s);
    MemoTendoEmVista->setPlainText(leTextoModelo17().join(u'\n'));
    m_corpo->addWidget(MemoTendoEmVista);
    btnSalvar = new QPushButton(u"&Salvar"_s, this);
    btnSalvar->setObjectName(u"btnSalvar"_s);
    m_corpo->addWidget(btnSalvar, 0, Qt::AlignLeft);
    connect(btnSalvar, &QPushButton::clicked, this, &TFRelD200_Modelo17::btnSalvarClick);
}

void TFRelD200_Modelo17::btnSalvarClick()
{
    try {
        gravaTextoModelo17(MemoTendoEmVista->toPlainText().split(u'\n'));
        m_prompter.message(u"ATENÇÃO"_s, u"Arquivo Salvo Com Sucesso!"_s, Prompter::Icon::Information);
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
}

DocumentoAnexo TFRelD200_Modelo17::gera()
{
    const QString texto = MemoTendoEmVista->toPlainText();
    return GeraModelo17(m_dm, m_ctx, texto.isEmpty() ? QStringList() : texto.split(u'\n'));
}

TFRelD200_Modelo18::TFRelD200_Modelo18(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent)
    : JanelaAnexo(dm, prompter, ctx, u"TFRelD200_Modelo18"_s, u"FICHA INDIVIDUAL DE BENS PATRIMONIAIS - FBP"_s, parent)
{
    grupoDeOpcoes(u"rgTipo"_s, u"  Tipo  "_s, {u"Todos o Itens"_s, u"Somente os Baixados"_s}, rgTipo);
}

DocumentoAnexo TFRelD200_Modelo18::gera()
{
    OpcoesModelo18 op;
    op.somenteBaixados = rgTipo->checkedId() == 1;
    return GeraModelo18(m_dm, m_ctx, op);
}

// ---- Models 20 and 21 ----------------------------------------------------------------------------

TFRelD200_Modelo20::TFRelD200_Modelo20(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent)
    : JanelaAnexo(dm, prompter, ctx, u"TFRelD200_Modelo20"_s,
                  u" BENS EM ALMOXARIFADO - Arrolamento das Existências  (Modelo 20)"_s, parent)
{
    QGroupBox *g = grupoDeOpcoes(u"rgArrolamento"_s, u"  Imprimir Arrolamento das Existências  "_s,
                                 {u"Por Unidade / Setor"_s, u"Geral (Consolida todas as Unidades/Setores)"_s},
                                 rgArrolamento);
    // The purchasing setting decides; the user cannot change it here.
    rgArrolamento->button(modelo20PorUnidade(m_dm) ? 0 : 1)->setChecked(true);
    g->setEnabled(false);
    m_corpo->addWidget(new QLabel(u"Obs.: Opções acima estão parametrizadas no Sistema de Compras - Parametros - Geral"_s, this));
}

DocumentoAnexo TFRelD200_Modelo20::gera()
{
    return GeraModelo20(m_dm, m_ctx, rgArrolamento->checkedId() == 0);
}

TFRelD200_Modelo21::TFRelD200_Modelo21(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent)
    : JanelaAnexo(dm, prompter, ctx, u"TFRelD200_Modelo21"_s,
                  u"BENS EM ALMOXARIFADO - Demonst. Mensal das Operações  (Modelo 21)"_s, parent),
      m_modelo(std::make_unique<Modelo21>(dm, ctx))
{
    ComboTipo = new QComboBox(this);
    ComboTipo->setObjectName(u"ComboTipo"_s);
    ComboTipo->addItems(Modelo21::tipos());
    ComboTipo->setCurrentIndex(-1);
    lblData = new QLabel(this);
    lblData->setObjectName(u"lblData"_s);
    lblPermanente = new QLabel(this);
    lblPermanente->setObjectName(u"lblPermanente"_s);
    lblConsumo = new QLabel(this);
    lblConsumo->setObjectName(u"lblConsumo"_s);
    auto numero = [this](const QString &nome, bool editavel) {
        auto *e = new CampoValor(this);
        e->setObjectName(nome);
        e->setReadOnly(!editavel);
        if (editavel)
            connect(e, &CampoValor::valorAlterado, this, &TFRelD200_Modelo21::editado);
        return e;
    };
    edSALDO_ANTERIOR = numero(u"edSALDO_ANTERIOR"_s, true);
    edCOMPRAS = numero(u"edCOMPRAS"_s, true);
    edDOACOES = numero(u"edDOACOES"_s, true);
    edTRANSFERENCIAS = numero(u"edTRANSFERENCIAS"_s, true);
    edDEVOLUCOES = numero(u"edDEVOLUCOES"_s, true);
    edREQUISICAO_USO = numero(u"edREQUISICAO_USO"_s, true);
    edBAIXAS = numero(u"edBAIXAS"_s, true);
    edSaldoEntradas = numero(u"edSaldoEntradas"_s, false);
    edSaldoSaidas = numero(u"edSaldoSaidas"_s, false);
    edValoresEstoque = numero(u"edValoresEstoque"_s, false);
    btnSalvar = new QPushButton(u"Salvar"_s, this);
    btnSalvar->setObjectName(u"btnSalvar"_s);
    btnSalvar->setEnabled(false);

    auto *form = new QFormLayout;
    form->addRow(u"Tipo:"_s, ComboTipo);
    auto *marcas = new QHBoxLayout;
    marcas->addWidget(lblPermanente);
    marcas->addWidget(new QLabel(u"01 - MATERIAL PERMANENTE"_s, this));
    marcas->addSpacing(20);
    marcas->addWidget(lblConsumo);
    marcas->addWidget(new QLabel(u"02 - MATERIAL DE CONSUMO"_s, this));
    marcas->addStretch();
    form->addRow(marcas);
    form->addRow(u"01 - SALDO DO MÊS ANTERIOR"_s, edSALDO_ANTERIOR);
    form->addRow(u" - Compras (1)"_s, edCOMPRAS);
    form->addRow(u" - Doações (2)"_s, edDOACOES);
    form->addRow(u" - Transferências (3)"_s, edTRANSFERENCIAS);
    form->addRow(u" - Devoluções (4)"_s, edDEVOLUCOES);
    form->addRow(u"Saldo das Entradas"_s, edSaldoEntradas);
    form->addRow(u" - Requisições para uso (5)"_s, edREQUISICAO_USO);
    form->addRow(u" - Baixas (6)"_s, edBAIXAS);
    form->addRow(u"Saldo das Saídas"_s, edSaldoSaidas);
    form->addRow(u"VALORES EM ESTOQUE"_s, edValoresEstoque);
    form->addRow(lblData);
    m_corpo->addLayout(form);
    m_corpo->addWidget(btnSalvar, 0, Qt::AlignLeft);
    connect(ComboTipo, &QComboBox::activated, this, &TFRelD200_Modelo21::ComboTipoChange);
    connect(btnSalvar, &QPushButton::clicked, this, [this] {
        if (btnSalvarClick())
            m_prompter.message(u"Atenção"_s, u"Arquivo Gravado com Sucesso!"_s, Prompter::Icon::Information);
    });
}

TFRelD200_Modelo21::~TFRelD200_Modelo21() = default;

void TFRelD200_Modelo21::ComboTipoChange(int tipo)
{
    try {
        m_modelo->escolheTipo(tipo);
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        return;
    }
    lblData->setText(u"EM "_s + m_modelo->dataS());
    btnSalvar->setEnabled(true);
    lblConsumo->setText(tipo != Modelo21::Permanente ? u"x"_s : QString());
    lblPermanente->setText(tipo != Modelo21::Consumo ? u"x"_s : QString());
    mostraRegistro();
}

void TFRelD200_Modelo21::mostraRegistro()
{
    m_mostrando = true;
    const DemonstrativoModelo21 &g = m_modelo->registro();
    edSALDO_ANTERIOR->setValor(g.SALDO_ANTERIOR);
    edCOMPRAS->setValor(g.COMPRAS);
    edDOACOES->setValor(g.DOACOES);
    edTRANSFERENCIAS->setValor(g.TRANSFERENCIAS);
    edDEVOLUCOES->setValor(g.DEVOLUCOES);
    edREQUISICAO_USO->setValor(g.REQUISICAO_USO);
    edBAIXAS->setValor(g.BAIXAS);
    m_mostrando = false;
    editado();
}

void TFRelD200_Modelo21::editado()
{
    if (m_mostrando || m_modelo->tipo() == Modelo21::Nenhum)
        return;
    DemonstrativoModelo21 &g = m_modelo->registro();
    g.SALDO_ANTERIOR = edSALDO_ANTERIOR->valor();
    g.COMPRAS = edCOMPRAS->valor();
    g.DOACOES = edDOACOES->valor();
    g.TRANSFERENCIAS = edTRANSFERENCIAS->valor();
    g.DEVOLUCOES = edDEVOLUCOES->valor();
    g.REQUISICAO_USO = edREQUISICAO_USO->valor();
    g.BAIXAS = edBAIXAS->valor();
    edSaldoEntradas->setValor(m_modelo->saldoEntradas());
    edSaldoSaidas->setValor(m_modelo->saldoSaidas());
    edValoresEstoque->setValor(m_modelo->valoresEstoque());
}

bool TFRelD200_Modelo21::btnSalvarClick()
{
    try {
        m_modelo->salva();
        return true;
    } catch (const SigfisError &e) {
        m_prompter.message(u"Atenção"_s, e.message(), Prompter::Icon::Error);
        return false;
    }
}

DocumentoAnexo TFRelD200_Modelo21::gera()
{
    return m_modelo->documento();
}

void TFRelD200_Modelo21::focaAviso(const QString &)
{
    ComboTipo->setFocus();
}
