// The one exception type of the system: a failure whose Portuguese text is shown to the user as is.
// A lost database connection has its own kind, so that no step takes it for a failure of its own
// and carries on: nothing more can be read or written on that connection.
#pragma once

#include <QString>
#include <stdexcept>

class SigfisError : public std::runtime_error {
public:
    explicit SigfisError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The server stopped, the network fell or the database was shut down while a statement ran.
class ConexaoPerdidaError : public SigfisError {
public:
    using SigfisError::SigfisError;
};
