#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include "platform/db/SchemaDefinition.h"
#include "platform/db/Transaction.h"
#include "signon/schema/ShopSchema.h"
#include "support/db/ShopDatabaseTest.h"
#include "support/db/TestDatabase.h"

using platform::TableColumn;
using platform::TableDefinition;
using testsupport::describe;

namespace {

const QStringList shopTables = {"gys",  "csb",   "lxb", "pjb",  "ppp",   "pxq",      "gzry",
                                "xxb",  "fkb",   "khb", "fyzb", "pjllb", "khb_temp", "jkb",
                                "tjpz", "wxpgb", "bjb", "wxb",  "lrb"};

QString placeholders(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append("?");
    return marks.join(", ");
}

QVariant sampleOf(const TableColumn& column, int seed) {
    if (column.type == TableColumn::Type::Text)
        return QString::number(seed);
    return seed;
}

class ShopSchemaTest : public testsupport::ShopDatabaseTest {
  protected:
    // Inserts a row of `table` whose key columns hold `seed`, with `column` = `value` if given.
    int insertRow(const TableDefinition& table, int seed, const QString& column = {},
                  const QVariant& value = {}) {
        QStringList names;
        QVariantList values;
        for (const TableColumn& c : table.columns) {
            if (c.name == column) {
                names.append(c.name);
                values.append(value);
            } else if (c.key) {
                names.append(c.name);
                values.append(sampleOf(c, seed));
            }
        }
        if (names.isEmpty()) {
            names.append(table.columns.first().name);
            values.append(sampleOf(table.columns.first(), seed));
        }
        const QString sql = QString("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table.name, names.join(", "), placeholders(names.size()));
        return sqlca().execute(sql, values);
    }

    qlonglong rowCount(const QString& table) {
        QVariantList row;
        EXPECT_EQ(sqlca().selectInto(QString("SELECT count(*) FROM %1").arg(table), {}, row), 0)
            << describe(sqlca());
        return row.value(0).toLongLong();
    }
};

TEST_P(ShopSchemaTest, CreatesEveryTableWithItsColumns) {
    EXPECT_EQ(shopTableNames(), shopTables);
    for (const TableDefinition& table : shopSchema().tables) {
        SCOPED_TRACE(table.name.toStdString());
        QList<QVariantList> rows;
        QStringList names;
        const QString sql = QString("SELECT %1 FROM %2 WHERE 1 = 0")
                                .arg(table.columnNames().join(", "), table.name);
        ASSERT_EQ(sqlca().select(sql, {}, rows, &names), 0) << describe(sqlca());
        EXPECT_EQ(names, table.columnNames());
    }
    EXPECT_EQ(shopSchema().table("bjb")->columns.size(), 105);
}

TEST_P(ShopSchemaTest, KeysRefuseASecondRowOtherColumnsAcceptNull) {
    for (const TableDefinition& table : shopSchema().tables) {
        SCOPED_TRACE(table.name.toStdString());
        EXPECT_EQ(insertRow(table, 1), 0) << describe(sqlca());
        const int expected = table.keyColumns().isEmpty() ? 0 : -1;
        EXPECT_EQ(insertRow(table, 1), expected) << describe(sqlca());
        EXPECT_EQ(insertRow(table, 2), 0) << describe(sqlca());
    }
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());
    EXPECT_EQ(rowCount("pjb"), 2);
    EXPECT_EQ(rowCount("lrb"), 3);
}

TEST_P(ShopSchemaTest, LineKeysAreDocumentNumberAndLineTime) {
    const TableDefinition& khb = *shopSchema().table("khb");
    EXPECT_EQ(khb.keyColumns(), (QStringList{"zjh", "xgsj"}));
    const QString insert = "INSERT INTO khb (zjh, xgsj) VALUES (?, ?)";
    EXPECT_EQ(sqlca().execute(insert, {"040512103000", "2004/05/12 10:30:00 01"}), 0)
        << describe(sqlca());
    EXPECT_EQ(sqlca().execute(insert, {"040512103000", "2004/05/12 10:30:00 02"}), 0)
        << describe(sqlca());
    EXPECT_EQ(sqlca().execute(insert, {"040512103000", "2004/05/12 10:30:00 01"}), -1);
}

// Every text column refuses one byte more than its width, naming table and column.
TEST_P(ShopSchemaTest, EveryTextColumnHoldsItsWidthInBytes) {
    for (const TableDefinition& table : shopSchema().tables) {
        for (const TableColumn& column : table.columns) {
            if (column.type != TableColumn::Type::Text)
                continue;
            SCOPED_TRACE((table.name + "." + column.name).toStdString());
            EXPECT_EQ(insertRow(table, 1, column.name, QString(column.size, u'9')), 0)
                << describe(sqlca());
            ASSERT_EQ(sqlca().rollback(), 0) << describe(sqlca());
            EXPECT_EQ(insertRow(table, 1, column.name, QString(column.size + 1, u'9')), -1);
            EXPECT_TRUE(sqlca().SQLErrText.contains(table.name)) << describe(sqlca());
            EXPECT_TRUE(sqlca().SQLErrText.contains(column.name)) << describe(sqlca());
            ASSERT_EQ(sqlca().rollback(), 0) << describe(sqlca());
        }
    }
}

TEST_P(ShopSchemaTest, WidthsOfTheShopsColumns) {
    const struct {
        const char* table;
        const char* column;
        int chineseCharacters;
    } widths[] = {
        {"pjb", "pjmc", 8},   {"khb", "pjmc", 6},     {"khb", "xm", 20},  {"khb_temp", "xm", 8},
        {"khb", "xljl", 125}, {"gzry", "name", 5},    {"xxb", "xx", 50},  {"lxb", "yp_name", 20},
        {"pjb", "lx", 8},     {"wxpgb", "gzms", 100}, {"fyzb", "jsr", 8}, {"gys", "gsmc", 20},
    };
    for (const auto& w : widths) {
        SCOPED_TRACE(std::string(w.table) + "." + w.column);
        const TableDefinition& table = *shopSchema().table(w.table);
        const QString fits = QString("中").repeated(w.chineseCharacters);
        EXPECT_EQ(insertRow(table, 1, w.column, fits), 0) << describe(sqlca());
        ASSERT_EQ(sqlca().rollback(), 0) << describe(sqlca());
        EXPECT_EQ(insertRow(table, 1, w.column, fits + "中"), -1) << describe(sqlca());
        ASSERT_EQ(sqlca().rollback(), 0) << describe(sqlca());
    }
    // An argon2id hash string is up to 127 characters.
    EXPECT_EQ(insertRow(*shopSchema().table("gzry"), 1, "password", QString(127, u'$')), 0)
        << describe(sqlca());
}

TEST_P(ShopSchemaTest, EmptyingPartsLeavesTheLinesThatNameThem) {
    ASSERT_EQ(
        sqlca().execute("INSERT INTO pjb (xlh, pjmc, sl) VALUES (?, ?, ?)", {"100001", "主板", 3}),
        0)
        << describe(sqlca());
    for (const char* table : {"khb", "jkb", "pjllb"}) {
        const QString sql = QString("INSERT INTO %1 (zjh, xgsj, xlh) VALUES (?, ?, ?)").arg(table);
        ASSERT_EQ(sqlca().execute(sql, {"040512103000", "2004/05/12 10:30:00 01", "100001"}), 0)
            << describe(sqlca());
    }
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());

    EXPECT_EQ(sqlca().execute("DELETE FROM pjb"), 0) << describe(sqlca());
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());
    EXPECT_EQ(rowCount("pjb"), 0);
    for (const char* table : {"khb", "jkb", "pjllb"})
        EXPECT_EQ(rowCount(table), 1) << table;
    EXPECT_EQ(sqlca().execute("DELETE FROM pjb"), 100);
}

TEST_P(ShopSchemaTest, CreatingOverExistingTablesChangesNothing) {
    EXPECT_EQ(createSchema(sqlca()), -1);
    EXPECT_TRUE(sqlca().SQLErrText.contains("gys")) << describe(sqlca());
    EXPECT_FALSE(sqlca().inTransaction());
}

INSTANTIATE_TEST_SUITE_P(Engines, ShopSchemaTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

// createSchema is all or nothing: a clash at the last tables leaves no table behind.
class ShopSchemaCreationTest : public testsupport::DatabaseTest {};

TEST_P(ShopSchemaCreationTest, FailureCreatesNoTable) {
    ASSERT_EQ(sqlca().execute("CREATE TABLE lrb (bh VARCHAR(12))"), 0) << describe(sqlca());
    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());
    EXPECT_EQ(createSchema(sqlca()), -1);
    EXPECT_FALSE(sqlca().SQLErrText.isEmpty());
    QVariantList row;
    EXPECT_EQ(sqlca().selectInto("SELECT count(*) FROM gys", {}, row), -1);
}

TEST_P(ShopSchemaCreationTest, CreatesOnAnEmptyDatabase) {
    ASSERT_EQ(createSchema(sqlca()), 0) << describe(sqlca());
    QVariantList row;
    EXPECT_EQ(sqlca().selectInto("SELECT count(*) FROM lrb", {}, row), 0) << describe(sqlca());
}

INSTANTIATE_TEST_SUITE_P(Engines, ShopSchemaCreationTest,
                         ::testing::ValuesIn(testsupport::engines()), testsupport::engineName);

TEST(ShopTableCaptionTest, NamesTheTablesAsTheMessagesDo) {
    const struct {
        const char* table;
        const char* caption;
    } captions[] = {
        {"gys", "供应商表"},     {"pjb", "配件表"},   {"fkb", "预付款表"},   {"khb", "客户表"},
        {"fyzb", "销售总表"},    {"pjllb", "明细表"}, {"jkb", "进库表"},     {"tjpz", "推荐配置表"},
        {"wxpgb", "维修派工表"}, {"csb", ""},         {"no_such_table", ""},
    };
    for (const auto& c : captions)
        EXPECT_EQ(shopTableCaption(c.table), QString::fromUtf8(c.caption)) << c.table;
}

}  // namespace
