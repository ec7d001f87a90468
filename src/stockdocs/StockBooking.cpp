#include "stockdocs/StockBooking.h"

#include <QHash>
#include <QMap>
#include <QVariant>

#include "platform/db/Transaction.h"
#include "platform/dw/DataWindow.h"
#include "platform/dw/RowStatus.h"
#include "platform/sys/Host.h"
#include "platform/text/Decimal.h"
#include "platform/text/Strings.h"

using platform::DataWindow;
using platform::Decimal;

namespace {

// The header values every row of the document repeats.
struct Document {
    QString zjh, gys, dh, jsr, rq;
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

void setItems(DataWindow& dw, int row, const QList<std::pair<const char*, QVariant>>& items) {
    for (const auto& [column, value] : items)
        dw.setItem(row, QString::fromLatin1(column), value);
}

// Drops the rows not yet saved; the rows an earlier booking saved stay.
void dropUnsaved(DataWindow& dw) {
    for (int row = dw.rowCount(); row >= 1; --row) {
        const platform::RowStatus status = dw.getItemStatus(row, 0);
        if (status == platform::RowStatus::New || status == platform::RowStatus::NewModified)
            dw.deleteRow(row);
    }
}

}  // namespace

struct StockBooking::Private {
    Kind kind;
    platform::Transaction& sqlca;
    DataWindow& dw_2;
    DataWindow& dw_3;
    DataWindow& dw_4;
    QStringList errors;

    // What the lines do to one part: the sum of their quantities, and the prices of the last
    // of them, which the part keeps.
    struct PartMove {
        qint64 sl = 0;
        Decimal dj, in_price;
    };
    struct Stock {
        // Stock after each line, in line order (null where the part's stock is empty).
        QList<QVariant> balances;
        QStringList missing;
        bool ok = true;
    };

    int sign() const { return kind == Kind::Delivery ? 1 : -1; }

    QString movementKind() const {
        return kind == Kind::Delivery ? QStringLiteral("入库") : QStringLiteral("退货");
    }

    void appendPurchaseLine(const Document& doc, const Line& line) {
        const int row = dw_3.insertRow(0);
        setItems(dw_3, row,
                 {{"zjh", doc.zjh},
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
                  {"dh", doc.dh},
                  {"rq", doc.dh},
                  {"dz", doc.rq},
                  {"jsr", doc.jsr},
                  {"xlh", line.xlh}});
    }

    void appendMovement(const Document& doc, const Line& line, const QVariant& balance) {
        const int row = dw_4.insertRow(0);
        setItems(dw_4, row,
                 {{"zjh", doc.zjh},
                  {"gys", doc.gys},
                  {"rq", doc.rq},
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

    // Moves each part's stock by what the lines bring or take, in part-code order so that
    // terminals booking the same parts lock them in the same order, sets its prices and
    // supplier, reads the new stock back and works out the balance after each line.
    Stock moveStock(const QList<Line>& lines, const QString& supplier) {
        QMap<QString, PartMove> moves;
        for (const Line& line : lines) {
            PartMove& move = moves[line.xlh];
            move.sl += line.sl;
            move.dj = line.dj;
            move.in_price = line.in_price;
        }
        Stock stock;
        QHash<QString, QVariant> before;
        for (auto it = moves.cbegin(); it != moves.cend(); ++it) {
            const int code = sqlca.execute(
                QStringLiteral(
                    "UPDATE pjb SET sl = sl + ?, dj = ?, in_price = ?, gys = ? WHERE xlh = ?"),
                {it->sl, it->dj.toVariant(), it->in_price.toVariant(), supplier, it.key()});
            if (code == 100) {
                stock.missing.append(it.key());
                continue;
            }
            QVariantList row;
            if (code != 0 || sqlca.selectInto(QStringLiteral("SELECT sl FROM pjb WHERE xlh = ?"),
                                              {it.key()}, row) != 0) {
                errors.append(sqlca.SQLErrText);
                stock.ok = false;
                continue;
            }
            if (!row.value(0).isNull())
                before.insert(it.key(), row.value(0).toLongLong() - it->sl);
        }
        QHash<QString, qint64> moved;
        for (const Line& line : lines) {
            const QVariant start = before.value(line.xlh);
            if (start.isNull()) {
                stock.balances.append(QVariant());
                continue;
            }
            moved[line.xlh] += line.sl;
            stock.balances.append(start.toLongLong() + moved[line.xlh]);
        }
        return stock;
    }

    void clearStaged() {
        dropUnsaved(dw_3);
        dropUnsaved(dw_4);
    }

    Outcome missingPart(const QList<Line>& lines, const QStringList& missing) {
        sqlca.rollback();
        clearStaged();
        for (const Line& line : lines) {
            if (missing.contains(line.xlh))
                return {Status::MissingPart, line.pp + line.pjmc, {}, {}};
        }
        return {Status::MissingPart, {}, {}, {}};
    }

    Outcome failed(const QString& results) {
        sqlca.rollback();
        clearStaged();
        return {Status::Failed, {}, results, errors};
    }
};

StockBooking::StockBooking(Kind kind, platform::Transaction& sqlca, DataWindow& dw_2,
                           DataWindow& dw_3, DataWindow& dw_4)
    : d(new Private{kind, sqlca, dw_2, dw_3, dw_4, {}}) {
    for (DataWindow* list : {&dw_3, &dw_4}) {
        list->setTransObject(sqlca);
        list->dbError = [this](const platform::DbErrorEvent& event) {
            d->errors.append(event.sqlErrText);
            return 1;
        };
    }
}

StockBooking::~StockBooking() {
    for (DataWindow* list : {&d->dw_3, &d->dw_4})
        list->dbError = nullptr;
}

StockBooking::Outcome StockBooking::book(const Header& header) {
    if (header.sle_1.isEmpty())
        return {Status::NoNumber, {}, {}, {}};
    d->clearStaged();
    d->errors.clear();
    const Document doc{platform::trim(header.sle_1), platform::trim(header.ddlb_1),
                       platform::trim(header.em_1), platform::trim(header.sle_5),
                       platform::string(header.today, QStringLiteral("yyyy/mm/dd"))};
    QList<Line> lines;
    const int r_z = d->dw_2.rowCount();
    for (int row = 1; row <= r_z; ++row)
        lines.append(lineOf(d->dw_2, row, d->sign()));
    for (const Line& line : lines)
        d->appendPurchaseLine(doc, line);

    const int jkb = d->dw_3.update();
    const Private::Stock stock = d->moveStock(lines, doc.gys);
    if (!stock.missing.isEmpty())
        return d->missingPart(lines, stock.missing);
    for (qsizetype i = 0; i < lines.size(); ++i)
        d->appendMovement(doc, lines[i], stock.balances[i]);
    const int pjllb = d->dw_4.update();
    const QString results =
        QString::number(jkb) + QString::number(stock.ok ? 1 : -1) + QString::number(pjllb);
    if (jkb != 1 || !stock.ok || pjllb != 1)
        return d->failed(results);
    if (d->sqlca.commit() != 0) {
        d->errors.append(d->sqlca.SQLErrText);
        return d->failed(results);
    }
    return {Status::Booked, {}, {}, {}};
}

void StockBooking::report(const Outcome& outcome) const {
    platform::Host& host = platform::host();
    switch (outcome.status) {
        case Status::Booked:
            host.messageBox(QStringLiteral("提示"), QStringLiteral("数据保存成功!"),
                            platform::Icon::Information);
            return;
        case Status::NoNumber:
            host.messageBox(QStringLiteral("提示"), QStringLiteral("请输入单据号！"));
            return;
        case Status::MissingPart:
            host.messageBox(QStringLiteral("错误"),
                            QStringLiteral("仓库中无") + outcome.missingPart +
                                QStringLiteral("的产品，请到配件修改维护中增加。"));
            return;
        case Status::Failed:
            for (const QString& error : outcome.dbErrors)
                host.messageBox(QStringLiteral("数据库错误"), error, platform::Icon::StopSign);
            host.messageBox(QStringLiteral("错误"), QStringLiteral("数据保存出错,请与管理员联系!"),
                            platform::Icon::StopSign);
            if (d->kind == Kind::Return)
                host.messageBox(QStringLiteral("d"), outcome.results);
            return;
    }
}
