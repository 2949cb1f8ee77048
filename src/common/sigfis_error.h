// The one exception type of the system: a failure whose Portuguese text is shown to the user as is.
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
