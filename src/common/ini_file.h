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
    // The same, from the bytes of a file already read (`path` is kept for save()).
    IniFile(const QString &path, const QByteArray &bytes);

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
    // The bytes save() writes.
    QByteArray bytes() const;

    // What makes the file unfit to be read as settings, in Portuguese (empty when nothing): a file
    // that is not text (NUL bytes: UTF-16 or binary), or a line that is neither a section, a
    // key=value pair, a comment nor blank. A missing file is not a fault here (it reads as empty).
    QString defeito() const;
    // The last line has no line end: the file was cut while being written. Its text (empty when not).
    QString linhaCortada() const { return m_linhaCortada; }

    // Reads one value without keeping the file.
    static QString value(const QString &path, const QString &section, const QString &key,
                         const QString &def = QString());

private:
    int findSection(const QString &section) const;
    int findKey(int sectionLine, const QString &key) const;
    void load(const QByteArray &bytes);

    QString m_path;
    bool m_exists = false;
    bool m_utf8 = false;
    bool m_bom = false;  // a UTF-8 file that began with a byte-order mark keeps it
    QStringList m_lines;
    QString m_defeito;
    QString m_linhaCortada;
};
