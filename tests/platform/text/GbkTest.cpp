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

}  // namespace
