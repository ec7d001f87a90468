#include <gtest/gtest.h>

#include "platform/db/Dialect.h"
#include "platform/db/SchemaDefinition.h"

using platform::SchemaDefinition;

namespace {

TEST(SchemaDefinitionTest, ReadsTablesColumnsKeysAndCaptions) {
    QString error;
    const auto schema = SchemaDefinition::parse(
        "# parts\n"
        "table pjb 配件表   # with a caption\n"
        "    xlh   text(12) key\n"
        "    dj    decimal(2)\n"
        "    sl    long\n"
        "\n"
        "table lrb\n"
        "    bh    text(12)\n",
        &error);
    ASSERT_TRUE(schema) << error.toStdString();
    EXPECT_EQ(schema->tableNames(), (QStringList{"pjb", "lrb"}));
    const platform::TableDefinition* pjb = schema->table("pjb");
    ASSERT_TRUE(pjb);
    EXPECT_EQ(pjb->caption, "配件表");
    EXPECT_EQ(pjb->columnNames(), (QStringList{"xlh", "dj", "sl"}));
    EXPECT_EQ(pjb->keyColumns(), QStringList{"xlh"});
    EXPECT_EQ(pjb->column("dj")->type, platform::TableColumn::Type::Decimal);
    EXPECT_EQ(pjb->column("dj")->size, 2);
    EXPECT_TRUE(schema->table("lrb")->keyColumns().isEmpty());
    EXPECT_FALSE(schema->table("gys"));
}

TEST(SchemaDefinitionTest, IndexedColumnGetsAnIndexAfterItsTable) {
    QString error;
    const auto schema =
        SchemaDefinition::parse("table pjb\n    xlh text(12) key\n    lx text(16) index\n", &error);
    ASSERT_TRUE(schema) << error.toStdString();
    EXPECT_TRUE(schema->table("pjb")->column("lx")->indexed);
    EXPECT_FALSE(schema->table("pjb")->column("lx")->key);
    const QStringList statements = schema->createStatements(platform::Dialect::sqlite());
    ASSERT_FALSE(statements.isEmpty());
    EXPECT_EQ(statements.last(), "CREATE INDEX ix_pjb_lx ON pjb (lx)");
}

TEST(SchemaDefinitionTest, IndexLineNamesItsColumnsInOrder) {
    QString error;
    const auto schema = SchemaDefinition::parse(
        "table khb\n    zjh text(12) key\n"
        "    xm text(40)\n    index xm , zjh\n",
        &error);
    ASSERT_TRUE(schema) << error.toStdString();
    const platform::TableDefinition& khb = schema->tables[0];
    ASSERT_EQ(khb.indexes.size(), 1);
    EXPECT_EQ(khb.indexes[0].columns, (QStringList{"xm", "zjh"}));
    EXPECT_EQ(schema->createStatements(platform::Dialect::postgresql()).last(),
              "CREATE INDEX ix_khb_xm_zjh ON khb (xm, zjh)");
}

TEST(SchemaDefinitionTest, RefusesMalformedSourceNamingTheLine) {
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"table t\n    a varchar(10)\n", "line 2"},
        {"    a text(10)\n", "line 1"},
        {"table t\n    a text(10)\n    a long\n", "defined twice"},
        {"table t\n    a long\ntable t\n    b long\n", "defined twice"},
        {"table t\ntable u\n    a long\n", "no column"},
        {"table t\n    a text(10) primary\n", "line 2"},
        {"index a\ntable t\n    a long\n", "index outside a table"},
        {"table t\n    a long\n    index b\n", "unknown column t.b"},
        {"table t\n    a long index\n    index a\n", "ix_t_a defined twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        QString error;
        EXPECT_FALSE(SchemaDefinition::parse(c.source, &error));
        EXPECT_TRUE(error.contains(c.error)) << error.toStdString();
    }
}

TEST(SchemaDefinitionTest, EngineCountingBytesGetsNoWidthCheck) {
    const auto schema = SchemaDefinition::parse("table t\n    a text(10) key\n");
    ASSERT_TRUE(schema);
    const QString odbc = schema->tables[0].createStatement(platform::Dialect::sqlServerOdbc());
    const QString sqlite = schema->tables[0].createStatement(platform::Dialect::sqlite());
    EXPECT_FALSE(odbc.contains("CHECK")) << odbc.toStdString();
    EXPECT_TRUE(sqlite.contains("CONSTRAINT ck_t_a CHECK")) << sqlite.toStdString();
    EXPECT_TRUE(sqlite.contains("CONSTRAINT pk_t PRIMARY KEY (a)")) << sqlite.toStdString();
}

}  // namespace
