#include "desktop/window/principal.h"

#include "app/database.h"
#include "app/platform.h"
#include "app/prompter.h"
#include "app/window/ajuda.h"
#include "app/window/fundo_modal.h"
#include "common/sigfis_error.h"
#include "generation/window/gera_arquivo_txt.h"
#include "generation/window/janelas_texto.h"
#include "relationships/window/allocation_dates_window.h"
#include "registrations/window/dispensa_inexig.h"
#include "registrations/window/licitacao_dispensa.h"
#include "registrations/window/responsaveis.h"
#include "relationships/window/concilia.h"
#include "relationships/window/entity_unit_windows.h"
#include "relationships/window/funding_source_window.h"
#include "relationships/window/plano_contas.h"
#include "relationships/window/revenue_window.h"
#include "reports/window/anexos.h"
#include "run/window/visualiza_arquivo.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kIndisponivel = u"Ainda não disponível nesta versão."_s;

// A status pane that takes whatever width the fixed panes leave and shows a longer text cut with
// "…" (the whole text in its tooltip), so a long municipality name never pushes the date, the time,
// the exercise or the version off the line or under one another.
class RotuloElidido : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect r = contentsRect();
        p.drawText(r, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
    }
};

} // namespace

TFrmPrincipalRJ::TFrmPrincipalRJ(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QMainWindow(parent), m_dm(dm), m_prompter(prompter)
{
    setObjectName(u"FrmPrincipalRJ"_s);
    setWindowTitle(u"Tribunal de Contas do Estado do Rio de Janeiro"_s);
    resize(1200, 800);

    // Banner with the entity and "Sair".
    auto *banner = new QWidget(this);
    banner->setObjectName(u"pnlBanner"_s);
    banner->setAutoFillBackground(true);
    banner->setStyleSheet(u"#pnlBanner { background-color: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                          " stop:0 rgb(0,51,102), stop:1 rgb(0,102,153)); }"_s);
    auto *tituloBanner = new QLabel(u"S I G F I S  -  TCE-RJ"_s, banner);
    tituloBanner->setStyleSheet(u"color: white; font-size: 18pt; font-weight: bold;"_s);
    LBLENTIDADE = new QLabel(u"..."_s, banner);
    LBLENTIDADE->setObjectName(u"LBLENTIDADE"_s);
    LBLENTIDADE->setStyleSheet(u"color: white; font-weight: bold;"_s);
    btnSair = new QPushButton(u"Sair"_s, banner);
    btnSair->setObjectName(u"btnSair"_s);
    connect(btnSair, &QPushButton::clicked, this, &TFrmPrincipalRJ::sair);
    auto *layBanner = new QHBoxLayout(banner);
    layBanner->addWidget(tituloBanner);
    layBanner->addStretch();
    layBanner->addWidget(LBLENTIDADE);
    layBanner->addSpacing(24);
    layBanner->addWidget(btnSair);

    // Menu of collapsible groups.
    auto *menu = new QWidget;
    menu->setObjectName(u"pnlMenu"_s);
    m_menu = new QVBoxLayout(menu);
    m_menu->setSpacing(2);
    botao(u"SIGFIS"_s, u"btnGerar"_s, u"Gerar Arquivos"_s, [this] { abreGeracao(); });
    botao(u"SIGFIS"_s, u"btnVisualizarArquivo"_s, u"Visualizar Arquivo"_s, [this] { escolheEVisualiza(this); });
    botao(u"Anexos"_s, u"btnImpAnexos"_s, u"Impressão dos Anexos"_s, [this] { abreFilha(new TfrmRJ_ANEXOS(m_dm, m_prompter)); });
    botao(u"Relacionamento"_s, u"btnEntidades"_s, u"Entidades Contabeis"_s, [this] { abreTFSIGFISEntidade(this, m_dm, m_prompter); });
    botao(u"Relacionamento"_s, u"btnFonteRecurso"_s, u"Fontes de Recursos"_s, [this] { abreTFFonte(this, m_dm, m_prompter); });
    botao(u"Relacionamento"_s, u"btnUnidadeOrc"_s, u"Unidades Orçamentárias"_s, [this] { abreTFSigfisUnidade(this, m_dm, m_prompter); });
    botao(u"Relacionamento"_s, u"btnReceitaOrc"_s, u"Receitas Orçamentárias"_s, [this] { abreTFM9(this, m_dm, m_prompter); });
    botao(u"Relacionamento"_s, u"btnPlanoContas"_s, u"Plano de Contas"_s, [this] { abreTFPlanoContas(this, m_dm, m_prompter); });
    botao(u"Relacionamento"_s, u"btnConciliacao"_s, u"Conciliação e Regularização"_s,
          [this] { abreFilha(new TFrmConcilia(m_dm, m_prompter)); });
    botao(u"Consultas"_s, u"btnConsultaDespesas"_s, u"Despesas"_s, [this] { abreTFLReceita(this, m_dm, m_prompter, 2); });
    botao(u"Consultas"_s, u"btnConsultaReceitas"_s, u"Receitas"_s, [this] { abreTFLReceita(this, m_dm, m_prompter, 1); });
    botao(u"Utilitários"_s, u"btnResponsaveis"_s, u"Responsáveis"_s, [this] { abreTFrmCadResponsaveis(this, m_dm, m_prompter); });
    botao(u"Utilitários"_s, u"btnCompras"_s, u"Licitações (Disp./Inexig.)"_s, [this] { abreTFrmDispensaInexig(this, m_dm, m_prompter); });
    botao(u"Utilitários"_s, u"btnDotacaoOrca"_s, u"Acertar Envio Dotação Orçam."_s, [this] { abreTfrmDateDesdis(this, m_dm, m_prompter); });
    botao(u"Utilitários"_s, u"AdvSmoothButton2"_s, u"Caminho do Editor de Texto"_s, [this] { abreCaminhoNotas(); });
    botao(u"Utilitários"_s, u"BtnLicitacaoDispensa"_s, u"Disp./Inexig. (COMPRAS)"_s, [this] { abreTFrmLicitacaoDispensa(this, m_dm, m_prompter); });
    botao(u"Ajuda"_s, u"btnManual"_s, u"Manual"_s, [this] { abreManual(this); });
    instalaAjudaF1(this);
    m_menu->addStretch();
    auto *rolagemMenu = new QScrollArea;
    rolagemMenu->setWidget(menu);
    rolagemMenu->setWidgetResizable(true);
    rolagemMenu->setFixedWidth(240);

    mdiArea = new QMdiArea;
    mdiArea->setObjectName(u"mdiArea"_s);
    mdiArea->setBackground(QColor(83, 83, 83));

    auto *centro = new QWidget(this);
    auto *layCentro = new QHBoxLayout;
    layCentro->setContentsMargins(0, 0, 0, 0);
    layCentro->addWidget(rolagemMenu);
    layCentro->addWidget(mdiArea, 1);
    auto *lay = new QVBoxLayout(centro);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(banner);
    lay->addLayout(layCentro, 1);
    setCentralWidget(centro);

    // Status bar panes.
    m_textoRolagem = u"Tribunal de Contas do Estado do Rio de Janeiro     "_s;
    lblRolagem = new QLabel(m_textoRolagem, this);
    lblRolagem->setObjectName(u"lblRolagem"_s);
    // The scrolling text runs inside its own pane: at most 300 pixels, less when the line is short
    // of room, and never wider than the room the layout gives it (a fixed width would spill it over
    // the date).
    lblRolagem->setMinimumWidth(1);
    lblRolagem->setMaximumWidth(300);
    lblData = new QLabel(this);
    lblData->setObjectName(u"lblData"_s);
    lblHora = new QLabel(this);
    lblHora->setObjectName(u"lblHora"_s);
    Exercicio = new QLabel(this);
    Exercicio->setObjectName(u"Exercicio"_s);
    auto *cliente = new RotuloElidido(this);
    cliente->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cliente->setMinimumWidth(1);
    Cliente = cliente;
    Cliente->setObjectName(u"Cliente"_s);
    Versao = new QLabel(this);
    Versao->setObjectName(u"Versao"_s);
    statusBar()->addWidget(lblRolagem);
    statusBar()->addWidget(lblData);
    statusBar()->addWidget(lblHora);
    statusBar()->addWidget(Exercicio);
    statusBar()->addWidget(Cliente, 1);
    statusBar()->addWidget(Versao);
    connect(&m_relogio, &QTimer::timeout, this, &TFrmPrincipalRJ::atualizaRelogio);
    m_relogio.start(1000);
    connect(&m_rolagem, &QTimer::timeout, this, [this] {
        m_textoRolagem = m_textoRolagem.mid(1) + m_textoRolagem.left(1);
        lblRolagem->setText(m_textoRolagem);
    });
    m_rolagem.start(200);
    atualizaRelogio();
}

QPushButton *TFrmPrincipalRJ::botao(const QString &grupo, const QString &nome, const QString &legenda,
                                    std::function<void()> abre)
{
    QWidget *corpo = m_grupos.value(grupo);
    if (!corpo) {
        auto *cab = new QToolButton;
        cab->setObjectName(u"grp"_s + grupo);
        cab->setText(grupo);
        cab->setCheckable(true);
        cab->setChecked(true);
        cab->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        cab->setArrowType(Qt::DownArrow);
        cab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        cab->setStyleSheet(u"QToolButton { font-weight: bold; text-align: left; padding: 4px; }"_s);
        corpo = new QWidget;
        corpo->setLayout(new QVBoxLayout);
        corpo->layout()->setContentsMargins(8, 0, 0, 4);
        m_menu->addWidget(cab);
        m_menu->addWidget(corpo);
        m_cabecalhos.insert(grupo, cab);
        m_grupos.insert(grupo, corpo);
        connect(cab, &QToolButton::toggled, this, [this, grupo](bool aberto) { expandeGrupo(grupo, aberto); });
    }
    auto *b = new QPushButton(legenda, corpo);
    b->setObjectName(nome);
    if (abre) {
        connect(b, &QPushButton::clicked, this, abre);
    } else {
        // The window behind this button is not part of this build.
        b->setEnabled(false);
        b->setToolTip(kIndisponivel);
    }
    corpo->layout()->addWidget(b);
    return b;
}

void TFrmPrincipalRJ::expandeGrupo(const QString &grupo, bool aberto)
{
    QToolButton *cab = m_cabecalhos.value(grupo);
    QWidget *corpo = m_grupos.value(grupo);
    if (!cab || !corpo)
        return;
    {
        const QSignalBlocker b(cab);
        cab->setChecked(aberto);
    }
    cab->setArrowType(aberto ? Qt::DownArrow : Qt::RightArrow);
    corpo->setVisible(aberto);
}

bool TFrmPrincipalRJ::grupoAberto(const QString &grupo) const
{
    const QToolButton *cab = m_cabecalhos.value(grupo);
    return cab && cab->isChecked();
}

void TFrmPrincipalRJ::atualizaRelogio()
{
    const QDateTime agora = QDateTime::currentDateTime();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    lblData->setText(br.toString(agora.date(), QLocale::LongFormat));
    lblHora->setText(agora.time().toString(u"H:mm:ss"_s));
}

void TFrmPrincipalRJ::showEvent(QShowEvent *ev)
{
    QMainWindow::showEvent(ev);
    if (!m_iniciada) {
        m_iniciada = true;
        QTimer::singleShot(0, this, [this] { inicia(); });
    }
}

bool TFrmPrincipalRJ::inicia()
{
    m_iniciada = true;
    // Once per run of the program, whoever asks first.
    if (m_verificada)
        return m_resultado;
    m_verificada = true;
    m_resultado = false;
    for (const QString &g : {u"Relacionamento"_s, u"Anexos"_s, u"Consultas"_s, u"Utilitários"_s})
        expandeGrupo(g, false);
    expandeGrupo(u"SIGFIS"_s, true);

    const EntidadeAtual ent = identificaEntidade(m_dm, RegistroQorm8::le());
    multiEmpresa = ent.multiEmpresa;
    empresaAtual = ent.empresa;
    LBLENTIDADE->setText(ent.banner);

    const Identificacao id = identificacao(m_dm, VERSAO_EXE());
    Cliente->setText(id.cliente);
    Cliente->setToolTip(id.cliente);
    Exercicio->setText(id.exercicio);
    Versao->setText(id.versao);
    setWindowTitle(id.titulo);

    // A check that fails on the database (a table or column the exercise lacks) ends the program
    // with the database's reason, as the checks' own refusals do.
    try {
        migraCodigosTce(m_dm);
        if (!verificaDefinicoes(m_dm, m_prompter)) {
            QTimer::singleShot(0, this, &QWidget::close);
            return false;
        }
        const QString exercicio = m_dm.QrCliente.rowCount() > 0 ? m_dm.QrCliente.str(0, u"MEXER"_s) : QString();
        if (!verificaAtualizador(platform::programFolder(), exercicio, m_prompter)) {
            QTimer::singleShot(0, this, &QWidget::close);
            return false;
        }
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, u"Não foi possível concluir as verificações de início. O Sistema será finalizado."_s
                                          + QString(u'\r') + QString(u'\r') + e.message(),
                           Prompter::Icon::Error);
        QTimer::singleShot(0, this, &QWidget::close);
        return false;
    }
    m_resultado = true;
    return true;
}

QMdiSubWindow *TFrmPrincipalRJ::filhaVisivel() const
{
    QMdiSubWindow *ativa = mdiArea->activeSubWindow();
    if (ativa && ativa->isVisible())
        return ativa;
    for (QMdiSubWindow *s : mdiArea->subWindowList())
        if (s->isVisible())
            return s;
    return nullptr;
}

bool TFrmPrincipalRJ::abreFilha(QWidget *janela)
{
    if (QMdiSubWindow *atual = filhaVisivel()) {
        if (!atual->close()) {
            delete janela;
            return false;
        }
    }
    setUpdatesEnabled(false);
    QMdiSubWindow *sub = mdiArea->addSubWindow(janela);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(janela->windowTitle());
    sub->showMaximized();
    setUpdatesEnabled(true);
    return true;
}

void TFrmPrincipalRJ::sair()
{
    if (QMdiSubWindow *atual = filhaVisivel())
        atual->close();
    else
        close();
}

void TFrmPrincipalRJ::abreGeracao()
{
    abreFilha(new TfrmGeraArquivoTXT(m_dm, m_prompter));
}

void TFrmPrincipalRJ::abreCaminhoNotas()
{
    TfrmCaminhoNotas dlg(m_prompter, this);
    MOSTRA_MODAL(&dlg);
}
