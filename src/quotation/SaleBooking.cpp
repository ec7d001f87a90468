#include "quotation/SaleBooking.h"

#include <QHash>
#include <QMap>
#include <QVariant>

#include "platform/db/Transaction.h"
#include "platform/dw/DataWindow.h"
#include "platform/sys/Host.h"
#include "platform/text/Strings.h"
#include "quotation/SalesTax.h"

using platform::DataWindow;
using platform::Decimal;

namespace {

// The values of the sale that every row repeats.
struct Sale {
    QString zjh, xm, dh, dz, jsr, rq;
    Decimal cjj, sjj;
};

struct Line {
    QString xlh, pjmc, pp, gg, pxq, xgsj, gys;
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
    return {text("xlh"),           text("pjmc"), text("pp"),   text("gg"),   text("pxq"),
            text("xgsj"),          text("gys"),  amount("dj"), amount("je"), amount("in_price"),
            amount("sl").toInt64()};
}

void setItems(DataWindow& dw, int row, const QList<std::pair<const char*, QVariant>>& items) {
    for (const auto& [column, value] : items)
        dw.setItem(row, QString::fromLatin1(column), value);
}

}  // namespace

struct SaleBooking::Private {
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

    void appendSalesLine(const Sale& sale, const Line& line) {
        const int row = dw_3.insertRow(0);
        setItems(dw_3, row,
                 {{"zjh", sale.zjh},
                  {"pjmc", line.pjmc},
                  {"pp", line.pp},
                  {"gg", line.gg},
                  {"dj", line.dj.toVariant()},
                  {"sl", line.sl},
                  {"je", line.je.toVariant()},
                  {"pxq", line.pxq},
                  {"xgsj", line.xgsj},
                  {"gys", line.gys},
                  {"in_price", line.in_price.toVariant()},
                  {"xm", sale.xm},
                  {"dh", sale.dh},
                  {"rq", sale.rq},
                  {"jsr", sale.jsr},
                  {"dz", sale.dz},
                  {"xlh", line.xlh},
                  {"cje", sale.cjj.toVariant()},
                  {"sje", sale.sjj.toVariant()}});
    }

    void appendMovement(const Sale& sale, const Line& line, const QVariant& balance) {
        const int row = dw_6.insertRow(0);
        setItems(dw_6, row,
                 {{"zjh", sale.zjh},
                  {"gys", sale.xm},
                  {"rq", sale.rq},
                  {"pjmc", line.pjmc},
                  {"pp", line.pp},
                  {"gg", line.gg},
                  {"dj", line.dj.toVariant()},
                  {"in_price", line.in_price.toVariant()},
                  {"jckl", line.sl},
                  {"je", line.je.toVariant()},
                  {"sl", balance},
                  {"xgsj", line.xgsj},
                  {"jsr", sale.jsr},
                  {"xlh", line.xlh},
                  {"dz", QStringLiteral("出库")}});
    }

    void appendPayment(const Sale& sale, const Deal& deal) {
        const bool prepaid = deal.cbx_2;
        const Decimal yfk = prepaid ? platform::dec(deal.em_2).round(2) : sale.cjj;
        const int row = dw_8.insertRow(0);
        setItems(dw_8, row,
                 {{"zjh", sale.zjh},
                  {"xm", sale.xm},
                  {"cje", sale.cjj.toVariant()},
                  {"cbe", deal.d_cb.toVariant()},
                  {"sje", sale.sjj.toVariant()},
                  {"cjrq", sale.rq},
                  {"yfk", yfk.toVariant()},
                  {"bjj1", Decimal().toVariant()},
                  {"bjr1", QStringLiteral("")},
                  {"bjj2", Decimal().toVariant()},
                  {"bjr2", QStringLiteral("")},
                  {"jsr", sale.jsr},
                  {"bz", prepaid ? QStringLiteral("0") : QStringLiteral("1")}});
    }

    // Lowers each part's stock by what the lines take of it, in part-code order so that
    // terminals booking the same parts lock them in the same order, then reads the new stock
    // back and works out the balance after each line, in line order.
    Stock lowerStock(const QList<Line>& lines) {
        QMap<QString, qint64> sold;
        for (const Line& line : lines)
            sold[line.xlh] += line.sl;
        Stock stock;
        QStringList lowered;
        for (auto it = sold.cbegin(); it != sold.cend(); ++it) {
            const int code = sqlca.execute(
                QStringLiteral("UPDATE pjb SET sl = sl - ? WHERE xlh = ?"), {it.value(), it.key()});
            if (code == 0) {
                lowered.append(it.key());
            } else if (code == 100) {
                stock.missing.append(it.key());
            } else {
                errors.append(sqlca.SQLErrText);
                stock.ok = false;
            }
        }
        QHash<QString, QVariant> before;
        const QHash<QString, QVariant> after = readStock(lowered, stock.ok);
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (!it.value().isNull())
                before.insert(it.key(), it.value().toLongLong() + sold.value(it.key()));
        }
        QHash<QString, qint64> taken;
        for (const Line& line : lines) {
            const QVariant start = before.value(line.xlh);
            if (start.isNull()) {
                stock.balances.append(QVariant());
                continue;
            }
            taken[line.xlh] += line.sl;
            stock.balances.append(start.toLongLong() - taken[line.xlh]);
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
                return {Status::MissingPart, line.pp + line.pjmc, {}};
        }
        return {Status::MissingPart, {}, {}};
    }

    Outcome failed() {
        sqlca.rollback();
        clearStaged();
        return {Status::Failed, {}, errors};
    }
};

SaleBooking::SaleBooking(platform::Transaction& sqlca, DataWindow& dw_2, DataWindow& dw_3,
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

SaleBooking::~SaleBooking() {
    for (DataWindow* list : {&d->dw_3, &d->dw_6, &d->dw_8})
        list->dbError = nullptr;
}

SaleBooking::Outcome SaleBooking::book(const Deal& deal) {
    d->clearStaged();
    d->errors.clear();
    const int r_z = d->dw_2.rowCount();
    if (r_z < 1)
        return {Status::NoLines, {}, {}};

    Sale sale;
    sale.cjj = platform::dec(deal.em_1);
    sale.sjj = deal.cbx_1 ? SalesTax::tax(sale.cjj, deal.r_slv) : Decimal();
    sale.zjh = platform::trim(deal.sle_1);
    sale.xm = platform::trim(deal.sle_2);
    sale.dh = platform::trim(deal.sle_3);
    sale.dz = platform::trim(deal.sle_4);
    sale.jsr = platform::trim(deal.sle_5);
    sale.rq = platform::string(deal.today, QStringLiteral("yyyy/mm/dd"));

    QList<Line> lines;
    for (int row = 1; row <= r_z; ++row)
        lines.append(lineOf(d->dw_2, row));
    for (const Line& line : lines)
        d->appendSalesLine(sale, line);

    bool saved = d->dw_3.update() == 1;
    const Private::Stock stock = d->lowerStock(lines);
    if (!stock.missing.isEmpty())
        return d->missingPart(lines, stock.missing);
    saved = saved && stock.ok;
    for (qsizetype i = 0; i < lines.size(); ++i)
        d->appendMovement(sale, lines[i], stock.balances[i]);
    d->appendPayment(sale, deal);
    saved = d->dw_6.update() == 1 && saved;
    saved = d->dw_8.update() == 1 && saved;
    if (!saved)
        return d->failed();
    if (d->sqlca.commit() != 0) {
        d->errors.append(d->sqlca.SQLErrText);
        return d->failed();
    }
    return {Status::Booked, {}, {}};
}

void SaleBooking::report(const Outcome& outcome) {
    platform::Host& host = platform::host();
    switch (outcome.status) {
        case Status::Booked:
            host.messageBox(QStringLiteral("提示"), QStringLiteral("数据保存成功!"),
                            platform::Icon::Information);
            return;
        case Status::NoLines:
            host.messageBox(QStringLiteral("提示"),
                            QStringLiteral("配件清单中没有配件，请先添加配件再成交存盘!"),
                            platform::Icon::Exclamation);
            return;
        case Status::MissingPart:
            host.messageBox(QStringLiteral("错误"), QStringLiteral("仓库中无") +
                                                        outcome.missingPart +
                                                        QStringLiteral("的产品，请删除后继续"));
            return;
        case Status::Failed:
            for (const QString& error : outcome.dbErrors)
                host.messageBox(QStringLiteral("数据库错误"), error, platform::Icon::StopSign);
            host.messageBox(QStringLiteral("错误"), QStringLiteral("数据保存出错,请与管理员联系!"),
                            platform::Icon::StopSign);
            return;
    }
}
