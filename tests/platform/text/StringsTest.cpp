#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "TextPrinters.h"
#include "platform/text/Strings.h"

using namespace platform;

namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

struct TextCase {
    const char* name;
    std::function<QString()> call;
    QString expected;
};

void expectAll(std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString result = c.call();
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(result.isNull(), c.expected.isNull());
    }
}

// A character whose second GBK byte is 'a' (0x61): a byte search would find 'a' inside it.
const QString kTrailA = u("癮");

TEST(Len, CountsGbkBytes) {
    const struct {
        const char* name;
        QString text;
        int bytes;
    } cases[] = {
        {"ascii", "abc", 3},       {"chinese counts two", u("中文"), 4}, {"mixed", u("中a文 "), 6},
        {"empty", QString(""), 0}, {"null counts zero", QString(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(len(c.text), c.bytes);
    }
}

TEST(Cut, CutInsideACharacterLeavesItOut) {
    const QString s = u("中文ab");  // bytes: 中 1-2, 文 3-4, a 5, b 6
    expectAll({
        {"left on a boundary", [&] { return left(s, 4); }, u("中文")},
        {"left inside 文", [&] { return left(s, 3); }, u("中")},
        {"left inside the first", [&] { return left(s, 1); }, QString("")},
        {"left beyond the end", [&] { return left(s, 99); }, s},
        {"left of zero", [&] { return left(s, 0); }, QString("")},
        {"right on a boundary", [&] { return right(u("ab中文"), 4); }, u("中文")},
        {"right inside 中", [&] { return right(u("ab中文"), 3); }, u("文")},
        {"right of all", [&] { return right(u("ab中文"), 6); }, u("ab中文")},
        {"mid from a character", [&] { return mid(s, 3); }, u("文ab")},
        {"mid starting inside 中", [&] { return mid(s, 2); }, u("文ab")},
        {"mid ending inside 文", [&] { return mid(s, 1, 3); }, u("中")},
        {"mid on both halves", [&] { return mid(s, 2, 2); }, QString("")},
        {"mid of one byte", [&] { return mid(s, 5, 1); }, u("a")},
        {"mid past the end", [&] { return mid(s, 7); }, QString("")},
        {"mid from zero", [&] { return mid(s, 0, 2); }, QString("")},
        {"mid of a huge length", [&] { return mid(s, 6, std::numeric_limits<int>::max()); },
         u("b")},
        {"mid of a date text", [] { return mid(u("2004/05/12"), 6, 2); }, u("05")},
    });
}

TEST(NullPropagation, TextFunctionsGiveNullForNull) {
    const QString null;
    expectAll({
        {"left", [&] { return left(null, 2); }, QString()},
        {"right", [&] { return right(null, 2); }, QString()},
        {"mid", [&] { return mid(null, 1, 2); }, QString()},
        {"trim", [&] { return trim(null); }, QString()},
        {"leftTrim", [&] { return leftTrim(null); }, QString()},
        {"rightTrim", [&] { return rightTrim(null); }, QString()},
        {"fill", [&] { return fill(null, 3); }, QString()},
        {"empty is not null: left", [] { return left(QString(""), 2); }, QString("")},
        {"empty is not null: trim", [] { return trim(QString("")); }, QString("")},
    });
    EXPECT_TRUE(isNull(null));
    EXPECT_FALSE(isNull(QString("")));
    EXPECT_EQ(pos(null, "a"), 0);
}

TEST(Pos, FindsBytePositions) {
    const struct {
        const char* name;
        QString s;
        QString find;
        int start;
        int expected;
    } cases[] = {
        {"ascii", "abcabc", "c", 1, 3},
        {"from a start", "abcabc", "c", 4, 6},
        {"chinese substring", u("中文ab中文"), u("文"), 1, 3},
        {"after a chinese start", u("中文ab中文"), u("文"), 4, 9},
        {"start inside a character", u("中文"), u("文"), 2, 3},
        {"absent", "abc", "d", 1, 0},
        {"empty find", "abc", "", 1, 0},
        {"start past the end", "abc", "a", 9, 0},
        {"start below one", "abc", "a", 0, 0},
        {"never inside a character", u("x") + kTrailA, "a", 1, 0},
        {"after a character with a trail a", kTrailA + "a", "a", 1, 3},
        {"case matters", "ABC", "b", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pos(c.s, c.find, c.start), c.expected);
    }
}

TEST(Trim, RemovesBlanksOnly) {
    expectAll({
        {"both sides", [] { return trim("  a b  "); }, "a b"},
        {"left", [] { return leftTrim("  a  "); }, "a  "},
        {"right", [] { return rightTrim("  a  "); }, "  a"},
        {"tab is kept", [] { return trim("\ta "); }, "\ta"},
        {"ideographic space is kept", [] { return trim(u("\u3000中 ")); }, u("\u3000中")},
        {"only blanks", [] { return trim("   "); }, QString("")},
    });
}

TEST(Fill, RepeatsToByteLength) {
    expectAll({
        {"ascii", [] { return fill("ab", 5); }, "ababa"},
        {"chinese stops before a cut", [] { return fill(u("中"), 5); }, u("中中")},
        {"mixed", [] { return fill(u("a中"), 4); }, u("a中a")},
        {"zero", [] { return fill("x", 0); }, QString("")},
        {"empty pattern", [] { return fill("", 4); }, QString("")},
        {"space", [] { return space(3); }, "   "},
        {"negative space", [] { return space(-1); }, QString("")},
    });
}

}  // namespace
