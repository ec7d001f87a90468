#include <QStringEncoder>

#include <gtest/gtest.h>

#include <optional>

#include "GbkLookalikes.h"
#include "TextPrinters.h"
#include "platform/text/Gbk.h"
#include "platform/text/TextEncoding.h"

using namespace platform;
using testsupport::gbk;

namespace {

QByteArray utf16(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder codec(encoding, QStringConverter::Flag::WriteBom);
    return codec.encode(text);
}

// Each text is read from its GBK bytes alone and within a line of ASCII fields.
void expectReadAsGbk(const QString& text) {
    const struct {
        QByteArray bytes;
        QString read;
    } forms[] = {
        {gbk(text), text},
        {"0101\t" + gbk(text) + "\tww0101\r\n", "0101\t" + text + "\tww0101\r\n"},
    };
    for (const auto& [bytes, read] : forms) {
        ASSERT_TRUE(QByteArrayView(bytes).isValidUtf8()) << text.toStdString();
        EXPECT_EQ(textForm(bytes).encoding, TextEncoding::Gbk) << text.toStdString();
        EXPECT_EQ(decodedText(bytes, textForm(bytes)), read);
    }
}

TEST(TextEncoding, GbkTextThatIsAlsoValidUtf8ReadsAsGbk) {
    const QString characters = testsupport::gb2312LookingLikeUtf8();
    for (const char* named : {"魏", "巍", "韦", "唯", "转", "原", "装"})
        ASSERT_TRUE(characters.contains(QString::fromUtf8(named))) << named;
    for (QChar c : characters)
        expectReadAsGbk(QString(c));
    expectReadAsGbk(characters);
    const QStringList demo = testsupport::demoTextsLookingLikeUtf8();
    ASSERT_TRUE(demo.contains(QStringLiteral("原装")));
    for (const QString& text : demo)
        expectReadAsGbk(text);
    expectReadAsGbk(demo.join(u'\t'));
}

struct FormCase {
    const char* name;
    QByteArray bytes;
    TextEncoding encoding;
    const char* text;  // UTF-8
};

void PrintTo(const FormCase& c, std::ostream* out) {
    *out << c.name;
}

class TextForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(TextForms, ReadInTheEncodingTheFileShows) {
    const FormCase& c = GetParam();
    const TextForm form = textForm(c.bytes);
    EXPECT_EQ(form.encoding, c.encoding);
    EXPECT_EQ(decodedText(c.bytes, form), QString::fromUtf8(c.text));
}

const QString names = QStringLiteral("0101\t魏巍\r\n0102\t韦唯\r\n主板\t内存\t酷睿i5 盒装\r\n");

const FormCase formCases[] = {
    {"ascii", "0101\tww\r\n", TextEncoding::Gbk, "0101\tww\r\n"},
    {"gbk_that_is_no_utf8", gbk(names), TextEncoding::Gbk,
     "0101\t魏巍\r\n0102\t韦唯\r\n主板\t内存\t酷睿i5 盒装\r\n"},
    {"utf8_with_byte_order_mark", "\xEF\xBB\xBF" + names.toUtf8(), TextEncoding::Utf8,
     "0101\t魏巍\r\n0102\t韦唯\r\n主板\t内存\t酷睿i5 盒装\r\n"},
    {"utf8_without_byte_order_mark", names.toUtf8(), TextEncoding::Utf8,
     "0101\t魏巍\r\n0102\t韦唯\r\n主板\t内存\t酷睿i5 盒装\r\n"},
    {"utf8_of_two_names", QByteArray("魏巍\t韦唯"), TextEncoding::Utf8, "魏巍\t韦唯"},
    {"utf8_ascii_with_byte_order_mark", "\xEF\xBB\xBFsl=6", TextEncoding::Utf8, "sl=6"},
    {"utf16le_with_byte_order_mark", utf16(names, QStringConverter::Utf16LE), TextEncoding::Utf16LE,
     "0101\t魏巍\r\n0102\t韦唯\r\n主板\t内存\t酷睿i5 盒装\r\n"},
    {"utf16be_with_byte_order_mark", utf16(names, QStringConverter::Utf16BE), TextEncoding::Utf16BE,
     "0101\t魏巍\r\n0102\t韦唯\r\n主板\t内存\t酷睿i5 盒装\r\n"},
    // Two-byte UTF-8 (Latin, Greek, Cyrillic) is also GB2312 byte for byte: GBK, the shop's own,
    // is taken.
    {"two_byte_utf8_reads_as_gbk", QByteArray("\xCE\xBA\xCE\xA1"), TextEncoding::Gbk, "魏巍"},
};

INSTANTIATE_TEST_SUITE_P(Files, TextForms, ::testing::ValuesIn(formCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Bytes that are no text in the file's encoding; GBK reads some only as private-use characters.
TEST(TextEncoding, BrokenBytesAreNoText) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"gbk_0xff", "0101\t\xFF\r\n"},
        {"gbk_a1a0", "0101\t\xA1\xA0\r\n"},
        {"gbk_user_defined_area", "\xAA\xA1\xD6\xF7"},
        {"gbk_lone_lead_byte", "\xD6\xF7\xB0"},
        {"utf8_mark_then_broken", "\xEF\xBB\xBF\xE4\xB8"},
        {"utf16_of_odd_length", "\xFF\xFE\x41\x00\x42"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodedText(c.bytes, textForm(c.bytes)), std::nullopt) << c.name;
}

}  // namespace
