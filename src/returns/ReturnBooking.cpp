#include "returns/ReturnBooking.h"

#include <QHash>
#include <QMap>
#include <QVariant>

#include <optional>

#include "platform/db/Transaction.h"
#include "platform/dw/DataWindow.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "quotation/SalesTax.h"

using platform::DataWindow;
using platform::Decimal;

namespace {

// The values of the return that every row repeats.
struct Return {
    QString zjh, xm, dh, dz, jsr, rq;
    Decimal cjj, sjj;
};

// A line as the list holds it: `sl` and `je` with the signs of the sale they undo; `sale` is the
// number of the sale it was loaded from, empty for a part picked from the catalogue.
struct Line {
    QString xlh, pjmc, pp, gg, pxq, xgsj, gys, sale;
    Decimal dj, je, in_price;
    qint64 sl = 0;
};

Line lineOf(const DataWindow& dw_2, int row) {
    auto text = [&](const char* column) {
        return dw_2.getItemString(row, QString::fromLatin1(column));
    };
    auto amount = [&](const char* column) {
        return dw_2.getItemDecimal(row, QString::fromLatin1(column));
    };
    return {text("xlh"),  text("pjmc"), text("pp"),         text("gg"),
            text("pxq"),  text("xgsj"), text("gys"),        platform::trim(text("zjh")),
            amount("dj"), amount("je"), amount("in_price"), amount("sl").toInt64()};
}

void setItems(DataWindow& dw, int row, const QList<std::pair<const char*, QVariant>>& items) {
    for (const auto& [column, value] : items)
        dw.setItem(row, QString::fromLatin1(column), value);
}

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
    platform::Transaction& sqlca;
    DataWindow& dw_2;
    DataWindow& dw_3;
    DataWindow& dw_6;
    DataWindow& dw_8;
    QStringList errors;

    // Stock after each line, in line order (null where the part's stock is empty or could not
    // be read), and the codes of the parts pjb does not hold.
    struct Stock {
        QList<QVariant> balances;
        QStringList missing;
        bool ok = true;
    };

    void clearStaged() {
        dw_3.reset();
        dw_6.reset();
        dw_8.reset();
    }

    void appendSalesLine(const Return& back, const Line& line) {
        const int row = dw_3.insertRow(0);
        setItems(dw_3, row,
                 {{"zjh", back.zjh},
                  {"pjmc", line.pjmc},
                  {"pp", line.pp},
                  {"gg", line.gg},
                  {"dj", line.dj.toVariant()},
                  {"sl", -line.sl},
                  {"je", (-line.je).toVariant()},
                  {"pxq", line.pxq},
                  {"xgsj", line.xgsj},
                  {"gys", line.gys},
                  {"in_price", line.in_price.toVariant()},
                  {"xm", back.xm},
                  {"dh", back.dh},
                  {"rq", back.rq},
                  {"jsr", back.jsr},
                  {"dz", back.dz},
                  {"xlh", line.xlh},
                  {"cje", back.cjj.toVariant()},
                  {"sje", back.sjj.toVariant()}});
    }

    void appendMovement(const Return& back, const Line& line, const QVariant& balance) {
        const int row = dw_6.insertRow(0);
        setItems(dw_6, row,
                 {{"zjh", back.zjh},
                  {"gys", back.xm},
                  {"rq", back.rq},
                  {"pjmc", line.pjmc},
                  {"pp", line.pp},
                  {"gg", line.gg},
                  {"dj", line.dj.toVariant()},
                  {"in_price", line.in_price.toVariant()},
                  {"jckl", -line.sl},
                  {"je", (-line.je).toVariant()},
                  {"sl", balance},
                  {"xgsj", line.xgsj},
                  {"jsr", back.jsr},
                  {"xlh", line.xlh},
                  {"dz", QStringLiteral("退库")}});
    }

    void appendPayment(const Return& back, const Deal& deal) {
        const bool prepaid = deal.cbx_2;
        const Decimal yfk = prepaid ? -platform::dec(deal.em_2).round(2) : back.cjj;
        const int row = dw_8.insertRow(0);
        setItems(dw_8, row,
                 {{"zjh", back.zjh},
                  {"xm", back.xm},
                  {"cje", back.cjj.toVariant()},
                  {"cbe", (-deal.d_cb).toVariant()},
                  {"sje", (-back.sjj).toVariant()},
                  {"cjrq", back.rq},
                  {"yfk", yfk.toVariant()},
                  {"bjj1", Decimal().toVariant()},
                  {"bjr1", QStringLiteral("")},
                  {"bjj2", Decimal().toVariant()},
                  {"bjr2", QStringLiteral("")},
                  {"jsr", back.jsr},
                  {"bz", prepaid ? QStringLiteral("0") : QStringLiteral("1")}});
    }

    // What a sold line sold and what earlier returns brought back of it: the negative khb lines
    // of another number with the sold line's time and part. The sold line is locked first, so
    // that a return of the same sale booked at the same time on another terminal waits for this
    // one. Nothing when the line is no sold line; `ok` false when a statement failed.
    struct Tally {
        qint64 sold = 0;
        qint64 returned = 0;
    };
    std::optional<Tally> tally(const SoldLine& soldLine, bool& ok) {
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
            errors.append(sqlca.SQLErrText);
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
            if (line.sale.isEmpty())
                continue;
            const SoldLine key{line.sale, line.xgsj};
            requested[key] += line.sl;
            firstLine.insert(key, firstLine.value(key, &line));
        }
        for (auto it = requested.cbegin(); it != requested.cend(); ++it) {
            bool ok = true;
            const std::optional<Tally> counted = tally(it.key(), ok);
            if (!ok)
                return failed();
            if (!counted || counted->returned + it.value() <= counted->sold)
                continue;
            sqlca.rollback();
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

    // Raises each part's stock by what the lines bring back of it, in part-code order so that
    // terminals booking the same parts lock them in the same order, then reads the new stock
    // back and works out the balance after each line, in line order.
    Stock raiseStock(const QList<Line>& lines) {
        QMap<QString, qint64> back;
        for (const Line& line : lines)
            back[line.xlh] += line.sl;
        Stock stock;
        QStringList raised;
        for (auto it = back.cbegin(); it != back.cend(); ++it) {
            const int code = sqlca.execute(
                QStringLiteral("UPDATE pjb SET sl = sl + ? WHERE xlh = ?"), {it.value(), it.key()});
            if (code == 0) {
                raised.append(it.key());
            } else if (code == 100) {
                stock.missing.append(it.key());
            } else {
                errors.append(sqlca.SQLErrText);
                stock.ok = false;
            }
        }
        QHash<QString, qint64> before;
        const QHash<QString, QVariant> after = readStock(raised, stock.ok);
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (!it.value().isNull())
                before.insert(it.key(), it.value().toLongLong() - back.value(it.key()));
        }
        QHash<QString, qint64> added;
        for (const Line& line : lines) {
            if (!before.contains(line.xlh)) {
                stock.balances.append(QVariant());
                continue;
            }
            added[line.xlh] += line.sl;
            stock.balances.append(before.value(line.xlh) + added[line.xlh]);
        }
        return stock;
    }

    // The stock of the parts `codes`, read in one statement per chunk of codes.
    QHash<QString, QVariant> readStock(const QStringList& codes, bool& ok) {
        constexpr qsizetype kChunk = 500;
        QHash<QString, QVariant> stock;
        for (qsizetype first = 0; first < codes.size(); first += kChunk) {
            const QStringList chunk = codes.mid(first, kChunk);
            QStringList marks(chunk.size(), QStringLiteral("?"));
            QList<QVariantList> rows;
            if (sqlca.select(QStringLiteral("SELECT xlh, sl FROM pjb WHERE xlh IN (%1)")
                                 .arg(marks.join(u',')),
                             QVariantList(chunk.cbegin(), chunk.cend()), rows) != 0) {
                errors.append(sqlca.SQLErrText);
                ok = false;
                continue;
            }
            for (const QVariantList& row : rows)
                stock.insert(row.value(0).toString(), row.value(1));
        }
        return stock;
    }

    Outcome missingPart(const QList<Line>& lines, const QStringList& missing) {
        sqlca.rollback();
        clearStaged();
        for (const Line& line : lines) {
            if (missing.contains(line.xlh))
                return outcomeOf(Status::MissingPart, line.pp + line.pjmc);
        }
        return outcomeOf(Status::MissingPart);
    }

    Outcome failed() {
        sqlca.rollback();
        clearStaged();
        Outcome outcome = outcomeOf(Status::Failed);
        outcome.dbErrors = errors;
        return outcome;
    }
};

ReturnBooking::ReturnBooking(platform::Transaction& sqlca, DataWindow& dw_2, DataWindow& dw_3,
                             DataWindow& dw_6, DataWindow& dw_8)
    : d(new Private{sqlca, dw_2, dw_3, dw_6, dw_8, {}}) {
    for (DataWindow* list : {&dw_3, &dw_6, &dw_8}) {
        list->setTransObject(sqlca);
        list->dbError = [this](const platform::DbErrorEvent& event) {
            d->errors.append(event.sqlErrText);
            return 1;
        };
    }
}

ReturnBooking::~ReturnBooking() {
    for (DataWindow* list : {&d->dw_3, &d->dw_6, &d->dw_8})
        list->dbError = nullptr;
}

ReturnBooking::Outcome ReturnBooking::book(const Deal& deal) {
    d->clearStaged();
    d->errors.clear();

    Return back;
    const Decimal amount = platform::dec(deal.em_1);
    back.cjj = -amount;
    back.sjj = deal.cbx_1 ? SalesTax::tax(amount, deal.r_slv) : Decimal();
    back.zjh = platform::trim(deal.sle_1);
    back.xm = platform::trim(deal.sle_2);
    back.dh = platform::trim(deal.sle_3);
    back.dz = platform::trim(deal.sle_4);
    back.jsr = platform::trim(deal.sle_5);
    back.rq = platform::string(deal.today, QStringLiteral("yyyy/mm/dd"));

    QList<Line> lines;
    for (int row = 1; row <= d->dw_2.rowCount(); ++row)
        lines.append(lineOf(d->dw_2, row));
    if (const std::optional<Outcome> refused = d->overReturn(lines))
        return *refused;
    for (const Line& line : lines)
        d->appendSalesLine(back, line);

    bool saved = d->dw_3.update() == 1;
    const Private::Stock stock = d->raiseStock(lines);
    if (!stock.missing.isEmpty())
        return d->missingPart(lines, stock.missing);
    saved = saved && stock.ok;
    for (qsizetype i = 0; i < lines.size(); ++i)
        d->appendMovement(back, lines[i], stock.balances[i]);
    d->appendPayment(back, deal);
    saved = d->dw_6.update() == 1 && saved;
    saved = d->dw_8.update() == 1 && saved;
    if (!saved)
        return d->failed();
    if (d->sqlca.commit() != 0) {
        d->errors.append(d->sqlca.SQLErrText);
        return d->failed();
    }
    return outcomeOf(Status::Booked);
}

void ReturnBooking::report(const Outcome& outcome) {
    platform::Host& host = platform::host();
    switch (outcome.status) {
        case Status::Booked:
            host.messageBox(QStringLiteral("提示"), QStringLiteral("数据保存成功!"),
                            platform::Icon::Information);
            return;
        case Status::MissingPart:
            host.messageBox(QStringLiteral("错误"), QStringLiteral("仓库中无") + outcome.part +
                                                        QStringLiteral("的产品，请删除后继续"));
            return;
        case Status::OverReturn:
            host.messageBox(
                QStringLiteral("错误"),
                QStringLiteral("单据%1的%2售出%3件，已退库%4件，本次不能再退%5件，请修改后继续")
                    .arg(outcome.sale, outcome.part)
                    .arg(outcome.sold)
                    .arg(outcome.returned)
                    .arg(outcome.requested),
                platform::Icon::StopSign);
            return;
        case Status::Failed:
            for (const QString& error : outcome.dbErrors)
                host.messageBox(QStringLiteral("数据库错误"), error, platform::Icon::StopSign);
            host.messageBox(QStringLiteral("错误"), QStringLiteral("数据保存出错,请与管理员联系!"),
                            platform::Icon::StopSign);
            return;
    }
}
