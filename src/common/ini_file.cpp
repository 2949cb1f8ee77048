#include "common/ini_file.h"

#include "common/win1252.h"

#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

bool hasUtf8Bom(const QByteArray &b)
{
    return b.size() >= 3 && uchar(b[0]) == 0xEF && uchar(b[1]) == 0xBB && uchar(b[2]) == 0xBF;
}

bool hasNonAscii(const QByteArray &b)
{
    for (char c : b)
        if (uchar(c) >= 0x80)
            return true;
    return false;
}

// The section name of a "[Name]" line; a null string for any other line.
QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return {};
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return {};
    return t.mid(1, close - 1).trimmed();
}

bool isComment(const QString &line)
{
    return line.trimmed().startsWith(u';');
}

}  // namespace

IniFile::IniFile(const QString &path)
    : m_path(path)
{
    // No name, no file (and no notice from Qt's file engine about it).
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_exists = true;
    load(file.readAll());
}

IniFile::IniFile(const QString &path, const QByteArray &bytes)
    : m_path(path), m_exists(true)
{
    load(bytes);
}

void IniFile::load(const QByteArray &bytes)
{
    m_bom = hasUtf8Bom(bytes);
    m_utf8 = m_bom || (hasNonAscii(bytes) && win1252::isValidUtf8(bytes));
    if (bytes.contains('\0')) {
        // UTF-16 (as Notepad may save it) or not text at all: nothing in it can be trusted.
        m_defeito = u"não é um arquivo de texto (tem bytes nulos: foi gravado em UTF-16 ou está danificado)"_s;
        return;
    }
    QString text = win1252::decodeAuto(bytes);
    // A file saved over and over by editors may carry several byte-order marks.
    qsizetype marcas = 0;
    while (marcas < text.size() && text[marcas] == QChar(0xFEFF))
        ++marcas;
    text.remove(0, marcas);
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    m_lines = text.split(u'\n');
    // The final line end leaves an empty piece that is not a line of the file.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    else if (!m_lines.isEmpty())
        m_linhaCortada = m_lines.last();
    for (int i = 0; i < m_lines.size() && m_defeito.isEmpty(); ++i) {
        const QString t = m_lines[i].trimmed();
        if (t.isEmpty() || isComment(t) || !sectionName(t).isNull() || t.indexOf(u'=') > 0)
            continue;
        m_defeito = u"a linha %1 (\"%2\") não é uma seção, um valor nem um comentário"_s.arg(i + 1).arg(t.left(40));
    }
}

QString IniFile::defeito() const
{
    return m_defeito;
}

int IniFile::findSection(const QString &section) const
{
    const QString wanted = section.trimmed();
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString name = sectionName(m_lines[i]);
        if (!name.isNull() && name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::findKey(int sectionLine, const QString &key) const
{
    const QString wanted = key.trimmed();
    for (int i = sectionLine + 1; i < m_lines.size(); ++i) {
        const QString &line = m_lines[i];
        if (!sectionName(line).isNull())
            break;
        if (isComment(line))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        if (QStringView(line).left(eq).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::read(const QString &section, const QString &key, const QString &def) const
{
    const int s = findSection(section);
    if (s < 0)
        return def;
    const int k = findKey(s, key);
    if (k < 0)
        return def;
    const QString &line = m_lines[k];
    // As Windows reads a profile string: blanks around the value are dropped, and so is one pair of
    // quotes around it.
    QString v = line.mid(line.indexOf(u'=') + 1).trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

namespace {

// A value is one line of the file: a line break inside it would start a key or section of its own.
QString umaLinha(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        if (c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0x85))
            c = u' ';
    return r;
}

}  // namespace

void IniFile::write(const QString &sectionText, const QString &keyText, const QString &valueText)
{
    const QString section = umaLinha(sectionText), key = umaLinha(keyText), value = umaLinha(valueText);
    const int s = findSection(section);
    if (s < 0) {
        m_lines.append(u'[' + section + u']');
        m_lines.append(key + u'=' + value);
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        // Keeps the key as the file spells it.
        const QString &line = m_lines[k];
        m_lines[k] = line.left(line.indexOf(u'=') + 1) + value;
        // A key repeated in the section (a line break once saved inside a value) would outlive
        // every later save: the value written is the only one left.
        for (int d = findKey(k, key); d >= 0; d = findKey(k, key))
            m_lines.removeAt(d);
        return;
    }
    // After the section's last non-blank line, so the blank line before the next section stays.
    int end = s + 1;
    while (end < m_lines.size() && sectionName(m_lines[end]).isNull())
        ++end;
    int at = end;
    while (at > s + 1 && m_lines[at - 1].trimmed().isEmpty())
        --at;
    m_lines.insert(at, key + u'=' + value);
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    const int s = findSection(section);
    return s >= 0 && findKey(s, key) >= 0;
}

void IniFile::eraseKey(const QString &section, const QString &key)
{
    const int s = findSection(section);
    if (s < 0)
        return;
    if (const int k = findKey(s, key); k >= 0)
        m_lines.removeAt(k);
}

QByteArray IniFile::bytes() const
{
    QString text;
    for (const QString &line : m_lines) {
        text += line;
        text += u"\r\n";
    }
    if (m_utf8)
        return (m_bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    return win1252::encode(text);
}

bool IniFile::save() const
{
    const QByteArray bytes = this->bytes();
    QSaveFile file(m_path);
    // An INI file may be writable where its folder is not (a shared program folder).
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

QString IniFile::value(const QString &path, const QString &section, const QString &key,
                       const QString &def)
{
    return IniFile(path).read(section, key, def);
}
