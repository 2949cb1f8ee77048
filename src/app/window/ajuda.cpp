#include "app/window/ajuda.h"

#include "app/instalacao.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Window (class name, without its leading "T") → heading of the manual that describes it.
const QHash<QString, QString> &secoes()
{
    static const QHash<QString, QString> tabela = [] {
        const QList<std::pair<QString, QString>> pares = {
            {u"FrmPrincipalRJ"_s, u"Janela principal"_s},
            {u"FrmPrimeiraExecucao"_s, u"Primeira execução"_s},
            {u"JanelaAjuda"_s, u"A janela de ajuda"_s},
            {u"frmGeraArquivoTXT"_s, u"Gerar Arquivos"_s},
            {u"TabValidacao"_s, u"Aba Validação"_s},
            {u"TabTotais"_s, u"Aba Totais de Controle"_s},
            {u"FrmErros"_s, u"Inconsistências"_s},
            {u"frmCaminhoNotas"_s, u"Caminho do Editor de Texto"_s},
            {u"FrmPesquisaEmpresa"_s, u"Pesquisa de entidades e de unidades de destino"_s},
            {u"FrmPesquisaDestino"_s, u"Pesquisa de entidades e de unidades de destino"_s},
            {u"FSIGFISEntidade"_s, u"Entidades Contábeis"_s},
            {u"FSigfisUnidade"_s, u"Unidades Orçamentárias"_s},
            {u"FFonte"_s, u"Fontes de Recursos"_s},
            {u"FLFonte"_s, u"Fontes de recursos do TCE"_s},
            {u"FM9"_s, u"Receitas Orçamentárias"_s},
            {u"FLReceita"_s, u"Consultas de Despesas e de Receitas"_s},
            {u"FPlanoContas"_s, u"Plano de Contas"_s},
            {u"FLTCE"_s, u"Plano de contas do TCE"_s},
            {u"Frmpesqconta"_s, u"Pesquisa de contas"_s},
            {u"FrmConcilia"_s, u"Conciliação e Regularização"_s},
            {u"frmDateDesdis"_s, u"Acertar Envio Dotação Orçamentária"_s},
            {u"FrmCadResponsaveis"_s, u"Responsáveis"_s},
            {u"FrmDispensaInexig"_s, u"Licitações (Dispensa e Inexigibilidade)"_s},
            {u"FrmLicitacaoDispensa"_s, u"Dispensa e Inexigibilidade (COMPRAS)"_s},
            {u"FrmPesFornec"_s, u"Pesquisas do cadastro de dispensas"_s},
            {u"FrmPesprod"_s, u"Pesquisas do cadastro de dispensas"_s},
            {u"FrmPesConv"_s, u"Pesquisas do cadastro de dispensas"_s},
            {u"FrmPesCert"_s, u"Pesquisas do cadastro de dispensas"_s},
            {u"frmRJ_ANEXOS"_s, u"Impressão dos Anexos"_s},
            {u"FDefineAssina"_s, u"Assinaturas dos relatórios"_s},
            {u"FRelD200_Modelo5"_s, u"Modelo 5 - Restos a Pagar"_s},
            {u"FRelD200_Modelo6"_s, u"Modelo 6 - Conciliação Bancária"_s},
            {u"FRelD200_Modelo11"_s, u"Modelo 11 - Bens Patrimoniais"_s},
            {u"FRelD200_Modelo12"_s, u"Modelo 12 - Movimentação de Bens"_s},
            {u"FRelD200_Modelo17"_s, u"Modelo 17 - Baixa de Bens"_s},
            {u"FRelD200_Modelo18"_s, u"Modelo 18 - Ficha Individual de Bens"_s},
            {u"FRelD200_Modelo20"_s, u"Modelo 20 - Almoxarifado"_s},
            {u"FRelD200_Modelo21"_s, u"Modelo 21 - Inventário de Material"_s},
            {u"FAnexo_IX"_s, u"Anexo IX - Pagamentos Realizados"_s},
            {u"FAnexo_Pagamentos"_s, u"Pagamentos Realizados da Educação"_s},
            {u"FRelD200_QuadroA"_s, u"Quadro A - Consolidado"_s},
            {u"FrmPesquisaVinculo"_s, u"Pesquisa de vínculo"_s},
        };
        QHash<QString, QString> t;
        for (const auto &[janela, secao] : pares)
            t.insert(janela.toLower(), secao);
        return t;
    }();
    return tabela;
}

// Class and object names come with and without the "T" of the class names, in either case.
QString chave(QString nome)
{
    nome = nome.toLower();
    if (nome.startsWith(u"tf"_s))
        nome.remove(0, 1);
    return nome;
}

QString tituloDoCabecalho(const QString &linha)
{
    if (!linha.startsWith(u'#'))
        return QString();
    QString t = linha;
    while (t.startsWith(u'#'))
        t.remove(0, 1);
    return t.trimmed();
}

QPointer<JanelaAjuda> &janelaAberta()
{
    static QPointer<JanelaAjuda> janela;
    return janela;
}

class FiltroF1 : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(evento)->key() != Qt::Key_F1
            || static_cast<QKeyEvent *>(evento)->modifiers() != Qt::NoModifier)
            return false;
        auto *w = qobject_cast<QWidget *>(alvo);
        if (!w)
            return false;
        abreManual(w, secaoParaAjuda(w));
        return true;
    }
};

} // namespace

JanelaAjuda::JanelaAjuda(QWidget *parent) : QDialog(parent, Qt::Window)
{
    setObjectName(u"JanelaAjuda"_s);
    setWindowTitle(u"Manual do SIGFIS"_s);
    texto = new QTextBrowser(this);
    texto->setObjectName(u"txtManual"_s);
    texto->setOpenExternalLinks(true);
    auto *indice = new QPushButton(u"Índice"_s, this);
    indice->setObjectName(u"btnIndice"_s);
    connect(indice, &QPushButton::clicked, this, [this] { mostraSecao(QString()); });
    auto *voltar = new QPushButton(u"Voltar"_s, this);
    voltar->setObjectName(u"btnVoltar"_s);
    connect(voltar, &QPushButton::clicked, texto, &QTextBrowser::backward);
    connect(texto, &QTextBrowser::backwardAvailable, voltar, &QPushButton::setEnabled);
    voltar->setEnabled(false);
    auto *fechar = new QPushButton(u"Fechar"_s, this);
    fechar->setObjectName(u"btnFechar"_s);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(indice);
    botoes->addWidget(voltar);
    botoes->addStretch();
    botoes->addWidget(fechar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(texto, 1);
    lay->addLayout(botoes);
    const QSize tela = screen() ? screen()->availableSize() : QSize(1024, 768);
    resize(QSize(900, 700).boundedTo(tela * 9 / 10));
}

QString JanelaAjuda::arquivoAtual() const
{
    return texto->source().toLocalFile();
}

bool JanelaAjuda::mostraSecao(const QString &secao)
{
    const QString capitulo = secao.isEmpty() ? QString() : capituloDaSecao(secao);
    const QString arquivo = capitulo.isEmpty() ? pastaDoManual() + u"README.md"_s : capitulo;
    texto->setSource(QUrl::fromLocalFile(arquivo), QTextDocument::MarkdownResource);
    m_secao.clear();
    texto->verticalScrollBar()->setValue(0);
    if (capitulo.isEmpty())
        return secao.isEmpty();
    for (QTextBlock b = texto->document()->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() > 0 && b.text().trimmed() == secao) {
            m_secao = secao;
            QTextCursor c(b);
            texto->setTextCursor(c);
            const qreal topo = texto->document()->documentLayout()->blockBoundingRect(b).top();
            texto->verticalScrollBar()->setValue(int(topo));
            return true;
        }
    }
    return false;
}

QString secaoDaJanela(const QWidget *janela)
{
    if (!janela)
        return QString();
    QString s = secoes().value(chave(QString::fromLatin1(janela->metaObject()->className())));
    if (s.isEmpty())
        s = secoes().value(chave(janela->objectName()));
    return s;
}

QStringList secoesDasJanelas()
{
    QStringList s = secoes().values();
    s.removeDuplicates();
    s.sort();
    return s;
}

QString secaoParaAjuda(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        const QString s = secaoDaJanela(w);
        if (!s.isEmpty())
            return s;
    }
    return QString();
}

QString capituloDaSecao(const QString &secao)
{
    const QDir pasta(pastaDoManual());
    for (const QString &nome : pasta.entryList({u"*.md"_s}, QDir::Files, QDir::Name)) {
        QFile f(pasta.absoluteFilePath(nome));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!f.atEnd())
            if (tituloDoCabecalho(QString::fromUtf8(f.readLine()).trimmed()) == secao)
                return pasta.absoluteFilePath(nome);
    }
    return QString();
}

JanelaAjuda *abreManual(QWidget *origem, const QString &secao)
{
    QWidget *dono = origem ? origem->window() : nullptr;
    // F1 in the help window itself shows how to use it, in the same window.
    if (auto *propria = dynamic_cast<JanelaAjuda *>(dono)) {
        propria->mostraSecao(secao);
        janelaAberta() = propria;
        return propria;
    }
    QPointer<JanelaAjuda> &janela = janelaAberta();
    if (janela && janela->parentWidget() != dono)
        delete janela;
    if (!janela) {
        janela = new JanelaAjuda(dono);
        janela->setAttribute(Qt::WA_DeleteOnClose);
    }
    janela->mostraSecao(secao);
    janela->show();
    janela->raise();
    janela->activateWindow();
    return janela;
}

void instalaAjudaF1(QObject *dono)
{
    // Once per application: the first start and the main window both ask for it.
    static QPointer<FiltroF1> filtro;
    if (!filtro) {
        filtro = new FiltroF1(dono);
        qApp->installEventFilter(filtro);
    }
}

JanelaAjuda *janelaDeAjudaAberta()
{
    return janelaAberta();
}
