// Random and mutated expression texts: each is either refused with an ExpressionError that
// points into the text, or parsed, bound and evaluated on every row without any other
// exception. Run under the sanitizers, a fault in memory or arithmetic ends the run as well.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <limits>
#include <random>
#include <vector>

#include "expression_table.h"
#include "platform/dw/Expression.h"

using platform::Expression;
using platform::ExpressionError;

namespace {

// With the seed fixed, a run repeats the same texts on the same standard library;
// uniform_int_distribution is left to the implementation, so another library may turn the same
// engine output into other texts.
constexpr unsigned kSeed = 20041205;
constexpr int kRandomTexts = 20000;
constexpr int kMutatedTexts = 20000;

// Rows with nulls, extremes of every kind and texts that look like numbers and dates.
TableContext extremes() {
    // Values stand in the order of the six column names. sl holds both ends of qint64, where
    // negating, adding or multiplying can overflow, and rate holds 1e308, negative infinity and
    // NaN.
    TableContext table({"name", "dj", "sl", "rate", "rq", "flag"},
                       {
                           {"内存", amount("12.50"), qint64(3), 0.5, "2004/02/28", true},
                           {QString(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
                           {"-1e400", amount("999999999999999999"),
                            std::numeric_limits<qint64>::max(), 1e308, "2004/13/45", false},
                           {"9223372036854775808", amount("-0.000000000000000001"),
                            std::numeric_limits<qint64>::min(),
                            -std::numeric_limits<double>::infinity(), "", true},
                           {"~'\"", amount("-999999999999999999"), qint64(0),
                            std::numeric_limits<double>::quiet_NaN(), "0000/00/00", false},
                       });
    // No two neighbouring rows share a value of flag, so grouping by it breaks at each row.
    table.setGroupColumns({"flag"});
    // Five rows at two to a page need more than one page.
    table.setRowsPerPage(2);
    return table;
}

// Function names bring their opening parenthesis but no closing one, so random texts are often
// unbalanced. With six columns, #1 and #6 are the outer ones and #0 and #7 lie just beyond them;
// likewise 9223372036854775807 is the largest qint64 and the next piece is one more.
const QStringList kPieces = {
    "name",
    "dj",
    "sl",
    "rate",
    "rq",
    "flag",
    "nosuch",
    "#1",
    "#6",
    "#7",
    "#0",
    "0",
    "1",
    "-1",
    "2",
    "255",
    "256",
    "9223372036854775807",
    "9223372036854775808",
    "999999999999999999.99",
    "0.000000000000000001",
    "1e308",
    "1e400",
    "1e-400",
    ".5",
    "1.",
    "'a'",
    "'内存'",
    "''",
    "\"~\"\"",
    "'~065'",
    "'~'",
    "'2004/02/28'",
    "'12.5'",
    "true",
    "false",
    "+",
    "-",
    "*",
    "/",
    "^",
    "=",
    "<>",
    "<",
    ">",
    "<=",
    ">=",
    " and ",
    " or ",
    "not ",
    "(",
    ")",
    ",",
    " ",
    " for all",
    " for group 1",
    " for group 99",
    "if(",
    "mod(",
    "abs(",
    "round(",
    "truncate(",
    "getrow()",
    "rowcount()",
    "currentrow()",
    "rgb(",
    "len(",
    "trim(",
    "lefttrim(",
    "righttrim(",
    "left(",
    "right(",
    "mid(",
    "pos(",
    "upper(",
    "lower(",
    "string(",
    "number(",
    "dec(",
    "integer(",
    "long(",
    "isnull(",
    "isnumber(",
    "today()",
    "now()",
    "year(",
    "month(",
    "day(",
    "date(",
    "relativedate(",
    "page()",
    "pagecount()",
    "gettext()",
    "describe(",
    "sum(",
    "avg(",
    "count(",
    "max(",
    "min(",
};

// Well-formed expressions over the columns of extremes(), so that a few edits still leave much for
// the binder and evaluator. Some meet an edge unedited: the last one divides by sl - 3, which is
// zero in the first row.
const QStringList kSeeds = {
    "if (mod(getrow(),2)=0,rgb(255,255,255),rgb(180,255,200))",
    "if (sl<0,rgb(250,50,80),if (mod(getrow(),2)=0,rgb(255,255,255),rgb(180,255,200)))",
    "if(name='出库',rgb(250,0,0),if (name='入库',rgb(0,0,250),rgb(0,200,0)))",
    "sum(dj * sl for all)",
    "avg(dj for group 1) - max(sl for all) / count(rate for all)",
    "string(year(today()))+'年'+string(month(today()))+'月'+string(day(today()))+'日'",
    "round(dj * sl ^ 2, 2) + truncate(rate, 1)",
    "mid(name, 2, len(trim(name))) + string(dj, '#,##0.00')",
    "not isnull(rq) and relativedate(date(rq), sl) > today() or flag",
    "integer(gettext()) >= 0 and long(describe('t_1.Text')) <> 1",
    "page() = pagecount() and pos(upper(name), lower('A'), 2) = 0",
    "dec(number('12.5')) * -dj / (sl - 3)",
};

// One engine serves both tests, so the mutated texts depend on how many draws came before. Running
// the second test alone gives other texts than running both; repeat a failure with the same
// selection of tests.
std::mt19937& generator() {
    static std::mt19937 engine(kSeed);
    return engine;
}

// Gives 0 to bound - 1. The bound must be at least 1, as the distribution needs a range that is
// not reversed.
int below(int bound) {
    return std::uniform_int_distribution<int>(0, bound - 1)(generator());
}

QString randomText() {
    QString text;
    // One to 24 pieces are joined without separators, so neighbours may fuse into a new token: "1"
    // and "255" make 1255.
    const int pieces = 1 + below(24);
    for (int i = 0; i < pieces; ++i)
        text += kPieces[below(int(kPieces.size()))];
    return text;
}

QChar randomCharacter() {
    static const QString kCharacters = QStringLiteral("()'\",~+-*/^=<>.#0123456789eE aZ_内\t\n");
    // One draw in eight takes any UTF-16 unit, including NUL and half of a surrogate pair.
    if (below(8) == 0)
        return QChar(char16_t(below(0x10000)));
    return kCharacters[below(int(kCharacters.size()))];
}

QString mutated(QString text) {
    const int edits = 1 + below(4);
    for (int i = 0; i < edits; ++i) {
        // The + 1 lets an edit fall at the very end and keeps the bound valid when an earlier edit
        // has emptied the text. For ten characters and at = 7, length is 0 to 3.
        const int at = below(int(text.size()) + 1);
        const int length = below(int(text.size()) - at + 1);
        switch (below(5)) {
            case 0:
                text.remove(at, length);
                break;
            case 1:
                text.insert(at, randomCharacter());
                break;
            case 2:
                text.insert(at, kPieces[below(int(kPieces.size()))]);
                break;
            case 3:
                // Repeating a slice makes long and deeply nested texts: a lone "(" becomes up to
                // 101 in a row.
                text.insert(at, text.mid(at, length).repeated(1 + below(100)));
                break;
            default:
                // at may equal the size, which is a place to insert but no character to replace;
                // that edit changes nothing.
                if (at < text.size())
                    text[at] = randomCharacter();
                break;
        }
    }
    return text;
}

// The fault of `text`, or an empty string when it parses, binds and evaluates.
std::string tryText(const QString& text, TableContext& table) {
    Expression expression;
    try {
        // Only compiling may refuse a text. An ExpressionError thrown later by evaluate is outside
        // this try and reaches the caller as a fault.
        expression = Expression::compile(text, table);
    } catch (const ExpressionError& error) {
        // Positions count from 1, and one past the last character is accepted for a text that
        // breaks off: "1+" allows 1 to 3.
        if (error.position() < 1 || error.position() > text.size() + 1)
            return "error position " + std::to_string(error.position()) + " is outside the text";
        return {};
    }
    for (int row = 1; row <= table.rowCount(); ++row) {
        table.setCurrentRow(row);
        const QVariant first = expression.evaluate(table, row);
        const QVariant again = expression.evaluate(table, row);
        // Two nulls agree. NaN differs from itself, so values that compare unequal count as
        // different only if their texts differ too.
        if (first.isValid() != again.isValid() ||
            (first.isValid() && first != again && first.toString() != again.toString()))
            return "row " + std::to_string(row) + " gives two values";
    }
    return {};
}

void expectHandled(const QString& text, TableContext& table) {
    try {
        const std::string fault = tryText(text, table);
        EXPECT_TRUE(fault.empty()) << fault << ": " << text.toStdString();
    } catch (const std::exception& error) {
        ADD_FAILURE() << "threw " << error.what() << ": " << text.toStdString();
    }
}

TEST(ExpressionFuzz, RandomTextsAreParsedOrRefused) {
    TableContext table = extremes();
    // The loop ends at the first failing text, whose message holds the whole expression. The table
    // is reused, which works because tryText sets the current row before each evaluation.
    for (int i = 0; i < kRandomTexts && !HasFailure(); ++i)
        expectHandled(randomText(), table);
}

TEST(ExpressionFuzz, MutatedShopExpressionsAreParsedOrRefused) {
    TableContext table = extremes();
    for (int i = 0; i < kMutatedTexts && !HasFailure(); ++i)
        expectHandled(mutated(kSeeds[below(int(kSeeds.size()))]), table);
}

}  // namespace
