// Windows-1252 conversion: the court files are written byte by byte through this table.
#include "common/win1252.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << "\" (";
    for (QChar c : s)
        *os << " U+" << std::hex << unsigned(c.unicode()) << std::dec;
    *os << " )";
}

void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << "bytes[" << b.toHex(' ').toStdString() << ']';
}

namespace {

QByteArray bytes(std::initializer_list<unsigned char> list)
{
    QByteArray b;
    for (unsigned char c : list)
        b.append(char(c));
    return b;
}

} // namespace

TEST(Win1252, EncodeAndDecodeTable)
{
    struct Case {
        const char *name;
        QString text;
        QByteArray encoded;
    };
    const Case cases[] = {
        {"ASCII", u"Az09 ~\t\n"_s, QByteArray("Az09 ~\t\n")},
        {"c cedilla", u"ç"_s, bytes({231})},
        {"Portuguese word", u"Ação"_s, bytes({'A', 0xE7, 0xE3, 'o'})},
        {"euro sign", u"€"_s, bytes({0x80})},
        {"specials", u"‚ƒ„…†‡ˆ‰Š‹ŒŽ"_s,
         bytes({0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8E})},
        {"more specials", u"‘’“”•–—˜™š›œžŸ"_s,
         bytes({0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9E, 0x9F})},
        {"undefined positions hold their control", u"\u0081\u008D\u008F\u0090\u009D"_s,
         bytes({0x81, 0x8D, 0x8F, 0x90, 0x9D})},
        {"Latin-1 upper half", u"\u00A0ª°ÿ"_s, bytes({0xA0, 0xAA, 0xB0, 0xFF})},
        {"empty", QString(), QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(win1252::encode(c.text), c.encoded);
        EXPECT_EQ(win1252::decode(c.encoded), c.text);
    }
}

TEST(Win1252, CharactersOutsideTheCodePageBecomeOneQuestionMark)
{
    struct Case {
        const char *name;
        QString text;
        QByteArray encoded;
    };
    const Case cases[] = {
        {"CJK", u"中"_s, QByteArray("?")},
        {"CJK among Latin", u"a中b"_s, QByteArray("a?b")},
        {"surrogate pair is one character", u"x😀y"_s, QByteArray("x?y")},
        {"lone high surrogate", QString(QChar(0xD800)) + u"a"_s, QByteArray("?a")},
        {"lone low surrogate", QString(QChar(0xDC00)), QByteArray("?")},
        {"C1 control whose byte holds the euro", u"\u0080"_s, QByteArray("?")},
        {"C1 control whose byte holds a dagger", u"\u0086"_s, QByteArray("?")},
        {"Greek", u"Ω"_s, QByteArray("?")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(win1252::encode(c.text), c.encoded);
    }
}

TEST(Win1252, AppendEncodedKeepsWhatIsThere)
{
    QByteArray out("AB");
    win1252::appendEncoded(out, u"ç😀€"_s);
    EXPECT_EQ(out, QByteArray("AB") + bytes({0xE7, '?', 0x80}));
}

TEST(Win1252, AllBytesSurviveDecodeAndEncode)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = win1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 0x80; ++b)
        EXPECT_EQ(text[b].unicode(), b) << "byte " << b;
    for (int b = 0xA0; b < 0x100; ++b)
        EXPECT_EQ(text[b].unicode(), b) << "byte " << b;
    EXPECT_EQ(text[0x80].unicode(), 0x20AC);
    EXPECT_EQ(text[0x9F].unicode(), 0x0178);
    EXPECT_EQ(win1252::encode(text), all);
}

TEST(Win1252, Utf8DetectionAndAutomaticDecoding)
{
    struct Utf8Case {
        const char *name;
        QByteArray data;
        bool valid;
    };
    const Utf8Case utf8[] = {
        {"empty", QByteArray(), true},
        {"ASCII", QByteArray("plain text"), true},
        {"two-byte", u"ação"_s.toUtf8(), true},
        {"three-byte", u"€中"_s.toUtf8(), true},
        {"four-byte", u"😀"_s.toUtf8(), true},
        {"Windows-1252 text", bytes({'a', 0xE7, 0xE3, 'o'}), false},
        {"truncated sequence", bytes({'a', 0xC3}), false},
        {"lone continuation byte", bytes({0x80}), false},
        {"overlong slash", bytes({0xC0, 0xAF}), false},
        {"overlong three-byte", bytes({0xE0, 0x80, 0xAF}), false},
        {"encoded surrogate", bytes({0xED, 0xA0, 0x80}), false},
        {"past U+10FFFF", bytes({0xF4, 0x90, 0x80, 0x80}), false},
        {"bad continuation", bytes({0xE2, 0x82, 0x41}), false},
    };
    for (const Utf8Case &c : utf8) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(win1252::isValidUtf8(c.data), c.valid);
    }

    struct AutoCase {
        const char *name;
        QByteArray data;
        QString text;
    };
    const AutoCase autoCases[] = {
        {"UTF-8 with byte-order mark", bytes({0xEF, 0xBB, 0xBF}) + u"ação"_s.toUtf8(), u"ação"_s},
        {"UTF-8 without mark", u"São João €"_s.toUtf8(), u"São João €"_s},
        {"Windows-1252", bytes({0x80, ' ', 'a', 0xE7, 0xE3, 'o'}), u"€ ação"_s},
        {"ASCII", QByteArray("abc"), u"abc"_s},
    };
    for (const AutoCase &c : autoCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(win1252::decodeAuto(c.data), c.text);
    }
}
