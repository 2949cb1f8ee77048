// Look-ups of the waiver register: the searches rebuild their list as the user types; the
// certificate types are a fixed list.
#include "registrations/window/pesquisas_dispensa.h"

#include "app/database.h"
#include "app/prompter.h"
#include "common/sigfis_error.h"
#include "registrations/waivers.h"
#include "relationships/window/grid_helpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PesquisaDispensa::PesquisaDispensa(const QString &titulo, Consulta consulta, const QStringList &colunas,
                                   const QStringList &titulos, Prompter &prompter, QWidget *parent)
    : PesquisaGrade(titulo, consulta(QString()), colunas, parent, titulos), m_consulta(std::move(consulta)),
      m_prompter(prompter)
{
    PES = new QLineEdit(this);
    PES->setObjectName(u"PES"_s);
    PES->setPlaceholderText(u"Digite para Pesquisar"_s);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(u"Digite para Pesquisar"_s, this));
    linha->addWidget(PES, 1);
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, linha);
    m_ok->setText(u"&Confirmar"_s);
    m_ok->setObjectName(u"Confirmar"_s);
    m_voltar->setText(u"Fecha&r"_s);
    m_voltar->setObjectName(u"Fechar"_s);
    connect(PES, &QLineEdit::textChanged, this, &PesquisaDispensa::PESChange);
}

void PesquisaDispensa::PESChange()
{
    try {
        mostraTabela(m_consulta(PES->text()));
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
}

TFrmPesFornec::TFrmPesFornec(Tdm &dm, Prompter &prompter, QWidget *parent)
    : PesquisaDispensa(u"Pesquisa de Fornecedores"_s, [&dm](const QString &t) { return pesquisaFornecedores(dm, t); },
                       {u"CODIF"_s, u"NOME"_s, u"INSMF"_s}, {u"Código"_s, u"Nome"_s, u"CPF/CNPJ"_s}, prompter, parent)
{
    setObjectName(u"TFrmPesFornec"_s);
}

TFrmPesprod::TFrmPesprod(Tdm &dm, Prompter &prompter, QWidget *parent)
    : PesquisaDispensa(u"Consulta Produtos"_s, [&dm](const QString &t) { return pesquisaProdutos(dm, t); },
                       {u"CADPRO"_s, u"DISC1"_s, u"UNID1"_s}, {u"Código"_s, u"Descrição"_s, u"Unidade"_s}, prompter, parent)
{
    setObjectName(u"TFrmPesprod"_s);
}

TFrmPesConv::TFrmPesConv(Tdm &dm, Prompter &prompter, QWidget *parent)
    : PesquisaDispensa(u"Consulta Convênios"_s, [&dm](const QString &t) { return pesquisaConvenios(dm, t); },
                       {u"CONVENIO"_s, u"NOME"_s, u"NUMCONV"_s}, {u"Código"_s, u"Nome"_s, u"Núm.Convênio"_s}, prompter, parent)
{
    setObjectName(u"TFrmPesConv"_s);
}

TFrmPesCert::TFrmPesCert(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"TFrmPesCert"_s);
    setWindowTitle(u"Opções de Certidão"_s);
    ComboBox1 = grade::nomeado(new QComboBox(this), u"ComboBox1"_s);
    ComboBox1->addItems(tiposCertidao());
    Confirmar = grade::nomeado(new QPushButton(u"&Confirmar"_s, this), u"Confirmar"_s);
    Fechar = grade::nomeado(new QPushButton(u"Fecha&r"_s, this), u"Fechar"_s);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(ComboBox1);
    lay->addLayout(grade::barraDeBotoes({Confirmar, Fechar}));
    connect(Confirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(Fechar, &QPushButton::clicked, this, &QDialog::reject);
    // Wide enough for its title beside the title bar's buttons: a narrow box cuts it.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 150);
}
