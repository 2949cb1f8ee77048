// Windows-1252, the character set of the court files and of many files the suite writes.
// Qt has no converter for it without ICU, so the 256-entry table lives here.
#pragma once

#include <QByteArray>
#include <QString>

namespace win1252 {
// Each character becomes one byte; a character the code page lacks becomes '?'.
QByteArray encode(const QString &s);
void appendEncoded(QByteArray &out, const QString &s);
// The same for one line of a record file: a control character (below 0x20, and 0x7F) that came with
// a value is written as a blank, so the line keeps its width and never splits. Returns how many
// characters were written (a character outside the BMP is one '?').
qsizetype appendEncodedLine(QByteArray &out, QStringView s);
QString decode(const QByteArray &bytes);
// True when the bytes are well-formed UTF-8 (used to tell the two encodings of an input file apart).
bool isValidUtf8(const QByteArray &bytes);
// Decodes a text file that may be UTF-8 (with or without a byte-order mark) or Windows-1252.
QString decodeAuto(const QByteArray &bytes);
}
