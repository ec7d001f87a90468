#include <QVariant>

#include <gtest/gtest.h>

#include "platform/db/ItemView.h"
#include "platform/db/SchemaDefinition.h"
#include "platform/db/Transaction.h"
#include "platform/text/Decimal.h"
#include "support/db/TestDatabase.h"

using platform::Decimal;
using testsupport::describe;

namespace {

const platform::SchemaDefinition& amountSchema() {
    static const platform::SchemaDefinition schema = *platform::SchemaDefinition::parse(
        "table amount\n"
        "    id     text(4)     key\n"
        "    je     decimal(2)\n"
        "    y_code decimal(0)\n"
        "    sl     long\n");
    return schema;
}

Decimal dec(const char* text) {
    return *Decimal::fromString(text);
}

class ValuesTest : public testsupport::DatabaseTest {
  protected:
    const platform::SchemaDefinition* schema() const override { return &amountSchema(); }

    QVariantList readBack(const QVariantList& values) {
        EXPECT_EQ(sqlca().execute("INSERT INTO amount (id, je, y_code, sl) VALUES ('1', ?, ?, ?)",
                                  values),
                  0)
            << describe(sqlca());
        QVariantList row;
        EXPECT_EQ(sqlca().selectInto("SELECT je, y_code, sl FROM amount", {}, row), 0)
            << describe(sqlca());
        return row;
    }
};

// The rows of `sql` as selectEach() hands them on, each view copied.
QList<QVariantList> rowsAsItems(platform::Transaction& sqlca, const QString& sql) {
    QList<QVariantList> rows;
    EXPECT_EQ(sqlca.selectEach(sql, {},
                               [&rows](std::span<const platform::ItemView> items) {
                                   QVariantList values;
                                   for (const platform::ItemView& item : items)
                                       values.append(platform::toVariant(item));
                                   rows.append(values);
                               }),
              0)
        << describe(sqlca);
    return rows;
}

struct MoneyCase {
    const char* name;
    const char* written;
    const char* read;
};

const MoneyCase moneyCases[] = {
    {"TwoPlaces", "0.29", "0.29"},
    {"ElevenWholeDigits", "12345678901.23", "12345678901.23"},
    {"Negative", "-0.29", "-0.29"},
    {"NegativeLarge", "-12345678901.23", "-12345678901.23"},
    {"Zero", "0", "0.00"},
    {"WholeAmount", "5", "5.00"},
    {"HalfRoundsAwayFromZero", "0.125", "0.13"},
    {"NegativeHalfRoundsAwayFromZero", "-0.125", "-0.13"},
};

TEST_P(ValuesTest, DecimalRoundTripsAtTheColumnsScale) {
    for (const MoneyCase& c : moneyCases) {
        SCOPED_TRACE(c.name);
        const QVariantList row = readBack({QVariant::fromValue(dec(c.written)), 3, 7});
        ASSERT_EQ(row.size(), 3);
        ASSERT_EQ(row[0].metaType(), QMetaType::fromType<Decimal>()) << row[0].typeName();
        const Decimal read = row[0].value<Decimal>();
        EXPECT_EQ(read.toString(), c.read);
        EXPECT_EQ(read.scale(), 2);
        ASSERT_EQ(sqlca().rollback(), 0) << describe(sqlca());
    }
}

TEST_P(ValuesTest, WholeNumbersAndNulls) {
    const QVariantList row = readBack({QVariant(), QVariant::fromValue(dec("12")), -5});
    ASSERT_EQ(row.size(), 3);
    EXPECT_FALSE(row[0].isValid());
    EXPECT_EQ(row[1].value<Decimal>().toString(), "12");
    EXPECT_EQ(row[2].metaType(), QMetaType::fromType<qlonglong>());
    EXPECT_EQ(row[2].toLongLong(), -5);
}

TEST_P(ValuesTest, SumOfAmountsIsExact) {
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(sqlca().execute("INSERT INTO amount (id, je) VALUES (?, ?)",
                                  {QString::number(i), QVariant::fromValue(dec("0.10"))}),
                  0)
            << describe(sqlca());
    }
    QVariantList row;
    ASSERT_EQ(sqlca().selectInto("SELECT sum(je) FROM amount WHERE je = ?",
                                 {QVariant::fromValue(dec("0.1"))}, row),
              0)
        << describe(sqlca());
    EXPECT_EQ(Decimal::fromVariant(row.value(0)), dec("1"))
        << row.value(0).toString().toStdString();
}

TEST_P(ValuesTest, NumberColumnsRefuseWhatTheirTypeCannotHold) {
    const struct {
        const char* name;
        const char* column;
        QVariant value;
        int code;
    } cases[] = {
        {"LongTakesWholeNumberText", "sl", "42", 0},
        {"LongTakesLargest32Bit", "sl", 2147483647, 0},
        {"LongRefusesText", "sl", "abc", -1},
        {"LongRefusesFraction", "sl", QVariant::fromValue(dec("5.5")), -1},
        {"LongRefusesBeyond32Bit", "sl", 2147483648LL, -1},
        {"DecimalTakesLargestAmount", "je", QVariant::fromValue(dec("9999999999999.99")), 0},
        {"DecimalRefusesText", "je", "abc", -1},
        {"DecimalRefusesBeyond15Digits", "je", QVariant::fromValue(dec("10000000000000")), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString sql = QString("INSERT INTO amount (id, %1) VALUES ('1', ?)").arg(c.column);
        EXPECT_EQ(sqlca().execute(sql, {c.value}), c.code) << describe(sqlca());
        ASSERT_EQ(sqlca().rollback(), 0) << describe(sqlca());
    }
}

// The same value, also in kind and in its written form (0.3 is not 0.30).
::testing::AssertionResult sameItem(const QVariant& a, const QVariant& b) {
    if (a.metaType() == b.metaType() && a.isValid() == b.isValid() && a.toString() == b.toString())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << a.typeName() << " " << a.toString().toStdString() << " vs " << b.typeName() << " "
           << b.toString().toStdString();
}

::testing::AssertionResult sameRows(const QList<QVariantList>& a, const QList<QVariantList>& b) {
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " rows vs " << b.size();
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return ::testing::AssertionFailure()
                   << "row " << i << ": " << a[i].size() << " vs " << b[i].size() << " values";
        for (qsizetype c = 0; c < a[i].size(); ++c) {
            if (!sameItem(a[i][c], b[i][c]))
                return ::testing::AssertionFailure() << sameItem(a[i][c], b[i][c]).message()
                                                     << " (row " << i << ", column " << c << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_P(ValuesTest, EveryRowOfASelectReadsAsASingleRowRead) {
    const QVariantList written[] = {
        {"a", QVariant::fromValue(dec("0.10")), QVariant::fromValue(dec("1")), 5},
        {"b  ", QVariant(), QVariant::fromValue(dec("2")), QVariant()},
        {"内存", QVariant::fromValue(dec("-12345678901.23")), QVariant::fromValue(dec("3")), -7},
        {" c", QVariant::fromValue(dec("0.125")), QVariant::fromValue(dec("4")), 0},
    };
    for (const QVariantList& values : written) {
        ASSERT_EQ(
            sqlca().execute("INSERT INTO amount (id, je, y_code, sl) VALUES (?, ?, ?, ?)", values),
            0)
            << describe(sqlca());
    }
    const QString columns = QStringLiteral("SELECT id, je, y_code, sl, je * 3 FROM amount");
    QList<QVariantList> all;
    ASSERT_EQ(sqlca().select(columns + " ORDER BY y_code", {}, all), 0) << describe(sqlca());
    ASSERT_EQ(all.size(), 4);
    const QStringList ids = {"a", "b", "内存", " c"};
    for (int i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i][0].toString(), ids[i]);
        QVariantList single;
        ASSERT_EQ(sqlca().selectInto(columns + " WHERE y_code = ?", {i + 1}, single), 0)
            << describe(sqlca());
        ASSERT_EQ(single.size(), all[i].size());
        for (int c = 0; c < single.size(); ++c)
            EXPECT_TRUE(sameItem(all[i][c], single[c])) << "column " << c;
    }
    EXPECT_EQ(all[1][1].isValid(), false);
    EXPECT_EQ(all[2][1].value<Decimal>().toString(), "-12345678901.23");
    EXPECT_EQ(all[3][1].value<Decimal>().toString(), "0.13");
    EXPECT_EQ(all[0][3].metaType(), QMetaType::fromType<qlonglong>());
    EXPECT_TRUE(sameRows(rowsAsItems(sqlca(), columns + " ORDER BY y_code"), all));
}

// Raw UTF-8 only SQLite stores as text: whatever it holds reads as QString::fromUtf8 reads it.
TEST(SqliteTexts, ReadAsItemsAsTheyReadAsValues) {
    const QByteArray texts[] = {
        "abc",
        "内存",
        "caf\xc3\xa9",
        "内存  ",
        "ab  ",
        "   ",
        "",
        "\xef\xbb\xbf"
        "abc",
        "a\xef\xbb\xbf"
        "bc",
        "a\xff"
        "z",
        "ab\xe5\x86",
        "\xe5\x86 ",
        "\xf0\x9f\x98\x80",
        "\xe5\x86\x85\xe5\xad\x98\xe6\x9d\xa1 DDR4 16G",
    };
    testsupport::TestDatabase database(testsupport::Engine::SQLite);
    ASSERT_TRUE(database.error().isEmpty()) << database.error().toStdString();
    const std::unique_ptr<platform::Transaction> sqlca = database.connect();
    ASSERT_EQ(sqlca->execute("CREATE TABLE t (n INTEGER, a TEXT, b TEXT)"), 0) << describe(*sqlca);
    int n = 0;
    for (const QByteArray& text : texts) {
        ASSERT_EQ(sqlca->execute("INSERT INTO t VALUES (?, CAST(? AS TEXT), CAST(? AS TEXT))",
                                 {n++, text, text + "\xe5"}),
                  0)
            << describe(*sqlca);
    }
    QList<QVariantList> values;
    ASSERT_EQ(sqlca->select("SELECT a, b, n FROM t ORDER BY n", {}, values), 0) << describe(*sqlca);
    ASSERT_EQ(values.size(), std::size(texts));
    EXPECT_TRUE(sameRows(rowsAsItems(*sqlca, "SELECT a, b, n FROM t ORDER BY n"), values));
}

// A whole PostgreSQL result is read from libpq's text for the common types and through the
// driver for the rest; either way, every row must read as the driver reads it on its own.
TEST(PostgresResults, EveryTypeReadsAsTheDriverReadsItInEveryRow) {
    testsupport::TestDatabase database(testsupport::Engine::PostgreSQL);
    if (!database.skipReason().isEmpty())
        GTEST_SKIP() << database.skipReason().toStdString();
    ASSERT_TRUE(database.error().isEmpty()) << database.error().toStdString();
    const std::unique_ptr<platform::Transaction> sqlca = database.connect();
    const QString typed = QStringLiteral(
        "SELECT n, CAST(a AS char(6)) AS a, CAST(b AS varchar(10)) AS b, CAST(w AS int2) AS w, "
        "CAST(l AS int8) AS l, CAST(m AS numeric(15,2)) AS m, CAST(m AS numeric) AS free, "
        "CAST(big AS numeric) AS big, CAST(m AS float8) AS f, CAST(m AS numeric) > 0 AS yes, "
        "CAST(d AS date) AS d, n || 'x' AS expr FROM (VALUES "
        "(1, 'ab  ', '内存 ', 5, -9000000000, '0.125', '1e20', '2024-01-31'), "
        "(2, '', 'café', -32768, 9223372036854775807, '-12345678901.23', 'NaN', NULL), "
        "(3, NULL, NULL, NULL, NULL, NULL, NULL, '1999-12-01'), "
        "(4, '   ', 'a', 0, 0, '0', '123456789012345678', '2000-02-29')) "
        "AS v(n, a, b, w, l, m, big, d)");
    QList<QVariantList> all;
    ASSERT_EQ(sqlca->select(typed + " ORDER BY n", {}, all), 0) << describe(*sqlca);
    ASSERT_EQ(all.size(), 4);
    for (int n = 1; n <= all.size(); ++n) {
        SCOPED_TRACE(n);
        QVariantList single;
        ASSERT_EQ(sqlca->selectInto(typed + " WHERE n = ?", {n}, single), 0) << describe(*sqlca);
        ASSERT_EQ(single.size(), all[n - 1].size());
        for (int c = 0; c < single.size(); ++c)
            EXPECT_TRUE(sameItem(all[n - 1][c], single[c])) << "column " << c;
    }
    EXPECT_EQ(all[0][1].toString(), "ab");
    EXPECT_EQ(all[0][2].toString(), "内存");
    EXPECT_EQ(all[0][5].value<Decimal>().toString(), "0.13");
    EXPECT_EQ(all[1][4].metaType(), QMetaType::fromType<qlonglong>());
    EXPECT_EQ(all[1][4].toLongLong(), 9223372036854775807LL);
    EXPECT_EQ(all[3][7].value<Decimal>().toString(), "123456789012345678");
    EXPECT_EQ(all[2][10].isValid(), true);
    EXPECT_EQ(all[3][10].toDate(), QDate(2000, 2, 29));
    EXPECT_TRUE(sameRows(rowsAsItems(*sqlca, typed + " ORDER BY n"), all));
}

INSTANTIATE_TEST_SUITE_P(Engines, ValuesTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
