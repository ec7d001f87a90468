#include <gtest/gtest.h>

#include "expression_table.h"
#include "platform/dw/Expression.h"
#include "platform/dw/Quote.h"

using platform::Expression;
using platform::quoteString;

namespace {

TEST(QuoteString, LiteralReadsBackAsTheSameText) {
    const TableContext table({"x"}, {{QVariant()}});
    const QString values[] = {"",     "内存", "O'Neil",    "say \"hi\"", "a~b",
                              "~",    "~'",   "'",         "''",         "a~~'~\"b",
                              "end~", "~t~n", "tab\there", "line\nnext", "  blanks  "};
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        EXPECT_TRUE(
            sameValue(Expression::compile(quoteString(value), table).evaluate(table, 1), value));
    }
}

TEST(QuoteString, FilterBuiltFromANameWithQuotesSelectsExactlyThatName) {
    const QString names[] = {"O'Neil", "O", "O'Neil'", "~'", "'", "~", "O~'Neil", "Neil"};
    std::vector<std::vector<QVariant>> rows;
    for (const QString& name : names)
        rows.push_back({name});
    const TableContext table({"pjmc"}, rows);
    for (int wanted = 0; wanted < int(std::size(names)); ++wanted) {
        SCOPED_TRACE(names[wanted].toStdString());
        const Expression filter = Expression::compile("pjmc=" + quoteString(names[wanted]), table);
        for (int row = 1; row <= table.rowCount(); ++row)
            EXPECT_EQ(filter.isTrue(table, row), row == wanted + 1) << "row " << row;
    }
}

}  // namespace
