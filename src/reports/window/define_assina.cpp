#include "reports/window/define_assina.h"

#include "app/database.h"
#include "app/prompter.h"
#include "common/entrada_digitada.h"
#include "common/data_packet.h"
#include "common/funcoes.h"
#include "common/sigfis_error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Typed text becomes upper case, as the edits of the suite do.
void maiusculas(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
    });
}

} // namespace

TFDefineAssina::TFDefineAssina(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(prompter), m_armazem(dm.arquivoAssinatura())
{
    setObjectName(u"TFDefineAssina"_s);
    setWindowTitle(u"Definições de Assinaturas para os Relatórios"_s);
    lblEmpresa = new QLabel(this);
    lblEmpresa->setObjectName(u"lblEmpresa"_s);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lblEmpresa);
    auto *lados = new QHBoxLayout;
    const QString titulos[3] = {u"Assinatura da Esquerda"_s, u"Assinatura do Centro"_s, u"Assinatura da Direita"_s};
    for (int lado = 0; lado < 3; ++lado) {
        const QString s = sufixoLado(lado);
        Painel &p = paineis[lado];
        p.caixa = new QGroupBox(titulos[lado], this);
        p.caixa->setObjectName(u"pnl"_s + s.mid(1));
        p.chMostrar = new QCheckBox(u"Mostrar Assinatura no Relatorio"_s, p.caixa);
        p.chMostrar->setObjectName(u"chMostrar"_s + s);
        p.cbPapel = new QComboBox(p.caixa);
        p.cbPapel->setObjectName(u"cbPapel"_s + s);
        p.cbPapel->addItems(papeisAssinatura());
        p.edNome = new QLineEdit(p.caixa);
        p.edNome->setObjectName(u"edNome"_s + s);
        p.edCargo = new QLineEdit(p.caixa);
        p.edCargo->setObjectName(u"edCargo"_s + s);
        p.edCPF = new QLineEdit(p.caixa);
        p.edCPF->setObjectName(u"edCPF"_s + s);
        p.edNome->setMaxLength(200);
        p.edCargo->setMaxLength(200);
        p.edCPF->setMaxLength(20);
        for (QLineEdit *e : {p.edNome, p.edCargo, p.edCPF})
            maiusculas(e);
        auto *form = new QFormLayout(p.caixa);
        form->addRow(p.chMostrar);
        form->addRow(u"Redefinir para:"_s, p.cbPapel);
        form->addRow(u"Nome"_s, p.edNome);
        form->addRow(u"Cargo"_s, p.edCargo);
        form->addRow(u"CPF"_s, p.edCPF);
        lados->addWidget(p.caixa);
        connect(p.cbPapel, &QComboBox::activated, this, [this, lado](int papel) { papelEscolhido(lado, papel); });
    }
    lay->addLayout(lados);
    btnConfirmar = new QPushButton(u"Confirmar"_s, this);
    btnConfirmar->setObjectName(u"btnConfirmar"_s);
    btnFechar = new QPushButton(u"Fechar"_s, this);
    btnFechar->setObjectName(u"btnFechar"_s);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnFechar);
    lay->addLayout(botoes);
    connect(btnConfirmar, &QPushButton::clicked, this, &TFDefineAssina::btnConfirmarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 260);
}

void TFDefineAssina::showEvent(QShowEvent *ev)
{
    QDialog::showEvent(ev);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFDefineAssina::FormShow()
{
    VarCodEMP = codigoAssinatura(VarCodEMP);
    QString texto = u" Empresa: "_s + VarCodEMP + u" - Consolidado. "_s;
    try {
        if (VarCodEMP != u"0") {
            const MemTable e = m_dm.abre({u"SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"_s, {VarCodEMP.toInt()}});
            if (e.rowCount() > 0)
                texto = u" Empresa: "_s + VarCodEMP + u" - "_s + e.str(0, u"NOME"_s);
        }
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    abreArmazem();
    lblEmpresa->setText(texto);
    for (int lado = 0; lado < 3; ++lado)
        preencheDoArmazem(lado, true);
}

void TFDefineAssina::abreArmazem()
{
    QString erro;
    if (m_armazem.abreSeLegivel(&erro))
        return;
    const QString arquivo = QFileInfo(m_dm.arquivoAssinatura()).fileName();
    const bool novo = m_prompter.ask(
        u"Atenção"_s,
        u"Não foi possível ler as assinaturas dos relatórios.\r\r"_s + erro
            + u"\r\rDeseja começar um novo arquivo de assinaturas? O arquivo atual será guardado ao lado, como "_s
            + arquivo + u".ilegivel-<data>."_s,
        true);
    if (novo) {
        try {
            const QString guardado = m_armazem.recomeca();
            m_prompter.message(u"Atenção"_s,
                               u"Um novo arquivo de assinaturas foi criado. O arquivo ilegível foi guardado como:\r"_s
                                   + QDir::toNativeSeparators(guardado),
                               Prompter::Icon::Information);
            return;
        } catch (const DataPacketError &e) {
            m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        }
    }
    // Without a store that can be written, confirming would have nowhere to save.
    btnConfirmar->setEnabled(false);
}

void TFDefineAssina::preencheDoArmazem(int lado, bool comPapel)
{
    Painel &p = paineis[lado];
    if (m_armazem.localiza(VarCodEMP) >= 0) {
        const LadoAssinatura l = m_armazem.registro(VarCodEMP).lados[lado];
        p.chMostrar->setChecked(l.faz);
        p.edNome->setText(l.nome.toUpper());
        p.edCargo->setText(l.cargo.toUpper());
        p.edCPF->setText(l.cpf.toUpper());
        if (comPapel)
            p.cbPapel->setCurrentIndex(l.tipo >= 0 && l.tipo < p.cbPapel->count() ? l.tipo : 0);
    } else {
        p.chMostrar->setChecked(true);
        p.edNome->clear();
        p.edCargo->clear();
        p.edCPF->clear();
        if (comPapel)
            p.cbPapel->setCurrentIndex(0);
    }
}

void TFDefineAssina::papelEscolhido(int lado, int papel)
{
    LadoAssinatura l;
    bool achou = false;
    try {
        achou = ladoDoCadastro(m_dm, VarCodEMP, papel, l);
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
    if (!achou) {
        preencheDoArmazem(lado, false);
        return;
    }
    Painel &p = paineis[lado];
    p.edNome->setText(l.nome.toUpper());
    p.edCargo->setText(l.cargo.toUpper());
    p.edCPF->setText(l.cpf);
}

void TFDefineAssina::btnConfirmarClick()
{
    // The CPF is printed under the signature: one that cannot be right is not saved.
    for (int lado = 0; lado < 3; ++lado) {
        const Painel &p = paineis[lado];
        if (CONFERE_DOCUMENTO(p.edCPF->text()) == Digitado::Invalido) {
            m_prompter.message(u"Atenção"_s,
                               u"CPF inválido na %1: %2\r\rInforme os 11 dígitos de um CPF válido ou deixe o campo "
                               "vazio. Nada foi salvo."_s
                                   .arg(p.caixa->title(), p.edCPF->text().trimmed()),
                               Prompter::Icon::Warning);
            p.edCPF->setFocus();
            return;
        }
    }
    AssinaturaEntidade a;
    for (int lado = 0; lado < 3; ++lado) {
        const Painel &p = paineis[lado];
        LadoAssinatura &l = a.lados[lado];
        l.faz = p.chMostrar->isChecked();
        l.nome = p.edNome->text();
        l.cargo = p.edCargo->text();
        l.cpf = p.edCPF->text();
        l.tipo = p.cbPapel->currentIndex();
    }
    try {
        m_armazem.grava(VarCodEMP, a);
    } catch (const DataPacketError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        return;
    }
    m_prompter.message(u"Atenção"_s, u"Salvo com Sucesso!"_s, Prompter::Icon::Information);
}
