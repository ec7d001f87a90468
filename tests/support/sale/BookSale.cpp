#include "support/sale/BookSale.h"

#include <gtest/gtest.h>

#include "platform/db/Transaction.h"
#include "platform/dw/DataStore.h"
#include "support/db/TestDatabase.h"

namespace testsupport {

namespace {

// Appends `line` to the line list with its part's columns, as a double-click on the part does.
void addLine(platform::Transaction& sqlca, platform::DataStore& dw_2, const SaleLine& line) {
    QVariantList part;
    ASSERT_EQ(sqlca.selectInto(QStringLiteral("SELECT pjmc, pp, gg, dj, pxq, gys, in_price FROM "
                                              "pjb WHERE xlh = ?"),
                               {line.xlh}, part),
              0)
        << line.xlh.toStdString() << ": " << describe(sqlca);
    const platform::Decimal dj = line.dj.isEmpty() ? platform::Decimal::fromVariant(part.value(3))
                                                   : *platform::Decimal::fromString(line.dj);
    const int row = dw_2.insertRow(0);
    dw_2.setItem(row, QStringLiteral("xlh"), line.xlh);
    dw_2.setItem(row, QStringLiteral("pjmc"), part.value(0));
    dw_2.setItem(row, QStringLiteral("pp"), part.value(1));
    dw_2.setItem(row, QStringLiteral("gg"), part.value(2));
    dw_2.setItem(row, QStringLiteral("pxq"), part.value(4));
    dw_2.setItem(row, QStringLiteral("gys"), part.value(5));
    dw_2.setItem(row, QStringLiteral("in_price"), part.value(6));
    dw_2.setItem(row, QStringLiteral("dj"), dj);
    dw_2.setItem(row, QStringLiteral("sl"), line.sl);
    dw_2.setItem(row, QStringLiteral("je"), dj * line.sl);
    dw_2.setItem(row, QStringLiteral("xgsj"), line.xgsj);
}

}  // namespace

void bookSale(platform::Transaction& sqlca, const QList<SaleLine>& lines,
              const SaleBooking::Deal& deal) {
    platform::DataStore dw_2(QStringLiteral("dw_new_pj_temp_1"));
    platform::DataStore dw_3(QStringLiteral("dw_new_khsj"));
    platform::DataStore dw_6(QStringLiteral("dw_spllb"));
    platform::DataStore dw_8(QStringLiteral("dw_xsfyzb"));
    for (const SaleLine& line : lines) {
        addLine(sqlca, dw_2, line);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    SaleBooking booking(sqlca, dw_2, dw_3, dw_6, dw_8);
    const SaleBooking::Outcome outcome = booking.book(deal);
    ASSERT_EQ(outcome.status, SaleBooking::Status::Booked)
        << outcome.dbErrors.join(u'\n').toStdString();
}

}  // namespace testsupport
