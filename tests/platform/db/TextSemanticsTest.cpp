#include <QVariant>

#include <gtest/gtest.h>

#include "platform/db/SchemaDefinition.h"
#include "platform/db/Transaction.h"
#include "support/db/TestDatabase.h"

using testsupport::describe;

namespace {

const platform::SchemaDefinition& noteSchema() {
    static const platform::SchemaDefinition schema = *platform::SchemaDefinition::parse(
        "table note\n"
        "    id    text(4)  key\n"
        "    body  text(40)\n");
    return schema;
}

class TextSemanticsTest : public testsupport::DatabaseTest {
  protected:
    const platform::SchemaDefinition* schema() const override { return &noteSchema(); }

    int insert(const QString& id, const QVariant& body) {
        return sqlca().execute("INSERT INTO note (id, body) VALUES (?, ?)", {id, body});
    }

    QVariant bodyOf(const QString& id) {
        QVariantList row;
        EXPECT_EQ(sqlca().selectInto("SELECT body FROM note WHERE id = ?", {id}, row), 0)
            << describe(sqlca());
        return row.value(0);
    }
};

TEST_P(TextSemanticsTest, WidthCountsGbkBytes) {
    const QString twentyChinese = QString("配件名称").repeated(5);
    EXPECT_EQ(insert("1", twentyChinese), 0) << describe(sqlca());
    EXPECT_EQ(insert("2", QString(40, u'x')), 0) << describe(sqlca());
    EXPECT_EQ(insert("3", QString("ab中文").repeated(10)), -1);
    EXPECT_EQ(insert("4", twentyChinese + "中"), -1);
    EXPECT_TRUE(sqlca().SQLErrText.contains("note")) << describe(sqlca());
    EXPECT_TRUE(sqlca().SQLErrText.contains("body")) << describe(sqlca());
    EXPECT_EQ(insert("5", QString(41, u'x')), -1);
    EXPECT_EQ(sqlca().execute("UPDATE note SET body = ? WHERE id = ?", {twentyChinese + "x", "1"}),
              -1);
    EXPECT_EQ(insert("6", QVariant()), 0) << describe(sqlca());

    ASSERT_EQ(sqlca().commit(), 0) << describe(sqlca());
    EXPECT_EQ(bodyOf("1"), twentyChinese);
    EXPECT_EQ(bodyOf("2"), QString(40, u'x'));
    EXPECT_TRUE(bodyOf("6").isNull());
    QVariantList row;
    EXPECT_EQ(sqlca().selectInto("SELECT count(*) FROM note", {}, row), 0);
    EXPECT_EQ(row.value(0), 3LL);
}

TEST_P(TextSemanticsTest, KeyWidthIsCheckedToo) {
    EXPECT_EQ(insert("中文", "fits"), 0) << describe(sqlca());
    EXPECT_EQ(insert("中文x", "too wide"), -1);
    EXPECT_TRUE(sqlca().SQLErrText.contains("id")) << describe(sqlca());
}

TEST_P(TextSemanticsTest, TextComesBackWithoutTrailingBlanks) {
    ASSERT_EQ(insert("1", "  kwt35   "), 0) << describe(sqlca());
    ASSERT_EQ(insert("2", "abc"), 0) << describe(sqlca());
    EXPECT_EQ(bodyOf("1"), "  kwt35");
    EXPECT_EQ(bodyOf("2"), "abc");
}

struct Comparison {
    const char* name;
    const char* stored;
    const char* op;
    const char* operand;
    bool matches;
};

const Comparison comparisons[] = {
    {"EqualsIsCaseSensitive", "Abc", "=", "abc", false},
    {"EqualsSameText", "Abc", "=", "Abc", true},
    {"EqualsKeepsTrailingBlanksSignificant", "Abc", "=", "Abc ", false},
    {"LikeIsCaseSensitive", "Abc", "LIKE", "a%", false},
    {"LikePercentRun", "Abc", "LIKE", "A%", true},
    {"LikePercentEmptyRun", "Abc", "LIKE", "Abc%", true},
    {"LikeUnderscoreOneAsciiCharacter", "Abc", "LIKE", "A_c", true},
    {"LikeUnderscoreOneChineseCharacter", "主板", "LIKE", "主_", true},
    {"LikeUnderscoreIsNotOneByte", "主板", "LIKE", "主__", false},
    {"LikeInnerPercent", "华硕主板", "LIKE", "%主%", true},
    {"LikeWholeTextOnly", "Abc", "LIKE", "Ab", false},
    {"LikeBackslashEscapesPercent", "100%", "LIKE", "100\\%", true},
    {"LikeEscapedPercentIsLiteral", "1000", "LIKE", "100\\%", false},
    {"LikeBackslashEscapesUnderscore", "a_b", "LIKE", "a\\_b", true},
    {"LikeEscapedUnderscoreIsLiteral", "axb", "LIKE", "a\\_b", false},
    {"LikeBacktracksAfterPercent", "aXbXc", "LIKE", "a%X%c", true},
};

// One semantics on every engine: the same rows match the same conditions.
TEST_P(TextSemanticsTest, EqualsAndLikeAgreeOnEveryEngine) {
    for (const Comparison& c : comparisons) {
        SCOPED_TRACE(c.name);
        const int cleared = sqlca().execute("DELETE FROM note");
        ASSERT_TRUE(cleared == 0 || cleared == 100) << describe(sqlca());
        ASSERT_EQ(insert("1", QString::fromUtf8(c.stored)), 0) << describe(sqlca());
        QVariantList row;
        const QString sql = QString("SELECT count(*) FROM note WHERE body %1 ?").arg(c.op);
        ASSERT_EQ(sqlca().selectInto(sql, {QString::fromUtf8(c.operand)}, row), 0)
            << describe(sqlca());
        EXPECT_EQ(row.value(0), c.matches ? 1LL : 0LL);
    }
}

TEST_P(TextSemanticsTest, LikeOverSeveralRows) {
    for (const char* body : {"Abc", "abc", "Abd", "xAb"})
        ASSERT_EQ(insert(body, body), 0) << describe(sqlca());
    QList<QVariantList> rows;
    ASSERT_EQ(sqlca().select("SELECT id FROM note WHERE body LIKE ? ORDER BY id", {"Ab%"}, rows), 0)
        << describe(sqlca());
    EXPECT_EQ(rows, (QList<QVariantList>{{"Abc"}, {"Abd"}}));
}

TEST_P(TextSemanticsTest, LikeWithEscapeClause) {
    ASSERT_EQ(insert("1", "50%off"), 0) << describe(sqlca());
    ASSERT_EQ(insert("2", "50 off"), 0) << describe(sqlca());
    QList<QVariantList> rows;
    ASSERT_EQ(sqlca().select("SELECT id FROM note WHERE body LIKE ? ESCAPE '!'", {"50!%%"}, rows),
              0)
        << describe(sqlca());
    EXPECT_EQ(rows, QList<QVariantList>{QVariantList{"1"}});

    ASSERT_EQ(insert("3", "a\\b"), 0) << describe(sqlca());
    ASSERT_EQ(sqlca().select("SELECT id FROM note WHERE body LIKE ? ESCAPE ''", {"a\\b"}, rows), 0)
        << describe(sqlca());
    EXPECT_EQ(rows, QList<QVariantList>{QVariantList{"3"}});
    EXPECT_EQ(sqlca().select("SELECT id FROM note WHERE body LIKE ?", {"50\\"}, rows), -1);
}

INSTANTIATE_TEST_SUITE_P(Engines, TextSemanticsTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
