#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include <limits>

#include "platform/dw/RowValues.h"
#include "platform/text/Decimal.h"

using platform::Decimal;
using platform::RowValues;

namespace {

Decimal amount(const char* text) {
    return *Decimal::fromString(QString::fromLatin1(text));
}

// Same type and same value: what a caller reading the item back can tell apart.
::testing::AssertionResult sameVariant(const QVariant& actual, const QVariant& expected) {
    if (actual.metaType() != expected.metaType())
        return ::testing::AssertionFailure()
               << "type " << actual.typeName() << " instead of " << expected.typeName();
    if (expected.metaType() == QMetaType::fromType<Decimal>()) {
        const Decimal a = actual.value<Decimal>();
        const Decimal e = expected.value<Decimal>();
        if (a.units() != e.units() || a.scale() != e.scale())
            return ::testing::AssertionFailure()
                   << a.toString().toStdString() << " instead of " << e.toString().toStdString();
        return ::testing::AssertionSuccess();
    }
    if (expected.metaType() == QMetaType::fromType<QString>() &&
        actual.toString().isNull() != expected.toString().isNull())
        return ::testing::AssertionFailure() << "null and empty text confused";
    if (actual != expected)
        return ::testing::AssertionFailure() << actual.toString().toStdString() << " instead of "
                                             << expected.toString().toStdString();
    return ::testing::AssertionSuccess();
}

struct ValueCase {
    const char* name;
    QVariant value;
};

void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.name;
}

class RowValuesRoundTrip : public ::testing::TestWithParam<ValueCase> {};

// Each value sits between a Chinese text and a number, so that offsets and alignment of the
// texts around it are exercised too.
TEST_P(RowValuesRoundTrip, ReadsBackWhatWasStoredTypeAndAll) {
    const QVariant value = GetParam().value;
    const QVariantList row{QStringLiteral("显卡"), value, qlonglong(7), QStringLiteral("ab")};
    const RowValues values(row);
    ASSERT_EQ(values.size(), 4);
    EXPECT_TRUE(sameVariant(values.at(1), value));
    EXPECT_TRUE(sameVariant(values.at(0), row[0]));
    EXPECT_TRUE(sameVariant(values.at(2), row[2]));
    EXPECT_TRUE(sameVariant(values.at(3), row[3]));
    const RowValues copy(values);
    EXPECT_TRUE(sameVariant(copy.at(1), value));
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfItem, RowValuesRoundTrip,
    ::testing::Values(ValueCase{"null", QVariant()}, ValueCase{"whole", QVariant(qlonglong(-42))},
                      ValueCase{"largestWhole", QVariant(std::numeric_limits<qlonglong>::max())},
                      ValueCase{"double", QVariant(-0.1)},
                      ValueCase{"negativeZero", QVariant(-0.0)},
                      ValueCase{"decimal", amount("350.50").toVariant()},
                      ValueCase{"decimalNegative", amount("-0.05").toVariant()},
                      ValueCase{"decimal18Digits", amount("-0.123456789012345678").toVariant()},
                      ValueCase{"decimalNoScale", amount("999999999999999999").toVariant()},
                      ValueCase{"date", QVariant(QDate(2004, 5, 12))},
                      ValueCase{"invalidDate", QVariant(QDate())},
                      ValueCase{"latin1", QVariant(QStringLiteral("040512083000"))},
                      ValueCase{"latin1Accented", QVariant(QStringLiteral("caf\u00e9"))},
                      ValueCase{"chinese", QVariant(QStringLiteral("七彩虹 显卡 GT730"))},
                      ValueCase{"latin1OfOddLength", QVariant(QStringLiteral("A001 caf\u00e9"))},
                      ValueCase{"chineseAfterFourLatin1", QVariant(QStringLiteral("GT730 显卡"))},
                      ValueCase{"chineseLast", QVariant(QStringLiteral("GT730显"))},
                      ValueCase{"emptyText", QVariant(QStringLiteral(""))},
                      ValueCase{"nullText", QVariant(QString())},
                      ValueCase{"dateTime", QVariant(QDateTime(QDate(2004, 5, 12), QTime(8, 30)))},
                      ValueCase{"bool", QVariant(true)}, ValueCase{"int", QVariant(5)}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST(RowValues, SetReplacesOneItemAndKeepsTheOthers) {
    RowValues values(QVariantList{QStringLiteral("A001"), amount("1.00").toVariant(), QVariant(),
                                  QStringLiteral("王五"), QVariant(QDateTime())});
    values.set(1, amount("2.50").toVariant());
    values.set(2, QStringLiteral("新的很长的一段文字"));
    values.set(0, QStringLiteral("B"));
    values.set(4, qlonglong(3));
    values.set(3, QVariant());
    EXPECT_TRUE(sameVariant(values.at(0), QStringLiteral("B")));
    EXPECT_TRUE(sameVariant(values.at(1), amount("2.50").toVariant()));
    EXPECT_TRUE(sameVariant(values.at(2), QStringLiteral("新的很长的一段文字")));
    EXPECT_TRUE(sameVariant(values.at(3), QVariant()));
    EXPECT_TRUE(sameVariant(values.at(4), QVariant(qlonglong(3))));
}

// A text set among texts of both widths and a value kept as a QVariant of its own: everything
// else reads back unchanged, whatever width the new text has.
TEST(RowValues, SettingATextKeepsTheOtherTextsAndValues) {
    RowValues values(QVariantList{QStringLiteral("显卡"), QStringLiteral("A001"), QVariant(true),
                                  QStringLiteral("七彩虹"), amount("9.99").toVariant()});
    for (const QString& text :
         {QStringLiteral("B"), QStringLiteral("主板主板"), QString(), QStringLiteral("")}) {
        values.set(1, text);
        EXPECT_TRUE(sameVariant(values.at(1), text)) << text.toStdString();
        EXPECT_TRUE(sameVariant(values.at(0), QStringLiteral("显卡")));
        EXPECT_TRUE(sameVariant(values.at(2), QVariant(true)));
        EXPECT_TRUE(sameVariant(values.at(3), QStringLiteral("七彩虹")));
        EXPECT_TRUE(sameVariant(values.at(4), amount("9.99").toVariant()));
    }
    values.set(0, QVariant(QDate(2005, 2, 1)));
    EXPECT_TRUE(sameVariant(values.at(0), QVariant(QDate(2005, 2, 1))));
    EXPECT_TRUE(sameVariant(values.at(3), QStringLiteral("七彩虹")));
}

TEST(RowValues, CopiesAreIndependent) {
    RowValues original(QVariantList{QStringLiteral("王五"), QVariant(true), qlonglong(1)});
    RowValues copy = original;
    copy.set(0, QStringLiteral("赵六"));
    copy.set(1, QVariant(false));
    copy.set(2, qlonglong(2));
    EXPECT_EQ(original.toList(), (QVariantList{QStringLiteral("王五"), true, qlonglong(1)}));
    EXPECT_EQ(copy.toList(), (QVariantList{QStringLiteral("赵六"), false, qlonglong(2)}));
    RowValues moved = std::move(copy);
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(moved.size(), 3);
}

struct SameCase {
    const char* name;
    QVariant a;
    QVariant b;
    std::optional<bool> same;
};

void PrintTo(const SameCase& c, std::ostream* out) {
    *out << c.name;
}

class RowValuesSameItem : public ::testing::TestWithParam<SameCase> {};

TEST_P(RowValuesSameItem, TellsEqualStoredFormsApartOrLeavesItToTheValues) {
    const SameCase& c = GetParam();
    const RowValues a(QVariantList{c.a});
    const RowValues b(QVariantList{c.b});
    EXPECT_EQ(a.sameItem(0, b), c.same);
}

INSTANTIATE_TEST_SUITE_P(
    StoredForms, RowValuesSameItem,
    ::testing::Values(
        SameCase{"sameLatin1", QStringLiteral("A001"), QStringLiteral("A001"), true},
        SameCase{"otherLatin1", QStringLiteral("A001"), QStringLiteral("A002"), false},
        SameCase{"prefix", QStringLiteral("A00"), QStringLiteral("A001"), false},
        SameCase{"sameChinese", QStringLiteral("王五"), QStringLiteral("王五"), true},
        SameCase{"chineseAndLatin1", QStringLiteral("王五"), QStringLiteral("A"), false},
        SameCase{"bothNull", QVariant(), QVariant(), true},
        SameCase{"nullAndText", QVariant(), QStringLiteral(""), false},
        SameCase{"sameScale", amount("1.50").toVariant(), amount("1.50").toVariant(), true},
        SameCase{"otherScale", amount("1.50").toVariant(), amount("1.5").toVariant(), std::nullopt},
        SameCase{"wholeAndDecimal", QVariant(qlonglong(2)), amount("2.00").toVariant(),
                 std::nullopt},
        SameCase{"doubles", QVariant(0.0), QVariant(-0.0), std::nullopt}),
    [](const ::testing::TestParamInfo<SameCase>& info) { return info.param.name; });

struct CompareCase {
    const char* name;
    QVariant a;
    QVariant b;
    std::optional<int> order;
};

void PrintTo(const CompareCase& c, std::ostream* out) {
    *out << c.name;
}

class RowValuesCompareItem : public ::testing::TestWithParam<CompareCase> {};

TEST_P(RowValuesCompareItem, OrdersStoredFormsAsSortingDoesOrLeavesItToTheValues) {
    const CompareCase& c = GetParam();
    const RowValues a(QVariantList{c.a});
    const RowValues b(QVariantList{c.b});
    EXPECT_EQ(a.compareItem(0, b), c.order);
    if (c.order) {
        EXPECT_EQ(b.compareItem(0, a), -*c.order);
    }
}

INSTANTIATE_TEST_SUITE_P(
    StoredForms, RowValuesCompareItem,
    ::testing::Values(
        CompareCase{"asciiLess", QStringLiteral("A001"), QStringLiteral("A002"), -1},
        CompareCase{"asciiEqual", QStringLiteral("A001"), QStringLiteral("A001"), 0},
        CompareCase{"prefixFirst", QStringLiteral("A00"), QStringLiteral("A001"), -1},
        CompareCase{"upperBeforeLower", QStringLiteral("B"), QStringLiteral("a"), -1},
        CompareCase{"nullFirst", QVariant(), QStringLiteral(""), -1},
        CompareCase{"bothNull", QVariant(), QVariant(), 0},
        CompareCase{"wholeNumbers", QVariant(qlonglong(-5)), QVariant(qlonglong(3)), -1},
        CompareCase{"decimalsOfOneScale", amount("-1.50").toVariant(), amount("-1.49").toVariant(),
                    -1},
        CompareCase{"dates", QVariant(QDate(2004, 1, 2)), QVariant(QDate(2004, 1, 1)), 1},
        CompareCase{"accentedLatin1", QStringLiteral("caf\u00e9"), QStringLiteral("cafe"),
                    std::nullopt},
        CompareCase{"chinese", QStringLiteral("中"), QStringLiteral("阿"), std::nullopt},
        CompareCase{"decimalsOfTwoScales", amount("1.5").toVariant(), amount("1.50").toVariant(),
                    std::nullopt},
        CompareCase{"doubles", QVariant(1.0), QVariant(2.0), std::nullopt},
        CompareCase{"textAndNumber", QStringLiteral("1"), QVariant(qlonglong(1)), std::nullopt}),
    [](const ::testing::TestParamInfo<CompareCase>& info) { return info.param.name; });

}  // namespace
