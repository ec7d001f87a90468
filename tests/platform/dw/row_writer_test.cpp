#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include "platform/dw/RowBlockPool.h"
#include "platform/dw/RowValues.h"
#include "platform/dw/RowWriter.h"
#include "platform/text/Decimal.h"

using platform::Decimal;
using platform::RowValues;
using platform::RowWriter;

namespace {

// Every item of `written` reads back as the same item of `packed`, and compares as stored alike.
void expectSameRow(const RowValues& written, const RowValues& packed) {
    ASSERT_EQ(written.size(), packed.size());
    for (int i = 0; i < packed.size(); ++i) {
        EXPECT_EQ(written.at(i).metaType(), packed.at(i).metaType()) << "item " << i;
        EXPECT_EQ(written.at(i), packed.at(i)) << "item " << i;
        EXPECT_EQ(written.sameItem(i, packed), packed.sameItem(i, packed)) << "item " << i;
    }
}

// Texts of both widths from both kinds of source, numbers, a null and values kept as QVariants,
// one item set twice: the row is the one packed of the same values.
TEST(RowWriter, WritesTheRowThatPackingTheSameValuesGives) {
    const QString wideLatin1 = QStringLiteral("caf\u00e9");
    const QString chinese = QStringLiteral("七彩虹 显卡");
    const QDateTime time(QDate(2004, 5, 12), QTime(8, 30));
    RowWriter writer(8);
    writer.setText(0, QLatin1StringView("A001"));
    writer.setText(1, QStringView(wideLatin1));
    writer.setText(2, QStringView(chinese));
    writer.set(3, QVariant(true));
    writer.set(3, QDate());
    writer.setDecimal(4, Decimal::fromUnits(-5, 2));
    writer.setLong(5, -42);
    writer.set(6, QVariant(time));
    platform::RowBlockPool pool;
    const RowValues written = writer.take(&pool);
    const QVariantList values{QStringLiteral("A001"),
                              wideLatin1,
                              chinese,
                              QVariant(QDate()),
                              Decimal::fromUnits(-5, 2).toVariant(),
                              qlonglong(-42),
                              QVariant(time),
                              QVariant()};
    expectSameRow(written, RowValues(values));
}

// The writer starts every row from nulls, and a taken row keeps its values when the writer
// goes on to the next one.
TEST(RowWriter, EachTakenRowStandsOnItsOwn) {
    const QString first = QStringLiteral("主板");
    RowWriter writer(3);
    writer.setText(0, QStringView(first));
    writer.set(1, QVariant(QDateTime(QDate(2005, 2, 1), QTime(9, 0))));
    writer.setLong(2, 7);
    const RowValues row = writer.take();
    writer.setLong(2, 8);
    const RowValues next = writer.take();
    expectSameRow(row, RowValues(QVariantList{first, QDateTime(QDate(2005, 2, 1), QTime(9, 0)),
                                              qlonglong(7)}));
    expectSameRow(next, RowValues(QVariantList{QVariant(), QVariant(), qlonglong(8)}));
}

}  // namespace
