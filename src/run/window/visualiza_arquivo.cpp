#include "run/window/visualiza_arquivo.h"

#include "common/sigfis_error.h"
#include "run/month_run.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextBlock>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const QColor ModeloRegistros::kImpeditivo(255, 190, 190);
const QColor ModeloRegistros::kAlerta(255, 232, 150);

namespace {

// A finding about the whole record tints every cell of it, lighter than a field's own finding.
const QColor kRegistroImpeditivo(255, 228, 228);
const QColor kRegistroAlerta(255, 246, 214);
const QColor kDestaque(120, 190, 255);

bool impeditivo(const QVector<Achado> &achados)
{
    return std::any_of(achados.begin(), achados.end(), [](const Achado &a) { return a.nivel == Nivel::Impeditivo; });
}

// "....:....1....:....2": counting columns of the raw line by eye.
QString regua(int largura)
{
    QString r;
    for (int c = 1; c <= largura; ++c)
        r += c % 10 == 0 ? QChar(u'0' + (c / 10) % 10) : (c % 5 == 0 ? u':' : u'.');
    return r;
}

// The selected cell keeps the colour of its finding, framed instead of filled with the selection:
// the viewer opens on a finding's cell selected.
class DelegadoAchados : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &i) const override
    {
        const QVariant fundo = i.data(Qt::BackgroundRole);
        if (!fundo.isValid() || !(opcao.state & QStyle::State_Selected)) {
            QStyledItemDelegate::paint(p, opcao, i);
            return;
        }
        QStyleOptionViewItem o(opcao);
        o.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(p, o, i);
        p->save();
        p->setPen(QPen(opcao.palette.color(QPalette::Highlight), 2));
        p->drawRect(QRectF(opcao.rect).adjusted(1, 1, -1, -1));
        p->restore();
    }
};

} // namespace

ModeloRegistros::ModeloRegistros(QObject *parent) : QAbstractTableModel(parent) {}

void ModeloRegistros::carrega(std::optional<RegistrosDoArquivo> arquivo)
{
    beginResetModel();
    m_arquivo = std::move(arquivo);
    m_campos.clear();
    m_visiveis.clear();
    for (int i = 0; m_arquivo && i < m_arquivo->registros(); ++i)
        m_visiveis.append(i);
    endResetModel();
}

void ModeloRegistros::setSoComAchados(bool so)
{
    beginResetModel();
    m_visiveis.clear();
    if (m_arquivo) {
        if (so) {
            m_visiveis = m_arquivo->comAchados();
        } else {
            for (int i = 0; i < m_arquivo->registros(); ++i)
                m_visiveis.append(i);
        }
    }
    endResetModel();
}

QVector<CampoDoRegistro> ModeloRegistros::campos(int registro) const
{
    if (!m_arquivo || registro < 0 || registro >= m_arquivo->registros())
        return {};
    if (const QVector<CampoDoRegistro> *c = m_campos.object(registro))
        return *c;
    const QVector<CampoDoRegistro> c = m_arquivo->campos(registro);
    m_campos.insert(registro, new QVector<CampoDoRegistro>(c));
    return c;
}

QVector<Achado> ModeloRegistros::achadosDaCelula(int registro, int campo) const
{
    QVector<Achado> r;
    for (const Achado &a : m_arquivo->achados(registro))
        if (m_arquivo->campoDoAchado(a) == campo)
            r.append(a);
    return r;
}

int ModeloRegistros::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_visiveis.size());
}

int ModeloRegistros::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_arquivo ? 0 : int(m_arquivo->layout().campos.size());
}

QVariant ModeloRegistros::data(const QModelIndex &index, int role) const
{
    const int reg = registro(index.row());
    const QVector<CampoDoRegistro> cs = campos(reg);
    if (!index.isValid() || index.column() >= cs.size())
        return {};
    const CampoDoRegistro &c = cs[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return c.exibido();
    case Qt::TextAlignmentRole:
        if (c.campo.tipo == TipoCampo::Valor || c.campo.tipo == TipoCampo::ValorOuVazio)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole: {
        const QVector<Achado> doCampo = achadosDaCelula(reg, index.column());
        if (!doCampo.isEmpty())
            return impeditivo(doCampo) ? kImpeditivo : kAlerta;
        const QVector<Achado> doRegistro = achadosDaCelula(reg, -1);
        if (!doRegistro.isEmpty())
            return impeditivo(doRegistro) ? kRegistroImpeditivo : kRegistroAlerta;
        return {};
    }
    case AchadosRole:
    case Qt::ToolTipRole: {
        QStringList t;
        for (const Achado &a : achadosDaCelula(reg, index.column()))
            t << textoDoAchado(a);
        if (role == AchadosRole)
            return t.join(u'\n');
        t.prepend(u"Campo %1 (%2), posições %3, %4\nConteúdo: [%5]"_s.arg(c.numero).arg(c.campo.nome, posicoesDoCampo(c.campo),
                                                                          nomeTipoCampo(c.campo.tipo), c.bruto));
        return t.join(u'\n');
    }
    default:
        return {};
    }
}

QVariant ModeloRegistros::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_arquivo)
        return {};
    if (orientation == Qt::Vertical) {
        const int reg = registro(section);
        if (role == Qt::DisplayRole)
            return reg + 1;
        if (role == Qt::BackgroundRole && m_arquivo->temAchado(reg))
            return m_arquivo->temImpeditivo(reg) ? kImpeditivo : kAlerta;
        return {};
    }
    const QVector<CampoLayout> &campos = m_arquivo->layout().campos;
    if (section < 0 || section >= campos.size())
        return {};
    const CampoLayout &c = campos[section];
    if (role == Qt::DisplayRole)
        return c.nome;
    if (role == Qt::ToolTipRole)
        return u"Campo %1: posições %2, %3"_s.arg(section + 1).arg(posicoesDoCampo(c), nomeTipoCampo(c.tipo));
    return {};
}

TfrmVisualizaArquivo::TfrmVisualizaArquivo(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(u"TfrmVisualizaArquivo"_s);
    setWindowTitle(u"Visualizar Arquivo"_s);
    modelo = new ModeloRegistros(this);

    lblArquivo = new QLabel(this);
    lblArquivo->setObjectName(u"lblArquivo"_s);
    lblArquivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    edProcura = new QLineEdit(this);
    edProcura->setObjectName(u"edProcura"_s);
    edProcura->setPlaceholderText(u"Nº do empenho, CPF/CNPJ, licitação ou outro valor de um campo"_s);
    btnProcurar = new QPushButton(u"&Procurar"_s, this);
    btnProcurar->setObjectName(u"btnProcurar"_s);
    chSoComAchados = new QCheckBox(u"Somente registros com achados"_s, this);
    chSoComAchados->setObjectName(u"chSoComAchados"_s);
    btnCopiar = new QPushButton(u"&Copiar Registro"_s, this);
    btnCopiar->setObjectName(u"btnCopiar"_s);

    grdRegistros = new QTableView(this);
    grdRegistros->setObjectName(u"grdRegistros"_s);
    grdRegistros->setModel(modelo);
    grdRegistros->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRegistros->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdRegistros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRegistros->verticalHeader()->setDefaultSectionSize(20);
    grdRegistros->setItemDelegate(new DelegadoAchados(grdRegistros));

    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    MemoLinha = new QPlainTextEdit(this);
    MemoLinha->setObjectName(u"MemoLinha"_s);
    MemoLinha->setReadOnly(true);
    MemoLinha->setFont(fixa);
    MemoLinha->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoLinha->setFixedHeight(QFontMetrics(fixa).lineSpacing() * 2 + 36);
    lblCampo = new QLabel(this);
    lblCampo->setObjectName(u"lblCampo"_s);
    lblCampo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    MemoAchados = new QPlainTextEdit(this);
    MemoAchados->setObjectName(u"MemoAchados"_s);
    MemoAchados->setReadOnly(true);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(u"lblStatus"_s);
    lblStatus->setWordWrap(true);

    auto *barra = new QHBoxLayout;
    barra->addWidget(new QLabel(u"Procurar:"_s, this));
    barra->addWidget(edProcura, 1);
    barra->addWidget(btnProcurar);
    barra->addWidget(chSoComAchados);
    barra->addWidget(btnCopiar);
    auto *baixo = new QWidget(this);
    auto *layBaixo = new QVBoxLayout(baixo);
    layBaixo->setContentsMargins(0, 0, 0, 0);
    layBaixo->addWidget(lblCampo);
    layBaixo->addWidget(MemoLinha);
    layBaixo->addWidget(MemoAchados, 1);
    auto *divisao = new QSplitter(Qt::Vertical, this);
    divisao->addWidget(grdRegistros);
    divisao->addWidget(baixo);
    divisao->setStretchFactor(0, 3);
    divisao->setStretchFactor(1, 1);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lblArquivo);
    lay->addLayout(barra);
    lay->addWidget(divisao, 1);
    lay->addWidget(lblStatus);

    connect(btnProcurar, &QPushButton::clicked, this, &TfrmVisualizaArquivo::procura);
    connect(edProcura, &QLineEdit::returnPressed, this, &TfrmVisualizaArquivo::procura);
    connect(btnCopiar, &QPushButton::clicked, this, &TfrmVisualizaArquivo::copiaRegistro);
    connect(chSoComAchados, &QCheckBox::toggled, this, [this](bool so) {
        const int reg = registroAtual();
        const int col = qMax(0, grdRegistros->currentIndex().column());
        modelo->setSoComAchados(so);
        const int linha = modelo->linhaDoRegistro(reg);
        if (modelo->rowCount() > 0)
            grdRegistros->setCurrentIndex(modelo->index(qMax(0, linha), col));
        mostraSelecao();
    });
    connect(grdRegistros->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfrmVisualizaArquivo::mostraSelecao);
}

bool TfrmVisualizaArquivo::abre(const QString &caminho, const Validador &validador)
{
    try {
        modelo->carrega(RegistrosDoArquivo::abre(caminho, validador));
    } catch (const SigfisError &e) {
        modelo->carrega(std::nullopt);
        lblArquivo->setText(caminho);
        lblStatus->setText(e.message());
        mostraSelecao();
        return false;
    }
    const RegistrosDoArquivo &r = *modelo->arquivo();
    setWindowTitle(u"Visualizar Arquivo - "_s + r.nome());
    lblArquivo->setText(u"%1 — leiaute %2: %3 posições, %4 campos — %5 registro(s), %6 com achados"_s.arg(r.caminho(), r.layout().arquivo)
                            .arg(r.layout().largura)
                            .arg(r.layout().campos.size())
                            .arg(r.registros())
                            .arg(r.comAchados().size()));
    QStringList doArquivo;
    for (const Achado &a : r.achadosDoArquivo())
        doArquivo << textoDoAchado(a);
    lblStatus->setText(doArquivo.join(u'\n'));
    // Wide enough for the field's name and for up to 30 of its characters.
    const QFontMetrics fm = grdRegistros->horizontalHeader()->fontMetrics();
    for (int c = 0; c < r.layout().campos.size(); ++c) {
        const CampoLayout &campo = r.layout().campos[c];
        grdRegistros->setColumnWidth(c, qMin(320, qMax(fm.horizontalAdvance(QString(qBound(4, campo.largura, 30), u'0')),
                                                       fm.horizontalAdvance(campo.nome)) + 20));
    }
    {
        const QSignalBlocker b(chSoComAchados);
        chSoComAchados->setChecked(false);
    }
    if (r.registros() > 0)
        grdRegistros->setCurrentIndex(modelo->index(0, 0));
    mostraSelecao();
    return true;
}

int TfrmVisualizaArquivo::registroAtual() const
{
    const QModelIndex i = grdRegistros->currentIndex();
    return i.isValid() ? modelo->registro(i.row()) : -1;
}

bool TfrmVisualizaArquivo::vaiPara(int linha, int coluna)
{
    const RegistrosDoArquivo *r = modelo->arquivo();
    if (!r || linha < 1 || linha > r->registros())
        return false;
    if (modelo->linhaDoRegistro(linha - 1) < 0)
        chSoComAchados->setChecked(false);
    const int campo = coluna > 0 ? qMax(0, campoNaColuna(r->layout(), coluna)) : 0;
    const QModelIndex i = modelo->index(modelo->linhaDoRegistro(linha - 1), campo);
    grdRegistros->setCurrentIndex(i);
    grdRegistros->scrollTo(i, QAbstractItemView::PositionAtCenter);
    return true;
}

bool TfrmVisualizaArquivo::vaiParaChave(const QString &valor)
{
    const RegistrosDoArquivo *r = modelo->arquivo();
    const QVector<int> registros = r ? r->porChave(valor) : QVector<int>();
    if (registros.isEmpty()) {
        if (r)
            lblStatus->setText(u"Nenhum registro de %1 com a chave \"%2\"."_s.arg(r->nome(), valor));
        return false;
    }
    const int reg = registros.first();
    const QVector<CampoDoRegistro> cs = modelo->campos(reg);
    int coluna = 0;  // the key field holding the value
    for (int n : r->layout().chave)
        if (RegistrosDoArquivo::campoContem(cs[n - 1], valor)) {
            coluna = cs[n - 1].campo.inicio;
            break;
        }
    vaiPara(reg + 1, coluna);
    lblStatus->setText(u"Registro da linha %1, chave \"%2\"%3."_s.arg(reg + 1).arg(valor).arg(
        registros.size() > 1 ? u" (mais %1 registro(s) com a mesma chave)"_s.arg(registros.size() - 1) : QString()));
    return true;
}

bool TfrmVisualizaArquivo::procura()
{
    const QString q = edProcura->text().trimmed();
    const int linhas = modelo->rowCount();
    if (q.isEmpty() || linhas == 0) {
        lblStatus->setText(q.isEmpty() ? u"Digite o valor a procurar."_s : u"Não há registros onde procurar."_s);
        return false;
    }
    const int inicio = grdRegistros->currentIndex().isValid() ? grdRegistros->currentIndex().row() : -1;
    for (int k = 1; k <= linhas; ++k) {
        const int linha = (inicio + k) % linhas;
        const QVector<CampoDoRegistro> cs = modelo->campos(modelo->registro(linha));
        for (int f = 0; f < cs.size(); ++f) {
            if (!RegistrosDoArquivo::campoContem(cs[f], q))
                continue;
            const QModelIndex i = modelo->index(linha, f);
            grdRegistros->setCurrentIndex(i);
            grdRegistros->scrollTo(i, QAbstractItemView::PositionAtCenter);
            lblStatus->setText(u"\"%1\" encontrado no registro da linha %2, campo %3 (%4)."_s.arg(q)
                                   .arg(modelo->registro(linha) + 1)
                                   .arg(f + 1)
                                   .arg(cs[f].campo.nome));
            return true;
        }
    }
    lblStatus->setText(u"Nenhum registro com \"%1\"."_s.arg(q));
    return false;
}

void TfrmVisualizaArquivo::copiaRegistro()
{
    const int reg = registroAtual();
    if (reg < 0)
        return;
    const RegistrosDoArquivo &r = *modelo->arquivo();
    QApplication::clipboard()->setText(r.texto(reg) + u"\n\nLinha como está no arquivo:\n"_s + r.linha(reg));
    lblStatus->setText(u"Registro da linha %1 copiado para a área de transferência."_s.arg(reg + 1));
}

void TfrmVisualizaArquivo::mostraSelecao()
{
    const int reg = registroAtual();
    const RegistrosDoArquivo *r = modelo->arquivo();
    if (!r || reg < 0) {
        MemoLinha->clear();
        MemoAchados->clear();
        lblCampo->clear();
        return;
    }
    const QString linha = r->linha(reg);
    MemoLinha->setPlainText(regua(qMax(int(linha.size()), r->layout().largura)) + u'\n' + linha);
    const int f = grdRegistros->currentIndex().column();
    const QVector<CampoDoRegistro> cs = modelo->campos(reg);
    if (f >= 0 && f < cs.size()) {
        const CampoDoRegistro &c = cs[f];
        lblCampo->setText(u"Linha %1, campo %2 (%3), posições %4, %5: [%6]%7"_s.arg(reg + 1)
                              .arg(c.numero)
                              .arg(c.campo.nome, posicoesDoCampo(c.campo), nomeTipoCampo(c.campo.tipo), c.bruto,
                                   c.legivel() ? (c.lido.isEmpty() ? QString() : u" → "_s + c.lido) : u" — não lido: "_s + c.problema));
        // The field's place in the raw line (what there is of it when the line is short).
        const QTextBlock bloco = MemoLinha->document()->findBlockByNumber(1);
        const int de = qMin(c.campo.inicio - 1, int(linha.size()));
        const int ate = qMin(c.campo.inicio - 1 + c.campo.largura, int(linha.size()));
        QTextEdit::ExtraSelection s;
        s.format.setBackground(kDestaque);
        s.cursor = QTextCursor(bloco);
        s.cursor.setPosition(bloco.position() + de);
        s.cursor.setPosition(bloco.position() + ate, QTextCursor::KeepAnchor);
        MemoLinha->setExtraSelections({s});
        QTextCursor visivel(bloco);
        visivel.setPosition(bloco.position() + ate);
        MemoLinha->setTextCursor(visivel);
        MemoLinha->ensureCursorVisible();
        visivel.setPosition(bloco.position() + de);
        MemoLinha->setTextCursor(visivel);
        MemoLinha->ensureCursorVisible();
    }
    QStringList achados;
    for (const Achado &a : r->achados(reg)) {
        const int campo = r->campoDoAchado(a);
        achados << (campo < 0 ? u"Registro: "_s : u"Campo %1 (%2): "_s.arg(campo + 1).arg(r->layout().campos[campo].nome))
                       + textoDoAchado(a);
    }
    MemoAchados->setPlainText(achados.isEmpty() ? u"Nenhum achado da validação neste registro."_s : achados.join(u'\n'));
}

TfrmVisualizaArquivo *abreVisualizacao(QWidget *parent, const QString &caminho, int linha, int coluna)
{
    auto *w = new TfrmVisualizaArquivo(parent ? parent->window() : nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->resize(1000, 650);
    if (w->abre(caminho, validadorDoExercicio()) && linha > 0)
        w->vaiPara(linha, coluna);
    w->show();
    return w;
}

TfrmVisualizaArquivo *escolheEVisualiza(QWidget *parent, const std::function<QString(QWidget *)> &escolhe)
{
    const QString caminho = escolhe ? escolhe(parent)
                                    : QFileDialog::getOpenFileName(parent, u"Visualizar Arquivo"_s, QString(),
                                                                   u"Arquivos do SIGFIS (*.txt *.TXT);;Todos os arquivos (*)"_s);
    return caminho.isEmpty() ? nullptr : abreVisualizacao(parent, caminho);
}
