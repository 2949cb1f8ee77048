// The other workstation of the lock-conflict tests: its own connections live in a thread of
// their own, as Qt's database connections must stay in the thread that made them.
#include "bloqueio_concorrente.h"

#include "app/firebird_driver.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <atomic>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

struct BloqueioConcorrente::Estado {
    std::atomic<int> fase{0};  // 0 starting, 1 holding, 2 released
    std::atomic<bool> viuEspera{false};
};

namespace {

QSqlDatabase conecta(const QString &nome, const QString &dbPath)
{
    QSqlDatabase d = adicionaConexaoFirebird(nome);
    d.setDatabaseName(dbPath);
    d.setUserName(u"SYSDBA"_s);
    d.open();
    return d;
}

} // namespace

BloqueioConcorrente::BloqueioConcorrente(const QString &dbPath, const QString &alteracao, const QString &esperando)
    : m_estado(std::make_shared<Estado>())
{
    auto estado = m_estado;
    m_thread = QThread::create([estado, dbPath, alteracao, esperando] {
        const QString id = QUuid::createUuid().toString(QUuid::Id128);
        const QString nDono = u"dono_"_s + id, nMonitor = u"monitor_"_s + id;
        {
            QSqlDatabase dono = conecta(nDono, dbPath);
            QSqlDatabase monitor = conecta(nMonitor, dbPath);
            dono.transaction();
            QSqlQuery u(dono);
            if (!u.exec(alteracao))
                ADD_FAILURE() << u.lastError().text().toStdString();
            estado->fase = 1;
            // A bound on the wait keeps a broken save from hanging the test run forever.
            for (int i = 0; i < 20000 && !estado->viuEspera; ++i) {
                QSqlQuery s(monitor);
                s.prepare(u"SELECT COUNT(*) FROM MON$STATEMENTS S WHERE S.MON$STATE = 1"
                          " AND S.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND S.MON$SQL_TEXT STARTING WITH ?"_s);
                s.addBindValue(esperando);
                if (s.exec() && s.next() && s.value(0).toInt() > 0)
                    estado->viuEspera = true;
                else
                    QThread::msleep(5);
            }
            dono.commit();
            dono.close();
            monitor.close();
        }
        QSqlDatabase::removeDatabase(nDono);
        QSqlDatabase::removeDatabase(nMonitor);
        estado->fase = 2;
    });
    m_thread->start();
    while (m_estado->fase == 0)
        QThread::msleep(2);
}

BloqueioConcorrente::~BloqueioConcorrente()
{
    m_thread->wait();
    delete m_thread;
}

bool BloqueioConcorrente::liberouDepoisDeEspera() const
{
    // The other workstation finishes its commit on its own thread: wait for it before answering.
    m_thread->wait();
    return m_estado->fase == 2 && m_estado->viuEspera;
}
