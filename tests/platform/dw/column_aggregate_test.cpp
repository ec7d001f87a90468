#include <gtest/gtest.h>

#include "platform/dw/DataStore.h"
#include "platform/dw/DefinitionLoader.h"
#include "platform/dw/ExpressionValue.h"
#include "platform/text/Decimal.h"

namespace {

// Sales lines grouped by assembly: an amount, a count and a weight, some of them null.
platform::DataWindowDefinition salesLines() {
    return platform::DefinitionLoader::parse(R"json({
        "name": "dw_lines", "style": "group", "select": "SELECT zjh, je, sl, zl FROM khb",
        "columns": [
            {"name": "zjh", "type": "char(4)"}, {"name": "je", "type": "decimal(2)"},
            {"name": "sl", "type": "long"}, {"name": "zl", "type": "number"}
        ],
        "groups": [{"columns": ["zjh"]}]
    })json",
                                             "dw_lines.json");
}

struct Line {
    const char* zjh;
    const char* je;  // nullptr: null
    QVariant sl;
    QVariant zl;
};

const Line lines[] = {
    {"A", "1.25", qlonglong(2), 0.5},       {"A", nullptr, qlonglong(3), QVariant()},
    {"A", "2.10", QVariant(), 1.25},        {"B", "-0.35", qlonglong(7), 2.0},
    {"B", nullptr, QVariant(), QVariant()}, {"C", nullptr, QVariant(), QVariant()},
};

struct Case {
    const char* expression;
    int row;
    const char* expected;
};

// Decimal, whole and double columns add up exactly as their values do; nulls are left out,
// and a group with none gives 0.
const Case cases[] = {
    {"sum(je for group 1)", 1, "3.35"}, {"sum(je for group 1)", 4, "-0.35"},
    {"sum(je for group 1)", 6, "0"},    {"sum(je for all)", 2, "3"},
    {"sum(sl for group 1)", 3, "5"},    {"sum(sl for group 1)", 5, "7"},
    {"sum(zl for all)", 1, "3.75"},     {"avg(sl for all)", 1, "4"},
    {"count(je for all)", 1, "3"},      {"sum(je * 2 for group 1)", 2, "6.7"},
};

TEST(ColumnAggregates, AddUpTheStoredNumbers) {
    platform::DataStore dw;
    dw.setDefinition(salesLines());
    for (const Line& line : lines) {
        const int row = dw.insertRow(0);
        dw.setItem(row, 1, QString::fromLatin1(line.zjh));
        if (line.je)
            dw.setItem(row, 2,
                       platform::Decimal::fromString(QString::fromLatin1(line.je))->toVariant());
        dw.setItem(row, 3, line.sl);
        dw.setItem(row, 4, line.zl);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        SCOPED_TRACE(c.row);
        EXPECT_EQ(platform::ExpressionValue::toText(
                      dw.evaluate(QString::fromLatin1(c.expression), c.row)),
                  QString::fromLatin1(c.expected));
    }
}

}  // namespace
