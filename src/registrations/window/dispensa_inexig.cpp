// Waiver register window: controls over one Dispensa and its rows, the modes, the look-ups and
// the one-transaction confirmation.
#include "registrations/window/dispensa_inexig.h"

#include "app/database.h"
#include "app/error_translation.h"
#include "app/prompter.h"
#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "registrations/window/pesquisas_dispensa.h"
#include "relationships/window/grade_listrada.h"
#include "relationships/window/grid_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using grade::nomeado;

namespace {

enum ColunaItem { cItem, cItemCodif, cItemCadpro, cItemQuant, cItemValor };
enum ColunaCertidao { cCertCodif, cCertNcert, cCertTipo, cCertData, cCertValidade, cCertEspecif };

const QString kMascaraData = u"00/00/0000;_"_s;
const QString kDigitos = u"\\d{0,9}"_s;
// Amounts and quantities of a purchase are never negative.
const QString kValor = u"[0-9.,]*"_s;

QLineEdit *edicao(QWidget *pai, const QString &nome, int tamanho = 0)
{
    auto *e = nomeado(new QLineEdit(pai), nome);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

QString texto(const QTableWidget *g, int linha, int coluna)
{
    const QTableWidgetItem *item = g->item(linha, coluna);
    return item ? item->text() : QString();
}

// A combo of choice-list items whose first entry is "nothing chosen".
void preencheLista(QComboBox *combo, const QStringList &itens)
{
    combo->addItem(QString());
    combo->addItems(itens);
}

void mostraNaLista(QComboBox *combo, const QStringList &itens, const QString &valor)
{
    combo->setCurrentIndex(itemDoCodigo(itens, valor) + 1);
}

QString escolhaDaLista(const QComboBox *combo, int tamanho)
{
    return combo->currentIndex() > 0 ? combo->currentText().left(tamanho) : QString();
}

} // namespace

TFrmDispensaInexig::TFrmDispensaInexig(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter)
{
    setObjectName(u"TFrmDispensaInexig"_s);
    setWindowTitle(u"Dispensas / Inexigibilidades de Licitações (Para Entidades que não Possuem o Sistema de Compras)"_s);
    auto *layout = new QVBoxLayout(this);
    BTNINCLUIR = nomeado(new QPushButton(u"&Incluir"_s, this), u"BTNINCLUIR"_s);
    btnAlterar = nomeado(new QPushButton(u"&Alterar"_s, this), u"btnAlterar"_s);
    Btnexcluir = nomeado(new QPushButton(u"&Excluir"_s, this), u"Btnexcluir"_s);
    Confirmar = nomeado(new QPushButton(u"&Confirmar"_s, this), u"Confirmar"_s);
    Fechar = nomeado(new QPushButton(u"Fecha&r"_s, this), u"Fechar"_s);
    defineTag(Fechar, 66);
    layout->addLayout(grade::barraDeBotoes({BTNINCLUIR, btnAlterar, Btnexcluir, Confirmar, Fechar}, true));

    page = nomeado(new QTabWidget(this), u"page"_s);
    auto *cadastro = new QWidget;
    auto *itens = new QWidget;
    auto *certidoes = new QWidget;
    page->addTab(cadastro, u"Cadastro"_s);
    page->addTab(itens, u"Itens/Participantes"_s);
    page->addTab(certidoes, u"Certidões"_s);
    layout->addWidget(page, 3);

    // "Cadastro".
    auto *g = new QGridLayout(cadastro);
    int r = 0;
    auto campo = [&](const QString &rotulo, QWidget *w, int coluna = 0, int largura = 1) {
        g->addWidget(new QLabel(rotulo, cadastro), r, coluna * 2);
        g->addWidget(w, r, coluna * 2 + 1, 1, largura);
    };
    DBEdit1 = edicao(cadastro, u"DBEdit1"_s);
    DBEdit2 = edicao(cadastro, u"DBEdit2"_s);
    DBEdit2->setInputMask(u"9999/99;_"_s);
    campo(u"Código"_s, DBEdit1);
    campo(u"Nº Disp/Inex."_s, DBEdit2, 1);
    ++r;
    auto painel = [&](const QString &nome, QComboBox *&combo, const QString &nomeCombo, const QStringList &lista) {
        auto *p = nomeado(new QWidget(cadastro), nome);
        auto *l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        combo = nomeado(new QComboBox(p), nomeCombo);
        preencheLista(combo, lista);
        l->addWidget(combo);
        return p;
    };
    PanelMOD = painel(u"PanelMOD"_s, DBComboBox1, u"DBComboBox1"_s, modalidadesDispensa());
    PanelFUN = painel(u"PanelFUN"_s, DBComboBox2, u"DBComboBox2"_s, tiposFundamento());
    PanelBAS = painel(u"PanelBAS"_s, DBComboBox3, u"DBComboBox3"_s, basesLegais());
    campo(u"Modalidade"_s, PanelMOD);
    campo(u"Tipo de Fundamento"_s, PanelFUN, 1);
    ++r;
    campo(u"Base Legal"_s, PanelBAS, 0, 3);
    ++r;
    DBEdit3 = edicao(cadastro, u"DBEdit3"_s, 12);
    EvDBDateEdit4 = edicao(cadastro, u"EvDBDateEdit4"_s);
    EvDBDateEdit4->setInputMask(kMascaraData);
    campo(u"Ato Comissão"_s, DBEdit3);
    campo(u"Data Dispensa"_s, EvDBDateEdit4, 1);
    ++r;
    DBEdit4 = edicao(cadastro, u"DBEdit4"_s, 255);
    campo(u"Objeto"_s, DBEdit4, 0, 3);
    ++r;
    DBEdit5 = edicao(cadastro, u"DBEdit5"_s);
    DBEdit5->setValidator(new QRegularExpressionValidator(QRegularExpression(kValor), DBEdit5));
    EvDBDateEdit2 = edicao(cadastro, u"EvDBDateEdit2"_s);
    EvDBDateEdit2->setInputMask(kMascaraData);
    campo(u"Valor Previsto"_s, DBEdit5);
    campo(u"Data Public."_s, EvDBDateEdit2, 1);
    ++r;
    DBEdit6 = edicao(cadastro, u"DBEdit6"_s, 120);
    campo(u"Veic. Publicação"_s, DBEdit6, 0, 3);
    ++r;
    DBEdit7 = edicao(cadastro, u"DBEdit7"_s);
    DBEdit7->setValidator(new QRegularExpressionValidator(QRegularExpression(kDigitos), DBEdit7));
    SpeedButton2 = nomeado(new QToolButton(cadastro), u"SpeedButton2"_s);
    SpeedButton2->setText(u"..."_s);
    defineTag(SpeedButton2, 66);
    auto *convenio = new QHBoxLayout;
    convenio->addWidget(DBEdit7);
    convenio->addWidget(SpeedButton2);
    g->addWidget(new QLabel(u"Convênio"_s, cadastro), r, 0);
    g->addLayout(convenio, r, 1);
    DBLookupComboBox1 = nomeado(new QComboBox(cadastro), u"DBLookupComboBox1"_s);
    campo(u"Entidade"_s, DBLookupComboBox1, 1);
    ++r;
    DBEdit8 = edicao(cadastro, u"DBEdit8"_s, 14);
    DBEdit9 = edicao(cadastro, u"DBEdit9"_s, 100);
    campo(u"CPF Responsável"_s, DBEdit8);
    campo(u"Nome Responsável"_s, DBEdit9, 1);
    ++r;
    DBEdit10 = edicao(cadastro, u"DBEdit10"_s, 120);
    DBEdit11 = edicao(cadastro, u"DBEdit11"_s, 120);
    campo(u"Cargo"_s, DBEdit10);
    campo(u"Formação Profissional"_s, DBEdit11, 1);
    ++r;
    DBCheckBox1 = nomeado(new QCheckBox(u"Cancelado"_s, cadastro), u"DBCheckBox1"_s);
    DBEdit12 = edicao(cadastro, u"DBEdit12"_s, 255);
    g->addWidget(DBCheckBox1, r, 0);
    campo(u"Motivo"_s, DBEdit12, 1);
    ++r;
    EvDBDateEdit3 = edicao(cadastro, u"EvDBDateEdit3"_s);
    EvDBDateEdit3->setInputMask(kMascaraData);
    EvDBDateEdit1 = edicao(cadastro, u"EvDBDateEdit1"_s);
    EvDBDateEdit1->setInputMask(kMascaraData);
    campo(u"Data Public."_s, EvDBDateEdit3);
    campo(u"Dt.Ratif.Ord."_s, EvDBDateEdit1, 1);
    const QList<QPair<QWidget *, QString>> vinculos = {
        {DBEdit1, u"CODIGO"_s},           {DBEdit2, u"NUMDISP"_s},         {DBComboBox1, u"MODALIDADE"_s},
        {DBComboBox2, u"TIPO_FUNDAM"_s},  {DBComboBox3, u"BALSE_LEGAL"_s}, {DBEdit3, u"NUM_COMISSAO"_s},
        {EvDBDateEdit4, u"DT_INICIO"_s},  {DBEdit4, u"OBJETO"_s},          {DBEdit5, u"VALOR"_s},
        {EvDBDateEdit2, u"DT_PUBL"_s},    {DBEdit6, u"VEIC_PUBL"_s},       {DBEdit7, u"NUMCONV"_s},
        {DBEdit8, u"CPF_RESP"_s},         {DBEdit9, u"NOME_RESP"_s},       {DBEdit10, u"CARGO_RESP"_s},
        {DBEdit11, u"DESCR_RESP"_s},      {DBCheckBox1, u"CANCELADO"_s},   {DBEdit12, u"MOT_CANC"_s},
        {EvDBDateEdit3, u"DT_PUBL_CANC"_s}, {EvDBDateEdit1, u"DT_RETIF"_s}, {DBLookupComboBox1, u"EMPRESA"_s}};
    for (const auto &[w, c] : vinculos) {
        vinculaCampo(w, c);
        w->installEventFilter(this);
    }

    // "Itens/Participantes" and "Certidões".
    DBGrid2 = nomeado(new QTableWidget(itens), u"DBGrid2"_s);
    grade::prepara(DBGrid2, {u"Item"_s, u"Cód.Fornec. (F2)"_s, u"Cód.Produto (F3)"_s, u"Quantidade"_s, u"Valor Total(R$)"_s});
    grade::editorDaColuna(DBGrid2, cItem, QString(), kDigitos);
    grade::editorDaColuna(DBGrid2, cItemCodif, QString(), kDigitos);
    grade::editorDaColuna(DBGrid2, cItemCadpro, u"000.000.000;_"_s);
    grade::editorDaColuna(DBGrid2, cItemQuant, QString(), kValor);
    grade::editorDaColuna(DBGrid2, cItemValor, QString(), kValor);
    (new QVBoxLayout(itens))->addWidget(DBGrid2);
    DBGrid3 = nomeado(new QTableWidget(certidoes), u"DBGrid3"_s);
    grade::prepara(DBGrid3, {u"Cód.Fornec. (F2)"_s, u"Certidão"_s, u"Tipo (F4)"_s, u"Data Certidão"_s,
                             u"Data Validade"_s, u"Especificação da Certidão"_s});
    grade::editorDaColuna(DBGrid3, cCertCodif, QString(), kDigitos);
    grade::editorDaColuna(DBGrid3, cCertNcert, QString(), u".{0,20}"_s);
    grade::editorDaColuna(DBGrid3, cCertTipo, QString(), u".{0,30}"_s);
    grade::editorDaColuna(DBGrid3, cCertData, kMascaraData);
    grade::editorDaColuna(DBGrid3, cCertValidade, kMascaraData);
    grade::editorDaColuna(DBGrid3, cCertEspecif, QString(), u".{0,255}"_s);
    (new QVBoxLayout(certidoes))->addWidget(DBGrid3);
    for (QTableWidget *t : {DBGrid2, DBGrid3}) {
        listrada::estiliza(t, false);
        t->installEventFilter(this);
        connect(t, &QTableWidget::cellChanged, this, [this, t] { linhaEditada(t); });
    }

    // The waivers.
    DBGrid1 = nomeado(new QTableWidget(this), u"DBGrid1"_s);
    grade::prepara(DBGrid1, {u"Código"_s, u"N.º Disp./Inexig."_s, u"Modalidade"_s, u"Objeto"_s, u"Valor"_s});
    grade::colunaDescricao(DBGrid1, 3);
    listrada::estiliza(DBGrid1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DBGrid1, 2);
    resize(900, 680);

    connect(BTNINCLUIR, &QPushButton::clicked, this, &TFrmDispensaInexig::BTNINCLUIRClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TFrmDispensaInexig::BtnAlterarClick);
    connect(Btnexcluir, &QPushButton::clicked, this, &TFrmDispensaInexig::BtnexcluirClick);
    connect(Confirmar, &QPushButton::clicked, this, &TFrmDispensaInexig::ConfirmarClick);
    connect(Fechar, &QPushButton::clicked, this, &TFrmDispensaInexig::FecharClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFrmDispensaInexig::SpeedButton2Click);
    connect(DBComboBox1, &QComboBox::currentIndexChanged, this, &TFrmDispensaInexig::basesDaModalidade);
    connect(DBEdit7, &QLineEdit::editingFinished, this, [this] {
        if (m_editando)
            DBEdit7Exit();
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_preenchendo)
            DBGrid1CellClick();
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFrmDispensaInexig::DBGrid1DblClick);
}

void TFrmDispensaInexig::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

bool TFrmDispensaInexig::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    if (o == DBGrid2 || o == DBGrid3) {
        auto *g = static_cast<QTableWidget *>(o);
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
            // Ctrl+Del removes the row under the cursor while editing.
            if (m_editando && g->currentRow() >= 0) {
                g->removeRow(g->currentRow());
                garanteLinhaNova(g);
            }
            return true;
        }
        if (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F3 || k->key() == Qt::Key_F4) {
            if (o == DBGrid2)
                DBGrid2KeyDown(k->key());
            else
                DBGrid3KeyDown(k->key());
            return true;
        }
        return QDialog::eventFilter(o, e);
    }
    // Enter moves to the next control; in the edit boxes the arrows move too.
    const bool combo = qobject_cast<QComboBox *>(o) != nullptr;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || (!combo && k->key() == Qt::Key_Down)) {
        focusNextChild();
        return true;
    }
    if (!combo && k->key() == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFrmDispensaInexig::basesDaModalidade()
{
    // The list offers only the legal bases of the chosen modality; a stored basis that does not
    // fit stays shown until another is chosen, and the confirmation refuses it.
    const QString modalidade = escolhaDaLista(DBComboBox1, kTamanhoModalidade);
    auto *lista = qobject_cast<QListView *>(DBComboBox3->view());
    auto *modelo = qobject_cast<QStandardItemModel *>(DBComboBox3->model());
    for (int i = 1; i < DBComboBox3->count(); ++i) {
        const bool serve = baseLegalServe(DBComboBox3->itemText(i), modalidade);
        if (modelo)
            modelo->item(i)->setEnabled(serve);
        if (lista)
            lista->setRowHidden(i, !serve);
    }
}

void TFrmDispensaInexig::FormShow()
{
    page->setCurrentIndex(0);
    try {
        const MemTable empresas = empresasDispensa(m_dm);
        DBLookupComboBox1->clear();
        DBLookupComboBox1->addItem(QString(), QString());
        for (int i = 0; i < empresas.rowCount(); ++i)
            DBLookupComboBox1->addItem(empresas.str(i, u"NOME"_s), empresas.str(i, u"EMPRESA"_s));
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    carregaLista(QString());
    modoConsulta();
}

void TFrmDispensaInexig::carregaLista(const QString &codigo)
{
    try {
        m_lista = listaDispensas(m_dm);
    } catch (const SigfisError &e) {
        m_lista.clear();
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    m_preenchendo = true;
    DBGrid1->clearContents();
    DBGrid1->setRowCount(m_lista.rowCount());
    int atual = m_lista.rowCount() > 0 ? 0 : -1;
    for (int i = 0; i < m_lista.rowCount(); ++i) {
        const Dispensa d = dispensaDaLinha(m_lista, i);
        const QStringList valores = {d.CODIGO, d.NUMDISP, d.MODALIDADE, d.OBJETO, d.VALOR};
        for (int c = 0; c < valores.size(); ++c)
            DBGrid1->setItem(i, c, grade::celula(valores[c]));
        if (d.CODIGO == codigo)
            atual = i;
    }
    if (atual >= 0)
        DBGrid1->setCurrentCell(atual, 0);
    m_preenchendo = false;
    DBGrid1CellClick();
}

QString TFrmDispensaInexig::codigoAtual() const
{
    const int linha = DBGrid1->currentRow();
    return linha >= 0 && linha < m_lista.rowCount() ? m_lista.str(linha, u"CODIGO"_s) : QString();
}

void TFrmDispensaInexig::DBGrid1CellClick()
{
    if (m_editando)
        return;
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || linha >= m_lista.rowCount()) {
        mostra(Dispensa{});
        mostraLinhas({}, {});
        return;
    }
    mostra(dispensaDaLinha(m_lista, linha));
    try {
        mostraLinhas(itensDaDispensa(m_dm, codigoAtual()), certidoesDaDispensa(m_dm, codigoAtual()));
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
}

void TFrmDispensaInexig::mostra(const Dispensa &d)
{
    DBEdit1->setText(d.CODIGO);
    DBEdit2->setText(d.NUMDISP);
    mostraNaLista(DBComboBox1, modalidadesDispensa(), d.MODALIDADE);
    mostraNaLista(DBComboBox2, tiposFundamento(), d.TIPO_FUNDAM);
    mostraNaLista(DBComboBox3, basesLegais(), d.BALSE_LEGAL);
    DBEdit3->setText(d.NUM_COMISSAO);
    EvDBDateEdit4->setText(d.DT_INICIO);
    DBEdit4->setText(d.OBJETO);
    DBEdit5->setText(d.VALOR);
    EvDBDateEdit2->setText(d.DT_PUBL);
    DBEdit6->setText(d.VEIC_PUBL);
    DBEdit7->setText(d.NUMCONV);
    DBEdit8->setText(d.CPF_RESP);
    DBEdit9->setText(d.NOME_RESP);
    DBEdit10->setText(d.CARGO_RESP);
    DBEdit11->setText(d.DESCR_RESP);
    DBCheckBox1->setChecked(d.CANCELADO == u"S");
    DBEdit12->setText(d.MOT_CANC);
    EvDBDateEdit3->setText(d.DT_PUBL_CANC);
    EvDBDateEdit1->setText(d.DT_RETIF);
    DBLookupComboBox1->setCurrentIndex(qMax(0, DBLookupComboBox1->findData(d.EMPRESA)));
}

void TFrmDispensaInexig::mostraLinhas(const QVector<ItemDispensa> &itens, const QVector<CertidaoDispensa> &certidoes)
{
    m_preenchendo = true;
    DBGrid2->clearContents();
    DBGrid2->setRowCount(int(itens.size()));
    for (int i = 0; i < itens.size(); ++i) {
        const ItemDispensa &it = itens[i];
        const QStringList v = {it.ITEM, it.CODIF, it.CADPRO, it.QUANT, it.VALOR_TOTAL};
        for (int c = 0; c < v.size(); ++c)
            DBGrid2->setItem(i, c, new QTableWidgetItem(v[c]));
    }
    DBGrid3->clearContents();
    DBGrid3->setRowCount(int(certidoes.size()));
    for (int i = 0; i < certidoes.size(); ++i) {
        const CertidaoDispensa &ce = certidoes[i];
        const QStringList v = {ce.CODIF, ce.NCERT, ce.TIPO, ce.DT_CERT, ce.DT_VALI, ce.ESPECIF};
        for (int c = 0; c < v.size(); ++c)
            DBGrid3->setItem(i, c, new QTableWidgetItem(v[c]));
    }
    m_preenchendo = false;
    if (m_editando) {
        garanteLinhaNova(DBGrid2);
        garanteLinhaNova(DBGrid3);
    }
}

Dispensa TFrmDispensaInexig::digitada() const
{
    Dispensa d;
    d.CODIGO = m_editando ? m_codigoEditado : DBEdit1->text();
    d.NUMDISP = DBEdit2->text();
    d.MODALIDADE = escolhaDaLista(DBComboBox1, kTamanhoModalidade);
    d.TIPO_FUNDAM = escolhaDaLista(DBComboBox2, kTamanhoTipoFundamento);
    d.BALSE_LEGAL = escolhaDaLista(DBComboBox3, kTamanhoBaseLegal);
    d.NUM_COMISSAO = DBEdit3->text();
    d.DT_INICIO = EvDBDateEdit4->text();
    d.OBJETO = DBEdit4->text();
    d.VALOR = DBEdit5->text();
    d.DT_PUBL = EvDBDateEdit2->text();
    d.VEIC_PUBL = DBEdit6->text();
    d.NUMCONV = DBEdit7->text();
    d.CPF_RESP = DBEdit8->text();
    d.NOME_RESP = DBEdit9->text();
    d.CARGO_RESP = DBEdit10->text();
    d.DESCR_RESP = DBEdit11->text();
    d.CANCELADO = DBCheckBox1->isChecked() ? u"S"_s : u"N"_s;
    d.MOT_CANC = DBEdit12->text();
    d.DT_PUBL_CANC = EvDBDateEdit3->text();
    d.DT_RETIF = EvDBDateEdit1->text();
    d.EMPRESA = DBLookupComboBox1->currentData().toString();
    return d;
}

QVector<ItemDispensa> TFrmDispensaInexig::itensDigitados() const
{
    QVector<ItemDispensa> itens;
    for (int i = 0; i < DBGrid2->rowCount(); ++i)
        itens.append({texto(DBGrid2, i, cItem), texto(DBGrid2, i, cItemCodif), texto(DBGrid2, i, cItemCadpro),
                      texto(DBGrid2, i, cItemQuant), texto(DBGrid2, i, cItemValor)});
    return itens;
}

QVector<CertidaoDispensa> TFrmDispensaInexig::certidoesDigitadas() const
{
    QVector<CertidaoDispensa> certidoes;
    for (int i = 0; i < DBGrid3->rowCount(); ++i)
        certidoes.append({texto(DBGrid3, i, cCertCodif), texto(DBGrid3, i, cCertNcert), texto(DBGrid3, i, cCertTipo),
                          texto(DBGrid3, i, cCertData), texto(DBGrid3, i, cCertValidade),
                          texto(DBGrid3, i, cCertEspecif)});
    return certidoes;
}

void TFrmDispensaInexig::modoConsulta()
{
    MODO_CONSULTA(this);
    m_editando = false;
    Confirmar->setEnabled(false);
    Fechar->setText(u"Fecha&r"_s);
    DBEdit1->setReadOnly(true);
    for (QWidget *p : {PanelMOD, PanelFUN, PanelBAS})
        p->setEnabled(false);
    for (QTableWidget *t : {DBGrid2, DBGrid3})
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setEnabled(true);
}

void TFrmDispensaInexig::modoEdicao()
{
    MODO_EDICAO(this);
    m_editando = true;
    DBEdit1->setEnabled(false);
    Fechar->setText(u"Cancela&r"_s);
    Confirmar->setEnabled(true);
    for (QWidget *p : {PanelMOD, PanelFUN, PanelBAS})
        p->setEnabled(true);
    for (QTableWidget *t : {DBGrid2, DBGrid3}) {
        t->setEditTriggers(QAbstractItemView::AllEditTriggers);
        garanteLinhaNova(t);
    }
    // The list does not move while a waiver is being edited.
    DBGrid1->setEnabled(false);
    page->setCurrentIndex(0);
}

void TFrmDispensaInexig::garanteLinhaNova(QTableWidget *g)
{
    // While editing, the last row of a grid is always a blank one to type a new row into.
    const int n = g->rowCount();
    bool vazia = n > 0;
    for (int c = 0; n > 0 && c < g->columnCount(); ++c)
        vazia = vazia && SO_NUMEROS(texto(g, n - 1, c)).isEmpty() && texto(g, n - 1, c).trimmed().isEmpty();
    if (!vazia) {
        const bool preenchendo = m_preenchendo;
        m_preenchendo = true;
        g->insertRow(n);
        for (int c = 0; c < g->columnCount(); ++c)
            g->setItem(n, c, new QTableWidgetItem);
        m_preenchendo = preenchendo;
    }
}

void TFrmDispensaInexig::linhaEditada(QTableWidget *g)
{
    if (!m_preenchendo && m_editando)
        garanteLinhaNova(g);
}

void TFrmDispensaInexig::BTNINCLUIRClick()
{
    m_codigoEditado.clear();
    modoEdicao();
    mostra(Dispensa{});
    mostraLinhas({}, {});
    DBEdit2->setFocus();
}

void TFrmDispensaInexig::BtnAlterarClick()
{
    const QString codigo = codigoAtual();
    if (codigo.isEmpty())
        return;
    m_codigoEditado = codigo;
    modoEdicao();
    mostra(dispensaDaLinha(m_lista, DBGrid1->currentRow()));
    try {
        mostraLinhas(itensDaDispensa(m_dm, codigo), certidoesDaDispensa(m_dm, codigo));
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    DBEdit2->setFocus();
}

void TFrmDispensaInexig::ConfirmarClick()
{
    if (!m_editando)
        return;
    grade::confirmaEdicao(DBGrid2);
    grade::confirmaEdicao(DBGrid3);
    const Dispensa d = digitada();
    const FalhaDispensa falha = validaDispensa(d);
    if (!falha.mensagem.isEmpty()) {
        m_prompter.message(u"Atenção"_s, falha.mensagem, Prompter::Icon::Warning);
        page->setCurrentIndex(0);
        const QHash<QString, QWidget *> controles = {
            {u"NUMDISP"_s, DBEdit2},          {u"MODALIDADE"_s, DBComboBox1}, {u"TIPO_FUNDAM"_s, DBComboBox2},
            {u"BALSE_LEGAL"_s, DBComboBox3},  {u"OBJETO"_s, DBEdit4},         {u"VALOR"_s, DBEdit5},
            {u"DT_INICIO"_s, EvDBDateEdit4},  {u"DT_PUBL"_s, EvDBDateEdit2},  {u"DT_PUBL_CANC"_s, EvDBDateEdit3},
            {u"DT_RETIF"_s, EvDBDateEdit1},   {u"NUMCONV"_s, DBEdit7},        {u"CPF_RESP"_s, DBEdit8}};
        controles.value(falha.campo, DBEdit2)->setFocus();
        return;
    }
    const FalhaLinha falhaItem = validaItens(itensDigitados());
    if (!falhaItem.mensagem.isEmpty()) {
        m_prompter.message(u"Atenção"_s, falhaItem.mensagem, Prompter::Icon::Warning);
        page->setCurrentIndex(1);
        const QHash<QString, int> colunas = {{u"ITEM"_s, cItem},         {u"CODIF"_s, cItemCodif},
                                             {u"CADPRO"_s, cItemCadpro}, {u"QUANT"_s, cItemQuant},
                                             {u"VALOR_TOTAL"_s, cItemValor}};
        DBGrid2->setCurrentCell(falhaItem.linha, colunas.value(falhaItem.campo));
        DBGrid2->setFocus();
        return;
    }
    const FalhaLinha falhaCertidao = validaCertidoes(certidoesDigitadas());
    if (!falhaCertidao.mensagem.isEmpty()) {
        m_prompter.message(u"Atenção"_s, falhaCertidao.mensagem, Prompter::Icon::Warning);
        page->setCurrentIndex(2);
        const QHash<QString, int> colunas = {{u"CODIF"_s, cCertCodif}, {u"NCERT"_s, cCertNcert},
                                             {u"TIPO"_s, cCertTipo},   {u"DT_CERT"_s, cCertData},
                                             {u"DT_VALI"_s, cCertValidade}};
        DBGrid3->setCurrentCell(falhaCertidao.linha, colunas.value(falhaCertidao.campo));
        DBGrid3->setFocus();
        return;
    }
    int codigo = 0;
    try {
        codigo = gravaDispensa(m_dm.Conexao(), d, itensDigitados(), certidoesDigitadas());
    } catch (const SigfisError &e) {
        // Rolled back whole: the window stays in edit mode with everything typed.
        TRATA_ERRO(e.message(), m_prompter, {}, Deadlock::TenteNovamente);
        m_prompter.message(u"Erro"_s, u"Erro ao Gravar os Dados!"_s, Prompter::Icon::Error);
        return;
    }
    modoConsulta();
    carregaLista(QString::number(codigo));
}

void TFrmDispensaInexig::FecharClick()
{
    if (!m_editando) {
        close();
        return;
    }
    const QString codigo = m_codigoEditado.isEmpty() ? codigoAtual() : m_codigoEditado;
    modoConsulta();
    carregaLista(codigo);
}

void TFrmDispensaInexig::BtnexcluirClick()
{
    const QString codigo = codigoAtual();
    if (codigo.isEmpty()) {
        m_prompter.message(u"Atenção"_s, u"Não existem registros para excluir!"_s, Prompter::Icon::Warning);
        return;
    }
    if (!m_prompter.ask(u"Atenção"_s, u"Deseja realmente excluir o Registro?"_s, false))
        return;
    try {
        excluiDispensa(m_dm.Conexao(), codigo);
        m_prompter.message(u"OK"_s, u"Registro Excuído com Sucesso!"_s, Prompter::Icon::Information);
    } catch (const SigfisError &e) {
        TRATA_ERRO(e.message(), m_prompter, {}, Deadlock::TenteNovamente);
    }
    carregaLista(QString());
}

void TFrmDispensaInexig::DBGrid1DblClick()
{
    page->setCurrentIndex(0);
    BtnAlterarClick();
}

int TFrmDispensaInexig::linhaAlvo(QTableWidget *g)
{
    garanteLinhaNova(g);
    return g->currentRow() >= 0 ? g->currentRow() : g->rowCount() - 1;
}

void TFrmDispensaInexig::DBGrid2KeyDown(int tecla)
{
    if (!m_editando)
        return;
    try {
        if (tecla == Qt::Key_F2) {
            TFrmPesFornec p(m_dm, m_prompter, this);
            if (p.exec() == QDialog::Accepted && p.linhaEscolhida() >= 0)
                DBGrid2->item(linhaAlvo(DBGrid2), cItemCodif)->setText(p.valor(u"CODIF"_s));
        } else if (tecla == Qt::Key_F3) {
            TFrmPesprod p(m_dm, m_prompter, this);
            if (p.exec() == QDialog::Accepted && p.linhaEscolhida() >= 0)
                DBGrid2->item(linhaAlvo(DBGrid2), cItemCadpro)->setText(p.valor(u"CADPRO"_s));
        }
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
}

void TFrmDispensaInexig::DBGrid3KeyDown(int tecla)
{
    if (!m_editando)
        return;
    try {
        if (tecla == Qt::Key_F2) {
            TFrmPesFornec p(m_dm, m_prompter, this);
            if (p.exec() == QDialog::Accepted && p.linhaEscolhida() >= 0)
                DBGrid3->item(linhaAlvo(DBGrid3), cCertCodif)->setText(p.valor(u"CODIF"_s));
        } else if (tecla == Qt::Key_F4) {
            TFrmPesCert p(this);
            if (p.exec() == QDialog::Accepted)
                DBGrid3->item(linhaAlvo(DBGrid3), cCertTipo)->setText(p.ComboBox1->currentText());
        }
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
}

void TFrmDispensaInexig::SpeedButton2Click()
{
    // The look-up taking the focus makes the covenant box report that it was left: that must not
    // open a second look-up.
    if (!m_editando || m_pesquisando)
        return;
    const QScopedValueRollback pesquisando(m_pesquisando, true);
    try {
        TFrmPesConv p(m_dm, m_prompter, this);
        if (p.exec() == QDialog::Accepted && p.linhaEscolhida() >= 0) {
            DBEdit7->setText(p.valor(u"CONVENIO"_s));
            DBEdit7->setFocus();
        }
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
}

void TFrmDispensaInexig::DBEdit7Exit()
{
    if (m_pesquisando || DBEdit7->text().trimmed().isEmpty())
        return;
    bool existe = false;
    try {
        existe = convenioExiste(m_dm, DBEdit7->text());
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        return;
    }
    if (!existe)
        SpeedButton2Click();
}

void TFrmDispensaInexig::reject()
{
    if (grade::podeDescartar(m_prompter, m_editando))
        QDialog::reject();
}

void abreTFrmDispensaInexig(QWidget *parent, Tdm &dm, Prompter &prompter)
{
    TFrmDispensaInexig janela(dm, prompter, parent);
    janela.exec();
}
