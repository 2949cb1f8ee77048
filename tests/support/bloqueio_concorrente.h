// Another workstation holding a row: a thread with its own connection changes the row inside an
// open transaction, waits until a statement of another connection is waiting for that row (seen
// in the database's monitoring tables) and then commits, so the waiting statement fails the way
// Firebird reports a lock conflict ("deadlock ... update conflicts with concurrent update").
#pragma once

#include <QString>
#include <memory>

class QThread;

class BloqueioConcorrente {
public:
    // Returns once the row is held. `esperando`: how the waiting statement's text starts.
    BloqueioConcorrente(const QString &dbPath, const QString &alteracao, const QString &esperando);
    ~BloqueioConcorrente();
    BloqueioConcorrente(const BloqueioConcorrente &) = delete;
    BloqueioConcorrente &operator=(const BloqueioConcorrente &) = delete;

    // Waits for the other workstation to end; true when it saw the other connection's statement
    // waiting for the row and then released it.
    bool liberouDepoisDeEspera() const;

private:
    struct Estado;
    std::shared_ptr<Estado> m_estado;
    QThread *m_thread = nullptr;
};
