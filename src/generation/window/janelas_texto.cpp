#include "generation/window/janelas_texto.h"

#include "app/prompter.h"
#include "app/settings.h"
#include "generation/generator.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmErros::TFrmErros(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"FrmErros"_s);
    setWindowTitle(u"Relação de Erros"_s);
    resize(900, 600);
    m_titulo = new QLabel(u"INCONSISTENCIAS ENCONTRADAS QUE PRECISAM SER CORRIGIDAS"_s, this);
    m_titulo->setObjectName(u"lblTitulo"_s);
    QFont f = m_titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    m_titulo->setFont(f);
    m_titulo->setAlignment(Qt::AlignCenter);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(u"Memo1"_s);
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setFont(QFont(u"Monospace"_s));
    auto *imprimir = new QPushButton(u"Imprimir"_s, this);
    imprimir->setObjectName(u"btnImprimir"_s);
    auto *voltar = new QPushButton(u"Voltar"_s, this);
    voltar->setObjectName(u"btnVoltar"_s);
    connect(imprimir, &QPushButton::clicked, this, &TFrmErros::imprime);
    connect(voltar, &QPushButton::clicked, this, &QDialog::accept);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(imprimir);
    botoes->addWidget(voltar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_titulo);
    lay->addWidget(m_memo);
    lay->addLayout(botoes);
}

void TFrmErros::setTitulo(const QString &titulo)
{
    m_titulo->setText(titulo);
}

void TFrmErros::setTexto(const QString &texto)
{
    m_memo->setPlainText(texto);
}

QString TFrmErros::texto() const
{
    return m_memo->toPlainText();
}

void TFrmErros::imprime()
{
    RelatorioBandas r;
    montaRelatorioTexto(r, texto(), m_tag == 2, m_municipio);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&r](QPrinter *p) { r.imprime(*p); });
    preview.exec();
}

TfrmCaminhoNotas::TfrmCaminhoNotas(Prompter &prompter, QWidget *parent) : QDialog(parent), m_prompter(prompter)
{
    setObjectName(u"frmCaminhoNotas"_s);
    setWindowTitle(u"Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"_s);
    resize(620, 200);
#ifdef Q_OS_WIN
    const QString exemplo = u"Exemplo: o Bloco de Notas do Windows (C:\\Windows\\notepad.exe)."_s;
#else
    const QString exemplo = u"Exemplo: um editor de texto instalado, como /usr/bin/gedit ou /usr/bin/kate."_s;
#endif
    auto *instrucao = new QLabel(
        u"Escolha o programa que mostrará os arquivos gerados para o SIGFIS.\n"
        "Com ele definido, um duplo clique sobre um arquivo da lista de arquivos gerados o abre.\n"_s
            + exemplo,
        this);
    instrucao->setWordWrap(true);
    edCaminhoNotas = new QLineEdit(GeradorSigfis::editorDeTexto(), this);
    edCaminhoNotas->setObjectName(u"edCaminhoNotas"_s);
    auto *procurar = new QPushButton(u"..."_s, this);
    procurar->setObjectName(u"btnProcurar"_s);
    auto *salvar = new QPushButton(u"&Salvar"_s, this);
    salvar->setObjectName(u"btnSalvar"_s);
    auto *voltar = new QPushButton(u"&Voltar"_s, this);
    voltar->setObjectName(u"btnVoltar"_s);
    connect(procurar, &QPushButton::clicked, this, &TfrmCaminhoNotas::procura);
    connect(salvar, &QPushButton::clicked, this, &TfrmCaminhoNotas::salva);
    connect(voltar, &QPushButton::clicked, this, &QDialog::reject);
    auto *linha = new QHBoxLayout;
    linha->addWidget(edCaminhoNotas);
    linha->addWidget(procurar);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(salvar);
    botoes->addWidget(voltar);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(instrucao);
    lay->addLayout(linha);
    lay->addStretch();
    lay->addLayout(botoes);
}

void TfrmCaminhoNotas::procura()
{
#ifdef Q_OS_WIN
    const QString filtro = u"Aplicativos (*.exe);;Todos os arquivos (*)"_s;
#else
    const QString filtro = u"Todos os arquivos (*)"_s;
#endif
    const QString f = QFileDialog::getOpenFileName(this, windowTitle(), edCaminhoNotas->text(), filtro);
    if (!f.isEmpty())
        edCaminhoNotas->setText(QDir::toNativeSeparators(f));
}

void TfrmCaminhoNotas::salva()
{
    // A program that is not there would only fail later, silently, at the double click.
    const QString editor = edCaminhoNotas->text().trimmed();
    const QFileInfo programa(editor);
    if (!editor.isEmpty() && (!programa.isFile() || !programa.isExecutable())) {
        m_prompter.message(u"Atenção"_s,
                           u"O programa informado não foi encontrado ou não pode ser executado:\r\r"_s + editor
                               + u"\r\rEscolha um editor de texto instalado (botão \"...\"). O parâmetro não foi "
                                 "salvo."_s,
                           Prompter::Icon::Warning);
        edCaminhoNotas->setFocus();
        return;
    }
    if (GeradorSigfis::gravaEditorDeTexto(editor))
        m_prompter.message(u"Atenção"_s, u"Parâmetro Salvo Com Sucesso!"_s, Prompter::Icon::Information);
    else
        m_prompter.message(u"Erro"_s, u"Não foi possível gravar o arquivo: "_s + arquivoQormIni(), Prompter::Icon::Error);
}
