#include <gtest/gtest.h>

#include "expression_table.h"
#include "platform/dw/Expression.h"

using platform::Expression;
using platform::ExpressionError;

namespace {

struct ErrorCase {
    QString text;
    int position;
    QString fault;
};

void expectError(const ErrorCase& c, const TableContext& table) {
    SCOPED_TRACE(c.text.toStdString());
    try {
        Expression::compile(c.text, table);
        ADD_FAILURE() << "accepted";
    } catch (const ExpressionError& error) {
        EXPECT_EQ(error.position(), c.position) << error.what();
        EXPECT_TRUE(error.message().contains(c.fault)) << error.what();
    }
}

TEST(ExpressionErrors, MalformedTextNamesTheFaultAndItsPosition) {
    const TableContext table({"pjmc", "sl"});
    const ErrorCase cases[] = {
        {"pjmc='abc", 6, "unterminated string"},
        {"pjmc=\"abc'", 6, "unterminated string"},
        {"(sl + 1", 8, "expected ')'"},
        {"sl + ", 6, "expected a value"},
        {"sl 1", 4, "unexpected '1'"},
        {"sl = 1)", 7, "unexpected ')'"},
        {"sl ! 1", 4, "unexpected character '!'"},
        {"if(sl = 1, 2)", 1, "if() takes 3 argument(s), not 2"},
        {"mid('abc')", 1, "mid() takes 2 to 3 argument(s), not 1"},
        {"foo(sl)", 1, "unknown function 'foo'"},
        {"sum(sl for page)", 12, "expected 'all' or 'group N'"},
        {"sum(sl for group 0)", 18, "expected a group number"},
        {"sum(sum(sl) for all)", 5, "cannot hold another aggregate"},
        {"mod(sl 2)", 8, "expected ',' or ')'"},
        {"sl = and", 6, "expected a value"},
        {"#0", 1, "bad column number"},
        {"pjmc='a' + ppx", 12, "unknown column 'ppx'"},
    };
    for (const ErrorCase& c : cases)
        expectError(c, table);
}

TEST(ExpressionErrors, TextBuiltByPlainConcatenationBreaksOnAQuote) {
    const TableContext table({"pjmc"});
    expectError({QStringLiteral("pjmc='") + "O'Neil" + "'", 9, "unexpected 'Neil'"}, table);
}

}  // namespace
