#include "desktop/window/primeira_execucao.h"

#include "app/instalacao.h"
#include "app/platform.h"
#include "app/prompter.h"
#include "common/sigfis_error.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmPrimeiraExecucao::TFrmPrimeiraExecucao(Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_prompter(prompter)
{
    setObjectName(u"TFrmPrimeiraExecucao"_s);
    setWindowTitle(u"SIGFIS - Primeira execução"_s);
    auto *intro = new QLabel(u"Bem-vindo ao SIGFIS. Informe onde está a base de dados do exercício; a configuração "
                             "será gravada em "_s + QDir::toNativeSeparators(platform::programFolder() + u"QORM.INI"_s)
                             + u" e pode ser mudada depois nesse arquivo."_s, this);
    intro->setWordWrap(true);

    rbDemo = new QRadioButton(u"Criar o exercício de demonstração (município fictício, exercício de 2013)"_s, this);
    rbDemo->setObjectName(u"rbDemo"_s);
    rbLocal = new QRadioButton(u"Base de dados neste computador (Firebird embutido, uma estação)"_s, this);
    rbLocal->setObjectName(u"rbLocal"_s);
    edBanco = new QLineEdit(this);
    edBanco->setObjectName(u"edBanco"_s);
    edBanco->setPlaceholderText(u".../QORM_8/DADOS/ARQ2013/QORM2013.FDB"_s);
    auto *btnBanco = new QPushButton(u"Procurar..."_s, this);
    btnBanco->setObjectName(u"btnBanco"_s);
    connect(btnBanco, &QPushButton::clicked, this, &TFrmPrimeiraExecucao::escolheBanco);
    auto *linhaBanco = new QHBoxLayout;
    linhaBanco->setContentsMargins(24, 0, 0, 0);
    linhaBanco->addWidget(edBanco, 1);
    linhaBanco->addWidget(btnBanco);

    rbServidor = new QRadioButton(u"Base de dados em um servidor Firebird (várias estações)"_s, this);
    rbServidor->setObjectName(u"rbServidor"_s);
    edServidor = new QLineEdit(this);
    edServidor->setObjectName(u"edServidor"_s);
    cboSO = new QComboBox(this);
    cboSO->setObjectName(u"cboSO"_s);
    cboSO->addItems({u"LINUX"_s, u"WINDOWS"_s});
    edAno = new QLineEdit(this);
    edAno->setObjectName(u"edAno"_s);
    edAno->setMaxLength(4);
    edCaminhoBase = new QLineEdit(this);
    edCaminhoBase->setObjectName(u"edCaminhoBase"_s);
    edCaminhoBase->setPlaceholderText(u"/srv/QORM_8/DADOS/"_s);
    edDiretorio = new QLineEdit(this);
    edDiretorio->setObjectName(u"edDiretorio"_s);
    edDiretorio->setPlaceholderText(u"/mnt/qorm/QORM_8/DADOS/"_s);
    auto *servidor = new QFormLayout;
    servidor->setContentsMargins(24, 0, 0, 0);
    servidor->addRow(u"Servidor:"_s, edServidor);
    servidor->addRow(u"Sistema do servidor:"_s, cboSO);
    servidor->addRow(u"Exercício (ano):"_s, edAno);
    servidor->addRow(u"Pasta das bases no servidor:"_s, edCaminhoBase);
    servidor->addRow(u"A mesma pasta vista desta estação:"_s, edDiretorio);

    auto *botoes = new QDialogButtonBox(this);
    auto *continuar = botoes->addButton(u"Continuar"_s, QDialogButtonBox::AcceptRole);
    continuar->setObjectName(u"btnContinuar"_s);
    auto *sair = botoes->addButton(u"Sair"_s, QDialogButtonBox::RejectRole);
    sair->setObjectName(u"btnSair"_s);
    connect(botoes, &QDialogButtonBox::accepted, this, [this] {
        if (confirma())
            accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(intro);
    lay->addSpacing(8);
    lay->addWidget(rbDemo);
    lay->addWidget(rbLocal);
    lay->addLayout(linhaBanco);
    lay->addWidget(rbServidor);
    lay->addLayout(servidor);
    lay->addStretch();
    lay->addWidget(botoes);
    for (QRadioButton *rb : {rbDemo, rbLocal, rbServidor})
        connect(rb, &QRadioButton::toggled, this, &TFrmPrimeiraExecucao::habilita);
    rbDemo->setChecked(true);
    habilita();
}

void TFrmPrimeiraExecucao::habilita()
{
    edBanco->setEnabled(rbLocal->isChecked());
    findChild<QPushButton *>(u"btnBanco"_s)->setEnabled(rbLocal->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{edServidor, cboSO, edAno, edCaminhoBase, edDiretorio})
        w->setEnabled(rbServidor->isChecked());
}

void TFrmPrimeiraExecucao::escolheBanco()
{
    const QString f = QFileDialog::getOpenFileName(this, u"Base de dados do exercício"_s, QDir::homePath(),
                                                   u"Bases Firebird (*.FDB *.fdb)"_s);
    if (!f.isEmpty())
        edBanco->setText(QDir::toNativeSeparators(f));
}

bool TFrmPrimeiraExecucao::confirma()
{
    try {
        if (rbDemo->isChecked()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const ExercicioDemo demo = [] {
                struct Restaura {
                    ~Restaura() { QApplication::restoreOverrideCursor(); }
                } restaura;
                return criaExercicioDemo();
            }();
            m_prompter.message(u"Atenção"_s, u"Exercício de demonstração criado em "_s
                                                 + QDir::toNativeSeparators(demo.pasta) + u'.',
                               Prompter::Icon::Information);
            return true;
        }
        ConfiguracaoInicial c;
        QString problema;
        if (rbLocal->isChecked()) {
            problema = edBanco->text().trimmed().isEmpty() ? u"Informe o arquivo da base de dados do exercício."_s
                                                             : configuracaoLocal(edBanco->text().trimmed(), &c);
        } else {
            c.Servidor = edServidor->text();
            c.SO_Servidor = cboSO->currentText();
            c.Ano = edAno->text();
            c.Caminho_Base_Dados = edCaminhoBase->text();
            c.Diretorio_Servidor = edDiretorio->text();
            problema = c.Servidor.trimmed().isEmpty() ? u"Informe o nome do servidor."_s : confereConfiguracao(c);
        }
        if (!problema.isEmpty()) {
            m_prompter.message(u"Atenção"_s, problema, Prompter::Icon::Warning);
            return false;
        }
        gravaQormIni(platform::programFolder(), c);
        return true;
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        return false;
    }
}

bool PRIMEIRA_EXECUCAO(Prompter &prompter)
{
    if (!primeiraExecucao())
        return true;
    TFrmPrimeiraExecucao dlg(prompter);
    return dlg.exec() == QDialog::Accepted;
}
