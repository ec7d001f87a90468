#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include "TextPrinters.h"
#include "platform/text/Gbk.h"

using namespace platform;

namespace {

struct GbkCase {
    const char* name;
    QString text;
    QByteArray bytes;
};

// Chinese characters take two bytes, ASCII one; the euro sign is CP936's single byte 0x80;
// a character outside GBK is written as one '?'.
const GbkCase kCases[] = {
    {"ascii", "abc", "abc"},
    {"chinese counts two", QString::fromUtf8("中文"), "\xd6\xd0\xce\xc4"},
    {"mixed", QString::fromUtf8("中a文"),
     "\xd6\xd0"
     "a"
     "\xce\xc4"},
    {"ideographic space", QString::fromUtf8("\u3000"), "\xa1\xa1"},
    {"euro single byte", QString::fromUtf8("\u20ac"), "\x80"},
    {"outside gbk becomes ?", QString::fromUtf8("a\U0001F600b"), "a?b"},
    {"empty", QString(""), ""},
};

TEST(Gbk, BytesAndLengthAgree) {
    for (const GbkCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gbkBytes(c.text), c.bytes);
        EXPECT_EQ(gbkLength(c.text), c.bytes.size());
    }
}

TEST(Gbk, DecodingRestoresEncodableText) {
    for (const GbkCase& c : kCases) {
        if (c.bytes.contains('?'))
            continue;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fromGbk(c.bytes), c.text);
    }
}

TEST(Gbk, NullStaysNullAndEmptyStaysEmpty) {
    EXPECT_TRUE(gbkBytes(QString()).isNull());
    EXPECT_TRUE(fromGbk(QByteArray()).isNull());
    EXPECT_FALSE(gbkBytes(QString("")).isNull());
    EXPECT_FALSE(fromGbk(QByteArray("")).isNull());
    EXPECT_EQ(gbkLength(QString()), 0);
}

TEST(Gbk, TrailingHalfCharacterIsDropped) {
    EXPECT_EQ(fromGbk(QByteArray("a\xd6\xd0\xce")), QString::fromUtf8("a中"));
}

TEST(Gbk, TwentyChineseCharactersFillFortyBytes) {
    const QString twenty = QString::fromUtf8("一").repeated(20);
    EXPECT_EQ(gbkLength(twenty), 40);
    EXPECT_EQ(gbkLength(twenty + QString::fromUtf8("一")), 42);
}

// The encoding table is read from the codec in one call; each character must still come out as
// the codec writes it alone, in text and in length.
TEST(Gbk, EveryCharacterEncodesAsTheCodecWritesIt) {
    QStringEncoder codec("GBK", QStringConverter::Flag::Stateless);
    int mismatches = 0;
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString text = QStringLiteral("a") + QChar(char16_t(c)) + QStringLiteral("b");
        const QByteArray expected = codec.encode(text);
        if ((gbkBytes(text) != expected || gbkLength(text) != expected.size()) && mismatches++ == 0)
            ADD_FAILURE() << "first mismatch at U+" << std::hex << unsigned(c);
    }
    EXPECT_EQ(mismatches, 0);
}

// The fast reading of GBK bytes gives the codec's text for every pair of bytes that starts with
// a lead byte, and gives up exactly where the codec finds no character or a private-use one.
TEST(Gbk, EveryLeadPairReadsAsTheCodecReadsIt) {
    int mismatches = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0; trail <= 0xFF; ++trail) {
            const QByteArray bytes = QByteArray("a") + char(lead) + char(trail) + "b";
            QStringDecoder codec("GBK", QStringConverter::Flag::Stateless);
            const QString expected = codec.decode(bytes);
            QString fast(bytes.size(), Qt::Uninitialized);
            const QChar* end = readGbk(fast.data(), bytes);
            const bool readable = !codec.hasError() && !holdsPrivateUse(expected);
            const bool same =
                end ? readable && QStringView(fast.constData(), end) == expected : !readable;
            if (!same && mismatches++ == 0)
                ADD_FAILURE() << "first mismatch at " << std::hex << lead << " " << trail;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// GBK holds a character exactly where the codec writes it without an error; the codec drops
// the byte-order mark and some other characters without one, which GBK holds no more.
TEST(Gbk, HoldsExactlyWhatTheCodecWritesWithoutLoss) {
    int mismatches = 0;
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString text{QChar(char16_t(c))};
        QStringEncoder codec("GBK", QStringConverter::Flag::Stateless);
        const QByteArray bytes = codec.encode(text);
        const bool held = !codec.hasError() && !bytes.isEmpty();
        if (gbkHolds(text) != held && mismatches++ == 0)
            ADD_FAILURE() << "first mismatch at U+" << std::hex << unsigned(c);
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_FALSE(gbkHolds(QString::fromUtf8("保修 \U0001F600"))) << "no character beyond 0xFFFF";
    EXPECT_TRUE(gbkHolds(QString::fromUtf8("Carte mère, Плата, 主板 €")));
    EXPECT_FALSE(gbkHolds(QString::fromUtf8("Ørsted")));
}

// GBK's user-defined areas and the bytes without a character of their own read as private-use
// characters, which tell broken text; the euro sign's single byte is a real character.
TEST(Gbk, StrictReadingRefusesBytesWithoutARealCharacter) {
    for (const QByteArray& broken :
         {QByteArray("\xFF"), QByteArray("ab\xA1\xA0"), QByteArray("\xAA\xA1"),
          QByteArray("\xA8\xBF"), QByteArray("\xFE\x51"), QByteArray("a\xD6"),
          QByteArray("\x81\x20")})
        EXPECT_EQ(strictFromGbk(broken), std::nullopt) << broken.toHex().toStdString();
    EXPECT_EQ(strictFromGbk("\x80\xD6\xF7\xB0\xE5 i5"), QString::fromUtf8("€主板 i5"));
}

TEST(Gbk, FastReadingTakesAsciiAndLeavesWhatItCannotRead) {
    const QByteArray mixed = "ab\tc" + gbkBytes(QString::fromUtf8("中文")) + "12345678\r\n";
    QString text(mixed.size(), Qt::Uninitialized);
    const QChar* end = readGbk(text.data(), mixed);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(QStringView(text.constData(), end), QString::fromUtf8("ab\tc中文12345678\r\n"));
    for (const QByteArray& unread : {QByteArray("a\xd6"), QByteArray("\x80"), QByteArray("\xff")})
        EXPECT_EQ(readGbk(text.data(), unread), nullptr) << unread.toHex().toStdString();
}

}  // namespace
