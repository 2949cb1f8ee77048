#include "app/window/fundo_modal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr int kNiveis = 5;
std::array<TFrmFundo *, kNiveis> s_niveis{};

} // namespace

TFrmFundo::TFrmFundo(int nivel, QDialog *dialogo)
    : QDialog(nullptr, Qt::FramelessWindowHint | Qt::Dialog), m_nivel(nivel), m_dialogo(dialogo)
{
    setObjectName(nivel == 1 ? u"FrmFundo"_s : u"FrmFundo"_s + QString::number(nivel));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(83, 83, 83));
    setPalette(pal);
    setWindowOpacity(200.0 / 255.0);
    // The work area: the desktop without the task bar, or the whole screen when it cannot be read.
    if (QScreen *tela = QGuiApplication::primaryScreen()) {
        QRect area = tela->availableGeometry();
        if (area.isEmpty())
            area = tela->geometry();
        setGeometry(area);
    }
    m_timer.setSingleShot(true);
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &TFrmFundo::mostraDialogo);
}

void TFrmFundo::showEvent(QShowEvent *ev)
{
    QDialog::showEvent(ev);
    m_timer.start();
}

void TFrmFundo::mostraDialogo()
{
    if (!m_dialogo) {
        reject();
        return;
    }
    const int r = m_dialogo->exec();
    setProperty("tag", m_dialogo->property("tag"));
    done(r);
}

int MOSTRA_MODAL(QDialog *dialogo)
{
    int livre = -1;
    for (int i = 0; i < kNiveis; ++i)
        if (!s_niveis[i]) {
            livre = i;
            break;
        }
    if (livre < 0 || !dialogo)
        return 0;
    auto *fundo = new TFrmFundo(livre + 1, dialogo);
    s_niveis[livre] = fundo;
    int r = QDialog::Rejected;
    try {
        r = fundo->exec();
    } catch (...) {
        r = QDialog::Rejected;
    }
    s_niveis[livre] = nullptr;
    delete fundo;
    return r;
}

int niveisDeFundoOcupados()
{
    int n = 0;
    for (TFrmFundo *f : s_niveis)
        n += f ? 1 : 0;
    return n;
}

Tfrmaguarde::Tfrmaguarde(QWidget *parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(u"frmaguarde"_s);
    setWindowOpacity(220.0 / 255.0);
    auto *figura = new QLabel(this);
    figura->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(48, 48));
    auto *texto = new QLabel(u"Aguarde..."_s, this);
    QFont f = texto->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 6);
    texto->setFont(f);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    auto *linha = new QHBoxLayout;
    linha->addWidget(figura);
    linha->addWidget(texto, 1);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(linha);
    lay->addWidget(ProgressBar1);
    resize(320, 110);
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
}
