// The suite's INI files (QORM.INI, TCERJPARAM.INI). Sections and keys are matched without regard
// to case, values are kept as written (backslashes included), and a write changes only its own
// line, so the suite's other settings survive. Files are read as UTF-8 or Windows-1252.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class IniFile {
public:
    // A missing file reads as empty.
    explicit IniFile(const QString &path);

    QString path() const { return m_path; }
    bool exists() const { return m_exists; }
    QString read(const QString &section, const QString &key, const QString &def = QString()) const;
    void write(const QString &section, const QString &key, const QString &value);
    bool hasSection(const QString &section) const { return findSection(section) >= 0; }
    bool hasKey(const QString &section, const QString &key) const;
    // Removes the key's line; nothing happens when the key is absent.
    void eraseKey(const QString &section, const QString &key);
    // Writes the file (Windows-1252 when it was read so or is new, else UTF-8). Returns false on failure.
    bool save() const;

    // Reads one value without keeping the file.
    static QString value(const QString &path, const QString &section, const QString &key,
                         const QString &def = QString());

private:
    int findSection(const QString &section) const;
    int findKey(int sectionLine, const QString &key) const;

    QString m_path;
    bool m_exists = false;
    bool m_utf8 = false;
    bool m_bom = false;  // a UTF-8 file that began with a byte-order mark keeps it
    QStringList m_lines;
};
