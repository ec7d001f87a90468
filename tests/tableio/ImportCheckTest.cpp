#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "platform/dw/DataWindow.h"
#include "platform/dw/RowWriter.h"
#include "platform/text/Decimal.h"
#include "platform/text/TextPrinters.h"
#include "support/windowhost/ScopedWindowTestHost.h"
#include "tableio/DbaseFile.h"
#include "tableio/ImportedValue.h"
#include "tableio/TableImport.h"

using tableio::DbaseFile;
using tableio::TableImport;

namespace {

const QByteArray gbkMainboard("\xD6\xF7\xB0\xE5");           // 主板
const QByteArray utf8Mainboard("\xE4\xB8\xBB\xE6\x9D\xBF");  // 主板

// A line of the parts layout (18 fields), field `index` (0-based) replaced by `value`.
QByteArray partsLine(int index = -1, const QByteArray& value = {}) {
    QList<QByteArray> fields = {"",       "100001", "CPU", "Intel",      "i5-12400F", "1099.00",
                                "900.00", "10",     "8",   "2024/01/02", "3y",        "",
                                "",       "",       "",    "agent",      "CPU",       "950.00"};
    if (index >= 0)
        fields[index] = value;
    return fields.join('\t');
}

constexpr int dj = 5;
constexpr int jkl = 7;
constexpr int sl = 8;

struct TextCase {
    const char* name;
    QByteArray bytes;
    int code;
    const char* column = nullptr;  // checked in the first row when set
    const char* expected = nullptr;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

// Imports `path` into the parts layout: a refused file adds nothing; an accepted one adds its
// rows, and `column` of the first row holds `expected`.
class ImportCheck : public ::testing::Test {
  protected:
    void expectImport(const QString& path, int code, const char* column, const char* expected) {
        platform::DataWindow dw(QStringLiteral("dw_sjdr"));
        EXPECT_EQ(TableImport::importFile(dw, path), code);
        EXPECT_EQ(dw.rowCount(), std::max(code, 0));
        if (column && dw.rowCount() > 0) {
            EXPECT_EQ(dw.getItemString(1, QString::fromLatin1(column)),
                      QString::fromUtf8(expected));
        }
    }

    testsupport::ScopedWindowTestHost host;
    QTemporaryDir folder;
};

class TextImportCheck : public ImportCheck, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextImportCheck, TakesOnlyWhatFitsExactly) {
    const TextCase& c = GetParam();
    const QString path = folder.filePath(QStringLiteral("parts.txt"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.bytes);
    out.close();
    expectImport(path, c.code, c.column, c.expected);
}

const TextCase textCases[] = {
    {"plain_row", partsLine() + "\r\n", 1, "gg", "i5-12400F"},
    {"price_of_17_digits", partsLine(dj, "99999999999999999") + "\r\n", -4},
    {"price_of_14_whole_digits", partsLine(dj, "99999999999999") + "\r\n", -4},
    {"price_of_13_whole_digits", partsLine(dj, "-9999999999999.99") + "\r\n", 1, "dj",
     "-9999999999999.99"},
    {"price_with_three_decimals", partsLine(dj, "1.234") + "\r\n", -4},
    {"price_with_trailing_zero", partsLine(dj, "1.230") + "\r\n", 1, "dj", "1.23"},
    {"price_as_exponent_beyond_double", partsLine(dj, "1e400") + "\r\n", -4},
    {"price_not_a_number", partsLine(dj, "nan") + "\r\n", -4},
    {"price_infinite", partsLine(dj, "inf") + "\r\n", -4},
    {"fraction_for_whole_number", partsLine(jkl, "1.7") + "\r\n", -4},
    {"zero_fraction_for_whole_number", partsLine(jkl, "2.00") + "\r\n", 1, "jkl", "2"},
    {"long_beyond_32_bits", partsLine(sl, "2147483648") + "\r\n", -4},
    {"long_at_its_minimum", partsLine(sl, "-2147483648") + "\r\n", 1, "sl", "-2147483648"},
    {"more_fields_than_columns", partsLine() + "\textra\r\n", -4},
    {"nul_byte", partsLine(4, QByteArray("i5\0", 3)) + "\r\n", -8},
    {"cr_alone_ends_lines", partsLine() + "\r" + partsLine(1, "100002") + "\r", 2},
    {"mixed_line_ends",
     partsLine() + "\n" + partsLine(1, "100002") + "\r\n" + partsLine(1, "100003"), 3},
    {"utf8_with_byte_order_mark", "\xEF\xBB\xBF" + partsLine(2, utf8Mainboard) + "\r\n", 1, "pjmc",
     "主板"},
    {"utf8_without_byte_order_mark", partsLine(2, utf8Mainboard) + "\r\n", 1, "pjmc", "主板"},
    {"gbk_by_default", partsLine(2, gbkMainboard) + "\r\n", 1, "pjmc", "主板"},
    {"neither_gbk_nor_utf8", partsLine(2, "\x81\x20\xFF") + "\r\n", -8},
    // The fast decoding leaves 0x80 to the codec, which reads the rest from that line on.
    {"gbk_with_the_euro_sign_after_lines_ended_by_cr",
     partsLine(2, gbkMainboard) + "\r" + partsLine(1, "100002") + "\r" + partsLine(3, "\x80") +
         "\r\n" + partsLine(1, "100004") + "\r\n",
     4, "pjmc", "主板"},
    {"text_wider_than_its_column", partsLine(1, QByteArray(13, '1')) + "\r\n", -4},
};

INSTANTIATE_TEST_SUITE_P(Files, TextImportCheck, ::testing::ValuesIn(textCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first ten fields of the parts layout, as a dBASE writer would declare them.
QList<DbaseFile::Field> partsFields() {
    return {{"COMPUTE_00", 'C', 1, 0}, {"XLH", 'C', 12, 0}, {"PJMC", 'C', 16, 0},
            {"PP", 'C', 16, 0},        {"GG", 'C', 40, 0},  {"DJ", 'N', 18, 2},
            {"IN_PRICE", 'N', 18, 2},  {"JKL", 'N', 11, 0}, {"SL", 'N', 11, 0},
            {"JKSJ", 'D', 8, 0}};
}

QList<QByteArray> partsRecord(int index = -1, const QByteArray& value = {}) {
    QList<QByteArray> record = {"",        "100001", "CPU", "Intel", "i5",
                                "1099.00", "900.00", "10",  "8",     "20240102"};
    if (index >= 0)
        record[index] = value;
    return record;
}

struct DbaseCase {
    const char* name;
    QList<QByteArray> record;
    int code;
    const char* column = nullptr;
    const char* expected = nullptr;
    bool extraField = false;
};

void PrintTo(const DbaseCase& c, std::ostream* out) {
    *out << c.name;
}

class DbaseImportCheck : public ImportCheck, public ::testing::WithParamInterface<DbaseCase> {};

TEST_P(DbaseImportCheck, TakesOnlyWhatFitsExactly) {
    const DbaseCase& c = GetParam();
    DbaseFile file;
    file.fields = partsFields();
    file.records = {c.record};
    if (c.extraField) {
        for (int i = 10; i < 19; ++i)
            file.fields << DbaseFile::Field{"F" + QByteArray::number(i), 'C', 4, 0};
        file.records[0].resize(19);
    }
    const QString path = folder.filePath(QStringLiteral("parts.dbf"));
    ASSERT_EQ(file.write(path, {2024, 1, 1}), DbaseFile::Status::Ok);
    expectImport(path, c.code, c.column, c.expected);
}

const DbaseCase dbaseCases[] = {
    {"date_becomes_the_shops_date_text", partsRecord(), 1, "jksj", "2024/01/02"},
    {"date_that_is_no_date", partsRecord(9, "20241345"), -4},
    {"blank_date", partsRecord(9, ""), 1, "jksj", ""},
    {"gbk_character_field", partsRecord(2, gbkMainboard), 1, "pjmc", "主板"},
    {"broken_gbk_character_field", partsRecord(2, "\x81\x20\xFF"), -4},
    {"nul_inside_a_character_field", partsRecord(4, QByteArray("i5\0x", 4)), -4},
    {"nul_after_four_characters", partsRecord(4, QByteArray("core i5\0x", 9)), -4},
    {"nul_past_the_last_four_characters", partsRecord(4, QByteArray("core\0x", 6)), -4},
    {"price_of_17_digits", partsRecord(5, "99999999999999999"), -4},
    {"fraction_for_whole_number", partsRecord(7, "1.7"), -4},
    {"overflow_stars_in_a_number_field", partsRecord(8, "*****"), -4},
    {"more_fields_than_columns", partsRecord(), -4, nullptr, nullptr, true},
};

INSTANTIATE_TEST_SUITE_P(Files, DbaseImportCheck, ::testing::ValuesIn(dbaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No layout of the shop has a date column (its dates are char(10) text), but a definition that
// has one takes only real dates.
std::optional<platform::ItemView> imported(QStringView field, const platform::ColumnType& type) {
    platform::RowWriter row(1);
    row.setLong(0, -1);  // a value the field cannot give
    if (!tableio::importedValue(field, type, row, 0))
        return std::nullopt;
    const platform::RowValues values = row.take();
    return values.view(0);
}

struct NumberCase {
    const char* field;
    std::optional<platform::ItemView> decimal;  // as decimal(2)
    std::optional<platform::ItemView> whole;    // as long
};

// Signs, points, leading and trailing zeros, blanks around, and what is no number at all.
TEST(ImportedValue, NumbersAreReadDigitByDigit) {
    using platform::Decimal;
    using platform::ItemView;
    const NumberCase cases[] = {
        {"12", ItemView(Decimal::fromUnits(1200, 2)), ItemView(qint64(12))},
        {" -007.50 ", ItemView(Decimal::fromUnits(-750, 2)), std::nullopt},
        {"+.5", ItemView(Decimal::fromUnits(50, 2)), std::nullopt},
        {"5.", ItemView(Decimal::fromUnits(500, 2)), ItemView(qint64(5))},
        {"-0", ItemView(Decimal::fromUnits(0, 2)), ItemView(qint64(0))},
        {"1.05", ItemView(Decimal::fromUnits(105, 2)), std::nullopt},
        {"3.000000000000000000000", ItemView(Decimal::fromUnits(300, 2)), ItemView(qint64(3))},
        {"0.0000000000000000000001", std::nullopt, std::nullopt},
        {"0000000000000000000042", ItemView(Decimal::fromUnits(4200, 2)), ItemView(qint64(42))},
        {".", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"12a", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
    };
    const platform::ColumnType amount{platform::ColumnType::Kind::Decimal, 2};
    const platform::ColumnType whole{platform::ColumnType::Kind::Long, 0};
    for (const NumberCase& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        EXPECT_EQ(imported(field, amount), c.decimal) << c.field;
        EXPECT_EQ(imported(field, whole), c.whole) << c.field;
        // A field of ASCII bytes is read from them as it is from UTF-16.
        platform::RowWriter row(1);
        const bool taken = tableio::importedValue(QLatin1StringView(c.field), amount, row, 0);
        EXPECT_EQ(taken ? std::optional(row.take().view(0)) : std::nullopt, c.decimal) << c.field;
    }
}

TEST(ImportedValue, DateColumnsTakeOnlyRealDates) {
    const platform::ColumnType date{platform::ColumnType::Kind::Date, 0};
    EXPECT_EQ(imported(u"2024/02/29", date), platform::ItemView(QDate(2024, 2, 29)));
    EXPECT_EQ(imported(u"2024/13/45", date), std::nullopt);
    EXPECT_EQ(imported(u"2023/02/29", date), std::nullopt);
    EXPECT_EQ(imported(u" ", date), platform::ItemView());
}

}  // namespace
