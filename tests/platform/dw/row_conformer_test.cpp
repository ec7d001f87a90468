#include <gtest/gtest.h>

#include <QList>

#include <vector>

#include "platform/dw/ColumnDefinition.h"
#include "platform/dw/RowConformer.h"
#include "platform/text/Decimal.h"

using platform::ColumnDefinition;
using platform::ColumnType;
using platform::Decimal;
using platform::ItemView;
using platform::RowConformer;

namespace {

Decimal amount(const char* text) {
    return *Decimal::fromString(QString::fromLatin1(text));
}

// Rows of one char column read as numbers: a number that repeats down the column keeps its
// text, and one that differs, if only in scale, gets its own.
TEST(RowConformer, NumbersInTextColumnTakeEachRowsOwnText) {
    ColumnDefinition code;
    code.name = QStringLiteral("code");
    code.type = {ColumnType::Kind::Char, 12};
    const QList<ColumnDefinition> columns{code};
    RowConformer conformer(columns);
    const std::vector<std::pair<ItemView, QString>> rows{
        {qint64(2), QStringLiteral("2")},       {qint64(2), QStringLiteral("2")},
        {qint64(3), QStringLiteral("3")},       {qint64(2), QStringLiteral("2")},
        {amount("2"), QStringLiteral("2")},     {amount("2.0"), QStringLiteral("2.0")},
        {amount("2.0"), QStringLiteral("2.0")}, {ItemView(), QString()},
        {qint64(2), QStringLiteral("2")},
    };
    for (const auto& [read, text] : rows) {
        const ItemView items[] = {read};
        const platform::RowValues values = conformer.conform(items);
        EXPECT_EQ(values.at(0).toString(), text) << values.at(0).typeName();
        EXPECT_EQ(values.isNull(0), text.isNull());
    }
}

}  // namespace
