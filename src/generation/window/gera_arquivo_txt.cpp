#include "generation/window/gera_arquivo_txt.h"

#include "app/database.h"
#include "app/prompter.h"
#include "common/sigfis_error.h"
#include "generation/window/icones.h"
#include "generation/window/janelas_texto.h"
#include "generation/window/pesquisa.h"
#include "run/window/abas_conferencia.h"
#include "run/window/totals_report.h"
#include "run/window/visualiza_arquivo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor kLinhaComErros(255, 230, 230);

template <typename W>
W *nomeado(W *w, const QString &nome)
{
    w->setObjectName(nome);
    return w;
}

// A cell of the error grid sorted by its value (the status letter behind the icon, the number of SEQ).
class ItemErro : public QTableWidgetItem {
public:
    ItemErro(const QString &texto, const QVariant &chave) : QTableWidgetItem(texto), m_chave(chave) {}
    bool operator<(const QTableWidgetItem &outro) const override
    {
        const QVariant &b = static_cast<const ItemErro &>(outro).m_chave;
        if (m_chave.typeId() == QMetaType::Int && b.typeId() == QMetaType::Int)
            return m_chave.toInt() < b.toInt();
        return m_chave.toString() < b.toString();
    }

private:
    QVariant m_chave;
};

QLabel *rotulo(const QString &texto, QWidget *parent)
{
    // A long caption wraps rather than widen the window past a 1024-pixel screen.
    auto *l = new QLabel(texto, parent);
    l->setWordWrap(true);
    return l;
}

// A label showing data (an entity name, a message, a path) follows the window's width: it wraps,
// and a word longer than the line is cut rather than make the window wider.
QLabel *rotuloDeDados(QLabel *l)
{
    l->setWordWrap(true);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    l->setMinimumWidth(1);
    return l;
}

} // namespace

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QWidget(parent), m_execucao(dm, prompter, this), m_gerador(m_execucao.gerador()), m_dm(dm), m_prompter(prompter)
{
    setObjectName(u"frmGeraArquivoTXT"_s);
    setWindowTitle(u"Gerar Arquivos para o SIGFIS"_s);
    escolhePasta = [this](const QString &inicio) {
        return QFileDialog::getExistingDirectory(this, u"Selecione a pasta"_s, inicio);
    };

    lblTitulo = nomeado(new QLabel(this), u"lblTitulo"_s);
    QFont ft = lblTitulo->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 6);
    lblTitulo->setFont(ft);
    lblTitulo->setStyleSheet(u"QLabel { background-color: rgb(0,51,102); color: white; padding: 6px; }"_s);
    lblLayout = nomeado(new QLabel(u"Layout Arquivos Versão SIGFIS 2013 v3  "_s, this), u"lblLayout"_s);
    lblLayout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    PageControl1 = nomeado(new QTabWidget(this), u"PageControl1"_s);
    TabGeracao = criaAbaGeracao();
    TabErros = criaAbaErros();
    TabEscolha = criaAbaEscolha();
    TabSQL = criaAbaSql();
    TabValidacao = new AbaValidacao(this);
    TabTotais = new AbaTotais(this);
    PageControl1->addTab(TabGeracao, u"Geração de Arquivos"_s);
    PageControl1->addTab(TabErros, u"Log de Erros"_s);
    PageControl1->addTab(TabValidacao, u"Validação"_s);
    PageControl1->addTab(TabTotais, u"Totais de Controle"_s);
    PageControl1->addTab(TabEscolha, u"Escolha os TXTs"_s);
    PageControl1->addTab(TabSQL, u"SQL dos Arquivos"_s);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lblTitulo);
    lay->addWidget(lblLayout);
    lay->addWidget(PageControl1, 1);

    FormShow();
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() = default;

QWidget *TfrmGeraArquivoTXT::criaAbaGeracao()
{
    auto *aba = nomeado(new QWidget(this), u"TabGeracao"_s);
    cboMes = nomeado(new QComboBox(aba), u"cboMes"_s);
    cboMes->addItems({u"01 - Janeiro"_s, u"02 - Fevereiro"_s, u"03 - Março"_s, u"04 - Abril"_s, u"05 - Maio"_s,
                      u"06 - Junho"_s, u"07 - Julho"_s, u"08 - Agosto"_s, u"09 - Setembro"_s, u"10 - Outubro"_s,
                      u"11 - Novembro"_s, u"12 - Dezembro"_s});
    cboMes->setCurrentIndex(-1);
    edNome = nomeado(new QLineEdit(aba), u"edNome"_s);
    edCPF = nomeado(new QLineEdit(aba), u"edCPF"_s);
    edCPF->setMaxLength(14);
    evDtInicio = nomeado(new QLineEdit(aba), u"evDtInicio"_s);
    evDtInicio->setInputMask(u"99/99/9999"_s);
    evDtInicio->setText(u"00/00/0000"_s);
    edCaminho = nomeado(new QLineEdit(aba), u"edCaminho"_s);
    btnAbrir = nomeado(new QToolButton(aba), u"btnAbrir"_s);
    btnAbrir->setText(u"..."_s);
    edUnidade = nomeado(new QLineEdit(aba), u"edUnidade"_s);
    edEmpresa = nomeado(new QLineEdit(aba), u"edEmpresa"_s);
    btnEntidade = nomeado(new QToolButton(aba), u"btnEntidade"_s);
    btnEntidade->setText(u"..."_s);
    lblNome = rotuloDeDados(nomeado(new QLabel(aba), u"lblNome"_s));
    edDestino = nomeado(new QLineEdit(aba), u"edDestino"_s);
    btnDestino = nomeado(new QToolButton(aba), u"btnDestino"_s);
    btnDestino->setText(u"..."_s);
    LabNomeDestino = rotuloDeDados(nomeado(new QLabel(aba), u"LabNomeDestino"_s));

    ChRelaciona = nomeado(new QCheckBox(u"Não Exportar Contas sem Relacionamento"_s, aba), u"ChRelaciona"_s);
    chLicitacao = nomeado(new QCheckBox(u"Não Exportar Nº de Licitação nos Empenhos"_s, aba), u"chLicitacao"_s);
    ChCheio = nomeado(new QCheckBox(u"Mostrar Somente os Arquivos Preenchidos"_s, aba), u"ChCheio"_s);
    CheckFazFiltroDataDiario = nomeado(new QCheckBox(u"Gerar somente registro do Mês (ContaCont)"_s, aba),
                                       u"CheckFazFiltroDataDiario"_s);
    CheckFazConciliadas = nomeado(new QCheckBox(u"Considerar Conciliações já conciliadas?"_s, aba),
                                  u"CheckFazConciliadas"_s);

    btnGeraArq = nomeado(new QPushButton(u"Gerar Arquivos"_s, aba), u"btnGeraArq"_s);
    BitParar = nomeado(new QPushButton(u"Fechar"_s, aba), u"BitParar"_s);
    BtnImportar = nomeado(new QPushButton(u"Lista de Arquivos Gerados"_s, aba), u"BtnImportar"_s);
    BtnImportar->setEnabled(false);
    GParte = nomeado(new QProgressBar(aba), u"GParte"_s);
    GTodos = nomeado(new QProgressBar(aba), u"GTodos"_s);
    GParte->setValue(0);
    GTodos->setRange(0, GeradorSigfis::TotalEscritores);
    GTodos->setValue(0);
    lblStatus = rotuloDeDados(nomeado(new QLabel(aba), u"lblStatus"_s));

    lstArqs = nomeado(new QTreeWidget(aba), u"lstArqs"_s);
    lstArqs->setRootIsDecorated(false);
    lstArqs->setHeaderLabels({u"Arquivo"_s, u"Descrição"_s, u"Registros"_s, u"Data"_s, u"Tamanho"_s, u"Status"_s});
    lstArqs->setColumnWidth(0, 150);
    lstArqs->setColumnWidth(1, 380);
    // The description takes the width the window has to spare.
    lstArqs->header()->setStretchLastSection(false);
    lstArqs->header()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto *entradas = new QGridLayout;
    int r = 0;
    entradas->addWidget(rotulo(u"Selecione a Referência"_s, aba), r, 0);
    entradas->addWidget(cboMes, r++, 1);
    entradas->addWidget(rotulo(u"Nome do Secretário Municipal Responsável:"_s, aba), r, 0);
    entradas->addWidget(edNome, r++, 1, 1, 2);
    entradas->addWidget(rotulo(u"CPF: (99999999999)"_s, aba), r, 0);
    entradas->addWidget(edCPF, r++, 1);
    entradas->addWidget(rotulo(u"Dt Ini. Mandato:"_s, aba), r, 0);
    entradas->addWidget(evDtInicio, r++, 1);
    entradas->addWidget(rotulo(u"  Salvo Arquivos em:  "_s, aba), r, 0);
    auto *pasta = new QHBoxLayout;
    pasta->addWidget(edCaminho);
    pasta->addWidget(btnAbrir);
    entradas->addLayout(pasta, r++, 1, 1, 2);
    entradas->addWidget(rotulo(u"  Unidade Gestora:  "_s, aba), r, 0);
    entradas->addWidget(edUnidade, r++, 1);
    entradas->addWidget(rotulo(u"  Entidade Contábil:  "_s, aba), r, 0);
    auto *ent = new QHBoxLayout;
    ent->addWidget(edEmpresa);
    ent->addWidget(btnEntidade);
    entradas->addLayout(ent, r, 1);
    entradas->addWidget(lblNome, r++, 2);
    entradas->addWidget(rotulo(u"  Unidade Destino:  "_s, aba), r, 0);
    auto *des = new QHBoxLayout;
    des->addWidget(edDestino);
    des->addWidget(btnDestino);
    entradas->addLayout(des, r, 1);
    entradas->addWidget(LabNomeDestino, r++, 2);
    entradas->setColumnStretch(2, 1);

    auto *opcoes = new QVBoxLayout;
    for (QCheckBox *c : {ChRelaciona, chLicitacao, ChCheio, CheckFazFiltroDataDiario, CheckFazConciliadas})
        opcoes->addWidget(c);
    opcoes->addStretch();
    // The buttons take a row of their own, so that the window fits beside the main window's menu
    // on a 1024-pixel screen.
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGeraArq);
    botoes->addWidget(BitParar);
    botoes->addWidget(BtnImportar);

    auto *topo = new QHBoxLayout;
    topo->addLayout(entradas, 3);
    topo->addLayout(opcoes, 2);

    // Legend of the file states, three to a row so that it fits a narrow window.
    auto *legenda = new QGridLayout;
    int n = 0;
    for (const QString &e : {u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s}) {
        auto *icone = new QLabel(aba);
        icone->setPixmap(icones::estadoArquivo(e).pixmap(16, 16));
        legenda->addWidget(icone, n / 3, (n % 3) * 2);
        legenda->addWidget(new QLabel(legendaEstado(e), aba), n / 3, (n % 3) * 2 + 1);
        ++n;
    }
    legenda->setColumnStretch(6, 1);

    auto *lay = new QVBoxLayout(aba);
    lay->addLayout(topo);
    lay->addLayout(botoes);
    lay->addWidget(lblStatus);
    lay->addWidget(GParte);
    lay->addWidget(GTodos);
    lay->addWidget(lstArqs, 1);
    lay->addLayout(legenda);

    connect(btnGeraArq, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::geraArquivos);
    connect(BitParar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::paraOuFecha);
    connect(BtnImportar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::listaDeArquivos);
    connect(btnAbrir, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::abrePasta);
    connect(btnEntidade, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::abrePesquisaEmpresa);
    connect(btnDestino, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::abrePesquisaDestino);
    connect(cboMes, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_gerador.entradas.cboMes = i;
        m_gerador.CboMesChange();
    });
    connect(lstArqs, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        m_gerador.abreArquivoGerado(lstArqs->indexOfTopLevelItem(item));
    });
    // Beside the text editor of the double click: the file field by field.
    auto *visualizar = nomeado(new QAction(u"Visualizar Arquivo"_s, lstArqs), u"actVisualizarArquivo"_s);
    lstArqs->addAction(visualizar);
    lstArqs->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(visualizar, &QAction::triggered, this, [this] {
        const int i = lstArqs->indexOfTopLevelItem(lstArqs->currentItem());
        if (i >= 0 && i < m_gerador.arquivos().size())
            abreVisualizacao(this, m_gerador.entradas.edCaminho + m_gerador.arquivos()[i].arquivo);
    });

    m_ordemEntrada = {cboMes, edNome, edCPF, evDtInicio, edCaminho, edUnidade, edEmpresa, edDestino};
    for (QWidget *w : m_ordemEntrada)
        w->installEventFilter(this);
    return aba;
}

QWidget *TfrmGeraArquivoTXT::criaAbaErros()
{
    auto *aba = nomeado(new QWidget(this), u"TabErros"_s);
    grdErros = nomeado(new QTableWidget(0, 6, aba), u"grdErros"_s);
    grdErros->setHorizontalHeaderLabels({u"..."_s, u"SEQ"_s, u"TIPO"_s, u"CHAVE"_s, u"ERRO"_s, u"SOLUÇÃO"_s});
    grdErros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdErros->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdErros->setSelectionMode(QAbstractItemView::SingleSelection);
    grdErros->verticalHeader()->hide();
    grdErros->horizontalHeader()->setStretchLastSection(true);
    grdErros->horizontalHeader()->setSectionsClickable(true);
    grdErros->setColumnWidth(0, 28);
    grdErros->setColumnWidth(4, 380);
    MemoErro = nomeado(new QPlainTextEdit(aba), u"MemoErro"_s);
    MemoErro->setReadOnly(true);
    MemoErro->setMaximumHeight(110);
    btnImprimir = nomeado(new QPushButton(u"Imprimir"_s, aba), u"btnImprimir"_s);
    btnImprimir->hide();

    connect(grdErros, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        QTableWidgetItem *it = row >= 0 && col >= 0 ? grdErros->item(row, col) : nullptr;
        MemoErro->setPlainText(it ? it->data(Qt::UserRole).toString() : QString());
    });
    connect(grdErros->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmGeraArquivoTXT::ordenaErros);
    // An entry of a file opens it in the viewer, at the record of the entry's key when one has it.
    connect(grdErros, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        if (!grdErros->item(linha, 2)->text().isEmpty())
            abreVisualizacao(this, m_gerador.entradas.edCaminho + grdErros->item(linha, 2)->text())
                ->vaiParaChave(grdErros->item(linha, 3)->text());
    });
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::imprimeErros);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    auto *lay = new QVBoxLayout(aba);
    lay->addWidget(grdErros, 1);
    lay->addWidget(MemoErro);
    lay->addLayout(botoes);
    return aba;
}

QWidget *TfrmGeraArquivoTXT::criaAbaEscolha()
{
    auto *aba = nomeado(new QWidget(this), u"TabEscolha"_s);
    auto *titulo = new QLabel(u"Escolha de Arquivos TXT a serem gerados."_s, aba);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    auto *nota = new QLabel(
        u"  Mesmo marcando todos os TXTs o sistema só irá gerar os que forem referentes ao Tipo de Arquivo escolhido."_s,
        aba);
    CheckBoxTXT = nomeado(new QCheckBox(u"Marcar/Desmarcar Todos."_s, aba), u"CheckBoxTXT"_s);
    CheckBoxTXT->setChecked(true);
    CheckTXT = nomeado(new QListWidget(aba), u"CheckTXT"_s);
    // Four columns: items flow top to bottom and wrap into the next column.
    CheckTXT->setFlow(QListView::TopToBottom);
    CheckTXT->setWrapping(true);
    CheckTXT->setResizeMode(QListView::Adjust);
    CheckTXT->setUniformItemSizes(true);
    const QStringList &itens = m_gerador.entradas.CheckTXT.itens();
    for (const QString &i : itens) {
        auto *item = new QListWidgetItem(i, CheckTXT);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(260, 20));
    }
    connect(CheckBoxTXT, &QCheckBox::toggled, this, &TfrmGeraArquivoTXT::marcarDesmarcarTodos);
    connect(CheckTXT, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_preenchendoEscolha)
            return;
        m_gerador.entradas.CheckTXT.marca(CheckTXT->row(item), item->checkState() == Qt::Checked);
    });
    auto *lay = new QVBoxLayout(aba);
    lay->addWidget(titulo);
    lay->addWidget(nota);
    lay->addWidget(CheckBoxTXT);
    lay->addWidget(CheckTXT, 1);
    return aba;
}

QWidget *TfrmGeraArquivoTXT::criaAbaSql()
{
    auto *aba = nomeado(new QWidget(this), u"TabSQL"_s);
    Memo1 = nomeado(new QPlainTextEdit(aba), u"Memo1"_s);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *lay = new QVBoxLayout(aba);
    lay->addWidget(Memo1);
    return aba;
}

void TfrmGeraArquivoTXT::FormShow()
{
    PageControl1->setCurrentWidget(TabGeracao);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSQL), false);
    PageControl1->setTabVisible(PageControl1->indexOf(TabErros), false);
    PageControl1->setTabVisible(PageControl1->indexOf(TabValidacao), false);
    PageControl1->setTabVisible(PageControl1->indexOf(TabTotais), false);
    try {
        m_gerador.FormShow();
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    lblTitulo->setText(u"S I G F I S  -  "_s + m_gerador.st.Mexer);
    dasEntradas();
    marcarDesmarcarTodos();
    if (GeradorSigfis::modoDepuracao()) {
        edCaminho->setText(u"C:\\TCE_RJ\\"_s);
        PageControl1->setTabVisible(PageControl1->indexOf(TabSQL), true);
    }
}

void TfrmGeraArquivoTXT::paraEntradas()
{
    EntradasGeracao &e = m_gerador.entradas;
    e.cboMes = cboMes->currentIndex();
    e.edNome = edNome->text();
    e.edCPF = edCPF->text();
    e.evDtInicio = evDtInicio->text();
    e.edCaminho = edCaminho->text();
    e.edUnidade = edUnidade->text();
    e.edEmpresa = edEmpresa->text();
    e.lblNome = lblNome->text();
    e.edDestino = edDestino->text();
    e.LabNomeDestino = LabNomeDestino->text();
    e.ChRelaciona = ChRelaciona->isChecked();
    e.chLicitacao = chLicitacao->isChecked();
    e.ChCheio = ChCheio->isChecked();
    e.CheckFazFiltroDataDiario = CheckFazFiltroDataDiario->isChecked();
    e.CheckFazConciliadas = CheckFazConciliadas->isChecked();
    for (int i = 0; i < CheckTXT->count(); ++i)
        e.CheckTXT.marca(i, CheckTXT->item(i)->checkState() == Qt::Checked);
}

void TfrmGeraArquivoTXT::dasEntradas()
{
    const EntradasGeracao &e = m_gerador.entradas;
    {
        // The month is restored without computing the period.
        const QSignalBlocker b(cboMes);
        cboMes->setCurrentIndex(e.cboMes);
    }
    edNome->setText(e.edNome);
    edCPF->setText(e.edCPF);
    evDtInicio->setText(e.evDtInicio);
    edCaminho->setText(e.edCaminho);
    edUnidade->setText(e.edUnidade);
    edEmpresa->setText(e.edEmpresa);
    lblNome->setText(e.lblNome);
    edDestino->setText(e.edDestino);
    LabNomeDestino->setText(e.LabNomeDestino);
    ChRelaciona->setChecked(e.ChRelaciona);
    chLicitacao->setChecked(e.chLicitacao);
    ChCheio->setChecked(e.ChCheio);
    CheckFazFiltroDataDiario->setChecked(e.CheckFazFiltroDataDiario);
    CheckFazConciliadas->setChecked(e.CheckFazConciliadas);
    mostraEscolha();
}

void TfrmGeraArquivoTXT::mostraEscolha()
{
    const ListaEscolha &l = m_gerador.entradas.CheckTXT;
    m_preenchendoEscolha = true;
    for (int i = 0; i < CheckTXT->count(); ++i) {
        QListWidgetItem *item = CheckTXT->item(i);
        item->setFlags(l.habilitado(i) ? (Qt::ItemIsUserCheckable | Qt::ItemIsEnabled) : Qt::ItemIsUserCheckable);
        item->setCheckState(l.marcado(i) ? Qt::Checked : Qt::Unchecked);
    }
    m_preenchendoEscolha = false;
}

void TfrmGeraArquivoTXT::marcarDesmarcarTodos()
{
    m_gerador.entradas.CheckTXT.marcarDesmarcarTodos(CheckBoxTXT->isChecked());
    mostraEscolha();
}

bool TfrmGeraArquivoTXT::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        const bool combo = obj == cboMes;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || (!combo && k->key() == Qt::Key_Down)) {
            moveFoco(static_cast<QWidget *>(obj), true);
            return true;
        }
        if (!combo && k->key() == Qt::Key_Up) {
            moveFoco(static_cast<QWidget *>(obj), false);
            return true;
        }
    } else if (ev->type() == QEvent::FocusOut) {
        // Leaving the box for another control of the window; a message box or another window
        // taking the focus is not leaving it.
        const auto reason = static_cast<QFocusEvent *>(ev)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (obj == edEmpresa)
                edEmpresaSaida();
            else if (obj == edDestino)
                edDestinoSaida();
        }
    }
    return QWidget::eventFilter(obj, ev);
}

void TfrmGeraArquivoTXT::moveFoco(QWidget *atual, bool frente)
{
    // The next control in tab order that can take the focus.
    QWidget *w = atual;
    do {
        w = frente ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w != atual
             && !(w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus) && isAncestorOf(w)));
    w->setFocus(frente ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TfrmGeraArquivoTXT::edEmpresaSaida()
{
    if (m_executando)
        return;
    paraEntradas();
    bool achou = true;
    try {
        achou = m_gerador.edEmpresaExit();
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    dasEntradas();
    if (!achou) {
        m_prompter.message(u"Atenção"_s, GeradorSigfis::entidadeNaoEncontrada(edEmpresa->text()),
                           Prompter::Icon::Information);
        abrePesquisaEmpresa();
    }
}

void TfrmGeraArquivoTXT::edDestinoSaida()
{
    if (m_executando)
        return;
    paraEntradas();
    bool achou = true;
    try {
        achou = m_gerador.edDestinoExit();
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    dasEntradas();
    if (!achou) {
        m_prompter.message(u"Atenção"_s, GeradorSigfis::destinoNaoEncontrado(edDestino->text()),
                           Prompter::Icon::Information);
        abrePesquisaDestino();
    }
}

void TfrmGeraArquivoTXT::abrePesquisaEmpresa()
{
    paraEntradas();
    try {
        TFrmPesquisaEmpresa dlg(TFrmPesquisaEmpresa::consulta(m_dm), this);
        if (dlg.exec() == QDialog::Accepted && dlg.linhaEscolhida() >= 0) {
            m_gerador.entradas.edEmpresa = dlg.valor(u"EMPRESA"_s);
            m_gerador.edEmpresaExit();
            dasEntradas();
        }
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    edEmpresa->setFocus(Qt::OtherFocusReason);
}

void TfrmGeraArquivoTXT::abrePesquisaDestino()
{
    paraEntradas();
    const QString CR(u'\r');
    if (m_gerador.entidade().isEmpty()) {
        m_prompter.message(u"Atenção"_s, u"Escolha uma Entidade Contábil!"_s, Prompter::Icon::Information);
        return;
    }
    try {
        const MemTable destinos = TFrmPesquisaDestino::consulta(m_dm, m_gerador.entidade());
        if (destinos.rowCount() == 0) {
            m_prompter.message(u"Atenção"_s,
                               u"Entidade não contêm Unidade Destino cadastrada."_s + CR + CR
                                   + u"Vá até o Compras > 05.Cadastro Auxiliares > 0504.Cadastro de Unidades e Setores e insira uma UNIDADE para esta Empresa!!"_s,
                               Prompter::Icon::Warning);
            return;
        }
        TFrmPesquisaDestino dlg(destinos, this);
        if (dlg.exec() == QDialog::Accepted && dlg.linhaEscolhida() >= 0) {
            edDestino->setText(dlg.valor(u"COD"_s));
            LabNomeDestino->setText(dlg.valor(u"DESTI"_s));
            paraEntradas();
        }
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
}

void TfrmGeraArquivoTXT::abrePasta()
{
    const QString pasta = escolhePasta ? escolhePasta(edCaminho->text()) : QString();
    if (pasta.isEmpty())
        return;
    QString p = QDir::toNativeSeparators(pasta);
    if (!p.endsWith(QDir::separator()))
        p += QDir::separator();
    edCaminho->setText(p);
}

void TfrmGeraArquivoTXT::geraArquivos()
{
    if (m_executando)
        return;
    PageControl1->setCurrentWidget(TabGeracao);
    BtnImportar->setEnabled(false);
    paraEntradas();
    m_executando = true;
    const DadosMunicipio m = municipio();
    m_execucao.relatorio = [m](const QString &pdf, const ConferenciaExecucao &c) { salvaRelatorioTotais(pdf, c, m); };
    ResultadoDoMes r;
    try {
        r = m_execucao.executa();
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        r.resultado = GeradorSigfis::Resultado::Falhou;
    }
    m_executando = false;
    // The folder as the run used it ("saida" became "saida/").
    if (r.resultado != GeradorSigfis::Resultado::EntradaInvalida)
        edCaminho->setText(m_gerador.entradas.edCaminho);
    for (const QString &a : r.avisos)
        m_prompter.message(u"Atenção"_s, a, Prompter::Icon::Warning);
    // A cancelled run left an incomplete set: it is neither validated nor archived (its folder's
    // manifest says it was cancelled), and the window says so, with the files of an earlier run
    // that stay beside the new ones.
    if (r.resultado == GeradorSigfis::Resultado::Cancelada) {
        avisaCancelamento();
        return;
    }
    if (r.resultado != GeradorSigfis::Resultado::EntradaInvalida) {
        confere(r);
        return;
    }
    const QString foco = m_gerador.focoPedido;
    if (foco == u"btnAbrir") {
        abrePasta();
    } else if (!foco.isEmpty()) {
        if (auto *w = findChild<QWidget *>(foco))
            w->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmGeraArquivoTXT::paraOuFecha()
{
    const bool fechar = BitParar->text() == u"Fechar";
    m_gerador.cancela();
    btnGeraArq->setEnabled(true);
    BitParar->setEnabled(true);
    btnImprimir->setEnabled(true);
    if (!fechar)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent *ev)
{
    if (m_executando) {
        // The run is on the stack below this event: ask it to stop instead.
        m_gerador.cancela();
        ev->ignore();
        return;
    }
    paraEntradas();
    try {
        m_gerador.SALVA_PARAMETROS();
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    ev->accept();
}

DadosMunicipio TfrmGeraArquivoTXT::municipio() const
{
    return dadosMunicipio(m_dm);
}

void TfrmGeraArquivoTXT::imprimeErros()
{
    RelatorioBandas r;
    montaRelatorioErros(r, m_gerador.log(), municipio());
    visualizaImpressao(r, this);
}

// The files just written are validated, totalled and archived; the findings and totals show in
// their tabs. Blocking findings bring their tab forward unless the error log already is.
void TfrmGeraArquivoTXT::confere(const ResultadoDoMes &r)
{
    const DadosMunicipio m = municipio();
    m_conferencia = r.conferencia ? *r.conferencia : ConferenciaExecucao();
    TabValidacao->mostra(m_conferencia);
    TabTotais->mostra(m_conferencia, m);
    PageControl1->setTabVisible(PageControl1->indexOf(TabValidacao), true);
    PageControl1->setTabVisible(PageControl1->indexOf(TabTotais), true);
    if (m_conferencia.validacao.impeditivos() > 0 && PageControl1->currentWidget() != TabErros)
        PageControl1->setCurrentWidget(TabValidacao);
}

bool TfrmGeraArquivoTXT::escreveuArquivos() const
{
    for (const LinhaArquivo &l : m_gerador.arquivos())
        if (l.estado == u"1" || l.estado == u"2")
            return true;
    return false;
}

void TfrmGeraArquivoTXT::avisaCancelamento()
{
    PageControl1->setTabVisible(PageControl1->indexOf(TabValidacao), false);
    PageControl1->setTabVisible(PageControl1->indexOf(TabTotais), false);
    lblStatus->setText(lblStatus->text() + u" Os arquivos não foram validados nem totalizados."_s);
    BtnImportar->setEnabled(escreveuArquivos());
    QStringList desteRun;
    for (const LinhaArquivo &l : m_gerador.arquivos())
        if (l.estado == u"1" || l.estado == u"2")
            desteRun << l.arquivo.toUpper();
    QStringList antigos;
    const QDir pasta(m_gerador.st.PastaDestino);
    for (const QString &f : pasta.entryList(QDir::Files, QDir::Name))
        if (QFileInfo(f).suffix().toLower() == u"txt" && !desteRun.contains(f.toUpper()))
            antigos << f;
    if (antigos.isEmpty())
        return;
    m_prompter.message(u"Atenção"_s,
                       u"A geração foi cancelada. Estes arquivos, de uma geração anterior, continuam na pasta "_s
                           + QDir::toNativeSeparators(m_gerador.st.PastaDestino)
                           + u" ao lado dos gerados agora e não devem ser enviados com eles:\r\r"_s
                           + antigos.join(u", "_s),
                       Prompter::Icon::Warning);
}

void TfrmGeraArquivoTXT::listaDeArquivos()
{
    TFrmErros dlg(this);
    dlg.setTag(2);
    dlg.setWindowTitle(u"Relação de Arquivos para Importar"_s);
    dlg.setTitulo(u"SEQUENCIA DE ARQUIVOS PARA IMPORTAR NO SIGFIS"_s);
    dlg.setMunicipio(municipio());
    dlg.setTexto(GeradorSigfis::listaArquivosGerados(m_gerador.st.PastaDestino));
    dlg.exec();
}

// ---- what the run reports ------------------------------------------------------------------------

void TfrmGeraArquivoTXT::execucaoIniciada()
{
    Memo1->clear();
    BitParar->setText(u"Cancelar"_s);
    btnGeraArq->setEnabled(false);
    btnImprimir->setEnabled(false);
    btnImprimir->hide();
    lstArqs->clear();
    grdErros->setRowCount(0);
    MemoErro->clear();
    TabValidacao->limpa();
    TabTotais->limpa();
    lblStatus->clear();
    GParte->setRange(0, 1);
    GParte->setValue(0);
    GTodos->setRange(0, GeradorSigfis::TotalEscritores);
    GTodos->setValue(0);
    m_ultimaPintura.start();
}

void TfrmGeraArquivoTXT::mostraLinha(QTreeWidget *lista, int linha, const LinhaArquivo &l)
{
    QTreeWidgetItem *item = lista->topLevelItem(linha);
    if (!item)
        return;
    const QStringList textos = {l.arquivo, l.descricao, l.registros, l.data, l.tamanho, l.status};
    for (int c = 0; c < textos.size(); ++c) {
        item->setText(c, textos[c]);
        item->setBackground(c, l.status.isEmpty() ? QBrush() : QBrush(kLinhaComErros));
    }
    item->setIcon(0, icones::estadoArquivo(l.estado));
    item->setData(0, Qt::UserRole, l.estado);
    item->setToolTip(0, legendaEstado(l.estado));
}

void TfrmGeraArquivoTXT::linhaIncluida(int linha, const LinhaArquivo &l)
{
    while (lstArqs->topLevelItemCount() <= linha)
        lstArqs->addTopLevelItem(new QTreeWidgetItem);
    mostraLinha(lstArqs, linha, l);
    lstArqs->scrollToItem(lstArqs->topLevelItem(linha));
    lstArqs->setFocus(Qt::OtherFocusReason);
}

void TfrmGeraArquivoTXT::linhaAlterada(int linha, const LinhaArquivo &l)
{
    mostraLinha(lstArqs, linha, l);
}

void TfrmGeraArquivoTXT::linhaRemovida(int linha)
{
    delete lstArqs->takeTopLevelItem(linha);
}

void TfrmGeraArquivoTXT::statusAlterado(const QString &texto)
{
    lblStatus->setText(texto);
}

void TfrmGeraArquivoTXT::progressoArquivo(int pos, int max)
{
    // A large file whose row count is not known yet shows the bar as busy.
    if (max <= 0 && pos > 0) {
        GParte->setRange(0, 0);
        return;
    }
    GParte->setRange(0, qMax(1, max));
    GParte->setValue(qMin(pos, qMax(1, max)));
}

void TfrmGeraArquivoTXT::progressoTotal(int pos, int max)
{
    GTodos->setRange(0, max);
    GTodos->setValue(qMin(pos, max));
}

void TfrmGeraArquivoTXT::sqlRegistrado(const QString &texto)
{
    Memo1->appendPlainText(texto);
}

void TfrmGeraArquivoTXT::registroEscrito()
{
    // A large file writes thousands of records: the window is repainted, and "Cancelar" looked
    // at, a few times a second.
    if (m_ultimaPintura.isValid() && m_ultimaPintura.elapsed() < 100)
        return;
    QApplication::processEvents();
    m_ultimaPintura.restart();
}

void TfrmGeraArquivoTXT::processaEventos()
{
    QApplication::processEvents();
}

void TfrmGeraArquivoTXT::execucaoTerminada(bool houveErro)
{
    const int erros = PageControl1->indexOf(TabErros);
    if (houveErro) {
        preencheErros();
        PageControl1->setTabVisible(erros, true);
        PageControl1->setCurrentWidget(TabErros);
        btnImprimir->setEnabled(true);
        btnImprimir->show();
    } else {
        PageControl1->setCurrentWidget(TabGeracao);
        PageControl1->setTabVisible(erros, false);
        btnImprimir->hide();
    }
    // The list of the files written is wanted most after a run with errors, to fix and send them.
    BtnImportar->setEnabled(escreveuArquivos());
    btnGeraArq->setEnabled(true);
    BitParar->setText(u"Fechar"_s);
    GParte->setValue(GParte->maximum());
    GTodos->setValue(GTodos->maximum());
}

// A run that stopped on a failure or was cancelled is over: the window goes back to idle, shows
// what stopped it (the message was shown already) and the errors logged before, if any; the bars
// stay where the run stopped.
void TfrmGeraArquivoTXT::execucaoFalhou(const QString &mensagem)
{
    const int erros = PageControl1->indexOf(TabErros);
    const bool registrados = !m_gerador.log().erros().isEmpty();
    if (registrados) {
        preencheErros();
        PageControl1->setTabVisible(erros, true);
        btnImprimir->setEnabled(true);
        btnImprimir->show();
    } else {
        PageControl1->setTabVisible(erros, false);
        btnImprimir->hide();
    }
    PageControl1->setCurrentWidget(TabGeracao);
    lblStatus->setText(u"Geração interrompida: "_s + mensagem.section(u'\n', 0, 0));
    BtnImportar->setEnabled(false);
    btnGeraArq->setEnabled(true);
    BitParar->setText(u"Fechar"_s);
}

void TfrmGeraArquivoTXT::preencheErros()
{
    const QVector<ErroRegistrado> &erros = m_gerador.log().erros();
    grdErros->setSortingEnabled(false);
    grdErros->setRowCount(int(erros.size()));
    for (int r = 0; r < erros.size(); ++r) {
        const ErroRegistrado &e = erros[r];
        auto *status = new ItemErro(QString(), e.STATUS);
        status->setIcon(icones::statusErro(e.STATUS));
        status->setData(Qt::UserRole, e.STATUS);
        status->setToolTip(e.STATUS == u"A" ? u"Aviso"_s : u"Erro"_s);
        grdErros->setItem(r, 0, status);
        auto *seq = new ItemErro(QString::number(e.SEQ), e.SEQ);
        seq->setData(Qt::UserRole, QString::number(e.SEQ));
        grdErros->setItem(r, 1, seq);
        const QStringList textos = {e.TIPO, e.ID, e.ERRO, e.CORRIGIR()};
        for (int c = 0; c < textos.size(); ++c) {
            auto *it = new ItemErro(textos[c], textos[c]);
            it->setData(Qt::UserRole, textos[c]);
            it->setToolTip(textos[c]);  // the whole text, when the column cuts it
            grdErros->setItem(r, c + 2, it);
        }
    }
    m_colunaOrdem = -1;
    if (!erros.isEmpty())
        grdErros->setCurrentCell(0, 4);
}

void TfrmGeraArquivoTXT::ordenaErros(int coluna)
{
    if (grdErros->rowCount() == 0)
        return;
    // First click ascending; clicking the sorted column again reverses it.
    m_ordem = coluna == m_colunaOrdem && m_ordem == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_colunaOrdem = coluna;
    grdErros->sortItems(coluna, m_ordem);
    grdErros->horizontalHeader()->setSortIndicatorShown(true);
    grdErros->horizontalHeader()->setSortIndicator(coluna, m_ordem);
    grdErros->setCurrentCell(0, coluna);
}
