// Responsible persons window: controls over one Responsavel, the list, the browse and edit
// modes and the saves, each in its own transaction.
#include "registrations/window/responsaveis.h"

#include "app/database.h"
#include "app/error_translation.h"
#include "app/prompter.h"
#include "app/settings.h"
#include "common/sigfis_error.h"
#include "generation/window/pesquisa.h"
#include "relationships/window/grade_listrada.h"
#include "relationships/window/grid_helpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using grade::nomeado;

namespace {

const QStringList kColunasLista = {u"EMPRESA"_s, u"CODIGO"_s, u"NOME"_s, u"TIPO_RELAT"_s, u"CARGO"_s};

} // namespace

TFrmCadResponsaveis::TFrmCadResponsaveis(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter)
{
    setObjectName(u"TFrmCadResponsaveis"_s);
    setWindowTitle(u"Cadastro de Responsáveis"_s);
    auto *layout = new QVBoxLayout(this);

    BitInserir = nomeado(new QPushButton(u"&Inserir"_s, this), u"BitInserir"_s);
    BitAlterar = nomeado(new QPushButton(u"&Alterar"_s, this), u"BitAlterar"_s);
    BitExcluir = nomeado(new QPushButton(u"&Excluir"_s, this), u"BitExcluir"_s);
    BTNOk = nomeado(new QPushButton(u"&Ok"_s, this), u"BTNOk"_s);
    btnFechar = nomeado(new QPushButton(u"Fechar"_s, this), u"btnFechar"_s);
    defineTag(btnFechar, 66);
    auto *barra = grade::barraDeBotoes({BitInserir, BitAlterar, BitExcluir, BTNOk, btnFechar}, true);
    spFirst = nomeado(new QToolButton(this), u"spFirst"_s);
    spPrior = nomeado(new QToolButton(this), u"spPrior"_s);
    spNext = nomeado(new QToolButton(this), u"spNext"_s);
    spLast = nomeado(new QToolButton(this), u"spLast"_s);
    spFirst->setArrowType(Qt::UpArrow);
    spPrior->setArrowType(Qt::LeftArrow);
    spNext->setArrowType(Qt::RightArrow);
    spLast->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {spFirst, spPrior, spNext, spLast})
        barra->addWidget(b);
    layout->addLayout(barra);

    PageControl1 = nomeado(new QTabWidget(this), u"PageControl1"_s);
    TabCadastro = new QWidget;
    TabVisualizar = new QWidget;
    PageControl1->addTab(TabCadastro, u" Cadastro "_s);
    PageControl1->addTab(TabVisualizar, u" Visualizar "_s);
    layout->addWidget(PageControl1);

    // " Cadastro ": the person loaded.
    Panel2 = nomeado(new QWidget(TabCadastro), u"Panel2"_s);
    auto *form = new QFormLayout(Panel2);
    DBEdit17 = nomeado(new QLineEdit(Panel2), u"DBEdit17"_s);
    DBEdit17->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,9}"_s), DBEdit17));
    LocEmpresa = nomeado(new QToolButton(Panel2), u"LocEmpresa"_s);
    LocEmpresa->setText(u"..."_s);
    defineTag(LocEmpresa, 66);
    LabEmpresa = nomeado(new QLabel(Panel2), u"LabEmpresa"_s);
    auto *linhaEmpresa = new QHBoxLayout;
    linhaEmpresa->addWidget(DBEdit17);
    linhaEmpresa->addWidget(LocEmpresa);
    linhaEmpresa->addWidget(LabEmpresa, 1);
    form->addRow(u"Empresa:"_s, linhaEmpresa);
    CodResp = nomeado(new QLineEdit(Panel2), u"CodResp"_s);
    form->addRow(u"Código:"_s, CodResp);
    DBEdit2 = nomeado(new QLineEdit(Panel2), u"DBEdit2"_s);
    DBEdit2->setMaxLength(60);
    form->addRow(u"Nome do Responsável:"_s, DBEdit2);
    DBEdit15 = nomeado(new QLineEdit(Panel2), u"DBEdit15"_s);
    DBEdit15->setMaxLength(30);
    form->addRow(u"Nº da Matricula:"_s, DBEdit15);
    ComboAssina = nomeado(new QComboBox(Panel2), u"ComboAssina"_s);
    ComboAssina->addItems(QStringList{QString()} + tiposAssinatura());
    form->addRow(u"Tipo de Assinatura"_s, ComboAssina);
    ComboResp = nomeado(new QComboBox(Panel2), u"ComboResp"_s);
    form->addRow(u"Tipo de Responsabilidade:"_s, ComboResp);
    DBEdit1 = nomeado(new QLineEdit(Panel2), u"DBEdit1"_s);
    DBEdit1->setMaxLength(50);
    form->addRow(u"Cargo:"_s, DBEdit1);
    LabAnexos = nomeado(new QLabel(Panel2), u"LabAnexos"_s);
    form->addRow(QString(), LabAnexos);
    vinculaCampo(DBEdit17, u"EMPRESA"_s);
    vinculaCampo(CodResp, u"CODIGO"_s);
    vinculaCampo(DBEdit2, u"NOME"_s);
    vinculaCampo(DBEdit15, u"MATRICULA"_s);
    vinculaCampo(ComboAssina, u"TIPO_RELAT"_s);
    vinculaCampo(ComboResp, u"TIPO_RESP"_s);
    vinculaCampo(DBEdit1, u"CARGO"_s);
    auto *layCadastro = new QVBoxLayout(TabCadastro);
    layCadastro->addWidget(Panel2);
    layCadastro->addStretch();

    // " Visualizar ": the list.
    edPesquisar = nomeado(new QLineEdit(TabVisualizar), u"edPesquisar"_s);
    defineTag(edPesquisar, 99);  // searching stays possible in both modes
    DBGrid1 = nomeado(new QTableWidget(TabVisualizar), u"DBGrid1"_s);
    grade::prepara(DBGrid1, {u"EMP."_s, u"COD."_s, u"NOME"_s, u"TIPO RELAT."_s, u"CARGO"_s});
    grade::colunaDescricao(DBGrid1, 2);
    listrada::estiliza(DBGrid1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    auto *layVisualizar = new QVBoxLayout(TabVisualizar);
    auto *linhaPesquisa = new QHBoxLayout;
    linhaPesquisa->addWidget(new QLabel(u"Pesquisar:"_s, TabVisualizar));
    linhaPesquisa->addWidget(edPesquisar, 1);
    layVisualizar->addLayout(linhaPesquisa);
    layVisualizar->addWidget(DBGrid1);
    StatusBar1 = nomeado(new QStatusBar(this), u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);
    resize(760, 520);

    connect(BitInserir, &QPushButton::clicked, this, &TFrmCadResponsaveis::BitInserirClick);
    connect(BitAlterar, &QPushButton::clicked, this, &TFrmCadResponsaveis::BitAlterarClick);
    connect(BitExcluir, &QPushButton::clicked, this, &TFrmCadResponsaveis::BitExcluirClick);
    connect(BTNOk, &QPushButton::clicked, this, &TFrmCadResponsaveis::BTNOkClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFrmCadResponsaveis::btnFecharClick);
    connect(LocEmpresa, &QToolButton::clicked, this, &TFrmCadResponsaveis::LocEmpresaClick);
    connect(DBEdit17, &QLineEdit::editingFinished, this, [this] {
        if (m_editando)
            DBEdit17Exit();
    });
    connect(spFirst, &QToolButton::clicked, this, &TFrmCadResponsaveis::spFirstClick);
    connect(spPrior, &QToolButton::clicked, this, &TFrmCadResponsaveis::spPriorClick);
    connect(spNext, &QToolButton::clicked, this, &TFrmCadResponsaveis::spNextClick);
    connect(spLast, &QToolButton::clicked, this, &TFrmCadResponsaveis::spLastClick);
    connect(edPesquisar, &QLineEdit::textChanged, this, &TFrmCadResponsaveis::edPesquisarChange);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFrmCadResponsaveis::DBGrid1DblClick);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmCadResponsaveis::DBGrid1TitleClick);
    connect(ComboAssina, &QComboBox::currentIndexChanged, this, &TFrmCadResponsaveis::ComboAssinaChange);
    connect(ComboResp, &QComboBox::currentIndexChanged, this, &TFrmCadResponsaveis::ComboRespChange);
    // Enter and the arrows move between the edit fields.
    for (QWidget *w : {static_cast<QWidget *>(DBEdit17), static_cast<QWidget *>(CodResp),
                       static_cast<QWidget *>(DBEdit2), static_cast<QWidget *>(DBEdit15),
                       static_cast<QWidget *>(DBEdit1)})
        w->installEventFilter(this);
}

void TFrmCadResponsaveis::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

bool TFrmCadResponsaveis::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmCadResponsaveis::FormShow()
{
    // The older stores become rows once; a conversion that fails changes nothing and is tried
    // again on the next opening.
    converteResponsaveisDeEmpresas(m_dm);
    converteResponsaveisDoIni(m_dm, arquivoQormIni());
    PageControl1->setCurrentIndex(0);
    carregaLista();
    modoConsulta();
}

void TFrmCadResponsaveis::carregaLista()
{
    try {
        m_lista = listaResponsaveis(m_dm, edPesquisar->text());
    } catch (const SigfisError &e) {
        m_lista.clear();
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    DBGrid1->setSortingEnabled(false);
    listrada::esqueceOrdem(DBGrid1);
    DBGrid1->clearContents();
    DBGrid1->setRowCount(m_lista.rowCount());
    for (int i = 0; i < m_lista.rowCount(); ++i)
        for (int c = 0; c < kColunasLista.size(); ++c) {
            auto *item = new listrada::Celula(m_lista.str(i, kColunasLista[c]), m_lista.value(i, kColunasLista[c]));
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setData(listrada::kLinhaDados, i);
            item->setToolTip(item->text());  // the whole text, when the column cuts it
            DBGrid1->setItem(i, c, item);
        }
    StatusBar1->showMessage(u".: "_s + QString::number(m_lista.rowCount()) + u" Registros encontrados."_s);
}

void TFrmCadResponsaveis::modoConsulta()
{
    MODO_CONSULTA(this);
    CodResp->setReadOnly(true);
    Panel2->setEnabled(false);
    m_editando = false;
    btnFechar->setText(u"Fechar"_s);
}

void TFrmCadResponsaveis::escolheNoCombo(QComboBox *combo, const QString &valor)
{
    // A value added for an earlier row leaves the list: it is no choice for the next person.
    if (combo == ComboAssina)
        while (combo->count() > tiposAssinatura().size() + 1)
            combo->removeItem(combo->count() - 1);
    int i = combo->findText(valor);
    if (i < 0) {
        // A stored value outside the list (a converted row, say) is shown as it is.
        combo->addItem(valor);
        i = combo->count() - 1;
    }
    combo->setCurrentIndex(i);
}

void TFrmCadResponsaveis::mostra(const Responsavel &r)
{
    DBEdit17->setText(r.EMPRESA);
    CodResp->setText(r.CODIGO);
    DBEdit2->setText(r.NOME);
    DBEdit15->setText(r.MATRICULA);
    DBEdit1->setText(r.CARGO);
    escolheNoCombo(ComboAssina, r.TIPO_RELAT);
    ComboAssinaChange();
    escolheNoCombo(ComboResp, r.TIPO_RESP);
    ComboRespChange();
}

Responsavel TFrmCadResponsaveis::digitado() const
{
    return {DBEdit17->text(),    CodResp->text(),     DBEdit2->text(), DBEdit15->text(),
            ComboAssina->currentText(), ComboResp->currentText(), DBEdit1->text()};
}

void TFrmCadResponsaveis::carrega(const QString &empresa, const QString &codigo)
{
    Responsavel r;
    if (!leResponsavel(m_dm, empresa, codigo, r))
        throw SigfisError(u"O registro não foi encontrado."_s);
    m_gravado = r;
    m_carregado = true;
    mostra(r);
    LabEmpresa->setText(nomeDaEmpresa(m_dm, r.EMPRESA));
}

void TFrmCadResponsaveis::BitInserirClick()
{
    int codigo = 0;
    try {
        codigo = proximoCodigoResponsavel(m_dm);
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        return;
    }
    entraEmEdicao(true, Responsavel{});
    LabEmpresa->clear();
    CodResp->setText(QString::number(codigo));
    CodResp->setReadOnly(true);
    DBEdit17->setFocus();
}

void TFrmCadResponsaveis::entraEmEdicao(bool novo, const Responsavel &r)
{
    MODO_EDICAO(this);
    m_editando = true;
    m_novo = novo;
    Panel2->setEnabled(true);
    mostra(r);
    btnFechar->setText(u"Cancelar"_s);
    PageControl1->setCurrentIndex(0);
}

void TFrmCadResponsaveis::BitAlterarClick()
{
    if (!m_carregado)
        return;
    entraEmEdicao(false, m_gravado);
    CodResp->setEnabled(false);
    DBEdit2->setFocus();
}

void TFrmCadResponsaveis::BitExcluirClick()
{
    if (!m_carregado)
        return;
    try {
        excluiResponsavel(m_dm.Conexao(), m_gravado.EMPRESA, m_gravado.CODIGO);
        m_prompter.message(u"Atenção"_s, u"Exclusão efetuada com Sucesso!"_s, Prompter::Icon::Information);
        m_carregado = false;
        m_gravado = {};
        mostra(m_gravado);
        LabEmpresa->clear();
    } catch (const SigfisError &e) {
        TRATA_ERRO(e.message(), m_prompter, {}, Deadlock::TenteNovamente);
        m_prompter.message(u"Erro"_s, u"Erro ao Excluir o Registro!"_s, Prompter::Icon::Error);
    }
    modoConsulta();
    carregaLista();
}

void TFrmCadResponsaveis::BTNOkClick()
{
    if (!m_editando)
        return;
    const Responsavel r = digitado();
    const FalhaResponsavel falha = validaResponsavel(r);
    if (!falha.mensagem.isEmpty()) {
        m_prompter.message(u"Atenção"_s, falha.mensagem, Prompter::Icon::Warning);
        const QHash<QString, QWidget *> controles = {
            {u"EMPRESA"_s, DBEdit17}, {u"NOME"_s, DBEdit2}, {u"TIPO_RELAT"_s, ComboAssina}, {u"CARGO"_s, DBEdit1}};
        PageControl1->setCurrentIndex(0);
        controles.value(falha.campo, DBEdit17)->setFocus();
        return;
    }
    Responsavel gravado = r;
    try {
        gravado.CODIGO = QString::number(gravaResponsavel(m_dm.Conexao(), r, m_novo ? QString() : m_gravado.EMPRESA));
    } catch (const SigfisError &e) {
        // Rolled back whole; the window stays in edit mode with what was typed.
        TRATA_ERRO(e.message(), m_prompter, {}, Deadlock::TenteNovamente);
        return;
    }
    m_gravado = gravado;
    m_carregado = true;
    m_novo = false;
    modoConsulta();
    mostra(m_gravado);
    carregaLista();
}

void TFrmCadResponsaveis::btnFecharClick()
{
    if (!m_editando) {
        close();
        return;
    }
    modoConsulta();
    m_novo = false;
    mostra(m_carregado ? m_gravado : Responsavel{});
    LabEmpresa->clear();
}

void TFrmCadResponsaveis::DBEdit17Exit()
{
    if (m_pesquisando || DBEdit17->text().trimmed().isEmpty())
        return;
    bool achou = false;
    QString nome;
    try {
        nome = nomeDaEmpresa(m_dm, DBEdit17->text(), &achou);
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        return;
    }
    if (achou)
        LabEmpresa->setText(nome);
    else
        LocEmpresaClick();
}

void TFrmCadResponsaveis::LocEmpresaClick()
{
    // The look-up taking the focus makes the entity box report that it was left: that must not
    // open a second look-up.
    if (m_pesquisando)
        return;
    const QScopedValueRollback pesquisando(m_pesquisando, true);
    try {
        TFrmPesquisaEmpresa dlg(TFrmPesquisaEmpresa::consulta(m_dm), this);
        if (dlg.exec() == QDialog::Accepted && dlg.linhaEscolhida() >= 0) {
            DBEdit17->setText(dlg.valor(u"EMPRESA"_s));
            LabEmpresa->setText(dlg.valor(u"NOME"_s));
        }
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
}

void TFrmCadResponsaveis::DBGrid1DblClick()
{
    const int linha = DBGrid1->currentRow();
    if (m_editando || linha < 0 || !DBGrid1->item(linha, 0))
        return;
    const int i = DBGrid1->item(linha, 0)->data(listrada::kLinhaDados).toInt();
    try {
        carrega(m_lista.str(i, u"EMPRESA"_s), m_lista.str(i, u"CODIGO"_s));
    } catch (const SigfisError &) {
        m_prompter.message(u"Erro"_s, u"Erro ao Abrir o Registro!"_s, Prompter::Icon::Error);
    }
    PageControl1->setCurrentIndex(0);
}

void TFrmCadResponsaveis::navega(Destino para)
{
    if (m_editando)
        return;
    // The row of the grid that shows the person loaded.
    int atual = -1;
    for (int r = 0; m_carregado && r < DBGrid1->rowCount(); ++r) {
        const int i = DBGrid1->item(r, 0)->data(listrada::kLinhaDados).toInt();
        if (m_lista.str(i, u"CODIGO"_s) == m_gravado.CODIGO && m_lista.str(i, u"EMPRESA"_s) == m_gravado.EMPRESA)
            atual = r;
    }
    const int n = DBGrid1->rowCount();
    int alvo = 0;
    if (para == Ultimo)
        alvo = n - 1;
    else if (para == Anterior)
        alvo = atual < 0 ? 0 : qMax(atual - 1, 0);
    else if (para == Proximo)
        alvo = atual < 0 ? 0 : qMin(atual + 1, n - 1);
    try {
        if (n == 0)
            throw SigfisError(QString());
        const int i = DBGrid1->item(alvo, 0)->data(listrada::kLinhaDados).toInt();
        DBGrid1->setCurrentCell(alvo, 0);
        carrega(m_lista.str(i, u"EMPRESA"_s), m_lista.str(i, u"CODIGO"_s));
    } catch (const SigfisError &) {
        m_prompter.message(u"Erro"_s, u"Erro ao Abrir o Registro!"_s, Prompter::Icon::Error);
    }
    modoConsulta();
}

void TFrmCadResponsaveis::spFirstClick()
{
    navega(Primeiro);
}

void TFrmCadResponsaveis::spLastClick()
{
    navega(Ultimo);
}

void TFrmCadResponsaveis::spPriorClick()
{
    navega(Anterior);
}

void TFrmCadResponsaveis::spNextClick()
{
    navega(Proximo);
}

void TFrmCadResponsaveis::edPesquisarChange()
{
    carregaLista();
}

void TFrmCadResponsaveis::DBGrid1TitleClick(int coluna)
{
    if (DBGrid1->rowCount() > 0)
        ORDENA_GRADE(DBGrid1, coluna);
}

void TFrmCadResponsaveis::ComboAssinaChange()
{
    const QString anterior = ComboResp->currentText();
    const QSignalBlocker bloqueio(ComboResp);
    ComboResp->clear();
    ComboResp->addItems(QStringList{QString()} + tiposResponsabilidade(ComboAssina->currentText()));
    const int i = ComboResp->findText(anterior);
    ComboResp->setCurrentIndex(i < 0 ? 0 : i);
    ComboRespChange();
}

void TFrmCadResponsaveis::ComboRespChange()
{
    LabAnexos->setText(anexosDoResponsavel(ComboResp->currentText()));
}

void TFrmCadResponsaveis::reject()
{
    if (grade::podeDescartar(m_prompter, m_editando))
        QDialog::reject();
}

void abreTFrmCadResponsaveis(QWidget *parent, Tdm &dm, Prompter &prompter)
{
    TFrmCadResponsaveis janela(dm, prompter, parent);
    janela.exec();
}
