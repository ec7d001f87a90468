#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include "platform/db/Dialect.h"
#include "platform/db/SchemaDefinition.h"
#include "platform/db/Transaction.h"
#include "signon/schema/ShopSchema.h"
#include "support/db/TestDatabase.h"

using testsupport::describe;

namespace {

// A shop as an older version made it: the tables without the indexes listed since.
class ShopIndexTest : public testsupport::DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const QString& statement : shopSchema().createStatements(sqlca().dialect())) {
            if (!statement.startsWith("CREATE INDEX")) {
                ASSERT_EQ(sqlca().execute(statement), 0) << describe(sqlca());
            }
        }
        ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());
    }

    QStringList indexNames() {
        QList<QVariantList> rows;
        EXPECT_EQ(sqlca().select(sqlca().dialect().indexNamesQuery, {}, rows), 0)
            << describe(sqlca());
        QStringList names;
        for (const QVariantList& row : rows)
            names.append(row.value(0).toString());
        return names;
    }

    // PostgreSQL cannot prepare an EXPLAIN, so the values stand in the text.
    QString plan(const QString& query) {
        const bool sqlite = sqlca().dialect().engine == platform::Dialect::Engine::SQLite;
        QList<QVariantList> rows;
        EXPECT_EQ(sqlca().select((sqlite ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + query, {}, rows),
                  0)
            << describe(sqlca());
        QStringList lines;
        for (const QVariantList& row : rows)
            lines.append(row.last().toString());
        return lines.join('\n');
    }
};

TEST_P(ShopIndexTest, OpeningAnOlderShopAddsTheMissingIndexesOnce) {
    const QStringList before = indexNames();
    EXPECT_FALSE(before.contains("ix_khb_xm_zjh"));
    ASSERT_EQ(addMissingIndexes(sqlca()), 0) << describe(sqlca());
    const QStringList after = indexNames();
    for (const platform::TableDefinition& table : shopSchema().tables) {
        for (const platform::TableIndex& index : table.indexes)
            EXPECT_TRUE(after.contains(index.name(table.name)))
                << index.name(table.name).toStdString();
    }
    EXPECT_FALSE(sqlca().inTransaction());
    EXPECT_EQ(addMissingIndexes(sqlca()), 0) << describe(sqlca());
    EXPECT_EQ(indexNames().size(), after.size());
}

// The customer lookup and the repair hub count and list a customer's numbers by name or by
// telephone; with 200,000 parts' history behind them only an index keeps that quick.
TEST_P(ShopIndexTest, CustomerSearchReadsItsIndexNotTheSalesLines) {
    ASSERT_EQ(addMissingIndexes(sqlca()), 0) << describe(sqlca());
    if (sqlca().dialect().engine == platform::Dialect::Engine::PostgreSQL) {
        // An empty table is read whole whatever indexes it has; ask whether the index serves.
        ASSERT_EQ(sqlca().execute("SET enable_seqscan = off"), 0) << describe(sqlca());
    }
    const struct {
        const char* query;
        const char* index;
    } searches[] = {
        {"SELECT COUNT(DISTINCT zjh) FROM khb WHERE xm = '张三'", "ix_khb_xm_zjh"},
        {"SELECT DISTINCT zjh FROM khb WHERE dh = '13800000000'", "ix_khb_dh_zjh"},
        {"SELECT zjh, xm, je, rq, jsr FROM khb WHERE khb.rq >= '2024/03/01' AND "
         "khb.rq <= '2024/03/31'",
         "ix_khb_rq_zjh"},
        {"SELECT zjh FROM fyzb WHERE cjrq >= '2024/03/01' AND cjrq <= '2024/03/31' AND bz = '1'",
         "ix_fyzb_cjrq"},
        {"SELECT lxb.id FROM lxb WHERE lxb.y_code = 2", "ix_lxb_y_code"},
    };
    for (const auto& search : searches) {
        SCOPED_TRACE(search.query);
        const QString shown = plan(search.query);
        EXPECT_TRUE(shown.contains(search.index)) << shown.toStdString();
    }
    sqlca().rollback();
}

INSTANTIATE_TEST_SUITE_P(Engines, ShopIndexTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
