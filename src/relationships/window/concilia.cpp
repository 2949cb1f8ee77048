#include "relationships/window/concilia.h"

#include "app/database.h"
#include "app/prompter.h"
#include "common/formato_numerico.h"
#include "common/sigfis_error.h"
#include "relationships/window/grade_listrada.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

enum class Formato { Texto, Data, Valor };

struct Coluna {
    QString campo, titulo;
    Formato formato;
};

const QVector<Coluna> kColunasConciliacao = {
    {u"SEQUENCIAL"_s, u"Sequencial"_s, Formato::Texto},
    {u"EMPRESA"_s, u"Empresa"_s, Formato::Texto},
    {u"DATALANC"_s, u"Data Lançto."_s, Formato::Data},
    {u"DATACONC"_s, u"Data Banco"_s, Formato::Data},
    {u"CONTA"_s, u"Conta"_s, Formato::Texto},
    {u"CHEQN"_s, u"Nº Doc. (CHEQN)"_s, Formato::Texto},
    {u"UNIDADE"_s, u"Unidade"_s, Formato::Texto},
    {u"CONTA_CONTABIL"_s, u"Conta Contábil"_s, Formato::Texto},
    {u"TIPO"_s, u"Tipo Conc."_s, Formato::Texto},
    {u"CONTA_CORRENTE"_s, u"Conta Corrente"_s, Formato::Texto},
    {u"DESCRICAO"_s, u"Descrição da Conciliação"_s, Formato::Texto},
    {u"VALOR"_s, u"Valor"_s, Formato::Valor},
};

const QVector<Coluna> kColunasRegularizacao = {
    {u"SEQUENCIAL"_s, u"Cód. Conciliação"_s, Formato::Texto},
    {u"EMPRESA"_s, u"Empresa"_s, Formato::Texto},
    {u"DATACONCILIA"_s, u"Data Conc."_s, Formato::Data},
    {u"CD_CONTACONTABIL"_s, u"Conta Contábil"_s, Formato::Texto},
    {u"TIPO"_s, u"Tipo Conc."_s, Formato::Texto},
    {u"CONTA_CORRENTE"_s, u"Conta Corrente"_s, Formato::Texto},
    {u"COMPETREG"_s, u"Compet. Reg."_s, Formato::Texto},
    {u"DATAREGULARIZA"_s, u"Data Regulariza"_s, Formato::Data},
    {u"NOME"_s, u"Descrição da Regularização"_s, Formato::Texto},
    {u"VALOR"_s, u"Valor Regularização"_s, Formato::Valor},
};

QTableWidget *novaGrade(QWidget *pai, const QString &nome, const QVector<Coluna> &colunas)
{
    auto *g = new QTableWidget(pai);
    g->setObjectName(nome);
    g->setColumnCount(int(colunas.size()));
    QStringList titulos;
    for (const Coluna &c : colunas)
        titulos << c.titulo;
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listrada::estiliza(g, false);
    listrada::ordenaAoClicar(g);
    return g;
}

// Fills a grid with the given rows of a table; column 0 keeps the row of the table behind it.
void preenche(QTableWidget *g, const MemTable &t, const QVector<Coluna> &colunas, const QVector<int> &linhas)
{
    listrada::esqueceOrdem(g);
    g->clearContents();
    g->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const int r = linhas[i];
        for (int c = 0; c < colunas.size(); ++c) {
            const Coluna &col = colunas[c];
            const QVariant v = t.value(r, col.campo);
            QString texto;
            QVariant chave = v;
            if (v.isNull()) {
                chave = QVariant();
            } else if (col.formato == Formato::Data) {
                const QDate d = t.date(r, col.campo);
                texto = d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString();
                chave = d.isValid() ? QVariant(d) : QVariant();
            } else if (col.formato == Formato::Valor) {
                const Decimal valor = decimalDe(v);
                texto = FORMATA_FLOAT(u"#,0.00"_s, valor);
                chave = QVariant::fromValue(valor);
            } else {
                texto = textoDe(v);
            }
            auto *item = new listrada::Celula(texto, chave);
            if (col.formato == Formato::Valor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 0)
                item->setData(listrada::kLinhaDados, r);
            g->setItem(i, c, item);
        }
    }
    g->resizeColumnsToContents();
}

QVector<int> todas(const MemTable &t)
{
    QVector<int> linhas(t.rowCount());
    for (int i = 0; i < t.rowCount(); ++i)
        linhas[i] = i;
    return linhas;
}

QLabel *titulo(QWidget *pai, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TFrmConcilia::TFrmConcilia(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_prompter(prompter), m_nav(dm)
{
    setObjectName(u"TFrmConcilia"_s);
    setWindowTitle(u"Conciliações Bancárias e Regularizações"_s);
    auto *layout = new QVBoxLayout(this);

    auto *topo = new QHBoxLayout;
    ComboMES = new QComboBox(this);
    ComboMES->setObjectName(u"ComboMES"_s);
    ComboMES->addItems(NavegacaoConciliacao::meses());
    ComboMES->setCurrentIndex(-1);
    topo->addWidget(new QLabel(u"Mês:"_s, this));
    topo->addWidget(ComboMES);
    auto *nota = new QLabel(u"Para que apareça os registros é necessário gerar os arquivos CONCILIA e REGULARIZA"_s, this);
    nota->setObjectName(u"lblNota"_s);
    topo->addWidget(nota, 1);
    layout->addLayout(topo);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    auto *abaConciliacao = new QWidget(PageControl1);
    auto *lc = new QVBoxLayout(abaConciliacao);
    lc->addWidget(titulo(abaConciliacao, u"Conciliações Bancárias"_s));
    DbgFichas = novaGrade(abaConciliacao, u"DbgFichas"_s, kColunasConciliacao);
    lc->addWidget(DbgFichas, 1);
    PageControl1->addTab(abaConciliacao, u"Conciliação"_s);

    auto *abaRegularizacao = new QWidget(PageControl1);
    auto *lr = new QVBoxLayout(abaRegularizacao);
    lr->addWidget(titulo(abaRegularizacao, u"Regularizações"_s));
    DBGrid1 = novaGrade(abaRegularizacao, u"DBGrid1"_s, kColunasRegularizacao);
    lr->addWidget(DBGrid1, 2);
    lr->addWidget(titulo(abaRegularizacao, u"Vinculada com a conciliação abaixo."_s));
    DBGrid2 = novaGrade(abaRegularizacao, u"DBGrid2"_s, kColunasConciliacao);
    lr->addWidget(DBGrid2, 1);
    PageControl1->addTab(abaRegularizacao, u"Regularização"_s);
    layout->addWidget(PageControl1, 1);

    auto *rodape = new QHBoxLayout;
    BtnConfirma = new QPushButton(u"Confirmar"_s, this);
    BtnConfirma->setObjectName(u"BtnConfirma"_s);
    BtnFechar = new QPushButton(u"Fechar"_s, this);
    BtnFechar->setObjectName(u"BtnFechar"_s);
    rodape->addStretch();
    rodape->addWidget(BtnConfirma);
    rodape->addWidget(BtnFechar);
    layout->addLayout(rodape);

    connect(ComboMES, &QComboBox::currentIndexChanged, this, &TFrmConcilia::ComboMESChange);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TFrmConcilia::mostraVinculada);
    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmConcilia::BtnConfirmaClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmConcilia::BtnFecharClick);
}

void TFrmConcilia::showEvent(QShowEvent *ev)
{
    QWidget::showEvent(ev);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFrmConcilia::FormShow()
{
    PageControl1->setCurrentIndex(0);
    int mes = -1;
    try {
        mes = NavegacaoConciliacao::mesDaGeracao();
    } catch (const SigfisError &) {
        mes = -1;  // no data folder: no starting month
    }
    if (mes == ComboMES->currentIndex())
        ComboMESChange(mes);
    else
        ComboMES->setCurrentIndex(mes);
}

void TFrmConcilia::ComboMESChange(int indice)
{
    if (indice < 0) {
        for (QTableWidget *g : {DbgFichas, DBGrid1, DBGrid2})
            g->setRowCount(0);
        return;
    }
    try {
        m_nav.carrega(indice + 1);
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        return;
    }
    preencheGrades();
}

void TFrmConcilia::preencheGrades()
{
    preenche(DbgFichas, m_nav.conciliacoes(), kColunasConciliacao, todas(m_nav.conciliacoes()));
    preenche(DBGrid1, m_nav.regularizacoes(), kColunasRegularizacao, todas(m_nav.regularizacoes()));
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
    mostraVinculada();
}

void TFrmConcilia::mostraVinculada()
{
    const int linha = DBGrid1->currentRow();
    QVector<int> vinculadas;
    if (linha >= 0 && DBGrid1->item(linha, 0))
        vinculadas = m_nav.vinculadas(DBGrid1->item(linha, 0)->data(listrada::kLinhaDados).toInt());
    preenche(DBGrid2, m_nav.todasConciliacoes(), kColunasConciliacao, vinculadas);
}

void TFrmConcilia::BtnConfirmaClick()
{
    QString erro;
    switch (m_nav.confirma(&erro)) {
    case NavegacaoConciliacao::Resultado::NadaASalvar:
        m_prompter.message(QString(), u"Nenhum registro a ser salvo!"_s, Prompter::Icon::Warning);
        break;
    case NavegacaoConciliacao::Resultado::Erro:
        m_prompter.message(u"Erro"_s,
                           u"Erro ao Gravar o Registro!\r\rObs.: Verifique a trava do Diário. Pode ser ela o bloqueio da gravação!"_s,
                           Prompter::Icon::Error);
        break;
    case NavegacaoConciliacao::Resultado::Salvo:
        m_prompter.message(QString(), u"Salvo com sucesso!"_s, Prompter::Icon::Information);
        ComboMESChange(ComboMES->currentIndex());
        break;
    }
}

void TFrmConcilia::BtnFecharClick()
{
    // Nothing pending survives the window.
    m_nav.descarta();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void abreTFrmConcilia(QWidget *parent, Tdm &dm, Prompter &prompter)
{
    QMdiArea *area = parent ? parent->findChild<QMdiArea *>() : nullptr;
    auto *janela = new TFrmConcilia(dm, prompter);
    if (!area) {
        janela->setParent(parent, Qt::Window);
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->showMaximized();
        return;
    }
    // One child at a time: the visible one closes first, unless it refuses (a run going on).
    for (QMdiSubWindow *s : area->subWindowList()) {
        if (s->isVisible() && !s->close()) {
            delete janela;
            return;
        }
    }
    QMdiSubWindow *sub = area->addSubWindow(janela);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(janela->windowTitle());
    sub->showMaximized();
}
