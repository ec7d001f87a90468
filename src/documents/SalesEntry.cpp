#include "documents/SalesEntry.h"

#include "documents/SalesTax.h"
#include "platform/dw/DataWindow.h"
#include "platform/text/Strings.h"

using platform::DataWindow;
using platform::Decimal;

SalesEntry::SalesEntry(Direction direction, platform::Transaction& sqlca, DataWindow& dw_3,
                       DataWindow& dw_6, DataWindow& dw_8)
    : direction(direction),
      dw_3(dw_3),
      dw_6(dw_6),
      dw_8(dw_8),
      booking(sqlca, {&dw_3, &dw_6, &dw_8}) {}

QList<SalesEntry::Line> SalesEntry::linesOf(const DataWindow& dw_2) {
    QList<Line> lines;
    for (int row = 1; row <= dw_2.rowCount(); ++row) {
        auto text = [&](const char* column) {
            return dw_2.getItemString(row, QString::fromLatin1(column));
        };
        auto amount = [&](const char* column) {
            return dw_2.getItemDecimal(row, QString::fromLatin1(column));
        };
        lines.append({text("xlh"), text("pjmc"), text("pp"), text("gg"), text("pxq"), text("xgsj"),
                      text("gys"), platform::trim(text("zjh")), amount("dj"), amount("je"),
                      amount("in_price"), amount("sl").toInt64()});
    }
    return lines;
}

BookingTransaction& SalesEntry::transaction() {
    return booking;
}

SalesEntry::Result SalesEntry::enter(const SaleBooking::Deal& deal, const QList<Line>& lines) {
    Header header;
    const Decimal amount = platform::dec(deal.dealAmount);
    header.cjj = signedAmount(amount);
    const std::optional<Decimal> tax =
        deal.taxIncluded ? SalesTax::tax(amount, deal.taxRate) : std::optional<Decimal>(Decimal());
    if (!tax) {
        booking.abandon();
        return {Status::Failed, {}};
    }
    header.sjj = *tax;
    header.lineSje = deal.linesCarryTax ? header.sjj.toVariant() : QVariant();
    header.zjh = platform::trim(deal.number);
    header.xm = platform::trim(deal.customer);
    header.dh = platform::trim(deal.telephone);
    header.dz = platform::trim(deal.address);
    header.jsr = platform::trim(deal.salesman);
    header.rq = platform::string(deal.today, QStringLiteral("yyyy/mm/dd"));

    QList<BookingTransaction::StockChange> changes;
    for (const Line& line : lines) {
        stageSalesLine(header, line);
        changes.append({line.xlh, -signedQuantity(line.sl), {}});
    }
    bool saved = dw_3.update() == 1;
    const BookingTransaction::Stock stock =
        booking.stopped() ? BookingTransaction::Stock{{}, -1, false} : booking.changeStock(changes);
    if (stock.missing >= 0) {
        booking.abandon();
        const Line& missing = lines[stock.missing];
        return {Status::MissingPart, missing.pp + missing.pjmc};
    }
    saved = saved && stock.ok;
    if (!booking.stopped()) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            stageMovement(header, lines[i], stock.balances[i]);
        stagePayment(header, deal);
        saved = dw_6.update() == 1 && saved;
        saved = !booking.stopped() && dw_8.update() == 1 && saved;
    }
    if (!saved || booking.stopped()) {
        booking.abandon();
        return {Status::Failed, {}};
    }
    // The total row is the deal's, one per number.
    if (!booking.commit({QStringLiteral("SELECT zjh FROM fyzb WHERE zjh = ?"), {header.zjh}}))
        return {Status::Failed, {}};
    return {Status::Booked, {}};
}

Decimal SalesEntry::signedAmount(const Decimal& amount) const {
    return direction == Direction::Sale ? amount : -amount;
}

qint64 SalesEntry::signedQuantity(qint64 sl) const {
    return direction == Direction::Sale ? sl : -sl;
}

void SalesEntry::stageSalesLine(const Header& header, const Line& line) {
    BookingTransaction::stage(dw_3, {{"zjh", header.zjh},
                                     {"pjmc", line.pjmc},
                                     {"pp", line.pp},
                                     {"gg", line.gg},
                                     {"dj", line.dj.toVariant()},
                                     {"sl", signedQuantity(line.sl)},
                                     {"je", signedAmount(line.je).toVariant()},
                                     {"pxq", line.pxq},
                                     {"xgsj", line.xgsj},
                                     {"gys", line.gys},
                                     {"in_price", line.in_price.toVariant()},
                                     {"xm", header.xm},
                                     {"dh", header.dh},
                                     {"rq", header.rq},
                                     {"jsr", header.jsr},
                                     {"dz", header.dz},
                                     {"xlh", line.xlh},
                                     {"cje", header.cjj.toVariant()},
                                     {"sje", header.lineSje}});
}

void SalesEntry::stageMovement(const Header& header, const Line& line, const QVariant& balance) {
    const QString kind =
        direction == Direction::Sale ? QStringLiteral("出库") : QStringLiteral("退库");
    BookingTransaction::stage(dw_6, {{"zjh", header.zjh},
                                     {"gys", header.xm},
                                     {"rq", header.rq},
                                     {"pjmc", line.pjmc},
                                     {"pp", line.pp},
                                     {"gg", line.gg},
                                     {"dj", line.dj.toVariant()},
                                     {"in_price", line.in_price.toVariant()},
                                     {"jckl", signedQuantity(line.sl)},
                                     {"je", signedAmount(line.je).toVariant()},
                                     {"sl", balance},
                                     {"xgsj", line.xgsj},
                                     {"jsr", header.jsr},
                                     {"xlh", line.xlh},
                                     {"dz", kind}});
}

// The total row carries the tax with the deal's sign; the sales lines keep it as the deal
// amount's tax.
void SalesEntry::stagePayment(const Header& header, const SaleBooking::Deal& deal) {
    const bool prepaid = deal.prepaidOnly;
    const Decimal yfk =
        prepaid ? signedAmount(platform::dec(deal.prepayment).round(2)) : header.cjj;
    BookingTransaction::stage(dw_8, {{"zjh", header.zjh},
                                     {"xm", header.xm},
                                     {"cje", header.cjj.toVariant()},
                                     {"cbe", signedAmount(deal.cost).toVariant()},
                                     {"sje", signedAmount(header.sjj).toVariant()},
                                     {"cjrq", header.rq},
                                     {"yfk", yfk.toVariant()},
                                     {"bjj1", Decimal().toVariant()},
                                     {"bjr1", QStringLiteral("")},
                                     {"bjj2", Decimal().toVariant()},
                                     {"bjr2", QStringLiteral("")},
                                     {"jsr", header.jsr},
                                     {"bz", prepaid ? QStringLiteral("0") : QStringLiteral("1")}});
}
