#include "relationships/window/plano_contas.h"

#include "app/database.h"
#include "app/prompter.h"
#include "common/sigfis_error.h"
#include "relationships/window/grade_listrada.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kAtencao = u"Atenção"_s;
const QString kTipoZero = u"CONTAS do Tipo \"0\" não podem Receber Lançamento.!"_s;

enum ColunaPlano { cBalco, cCodigo, cTitco, cTipo };

QPushButton *botao(QWidget *pai, const QString &nome, const QString &legenda)
{
    auto *b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

QLabel *rotulo(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

QTableWidgetItem *celulaFixa(const QString &texto)
{
    auto *i = new QTableWidgetItem(texto);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

} // namespace

// ---- TFPlanoContas ----

TFPlanoContas::TFPlanoContas(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter), m_rel(dm, prompter)
{
    setObjectName(u"TFPlanoContas"_s);
    setWindowTitle(u"(QORM - SIGFIS)"_s);
    auto *layout = new QVBoxLayout(this);
    auto *cabecalho = rotulo(this, u"lblCabecalho"_s, u"  Relacionamento dos Códigos do \n  Plano de Contas QORM com o SIGFIS"_s);
    QFont f = cabecalho->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    cabecalho->setFont(f);
    layout->addWidget(cabecalho);

    auto *barra = new QHBoxLayout;
    CheckBox1 = new QCheckBox(u"Mostrar Itens sem Relacionamento / Somente Contas Analiticas"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    spExporta = botao(this, u"spExporta"_s, u"Exportar\nRelacionamento"_s);
    spImportar = botao(this, u"spImportar"_s, u"Importar\nRelacionamento"_s);
    barra->addWidget(CheckBox1);
    barra->addStretch();
    barra->addWidget(spExporta);
    barra->addWidget(spImportar);
    layout->addLayout(barra);

    auto *titulo = new QHBoxLayout;
    titulo->addWidget(rotulo(this, u"lblTCE"_s, u"TCE-RJ: "_s));
    lblTitulo = rotulo(this, u"lblTitulo"_s, QString());
    titulo->addWidget(lblTitulo, 1);
    layout->addLayout(titulo);

    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setColumnCount(4);
    DBGrid1->setHorizontalHeaderLabels({u"BALCO"_s, u"TCE - SIGFIS"_s, u"DESCRIÇÃO"_s, u"TIPO"_s});
    listrada::estiliza(DBGrid1, false);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    DBGrid1->horizontalHeader()->setSectionResizeMode(cTitco, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(cBalco, 130);
    DBGrid1->setColumnWidth(cCodigo, 130);
    DBGrid1->setColumnWidth(cTipo, 40);
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBGrid1, 1);

    auto *rodape = new QHBoxLayout;
    Label1 = rotulo(this, u"Label1"_s, u"F2 - Localizar Plano de Contas TCE"_s);
    StatusBar1 = rotulo(this, u"StatusBar1"_s, QString());
    btnOK = botao(this, u"btnOK"_s, u"&Salvar"_s);
    btncancelar = botao(this, u"btncancelar"_s, u"&Fechar"_s);
    rodape->addWidget(Label1);
    rodape->addStretch();
    rodape->addWidget(btnOK);
    rodape->addWidget(btncancelar);
    layout->addLayout(rodape);
    layout->addWidget(StatusBar1);

    connect(btnOK, &QPushButton::clicked, this, &TFPlanoContas::btnOKClick);
    connect(btncancelar, &QPushButton::clicked, this, &TFPlanoContas::btncancelarClick);
    connect(CheckBox1, &QCheckBox::clicked, this, &TFPlanoContas::CheckBox1Click);
    connect(spExporta, &QPushButton::clicked, this, &TFPlanoContas::spExportaClick);
    connect(spImportar, &QPushButton::clicked, this, &TFPlanoContas::spImportarClick);
    connect(DBGrid1, &QTableWidget::itemChanged, this, &TFPlanoContas::DBGrid1Changed);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { DBGrid1DblClick(linha); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha, int, int, int) { mostraTitulo(linha); });

    escolheArquivo = [this](bool salvar) {
        if (salvar) {
            QFileDialog d(this, u"Salvando Arquivo XML"_s, QString(), u"Arquivo XML (*.xml)"_s);
            d.setAcceptMode(QFileDialog::AcceptSave);
            d.setDefaultSuffix(u"xml"_s);
            return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
        }
        return QFileDialog::getOpenFileName(this, QString(), u"plano.xml"_s, u"Arquivo XML (*.xml)"_s);
    };

    QApplication::setOverrideCursor(Qt::WaitCursor);
    protege([this] { m_rel.abre(); });
    QApplication::restoreOverrideCursor();
    preenche();
    resize(800, 560);
}

void TFPlanoContas::protege(const std::function<void()> &passo)
{
    try {
        passo();
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
}

void TFPlanoContas::showEvent(QShowEvent *ev)
{
    QDialog::showEvent(ev);
    if (!m_mostrado) {
        m_mostrado = true;
        QTimer::singleShot(0, this, &TFPlanoContas::FormShow);
    }
}

void TFPlanoContas::FormShow()
{
    protege([this] {
        if (!m_rel.semRelacionamento())
            return;
        m_rel.ofereceModelo();
        preenche();
    });
}

void TFPlanoContas::preenche()
{
    m_preenchendo = true;
    DBGrid1->setRowCount(m_rel.linhas());
    for (int r = 0; r < m_rel.linhas(); ++r) {
        DBGrid1->setItem(r, cBalco, celulaFixa(m_rel.valor(r, u"BALCO"_s)));
        auto *codigo = new QTableWidgetItem(m_rel.valor(r, u"CODIGO_TCE"_s));
        // A synthetic account never takes a court code.
        if (m_rel.sintetica(r))
            codigo->setFlags(codigo->flags() & ~Qt::ItemIsEditable);
        DBGrid1->setItem(r, cCodigo, codigo);
        DBGrid1->setItem(r, cTitco, celulaFixa(m_rel.valor(r, u"TITCO"_s)));
        DBGrid1->setItem(r, cTipo, celulaFixa(m_rel.valor(r, u"TIPO"_s)));
        pintaLinha(r);
    }
    m_preenchendo = false;
    StatusBar1->setText(QString::number(m_rel.linhas()) + u" Registro Encontrados..."_s);
    if (m_rel.linhas() > 0)
        DBGrid1->setCurrentCell(0, cCodigo);
    else
        lblTitulo->clear();
}

void TFPlanoContas::pintaLinha(int linha)
{
    const bool prev = m_preenchendo;
    m_preenchendo = true;
    const bool sintetica = m_rel.sintetica(linha);
    for (int c = 0; c < DBGrid1->columnCount(); ++c) {
        QTableWidgetItem *i = DBGrid1->item(linha, c);
        if (!i)
            continue;
        if (sintetica) {
            i->setBackground(listrada::kTeal);
            i->setForeground(Qt::white);
        } else if (c == cCodigo && !m_rel.codigoNoElenco(i->text())) {
            i->setBackground(listrada::kCodigoInvalido);
        } else {
            i->setBackground(QBrush());
        }
    }
    m_preenchendo = prev;
}

void TFPlanoContas::mostraTitulo(int linha)
{
    if (linha < 0 || linha >= m_rel.linhas())
        return;
    lblTitulo->setText(m_rel.titulo(m_rel.valor(linha, u"CODIGO_TCE"_s)));
}

void TFPlanoContas::DBGrid1Changed(QTableWidgetItem *item)
{
    if (m_preenchendo || item->column() != cCodigo)
        return;
    const int linha = item->row();
    if (m_rel.sintetica(linha))
        return;
    const QString codigo = item->text().trimmed();
    const QString titulo = m_rel.alteraCodigo(linha, codigo);
    if (!titulo.isEmpty())
        lblTitulo->setText(titulo);
    pintaLinha(linha);
}

void TFPlanoContas::DBGrid1DblClick(int linha)
{
    if (linha >= 0 && linha < m_rel.linhas() && m_rel.sintetica(linha))
        m_prompter.message(kAtencao, kTipoZero, Prompter::Icon::Warning);
}

bool TFPlanoContas::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == DBGrid1 && ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        if (k->key() == Qt::Key_F2) {
            abrePesquisa(DBGrid1->currentRow());
            return true;
        }
    }
    if (obj == DBGrid1 && ev->type() == QEvent::KeyRelease)
        mostraTitulo(DBGrid1->currentRow());
    return QDialog::eventFilter(obj, ev);
}

void TFPlanoContas::abrePesquisa(int linha)
{
    if (linha < 0 || linha >= m_rel.linhas() || m_rel.sintetica(linha))
        return;
    if (!QFileInfo::exists(m_rel.arquivoElenco()) || !m_rel.elencoCarregado()) {
        m_rel.avisaElencoAusente();
        return;
    }
    protege([&] {
        TFLTCE pesquisa(m_dm, m_prompter, m_rel.arquivoElenco(), this);
        pesquisa.lblTitulo->setText(m_rel.valor(linha, u"BALCO"_s) + u" - "_s + m_rel.valor(linha, u"TITCO"_s));
        if (pesquisa.exec() != QDialog::Accepted || pesquisa.vazia())
            return;
        if (m_rel.aplicaEscolha(linha, pesquisa.codigoEscolhido(), pesquisa.tipoEscolhido())) {
            m_preenchendo = true;
            DBGrid1->item(linha, cCodigo)->setText(m_rel.valor(linha, u"CODIGO_TCE"_s));
            m_preenchendo = false;
            pintaLinha(linha);
            mostraTitulo(linha);
        }
    });
}

void TFPlanoContas::btnOKClick()
{
    // An open cell editor hands its text over when the current cell changes.
    const QModelIndex atual = DBGrid1->currentIndex();
    DBGrid1->setCurrentIndex(QModelIndex());
    DBGrid1->setCurrentIndex(atual);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    protege([this] { m_rel.salva(); });
    QApplication::restoreOverrideCursor();
    preenche();
}

void TFPlanoContas::btncancelarClick()
{
    reject();
}

void TFPlanoContas::reject()
{
    // A code typed, picked or imported and not yet saved is asked about before it is dropped.
    grade::confirmaEdicao(DBGrid1);
    bool pendente = false;
    protege([&] { pendente = m_rel.pendente(); });
    if (grade::podeDescartar(m_prompter, pendente))
        QDialog::reject();
}

void TFPlanoContas::CheckBox1Click(bool marcado)
{
    protege([&] {
        if (m_prompter.ask(kAtencao, u"Deseja Salvar Alterações da Lista Antes de Alterar a Exibição?"_s, false))
            m_rel.salva();
        // Reloaded from the file: edits not saved to it are dropped, as the question implies.
        m_rel.mostraSemRelacionamento(marcado);
    });
    preenche();
}

void TFPlanoContas::spExportaClick()
{
    const QString arquivo = escolheArquivo ? escolheArquivo(true) : QString();
    protege([&] { m_rel.exporta(arquivo); });
}

void TFPlanoContas::spImportarClick()
{
    const QString arquivo = escolheArquivo ? escolheArquivo(false) : QString();
    protege([&] { m_rel.importa(arquivo); });
    preenche();
}

// ---- TFLTCE ----

TFLTCE::TFLTCE(Tdm &dm, Prompter &prompter, const QString &arquivoElenco, QWidget *parent)
    : QDialog(parent), m_prompter(prompter)
{
    setObjectName(u"TFLTCE"_s);
    setWindowTitle(u"SIGFIS - Elenco de Contas TCE - RJ"_s);
    auto *layout = new QVBoxLayout(this);
    lblTitulo = rotulo(this, u"lblTitulo"_s, QString());
    layout->addWidget(lblTitulo);
    auto *busca = new QHBoxLayout;
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(u"edPesquisa"_s);
    CheckAnalitica = new QCheckBox(u"Mostrar Somente as Analiticas"_s, this);
    CheckAnalitica->setObjectName(u"CheckAnalitica"_s);
    busca->addWidget(edPesquisa, 1);
    busca->addWidget(CheckAnalitica);
    layout->addLayout(busca);

    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setColumnCount(2);
    DBGrid1->setHorizontalHeaderLabels({u"CONTAS"_s, u"DESCRIÇÃO"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listrada::estiliza(DBGrid1);
    DBGrid1->setColumnWidth(0, 130);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);

    auto *rodape = new QHBoxLayout;
    StatusBar1 = rotulo(this, u"StatusBar1"_s, QString());
    btnOK = botao(this, u"btnOK"_s, u"&OK"_s);
    btncancelar = botao(this, u"btncancelar"_s, u"&Voltar"_s);
    rodape->addWidget(StatusBar1);
    rodape->addStretch();
    rodape->addWidget(btnOK);
    rodape->addWidget(btncancelar);
    layout->addLayout(rodape);

    edPesquisa->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    connect(edPesquisa, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Upper case as typed.
        const int pos = edPesquisa->cursorPosition();
        edPesquisa->setText(t.toUpper());
        edPesquisa->setCursorPosition(pos);
        filtra();
    });
    connect(CheckAnalitica, &QCheckBox::toggled, this, [this] { filtra(); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { aceitaSeAnalitica(); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (vazia() || DBGrid1->currentRow() >= 0)
            accept();
    });
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);

    m_lista.carrega(arquivoElenco, dm.DMExercicio.trimmed());
    filtra();
    resize(700, 520);
}

void TFLTCE::filtra()
{
    m_lista.filtra(edPesquisa->text().trimmed(), CheckAnalitica->isChecked());
    DBGrid1->setRowCount(m_lista.linhas());
    for (int r = 0; r < m_lista.linhas(); ++r) {
        auto *codigo = celulaFixa(m_lista.codigo(r));
        auto *descricao = celulaFixa(m_lista.descricao(r));
        if (m_lista.tipo(r) == u"0"_s) {
            for (QTableWidgetItem *i : {codigo, descricao}) {
                i->setBackground(listrada::kTeal);
                i->setForeground(Qt::white);
            }
        }
        DBGrid1->setItem(r, 0, codigo);
        DBGrid1->setItem(r, 1, descricao);
    }
    if (m_lista.linhas() > 0)
        DBGrid1->setCurrentCell(0, 0);
    StatusBar1->setText(QString::number(m_lista.linhas()) + u" Registro Encontrados"_s);
}

QString TFLTCE::codigoEscolhido() const
{
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_lista.linhas() ? m_lista.codigo(r) : QString();
}

QString TFLTCE::tipoEscolhido() const
{
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_lista.linhas() ? m_lista.tipo(r) : QString();
}

void TFLTCE::aceitaSeAnalitica()
{
    if (DBGrid1->currentRow() < 0)
        return;
    if (tipoEscolhido() == u"1"_s)
        accept();
    else
        m_prompter.message(kAtencao, kTipoZero, Prompter::Icon::Warning);
}

bool TFLTCE::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress && (obj == edPesquisa || obj == DBGrid1)) {
        const int tecla = static_cast<QKeyEvent *>(ev)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            aceitaSeAnalitica();
            return true;
        }
        if (obj == edPesquisa && (tecla == Qt::Key_Down || tecla == Qt::Key_Up)) {
            if (tecla == Qt::Key_Down)
                focusNextChild();
            else
                focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

// ---- TFrmpesqconta ----

namespace {

const QStringList kColunasConta = {u"BANCO"_s, u"CONTA"_s, u"EMPRESA"_s, u"RECUR"_s,    u"DEBIT"_s,    u"CREDI"_s,
                                   u"SALDO"_s, u"BALCO"_s, u"TIPO"_s,    u"VINGRUPO"_s, u"VINCODIGO"_s};

} // namespace

TFrmpesqconta::TFrmpesqconta(Tdm &dm, Prompter &prompter, const QString &empresa, const QString &conta,
                             QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter), m_empresa(empresa), m_conta(conta)
{
    setObjectName(u"TFrmpesqconta"_s);
    setWindowTitle(u"Pesquisa de contas"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rotulo(this, u"lblInstrucao"_s,
                             u"PREENCHA O CAMPO DESEJADO E PRESSIONE <ENTER> PARA LOCALIZAR OU CLIQUE NO BOTÃO <PROCURAR>"_s));
    auto *busca = new QHBoxLayout;
    EDITCONTA = new QLineEdit(this);
    EDITCONTA->setObjectName(u"EDITCONTA"_s);
    EDITCONTA->setMaxLength(16);
    editbanco = new QLineEdit(this);
    editbanco->setObjectName(u"editbanco"_s);
    editbanco->setMaxLength(3);
    btnprocura = botao(this, u"btnprocura"_s, u"&Procurar"_s);
    busca->addWidget(new QLabel(u"N Conta"_s, this));
    busca->addWidget(EDITCONTA);
    busca->addWidget(new QLabel(u"N Banco"_s, this));
    busca->addWidget(editbanco);
    busca->addWidget(btnprocura);
    busca->addStretch();
    layout->addLayout(busca);

    gridpesquisa = new QTableWidget(this);
    gridpesquisa->setObjectName(u"gridpesquisa"_s);
    gridpesquisa->setColumnCount(int(kColunasConta.size()));
    // The columns under names a person reads, not the database's.
    gridpesquisa->setHorizontalHeaderLabels({u"Banco"_s, u"Conta"_s, u"Entidade"_s, u"Recurso"_s, u"Débito"_s,
                                             u"Crédito"_s, u"Saldo"_s, u"Conta Contábil"_s, u"Tipo"_s,
                                             u"Grupo do Vínculo"_s, u"Código do Vínculo"_s});
    gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listrada::estiliza(gridpesquisa);
    gridpesquisa->installEventFilter(this);
    layout->addWidget(gridpesquisa, 1);

    auto *rodape = new QHBoxLayout;
    btnOk = botao(this, u"btnOk"_s, u"&Ok"_s);
    BitBtn1 = botao(this, u"BitBtn1"_s, u"&Cancela"_s);
    rodape->addStretch();
    rodape->addWidget(btnOk);
    rodape->addWidget(BitBtn1);
    layout->addLayout(rodape);

    connect(btnprocura, &QPushButton::clicked, this, &TFrmpesqconta::btnprocuraClick);
    connect(EDITCONTA, &QLineEdit::returnPressed, this, &TFrmpesqconta::btnprocuraClick);
    connect(editbanco, &QLineEdit::returnPressed, this, &TFrmpesqconta::btnprocuraClick);
    connect(btnOk, &QPushButton::clicked, this, &TFrmpesqconta::btnOkClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(gridpesquisa, &QTableWidget::cellDoubleClicked, this, &TFrmpesqconta::btnOkClick);
    listrada::ordenaAoClicar(gridpesquisa);

    btnprocuraClick();
    if (!m_conta.isEmpty()) {
        for (int r = 0; r < gridpesquisa->rowCount(); ++r)
            if (gridpesquisa->item(r, 1)->text() == m_conta) {
                gridpesquisa->setCurrentCell(r, 0);
                break;
            }
    }
    gridpesquisa->setFocus();
    resize(900, 520);
}

void TFrmpesqconta::btnprocuraClick()
{
    try {
        m_contas = m_dm.abreBusca(consultaContasBancarias(m_empresa, EDITCONTA->text(), editbanco->text()));
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        m_contas.clear();
    }
    listrada::esqueceOrdem(gridpesquisa);
    gridpesquisa->setRowCount(m_contas.rowCount());
    for (int r = 0; r < m_contas.rowCount(); ++r) {
        for (int c = 0; c < kColunasConta.size(); ++c) {
            const QVariant v = m_contas.value(r, kColunasConta[c]);
            auto *i = new listrada::Celula(textoDe(v), v);
            if (c == 0)
                i->setData(listrada::kLinhaDados, r);
            gridpesquisa->setItem(r, c, i);
        }
    }
    if (m_contas.rowCount() > 0)
        gridpesquisa->setCurrentCell(0, 0);
    gridpesquisa->setFocus();
}

void TFrmpesqconta::btnOkClick()
{
    const int r = gridpesquisa->currentRow();
    if (r < 0)
        return;
    const int dados = gridpesquisa->item(r, 0)->data(listrada::kLinhaDados).toInt();
    m_conta = m_contas.str(dados, u"CONTA"_s);
    m_empresaEscolhida = m_contas.str(dados, u"EMPRESA"_s);
    accept();
}

bool TFrmpesqconta::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == gridpesquisa && ev->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(ev)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            btnOkClick();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

// ---- entries ----

void abreTFPlanoContas(QWidget *parent, Tdm &dm, Prompter &prompter)
{
    TFPlanoContas janela(dm, prompter, parent);
    janela.exec();
}

void abreTFLTCE(QWidget *parent, Tdm &dm, Prompter &prompter)
{
    const QString arquivo = TabelaTribunal::arquivo(dm.ArqPlanoXML);
    if (!QFileInfo::exists(arquivo)) {
        RelacionamentoPlano(dm, prompter).avisaElencoAusente();
        return;
    }
    TFLTCE janela(dm, prompter, arquivo, parent);
    janela.exec();
}

void abreTFrmpesqconta(QWidget *parent, Tdm &dm, Prompter &prompter)
{
    QString conta, empresa;
    pesquisaContaBancaria(parent, dm, prompter, QString(), conta, empresa);
}

bool pesquisaContaBancaria(QWidget *parent, Tdm &dm, Prompter &prompter, const QString &empresa, QString &conta,
                           QString &empresaEscolhida)
{
    TFrmpesqconta janela(dm, prompter, empresa, conta, parent);
    if (janela.exec() != QDialog::Accepted)
        return false;
    conta = janela.contaEscolhida();
    empresaEscolhida = janela.empresaEscolhida();
    return true;
}
