#include "reports/window/anexos.h"

#include "app/database.h"
#include "app/platform.h"
#include "app/prompter.h"
#include "app/settings.h"
#include "app/window/fundo_modal.h"
#include "common/data_packet.h"
#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "relationships/reconciliation_browse.h"
#include "reports/annex_catalog.h"
#include "reports/financial_annexes.h"
#include "reports/window/annex_print.h"
#include "reports/window/annex_windows.h"
#include "reports/window/define_assina.h"
#include "reports/window/payment_windows.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmRJ_ANEXOS *TfrmRJ_ANEXOS::s_instancia = nullptr;

namespace {

// The state image of an entry: 1 until it is opened, then 0.
constexpr int kEstado = Qt::UserRole + 1;

} // namespace

TfrmRJ_ANEXOS::TfrmRJ_ANEXOS(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_prompter(prompter)
{
    s_instancia = this;
    setObjectName(u"frmRJ_ANEXOS"_s);
    setWindowTitle(u"Anexos - Deliberação TCE-RJ Nº 200/96"_s);
    exibeJanela = [](QDialog *d) { d->exec(); };

    cbMesMun = new QComboBox(this);
    cbMesMun->setObjectName(u"cbMesMun"_s);
    cbMesMun->addItems(NavegacaoConciliacao::meses());
    cboEnt = new QComboBox(this);
    cboEnt->setObjectName(u"cboEnt"_s);
    // Long entity names are cut in the box (the list shows them whole) so that the window fits
    // beside the main window's menu on a 1024-pixel screen.
    cboEnt->setMinimumWidth(260);
    cboEnt->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboEnt->setMinimumContentsLength(24);
    btnAssinaturas = new QPushButton(u"Assinaturas"_s, this);
    btnAssinaturas->setObjectName(u"btnAssinaturas"_s);
    btnAssinaturas->setToolTip(u"As definições de Assinaturas somente funcionarão em documentos que não sejam do WORD."_s);

    lstMunicipal = new QTreeWidget(this);
    lstMunicipal->setObjectName(u"lstMunicipal"_s);
    lstMunicipal->setColumnCount(2);
    lstMunicipal->setHeaderLabels({u"MODELO"_s, u"DESCRICAO"_s});
    lstMunicipal->setHeaderHidden(true);
    lstMunicipal->setRootIsDecorated(false);
    lstMunicipal->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstMunicipal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstMunicipal->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    const QIcon relatorio = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon documento = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    const QVector<EntradaAnexo> &entradas = entradasAnexos();
    for (int i = 0; i < entradas.size(); ++i) {
        auto *item = new QTreeWidgetItem(lstMunicipal, {entradas[i].MODELO, entradas[i].DESCRICAO});
        item->setIcon(0, entradas[i].documento.isEmpty() ? relatorio : documento);
        item->setData(0, kEstado, 1);
        // Rows alternate light green and white.
        const QColor fundo = i % 2 == 0 ? QColor(0xE9, 0xF3, 0xE9) : QColor(Qt::white);
        item->setBackground(0, fundo);
        item->setBackground(1, fundo);
    }

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Mês de Referência:"_s, this));
    topo->addWidget(cbMesMun);
    topo->addSpacing(16);
    topo->addWidget(new QLabel(u"Entidade:"_s, this));
    topo->addWidget(cboEnt);
    topo->addStretch();
    topo->addWidget(btnAssinaturas);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(lstMunicipal, 1);

    connect(cboEnt, &QComboBox::currentIndexChanged, this, &TfrmRJ_ANEXOS::cboEntChange);
    connect(btnAssinaturas, &QPushButton::clicked, this, &TfrmRJ_ANEXOS::btnAssinaturasClick);
    connect(lstMunicipal, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { lstMunicipalClick(lstMunicipal->indexOfTopLevelItem(item)); });
}

TfrmRJ_ANEXOS::~TfrmRJ_ANEXOS()
{
    if (s_instancia == this)
        s_instancia = nullptr;
}

void TfrmRJ_ANEXOS::showEvent(QShowEvent *ev)
{
    QWidget::showEvent(ev);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmRJ_ANEXOS::FormShow()
{
    try {
        m_ctx.AnoATUAL = leMunicipio(m_dm).exercicio;
        cbMesMun->setCurrentIndex(QDate::currentDate().month() - 1);
        const MemTable empresas = m_dm.abre({u"Select * from TabEmpresa"_s, {}});
        QSignalBlocker bloqueio(cboEnt);
        cboEnt->clear();
        cboEnt->addItem(u"00 - CONSOLIDADO"_s);
        for (int r = 0; r < empresas.rowCount(); ++r)
            cboEnt->addItem(ZEROS_INTEIRO(empresas.str(r, u"EMPRESA"_s).toLongLong(), 2) + u" - "_s
                            + empresas.str(r, u"NOME"_s));
        cboEnt->setCurrentIndex(0);
        m_ctx.CODEMP = 0;
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
}

void TfrmRJ_ANEXOS::cboEntChange(int indice)
{
    // The code is read from the entry's first two characters.
    m_ctx.CODEMP = indice < 0 ? 0 : cboEnt->itemText(indice).left(2).toInt();
}

void TfrmRJ_ANEXOS::btnAssinaturasClick()
{
    TFDefineAssina dlg(m_dm, m_prompter, this);
    dlg.VarCodEMP = QString::number(m_ctx.CODEMP);
    exibeJanela(&dlg);
}

QDialog *TfrmRJ_ANEXOS::criaJanela(int indice)
{
    const QString janela = entradasAnexos()[indice].janela;
    if (janela == u"TFRelD200_Modelo5")
        return new TFRelD200_Modelo5(m_dm, m_prompter, m_ctx, this);
    if (janela == u"TFRelD200_Modelo6")
        return new TFRelD200_Modelo6(m_dm, m_prompter, m_ctx, this);
    if (janela == u"TFRelD200_Modelo11")
        return new TFRelD200_Modelo11(m_dm, m_prompter, m_ctx, this);
    if (janela == u"TFRelD200_Modelo12")
        return new TFRelD200_Modelo12(m_dm, m_prompter, m_ctx, this);
    if (janela == u"TFRelD200_Modelo17")
        return new TFRelD200_Modelo17(m_dm, m_prompter, m_ctx, this);
    if (janela == u"TFRelD200_Modelo18")
        return new TFRelD200_Modelo18(m_dm, m_prompter, m_ctx, this);
    if (janela == u"TFRelD200_Modelo20")
        return new TFRelD200_Modelo20(m_dm, m_prompter, m_ctx, this);
    if (janela == u"TFRelD200_Modelo21")
        return new TFRelD200_Modelo21(m_dm, m_prompter, m_ctx, this);
    if (janela == u"TFAnexo_IX")
        return new TFAnexo_IX(m_dm, m_prompter, m_ctx, this);
    if (janela == u"TFAnexo_Pagamentos")
        return new TFAnexo_Pagamentos(m_dm, m_prompter, m_ctx, this);
    if (janela == u"TFRelD200_QuadroA") {
        auto *q = new TFRelD200_QuadroA(m_dm, m_prompter, m_ctx, this);
        q->cbMes->setCurrentIndex(cbMesMun->currentIndex());
        return q;
    }
    return nullptr;
}

void TfrmRJ_ANEXOS::lstMunicipalClick(int indice)
{
    const QVector<EntradaAnexo> &entradas = entradasAnexos();
    if (indice < 0 || indice >= entradas.size())
        return;
    if (cbMesMun->currentIndex() < 0) {
        m_prompter.message(u"Atenção"_s, u"Escolha o Mês de Referência !"_s, Prompter::Icon::Warning);
        return;
    }
    const EntradaAnexo &entrada = entradas[indice];
    try {
        preparaPeriodo(m_dm, m_ctx, cbMesMun->currentIndex() + 1);
        QDir().mkpath(CAMINHO(u"D"_s) + u"XLS"_s + platform::separator());
        if (entradaDeRelatorio(indice)) {
            if (!m_dm.VerificaAssinatura(QString::number(m_ctx.CODEMP))) {
                btnAssinaturasClick();
                return;
            }
            // An unreadable store was reported by VerificaAssinatura: no signatures then.
            ArmazemAssinaturas armazem(m_dm.arquivoAssinatura());
            armazem.abreSeLegivel(nullptr);
            aplicaAssinatura(m_ctx, armazem.registro(QString::number(m_ctx.CODEMP)));
        }

        if (!entrada.documento.isEmpty()) {
            AbrirWord(entrada.documento, m_prompter);
        } else if (indice == 1) {
            // Model 2 has no window of its own: it prints at once.
            DocumentoAnexo doc;
            {
                Tfrmaguarde aguarde;
                aguarde.show();
                QApplication::processEvents();
                doc = GeraModelo2(m_dm, m_ctx);
            }
            imprimeAnexo(doc, this);
        } else {
            // The wait window covers the opening of the report window (its first queries).
            std::unique_ptr<Tfrmaguarde> aguarde;
            if (entradaComAguarde(indice)) {
                aguarde = std::make_unique<Tfrmaguarde>();
                aguarde->show();
                QApplication::processEvents();
            }
            const std::unique_ptr<QDialog> janela(criaJanela(indice));
            aguarde.reset();
            if (janela)
                exibeJanela(janela.get());
            else
                m_prompter.message(u"ATENÇÃO"_s, u"Relátorio Não Disponível!"_s, Prompter::Icon::Warning);
        }
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        return;
    } catch (const DataPacketError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        return;
    }
    lstMunicipal->topLevelItem(indice)->setData(0, kEstado, 0);
}
