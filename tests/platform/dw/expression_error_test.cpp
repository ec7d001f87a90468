/*
 * Texts that must not compile are handed to expectError(), which requires an ExpressionError with
 * the right position and message. Malformed texts are listed in one table, while texts nested
 * thousands of levels deep run as a parameterized test. A further test takes nesting just under
 * the limit and evaluates it, so the limit is checked from both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "expression_table.h"
#include "platform/dw/Expression.h"

using platform::Expression;
using platform::ExpressionError;

namespace {

// The position counts characters from 1, and fault needs to be only a part of the message.
struct ErrorCase {
    QString text;
    int position;
    QString fault;
};

// Passes only when compile() throws an ExpressionError. An exception of another type is not caught
// here, so it fails the test as well.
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
    // No rows are needed, because the faults are raised while compiling.
    const TableContext table({"pjmc", "sl"});
    // A fault at the end of the text lies one past its last character: "sl + " has five
    // characters, so the missing value is reported at 6.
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

QString repeated(const QString& part, int times) {
    QString result;
    for (int i = 0; i < times; ++i)
        result += part;
    return result;
}

struct DeepCase {
    const char* name;
    QString text;
    int position;
};

// GoogleTest finds this by its name and the argument's namespace, and prints the short name
// instead of a text of tens of thousands of characters.
void PrintTo(const DeepCase& c, std::ostream* out) {
    *out << c.name;
}

class ExpressionDepth : public ::testing::TestWithParam<DeepCase> {};

// Text nested past the limit is refused where the limit is passed, without exhausting the stack.
TEST_P(ExpressionDepth, NestingPastTheLimitIsAFault) {
    const TableContext table({"sl"});
    expectError({GetParam().text, GetParam().position, "nested deeper than 256 levels"}, table);
}

const int kTooDeep = 10000;

// The positions follow from the length of the repeated part. The 257th "(" is at 257 and the 257th
// "abs(" at 256 * 4 + 1 = 1025. Signs, "not" and chained operators are refused at the 256th: "not
// " at 255 * 4 + 1 = 1021, and " + sl" has its plus at 5 * 256 - 1 = 1279.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExpressionDepth,
    ::testing::Values(
        DeepCase{"parentheses", repeated("(", kTooDeep) + "1" + repeated(")", kTooDeep), 257},
        DeepCase{"minus", repeated("-", kTooDeep) + "sl", 256},
        DeepCase{"plus", repeated("+", kTooDeep) + "sl", 256},
        DeepCase{"not", repeated("not ", kTooDeep) + "sl", 1021},
        DeepCase{"arguments", repeated("abs(", kTooDeep) + "sl" + repeated(")", kTooDeep), 1025},
        DeepCase{"operator chain", "sl" + repeated(" + sl", kTooDeep), 1279}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names may not hold blanks, so "operator chain" becomes "operator_chain".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(ExpressionDepthLimit, NestingUpToTheLimitIsTaken) {
    const TableContext table({"sl"}, {{qint64(2)}});
    // One level below the 256th operator, which is refused. The chain has 255 plus signs and so
    // 256 operands of 2, giving 512.
    const int levels = 255;
    const Expression nested =
        Expression::compile(repeated("(", levels) + "sl" + repeated(")", levels), table);
    EXPECT_EQ(nested.evaluate(table, 1).toLongLong(), 2);
    const Expression chain = Expression::compile("sl" + repeated(" + sl", levels), table);
    EXPECT_EQ(chain.evaluate(table, 1).toLongLong(), 2 * (levels + 1));
}

TEST(ExpressionErrors, TextBuiltByPlainConcatenationBreaksOnAQuote) {
    // The text becomes pjmc='O'Neil', where the inner quote closes the literal at character 8 and
    // leaves a stray word at 9. A quote within a value has to be escaped with a tilde.
    const TableContext table({"pjmc"});
    expectError({QStringLiteral("pjmc='") + "O'Neil" + "'", 9, "unexpected 'Neil'"}, table);
}

}  // namespace
