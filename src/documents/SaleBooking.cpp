#include "documents/SaleBooking.h"

#include "documents/BookingMessages.h"
#include "documents/QuotationRecalculation.h"
#include "documents/SalesEntry.h"
#include "platform/dw/DataWindow.h"
#include "platform/sys/Host.h"

struct SaleBooking::Private {
    platform::DataWindow& dw_2;
    SalesEntry entry;
};

SaleBooking::SaleBooking(platform::Transaction& sqlca, platform::DataWindow& dw_2,
                         platform::DataWindow& dw_3, platform::DataWindow& dw_6,
                         platform::DataWindow& dw_8)
    : d(new Private{dw_2, {SalesEntry::Direction::Sale, sqlca, dw_3, dw_6, dw_8}}) {}

SaleBooking::~SaleBooking() = default;

SaleBooking::Outcome SaleBooking::book(const Deal& deal) {
    if (d->dw_2.rowCount() < 1)
        return {Status::NoLines, {}, {}};
    if (const QString refusal = QuotationRecalculation::refusal(d->dw_2); !refusal.isEmpty())
        return {Status::AmountRefused, refusal, {}};
    BookingTransaction& booking = d->entry.transaction();
    booking.start();
    const SalesEntry::Result result = d->entry.enter(deal, SalesEntry::linesOf(d->dw_2));
    switch (result.status) {
        case SalesEntry::Status::Booked:
            return {Status::Booked, {}, {}};
        case SalesEntry::Status::MissingPart:
            return {Status::MissingPart, result.missingPart, {}};
        case SalesEntry::Status::Failed:
            break;
    }
    return {Status::Failed, {}, booking.errors(), booking.trouble()};
}

void SaleBooking::report(const Outcome& outcome) {
    switch (outcome.status) {
        case Status::Booked:
            BookingMessages::booked();
            return;
        case Status::NoLines:
            platform::host().messageBox(
                QStringLiteral("提示"),
                QStringLiteral("配件清单中没有配件，请先添加配件再成交存盘!"),
                platform::Icon::Exclamation);
            return;
        case Status::AmountRefused:
            BookingMessages::amountRefused(outcome.missingPart);
            return;
        case Status::MissingPart:
            BookingMessages::missingPart(outcome.missingPart,
                                         QStringLiteral("的产品，请删除后继续"));
            return;
        case Status::Failed:
            BookingMessages::failed(outcome.trouble, outcome.dbErrors);
            return;
    }
}
