// Purchasing waivers window: the filter bar, the grid with the legal-basis pick list written at
// once, and the bidding's description below it.
#include "registrations/window/licitacao_dispensa.h"

#include "app/database.h"
#include "app/error_translation.h"
#include "app/prompter.h"
#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "registrations/waivers.h"
#include "relationships/window/grade_listrada.h"
#include "relationships/window/grid_helpers.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using grade::nomeado;

namespace {

const QColor kIncisoPar(0xF7, 0xF7, 0xEF), kIncisoImpar(0xEF, 0xEF, 0xE6);
const QColor kOutrasPar(0xF9, 0xF9, 0xF7), kOutrasImpar(0xDA, 0xDA, 0xC5);

// The dataset field behind each grid column.
const QStringList kCampos = {u"INCISO_TCE"_s, u"PROCLIC"_s, u"NUMLIC"_s, u"DATAE"_s, u"NUMPRO"_s,
                             u"ANOLIC"_s,     u"MODALIDADE"_s, u"COMP"_s, u"EMPRESA"_s};

} // namespace

TFrmLicitacaoDispensa::TFrmLicitacaoDispensa(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter)
{
    setObjectName(u"TFrmLicitacaoDispensa"_s);
    setWindowTitle(u"DISPENSA / INEXIGIBILIDADE (MÓDULO COMPRAS)"_s);
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(u"DISPENSA / INEXIGIBILIDADE (MÓDULO COMPRAS)"_s, this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);
    layout->addWidget(titulo);

    auto *filtros = new QHBoxLayout;
    EdtLic = nomeado(new QLineEdit(this), u"EdtLic"_s);
    EdtLic->setInputMask(u"000000/00;_"_s);
    CbModal = nomeado(new QComboBox(this), u"CbModal"_s);
    CbModal->addItems({QString(), u"DISPENSA"_s, u"INEXIGIBILIDADE"_s});
    edtnummod = nomeado(new QLineEdit(this), u"edtnummod"_s);
    edtnummod->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,9}"_s), edtnummod));
    CbMes = nomeado(new QComboBox(this), u"CbMes"_s);
    CbMes->addItem(QString(), QString());
    for (int m = 1; m <= 12; ++m)
        CbMes->addItem(ZEROS_INTEIRO(m, 2) + u" - "_s + NOME_MES(QString::number(m)), ZEROS_INTEIRO(m, 2));
    RzBitBtn1 = nomeado(new QPushButton(u"&Pesquisar"_s, this), u"RzBitBtn1"_s);
    const QList<QPair<QString, QWidget *>> caixas = {
        {u"Num.Licit."_s, EdtLic}, {u"Modalidade"_s, CbModal}, {u"Num.Modalidade"_s, edtnummod}, {u"Mês"_s, CbMes}};
    for (const auto &[rotulo, w] : caixas) {
        filtros->addWidget(new QLabel(rotulo, this));
        filtros->addWidget(w);
    }
    filtros->addWidget(RzBitBtn1);
    filtros->addStretch();
    layout->addLayout(filtros);

    DBGrid1 = nomeado(new QTableWidget(this), u"DBGrid1"_s);
    grade::prepara(DBGrid1, {u"Artigo/Inciso"_s, u"Num. Licit."_s, u"Cód.Licit."_s, u"Data Edital"_s,
                             u"Núm. Modalidade"_s, u"Ano Licit."_s, u"Modalidade"_s, u"Status Licitação"_s,
                             u"Empresa"_s});
    DBGrid1->setColumnHidden(cComp, true);
    // Moving between rows does not open the pick list; a click on the current cell, F2 or a key does.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                             | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->setColumnWidth(cInciso, 360);
    listrada::estiliza(DBGrid1, false);
    // The empty item takes a legal basis away; a row is offered the bases of its modality only.
    grade::listaDaColuna(DBGrid1, cInciso, QStringList{QString()} + basesLegais(), [this](int linha, const QString &item) {
        const QTableWidgetItem *modalidade = DBGrid1->item(linha, cModalidade);
        return item.isEmpty() || !modalidade || baseLegalServe(item, modalidade->text());
    });
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBGrid1, 1);
    RzDBMemo1 = nomeado(new QPlainTextEdit(this), u"RzDBMemo1"_s);
    RzDBMemo1->setReadOnly(true);
    RzDBMemo1->setMaximumHeight(90);
    layout->addWidget(RzDBMemo1);
    btncancelar = nomeado(new QPushButton(u"Fechar"_s, this), u"btncancelar"_s);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btncancelar);
    layout->addLayout(botoes);
    resize(1000, 600);

    connect(RzBitBtn1, &QPushButton::clicked, this, &TFrmLicitacaoDispensa::RzBitBtn1Click);
    connect(btncancelar, &QPushButton::clicked, this, &TFrmLicitacaoDispensa::btncancelarClick);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmLicitacaoDispensa::DBGrid1TitleClick);
    // The legal basis is written when its row is left, as a posted row is: the choices and the
    // items passed over while picking stay in the cell only. A choice the database refused stays
    // in the cell, and leaving the row again retries it.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (anterior != linha)
            incisoEscolhido(anterior, cInciso);
        mostraDescricao();
    });
}

void TFrmLicitacaoDispensa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

bool TFrmLicitacaoDispensa::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        // Only digits, Backspace, Enter and copy, cut and paste reach the grid; keys that type no
        // character (arrows, F-keys) are not typing and pass.
        const QString t = static_cast<QKeyEvent *>(e)->text();
        const bool permitida = t.isEmpty() || (t.size() == 1 && (t[0].isDigit() || t[0] == u'\b' || t[0] == u'\r'
                                                                 || t[0] == QChar(3) || t[0] == QChar(0x18)
                                                                 || t[0] == QChar(0x16)));
        if (!permitida)
            return true;
        // Backspace or Delete on a legal basis takes it away (keys typed in an open list go to
        // the list, not here).
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if ((tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete) && DBGrid1->currentColumn() == cInciso) {
            if (QTableWidgetItem *item = DBGrid1->currentItem())
                item->setText(QString());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmLicitacaoDispensa::FormShow()
{
    m_filtro = {};
    if (!m_aberta) {
        try {
            m_licitacoes.abre(m_dm);
            m_aberta = true;
        } catch (const SigfisError &e) {
            m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        }
    }
    preenche();
}

void TFrmLicitacaoDispensa::gravaLinhaAtual()
{
    grade::confirmaEdicao(DBGrid1);
    incisoEscolhido(DBGrid1->currentRow(), cInciso);
}

int TFrmLicitacaoDispensa::indiceDaLinha(int linha) const
{
    const QTableWidgetItem *item = linha >= 0 ? DBGrid1->item(linha, cProclic) : nullptr;
    return item ? item->data(listrada::kLinhaDados).toInt() : -1;
}

void TFrmLicitacaoDispensa::preenche()
{
    m_preenchendo = true;
    DBGrid1->clearContents();
    DBGrid1->setRowCount(0);
    for (int i = 0; i < m_licitacoes.linhas(); ++i) {
        const LicitacaoDispensa &l = m_licitacoes.linha(i);
        if (!passaFiltro(l, m_filtro))
            continue;
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        const QStringList valores = {l.INCISO_TCE, l.PROCLIC, l.NUMLIC, l.DATAE.toString(u"dd/MM/yyyy hh:mm:ss"_s),
                                     l.NUMPRO,     l.ANOLIC,  l.MODALIDADE, l.COMP, l.EMPRESA};
        for (int c = 0; c < valores.size(); ++c) {
            QTableWidgetItem *item = grade::celula(valores[c], c == cInciso);
            item->setData(listrada::kLinhaDados, i);
            const bool par = r % 2 == 0;
            item->setBackground(c == cInciso ? (par ? kIncisoPar : kIncisoImpar) : (par ? kOutrasPar : kOutrasImpar));
            DBGrid1->setItem(r, c, item);
        }
    }
    m_preenchendo = false;
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, cInciso);
    mostraDescricao();
}

void TFrmLicitacaoDispensa::mostraDescricao()
{
    const int i = indiceDaLinha(DBGrid1->currentRow());
    RzDBMemo1->setPlainText(i >= 0 ? m_licitacoes.linha(i).DISCR : QString());
}

void TFrmLicitacaoDispensa::incisoEscolhido(int linha, int coluna)
{
    if (m_preenchendo || coluna != cInciso)
        return;
    const int i = indiceDaLinha(linha);
    if (i < 0)
        return;
    const QString inciso = DBGrid1->item(linha, coluna)->text();
    if (inciso == m_licitacoes.linha(i).gravado)
        return;
    if (!inciso.isEmpty() && !basesLegais().contains(inciso))
        return;  // only the list's items are stored
    if (!inciso.isEmpty() && !baseLegalServe(inciso, m_licitacoes.linha(i).MODALIDADE)) {
        m_prompter.message(u"Atenção"_s,
                           u"A base legal \"%1\" não se aplica à modalidade %2 da licitação %3. Ela não foi "
                           "gravada."_s.arg(inciso, m_licitacoes.linha(i).MODALIDADE, m_licitacoes.linha(i).PROCLIC),
                           Prompter::Icon::Warning);
        const bool preenchendo = m_preenchendo;
        m_preenchendo = true;
        DBGrid1->item(linha, coluna)->setText(m_licitacoes.linha(i).gravado);
        m_preenchendo = preenchendo;
        return;
    }
    try {
        m_licitacoes.gravaInciso(m_dm.Conexao(), i, inciso);
    } catch (const SigfisError &e) {
        // Nothing was written; the choice stays in the grid to be tried again.
        TRATA_ERRO(e.message(), m_prompter, {}, Deadlock::TenteNovamente);
    }
}

void TFrmLicitacaoDispensa::RzBitBtn1Click()
{
    gravaLinhaAtual();
    m_filtro.numero = EdtLic->text();
    m_filtro.modalidade = CbModal->currentText();
    m_filtro.mes = CbMes->currentData().toString();
    m_filtro.numpro = edtnummod->text();
    preenche();
}

void TFrmLicitacaoDispensa::DBGrid1TitleClick(int coluna)
{
    if (coluna < 0 || coluna >= kCampos.size())
        return;
    gravaLinhaAtual();
    m_licitacoes.ordena(kCampos[coluna]);
    preenche();
}

void TFrmLicitacaoDispensa::btncancelarClick()
{
    close();
}

void TFrmLicitacaoDispensa::done(int resultado)
{
    // Leaving the window (Fechar, Esc, the title bar) leaves the row: its choice is written too.
    gravaLinhaAtual();
    QDialog::done(resultado);
}

void abreTFrmLicitacaoDispensa(QWidget *parent, Tdm &dm, Prompter &prompter)
{
    TFrmLicitacaoDispensa janela(dm, prompter, parent);
    janela.exec();
}
