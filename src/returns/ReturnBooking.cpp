#include "returns/ReturnBooking.h"

#include <QHash>
#include <QMap>
#include <QVariant>

#include <optional>

#include "documents/BookingMessages.h"
#include "documents/QuotationRecalculation.h"
#include "documents/SalesEntry.h"
#include "platform/db/Transaction.h"
#include "platform/dw/DataWindow.h"
#include "platform/sys/Host.h"

namespace {

using Line = SalesEntry::Line;

// A sold line is named by its sale's number and its line time.
using SoldLine = std::pair<QString, QString>;

ReturnBooking::Outcome outcomeOf(ReturnBooking::Status status, const QString& part = {}) {
    ReturnBooking::Outcome outcome;
    outcome.status = status;
    outcome.part = part;
    return outcome;
}

}  // namespace

struct ReturnBooking::Private {
    platform::DataWindow& dw_2;
    SalesEntry entry;

    BookingTransaction& booking() { return entry.transaction(); }

    // What a sold line sold and what earlier returns brought back of it: the negative khb lines
    // of another number with the sold line's time and part. The sold line is locked first, so
    // that a return of the same sale booked at the same time on another terminal waits for this
    // one. Nothing when the line is no sold line; `ok` false when a statement failed.
    struct Tally {
        qint64 sold = 0;
        qint64 returned = 0;
    };
    std::optional<Tally> tally(const SoldLine& soldLine, bool& ok) {
        platform::Transaction& sqlca = booking().sqlca();
        const auto& [sale, xgsj] = soldLine;
        const int locked = sqlca.execute(
            QStringLiteral("UPDATE khb SET sl = sl WHERE zjh = ? AND xgsj = ? AND sl > 0"),
            {sale, xgsj});
        if (locked == 100)
            return std::nullopt;
        QVariantList sold;
        QVariantList earlier;
        ok = locked == 0 &&
             sqlca.selectInto(QStringLiteral("SELECT sl, xlh FROM khb WHERE zjh = ? AND xgsj = ?"),
                              {sale, xgsj}, sold) == 0 &&
             sqlca.selectInto(QStringLiteral("SELECT SUM(sl) FROM khb WHERE xgsj = ? AND xlh = ? "
                                             "AND zjh <> ? AND sl < 0"),
                              {xgsj, sold.value(1), sale}, earlier) == 0;
        if (!ok) {
            booking().collectError();
            return std::nullopt;
        }
        return Tally{sold.value(0).toLongLong(), -earlier.value(0).toLongLong()};
    }

    // Refuses the lines of a sold line that bring back more than it sold less what earlier
    // returns brought back; sold lines are tallied in key order, so terminals lock them alike.
    std::optional<Outcome> overReturn(const QList<Line>& lines) {
        QMap<SoldLine, qint64> requested;
        QHash<SoldLine, const Line*> firstLine;
        for (const Line& line : lines) {
            if (line.zjh.isEmpty())
                continue;
            const SoldLine key{line.zjh, line.xgsj};
            requested[key] += line.sl;
            firstLine.insert(key, firstLine.value(key, &line));
        }
        for (auto it = requested.cbegin(); it != requested.cend(); ++it) {
            bool ok = true;
            const std::optional<Tally> counted = tally(it.key(), ok);
            if (!ok) {
                booking().abandon();
                return failed();
            }
            if (!counted || counted->returned + it.value() <= counted->sold)
                continue;
            booking().abandon();
            const Line* line = firstLine.value(it.key());
            Outcome outcome = outcomeOf(Status::OverReturn, line->pp + line->pjmc);
            outcome.sale = it.key().first;
            outcome.sold = counted->sold;
            outcome.returned = counted->returned;
            outcome.requested = it.value();
            return outcome;
        }
        return std::nullopt;
    }

    Outcome failed() {
        Outcome outcome = outcomeOf(Status::Failed);
        outcome.dbErrors = booking().errors();
        outcome.trouble = booking().trouble();
        return outcome;
    }
};

ReturnBooking::ReturnBooking(platform::Transaction& sqlca, platform::DataWindow& dw_2,
                             platform::DataWindow& dw_3, platform::DataWindow& dw_6,
                             platform::DataWindow& dw_8)
    : d(new Private{dw_2, {SalesEntry::Direction::Return, sqlca, dw_3, dw_6, dw_8}}) {}

ReturnBooking::~ReturnBooking() = default;

ReturnBooking::Outcome ReturnBooking::book(const Deal& deal) {
    d->booking().start();
    if (const QString refusal = QuotationRecalculation::refusal(d->dw_2); !refusal.isEmpty())
        return outcomeOf(Status::AmountRefused, refusal);
    const QList<Line> lines = SalesEntry::linesOf(d->dw_2);
    if (const std::optional<Outcome> refused = d->overReturn(lines))
        return *refused;
    const SalesEntry::Result result = d->entry.enter(deal, lines);
    switch (result.status) {
        case SalesEntry::Status::Booked:
            return outcomeOf(Status::Booked);
        case SalesEntry::Status::MissingPart:
            return outcomeOf(Status::MissingPart, result.missingPart);
        case SalesEntry::Status::Failed:
            break;
    }
    return d->failed();
}

void ReturnBooking::report(const Outcome& outcome) {
    switch (outcome.status) {
        case Status::Booked:
            BookingMessages::booked();
            return;
        case Status::AmountRefused:
            BookingMessages::amountRefused(outcome.part);
            return;
        case Status::MissingPart:
            BookingMessages::missingPart(outcome.part, QStringLiteral("的产品，请删除后继续"));
            return;
        case Status::OverReturn:
            platform::host().messageBox(
                QStringLiteral("错误"),
                QStringLiteral("单据%1的%2售出%3件，已退库%4件，本次不能再退%5件，请修改后继续")
                    .arg(outcome.sale, outcome.part)
                    .arg(outcome.sold)
                    .arg(outcome.returned)
                    .arg(outcome.requested),
                platform::Icon::StopSign);
            return;
        case Status::Failed:
            BookingMessages::failed(outcome.trouble, outcome.dbErrors);
            return;
    }
}
