#include "stockdocs/StockBooking.h"
#include "stockdocs/StockRecalculation.h"

#include <QVariant>

#include "documents/BookingMessages.h"
#include "documents/BookingTransaction.h"
#include "platform/dw/DataWindow.h"
#include "platform/sys/Host.h"
#include "platform/text/Decimal.h"
#include "platform/text/Strings.h"

using platform::DataWindow;
using platform::Decimal;

namespace {

// The header values every row of the document repeats. The document's date as typed goes to
// the purchase line's dh and rq; the day of booking to its dz and to the movement's rq.
struct Document {
    QString zjh, gys, documentDate, jsr, bookingDay;
};

// A line as the booking moves it: quantity and amount already carry the document's sign. An
// empty number is taken as 0, so a line without a quantity leaves the stock as it is.
struct Line {
    QString xlh, pjmc, pp, gg, pxq, xgsj;
    Decimal dj, in_price, je;
    qint64 sl = 0;
};

Line lineOf(const DataWindow& dw_2, int row, int sign) {
    auto text = [&](const char* column) {
        return dw_2.getItemString(row, QString::fromLatin1(column));
    };
    auto number = [&](const char* column) {
        return dw_2.getItemDecimal(row, QString::fromLatin1(column));
    };
    return {text("xlh"),         text("pjmc"),
            text("pp"),          text("gg"),
            text("pxq"),         text("xgsj"),
            number("dj"),        number("in_price"),
            number("je") * sign, number("sl").toInt64() * sign};
}

}  // namespace

struct StockBooking::Private {
    Kind kind;
    DataWindow& dw_2;
    DataWindow& dw_3;
    DataWindow& dw_4;
    BookingTransaction booking;

    int sign() const { return kind == Kind::Delivery ? 1 : -1; }

    QString movementKind() const {
        return kind == Kind::Delivery ? QStringLiteral("入库") : QStringLiteral("退货");
    }

    void stagePurchaseLine(const Document& doc, const Line& line) {
        BookingTransaction::stage(dw_3, {{"zjh", doc.zjh},
                                         {"pjmc", line.pjmc},
                                         {"pp", line.pp},
                                         {"gg", line.gg},
                                         {"dj", line.dj.toVariant()},
                                         {"in_price", line.in_price.toVariant()},
                                         {"sl", line.sl},
                                         {"je", line.je.toVariant()},
                                         {"pxq", line.pxq},
                                         {"xgsj", line.xgsj},
                                         {"gys", doc.gys},
                                         {"dh", doc.documentDate},
                                         {"rq", doc.documentDate},
                                         {"dz", doc.bookingDay},
                                         {"jsr", doc.jsr},
                                         {"xlh", line.xlh}});
    }

    void stageMovement(const Document& doc, const Line& line, const QVariant& balance) {
        BookingTransaction::stage(dw_4, {{"zjh", doc.zjh},
                                         {"gys", doc.gys},
                                         {"rq", doc.bookingDay},
                                         {"pjmc", line.pjmc},
                                         {"pp", line.pp},
                                         {"gg", line.gg},
                                         {"dj", line.dj.toVariant()},
                                         {"in_price", line.in_price.toVariant()},
                                         {"jckl", line.sl},
                                         {"je", line.je.toVariant()},
                                         {"sl", balance},
                                         {"xgsj", line.xgsj},
                                         {"jsr", doc.jsr},
                                         {"xlh", line.xlh},
                                         {"dz", movementKind()}});
    }

    // Moves each part's stock by what the lines bring or take; the part keeps the prices of its
    // last line and the document's supplier.
    BookingTransaction::Stock moveStock(const QList<Line>& lines, const QString& supplier) {
        QList<BookingTransaction::StockChange> changes;
        for (const Line& line : lines)
            changes.append(
                {line.xlh, line.sl, {line.dj.toVariant(), line.in_price.toVariant(), supplier}});
        return booking.changeStock(changes, QStringLiteral(", dj = ?, in_price = ?, gys = ?"));
    }
};

StockBooking::StockBooking(Kind kind, platform::Transaction& sqlca, DataWindow& dw_2,
                           DataWindow& dw_3, DataWindow& dw_4)
    : d(new Private{kind, dw_2, dw_3, dw_4, {sqlca, {&dw_3, &dw_4}}}) {}

StockBooking::~StockBooking() = default;

StockBooking::Outcome StockBooking::book(const Header& header) {
    if (header.sle_1.isEmpty())
        return {Status::NoNumber, {}, {}, {}};
    if (const QString fault = StockRecalculation::amountFault(d->dw_2); !fault.isEmpty())
        return {Status::AmountTooLarge, fault, {}, {}};
    BookingTransaction& booking = d->booking;
    booking.start();
    const Document doc{platform::trim(header.sle_1), platform::trim(header.ddlb_1),
                       platform::trim(header.em_1), platform::trim(header.sle_5),
                       platform::string(header.today, QStringLiteral("yyyy/mm/dd"))};
    QList<Line> lines;
    const int r_z = d->dw_2.rowCount();
    for (int row = 1; row <= r_z; ++row)
        lines.append(lineOf(d->dw_2, row, d->sign()));
    for (const Line& line : lines)
        d->stagePurchaseLine(doc, line);

    const int jkb = d->dw_3.update();
    const BookingTransaction::Stock stock =
        booking.stopped() ? BookingTransaction::Stock{{}, -1, false} : d->moveStock(lines, doc.gys);
    if (stock.missing >= 0) {
        booking.abandon();
        const Line& missing = lines[stock.missing];
        return {Status::MissingPart, missing.pp + missing.pjmc, {}, {}};
    }
    for (qsizetype i = 0; i < lines.size(); ++i)
        d->stageMovement(doc, lines[i], stock.balances[i]);
    const int pjllb = booking.stopped() ? -1 : d->dw_4.update();
    const QString results =
        QString::number(jkb) + QString::number(stock.ok ? 1 : -1) + QString::number(pjllb);
    if (jkb != 1 || !stock.ok || pjllb != 1) {
        booking.abandon();
        return {Status::Failed, {}, results, booking.errors(), booking.trouble()};
    }
    // A document's lines differ in their time of change.
    const BookingTransaction::Receipt receipt{
        QStringLiteral("SELECT zjh FROM jkb WHERE zjh = ? AND xgsj = ?"),
        {doc.zjh, lines.isEmpty() ? QString() : lines.first().xgsj}};
    if (!booking.commit(receipt))
        return {Status::Failed, {}, results, booking.errors(), booking.trouble()};
    return {Status::Booked, {}, {}, {}};
}

void StockBooking::report(const Outcome& outcome) const {
    switch (outcome.status) {
        case Status::Booked:
            BookingMessages::booked();
            return;
        case Status::NoNumber:
            platform::host().messageBox(QStringLiteral("提示"), QStringLiteral("请输入单据号！"));
            return;
        case Status::AmountTooLarge:
            BookingMessages::amountRefused(outcome.missingPart);
            return;
        case Status::MissingPart:
            BookingMessages::missingPart(outcome.missingPart,
                                         QStringLiteral("的产品，请到配件修改维护中增加。"));
            return;
        case Status::Failed:
            BookingMessages::failed(outcome.trouble, outcome.dbErrors);
            if (d->kind == Kind::Return)
                platform::host().messageBox(QStringLiteral("d"), outcome.results);
            return;
    }
}
