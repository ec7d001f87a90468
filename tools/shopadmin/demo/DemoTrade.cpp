/*
 * Simulates a year of trade day by day, keeping stock in the catalogue while writing the
 * documents. Opening deliveries fill the shelves; then each day may bring a supplier return, a
 * transfer to a peer and up to two sales. A sale first orders missing parts, then writes its
 * lines, its stock movements and one payment row. Each step changes the stock and costs that the
 * next one reads, so days and steps must run in time order. Errors travel back as false and end
 * the run.
 */
#include "DemoTrade.h"

#include <QHash>
#include <QMap>
#include <QStringList>

#include "DemoCatalogue.h"
#include "DemoMoney.h"
#include "DemoRandom.h"
#include "DemoTime.h"
#include "RowWriter.h"

namespace shopadmin {

namespace {

const QDate kOpeningDay(2026, 1, 3);
const QDate kFirstDay(2026, 1, 6);
const QDate kLastDay(2026, 12, 23);
const QDate kReturnDay(2026, 5, 18);
const QList<QDate> kTransferDays = {QDate(2026, 3, 20), QDate(2026, 9, 8)};
// Deliveries of the last weeks are not paid yet, those of the last days not even marked.
const QDate kUnpaidFrom(2026, 11, 16);
const QDate kUnmarkedFrom(2026, 12, 11);
const QDate kPaymentsUntil(2026, 12, 26);

const QStringList kSalesmen = {"陈静", "杨帆", "孙丽", "陈静", "杨帆", "孙丽", "周建国"};
const QStringList kStockKeepers = {"王芳", "王芳", "周建国"};
// Electronics whose purchase price moves from delivery to delivery.
const QStringList kDriftingPrices = {"CPU", "显示卡", "固态硬盘", "内存", "硬盘", "显示器"};

const QStringList kJkbColumns = {"zjh", "pjmc", "pp",   "gg",  "dj",   "sl",
                                 "je",  "pxq",  "xgsj", "gys", "dz",   "in_price",
                                 "dh",  "rq",   "jsr",  "xlh", "fkbz", "fksj"};
const QStringList kKhbColumns = {"zjh", "pjmc",     "pp",  "gg",  "dj", "sl", "je",
                                 "pxq", "xgsj",     "gys", "xm",  "dz", "dh", "rq",
                                 "jsr", "in_price", "xlh", "cje", "sje"};
const QStringList kFyzbColumns = {"zjh",  "xm",   "cje",  "cbe",  "sje", "cjrq", "yfk",
                                  "bjj1", "bjr1", "bjj2", "bjr2", "jsr", "bz"};
const QStringList kPjllbColumns = {"zjh",  "gys", "rq", "pjmc", "pp",  "gg",  "dj", "in_price",
                                   "jckl", "je",  "sl", "xgsj", "jsr", "xlh", "dz"};

// Noon is 12 * 60 = 720 minutes. The result stays on the given day, since a QTime past midnight
// wraps round without touching the date.
QDateTime at(const QDate& day, int minutesAfterMidnight, int second = 0) {
    return QDateTime(day, QTime(0, 0).addSecs(minutesAfterMidnight * 60 + second));
}

// How a deal is paid, in fen. The flag is "0" while money is owed and "1" once it is settled;
// paidLaterOn starts as an empty text, not as null.
struct Payment {
    qint64 paidAtDeal = 0;
    qint64 paidLater = 0;
    QString paidLaterOn = QString("");
    QString flag;
};

}  // namespace

// The state shared by all steps of the run. Catalogue, random source and writer belong to the
// caller and must outlive this object; the customers, the sold computers and the counters live
// here.
struct DemoTrade::Private {
    DemoCatalogue& catalogue;
    DemoRandom& random;
    RowWriter& writer;
    DemoAssembler assembler;
    DemoCustomers customers;
    QList<DemoSoldComputer> computers;
    QHash<QDate, int> documentsOfDay;
    int sales = 0;
    int outstanding = 0;
    int transfers = 0;
    int deliveries = 0;
    int returns = 0;

    Private(DemoCatalogue& c, DemoRandom& r, RowWriter& w)
        : catalogue(c), random(r), writer(w), assembler(c, r), customers(r) {}

    // Returns the catalogue's own entry, so a change of stock or cost made through it is seen by
    // all later deals.
    DemoPart& part(const DemoLine& line) { return catalogue.parts()[line.part]; }

    // A later moment with fresh hundredths: line times within a document never repeat.
    QDateTime step(const QDateTime& from, int minSeconds, int maxSeconds) {
        const QDateTime next = from.addSecs(random.between(minSeconds, maxSeconds));
        const QTime time = next.time();
        // The milliseconds are replaced by a multiple of ten because a line time shows hundredths.
        // The moment still moves forward as long as minSeconds is at least 1.
        return QDateTime(next.date(), QTime(time.hour(), time.minute(), time.second(),
                                            random.between(0, 99) * 10));
    }

    // Purchase document numbers are typed by the stock keeper: a prefix, the date, a count.
    QString documentNumber(const QString& prefix, const QDate& day) {
        // The count is shared by all prefixes of a day. On the day of the return, which is handled
        // first, the return is TH26051801 and a delivery after it JH26051802.
        const int count = ++documentsOfDay[day];
        return prefix + day.toString("yyMMdd") + QStringLiteral("%1").arg(count, 2, 10, QChar('0'));
    }

    // Records one stock movement. The caller must change p.stock first, because the row stores the
    // stock left after the movement. Quantity and amount are negative for goods going back to a
    // supplier, but positive for sales, where the kind alone tells the direction.
    bool movement(const DemoPart& p, const QString& document, const QString& counterparty,
                  const QDate& day, qint64 price, int quantity, qint64 amount,
                  const QString& lineTime, const QString& person, const QString& kind) {
        return writer.insert(
            "pjllb", kPjllbColumns,
            {document, counterparty, DemoTime::date(day), p.pjmc, p.pp, p.gg, money(price),
             money(p.cost), quantity, money(amount), p.stock, lineTime, person, p.xlh, kind});
    }

    // Sets the payment of a delivery by its date. Before 16 November it is "1" with a date 10 to
    // 40 days later; up to 10 December it is "0" without a date; from 11 December both values stay
    // null, as the caller passed them.
    void paymentOfPurchase(const QDate& day, QVariant& flag, QVariant& paidOn) {
        if (day >= kUnmarkedFrom) {
            return;
        }
        const bool paid = day < kUnpaidFrom;
        flag = paid ? "1" : "0";
        if (paid) {
            paidOn = DemoTime::date(qMin(day.addDays(random.between(10, 40)), kPaymentsUntil));
        }
    }

    // Books one delivery document from a supplier. The clock t is advanced for each line and
    // handed back to the caller, so several deliveries in a row continue from it. With opening
    // set, costs are left as the catalogue has them.
    bool deliver(const QString& supplierKey, const QList<DemoLine>& lines, QDateTime& t,
                 bool opening) {
        const DemoSupplier& supplier = catalogue.supplier(supplierKey);
        const QDate day = t.date();
        const QString document = documentNumber("JH", day);
        const QString keeper = random.pick(kStockKeepers);
        const QString date = DemoTime::date(day);
        QVariant flag, paidOn;
        paymentOfPurchase(day, flag, paidOn);
        for (const DemoLine& line : lines) {
            DemoPart& p = part(line);
            if (!opening && kDriftingPrices.contains(p.lx) && random.chance(50)) {
                // The new cost is 96 to 103 percent of the old one. From 10000 fen on it is cut to
                // whole yuan: 45250 at 97 percent gives 43892, stored as 43800. This comes before
                // the amount is worked out, so the row carries the new cost.
                const qint64 cost = p.cost * (100 + random.between(-4, 3)) / 100;
                DemoCatalogue::setCost(p, cost >= 10000 ? cost / 100 * 100 : cost);
            }
            p.stock += line.quantity;
            p.delivered = true;
            p.supplierKey = supplierKey;
            t = step(t, 15, 40);
            const QString lineTime = DemoTime::lineTime(t);
            const qint64 amount = p.cost * line.quantity;
            writer.insert("jkb", kJkbColumns,
                          {document, p.pjmc, p.pp, p.gg, money(p.price), line.quantity,
                           money(amount), p.pxq, lineTime, supplier.gsmc, date, money(p.cost), date,
                           date, keeper, p.xlh, flag, paidOn});
            movement(p, document, supplier.gsmc, day, p.price, line.quantity, amount, lineTime,
                     keeper, "入库");
        }
        ++deliveries;
        return !writer.failed();
    }

    // Delivers the opening stock with one document per supplier, starting at 09:00 with five
    // minutes between suppliers. Lines refer to parts by their index in the catalogue, hence the
    // counting loop. A supplier with nothing to deliver gets no document.
    bool openingStock() {
        QDateTime t = at(kOpeningDay, 9 * 60);
        for (const DemoSupplier& supplier : catalogue.suppliers()) {
            QList<DemoLine> lines;
            for (int i = 0; i < catalogue.parts().size(); ++i) {
                const DemoPart& p = catalogue.parts()[i];
                if (p.supplierKey == supplier.key && p.openingStock > 0) {
                    lines.append(DemoLine{i, p.openingStock});
                }
            }
            if (!lines.isEmpty() && !deliver(supplier.key, lines, t, true)) {
                return false;
            }
            t = t.addSecs(5 * 60);
        }
        return true;
    }

    // Most shortages are filled by a delivery on the morning of the sale; the rest is sold
    // into negative stock, as the shop may.
    bool restock(const QList<DemoLine>& lines, const QDateTime& opened) {
        QMap<QString, QList<DemoLine>> orders;
        for (const DemoLine& line : lines) {
            const DemoPart& p = part(line);
            if (p.stock < line.quantity && random.chance(80)) {
                const DemoCategory& kind = catalogue.category(p.categoryId);
                // Orders what the sale lacks plus a reserve. With stock 1, a sale of 3 and a
                // reserve of 2 it orders 4, which leaves 2 after the sale. Negative stock is made
                // good as well, and the lower bound of 1 keeps the reserve positive.
                const int quantity = line.quantity - p.stock +
                                     random.between(qMax(1, kind.stockMin), qMax(1, kind.stockMax));
                orders[p.supplierKey].append({line.part, quantity});
            }
        }
        // Deliveries start 40 minutes before the sale and share one clock, so their line times
        // follow one another.
        QDateTime t = opened.addSecs(-40 * 60);
        for (auto order = orders.cbegin(); order != orders.cend(); ++order) {
            if (!deliver(order.key(), order.value(), t, false)) {
                return false;
            }
        }
        return true;
    }

    // Decides how a deal is paid. Transfers stay wholly open with flag "0". Sales are paid at
    // once, except that about 15 in 100 of those from 2000.00 up are paid in part.
    Payment paymentOfSale(qint64 total, const QDate& day, bool transfer) {
        Payment payment;
        if (transfer) {
            payment.flag = "0";
            return payment;
        }
        payment.flag = "1";
        payment.paidAtDeal = total;
        if (total >= 200000 && random.chance(15)) {
            // Half the total, cut to a full hundred yuan: 567800 fen gives 283900 and then 280000,
            // leaving 287800 for later.
            payment.paidAtDeal = total / 2 / 10000 * 10000;
            const QDate later = day.addDays(random.between(3, 20));
            // The rest is settled if the date drawn is within the payment period and a 60 percent
            // draw succeeds; otherwise it stays owed.
            if (later <= kPaymentsUntil && random.chance(60)) {
                payment.paidLater = total - payment.paidAtDeal;
                payment.paidLaterOn = DemoTime::date(later);
            } else {
                payment.flag = "0";
            }
        }
        return payment;
    }

    // Carries out one deal, either a sale or a transfer at transfer prices. Restocking has to come
    // first, since a delivery can change the cost and stock of the parts used below.
    bool sell(const QList<DemoLine>& lines, const QDateTime& opened, const DemoCustomer& customer,
              bool transfer) {
        if (!restock(lines, opened)) {
            return false;
        }
        const QString salesman = random.pick(kSalesmen);
        const QString zjh = DemoTime::number(opened);
        const QDate day = opened.date();
        const QString date = DemoTime::date(day);
        qint64 total = 0;
        qint64 cost = 0;
        // Totals need a pass of their own, because each khb row written in the next loop already
        // carries the total of the whole document.
        for (const DemoLine& line : lines) {
            const DemoPart& p = part(line);
            total += (transfer ? p.transfer : p.price) * line.quantity;
            cost += p.cost * line.quantity;
        }
        const QVariant tax = transfer ? QVariant() : money(0);
        QDateTime t = step(opened, 40, 120);
        for (const DemoLine& line : lines) {
            DemoPart& p = part(line);
            const qint64 price = transfer ? p.transfer : p.price;
            const qint64 amount = price * line.quantity;
            const QString supplier = catalogue.supplier(p.supplierKey).gsmc;
            const QString lineTime = DemoTime::lineTime(t);
            // Stock drops before the movement is written, so that row shows what is left. It may
            // go below zero when restock skipped the part.
            p.stock -= line.quantity;
            writer.insert(
                "khb", kKhbColumns,
                {zjh, p.pjmc, p.pp, p.gg, money(price), line.quantity, money(amount), p.pxq,
                 lineTime, supplier, customer.name, customer.address, customer.phone, date,
                 salesman, money(p.cost), p.xlh, money(total), tax});
            movement(p, zjh, customer.name, day, price, line.quantity, amount, lineTime, salesman,
                     "出库");
            t = step(t, 20, 90);
        }
        const Payment payment = paymentOfSale(total, day, transfer);
        writer.insert("fyzb", kFyzbColumns,
                      {zjh, customer.name, money(total), money(cost), money(0), date,
                       money(payment.paidAtDeal), money(payment.paidLater), payment.paidLaterOn,
                       money(0), QString(""), salesman, payment.flag});
        // Transfers also carry flag "0" but are not counted as outstanding sales.
        outstanding += payment.flag == "0" && !transfer ? 1 : 0;
        ++(transfer ? transfers : sales);
        return !writer.failed();
    }

    // Sells an assembled computer and remembers it for the repair orders. Its number is formed
    // from the same moment as in sell, so a repair refers to the number of the sale. The warranty
    // is that of the first part, so the assembler must return at least one line.
    bool sellComputer(const QDateTime& opened) {
        const DemoCustomer customer = customers.next();
        const QList<DemoLine> lines = assembler.computer(assembler.randomTier());
        if (!sell(lines, opened, customer, false)) {
            return false;
        }
        computers.append({DemoTime::number(opened), opened.date(), customer, part(lines[0]).pxq});
        return true;
    }

    // The peer is one of the suppliers, whose name, address and phone take the customer's place on
    // the document.
    bool transferToPeer(const QDateTime& opened) {
        const DemoSupplier& peer = random.pick(catalogue.suppliers());
        return sell(assembler.transfer(), opened, {peer.gsmc, peer.gsdz, peer.gsdh}, true);
    }

    // A faulty hard disk or two go back to their supplier.
    bool supplierReturn(const QDate& day) {
        QDateTime t = at(day, 8 * 60 + 20);
        const QString document = documentNumber("TH", day);
        int returned = 0;
        for (int index : catalogue.partsOf("硬盘")) {
            DemoPart& p = catalogue.parts()[index];
            // Parts out of stock are passed over, and after two returns the loop merely runs out.
            if (p.stock < 1 || returned == 2) {
                continue;
            }
            const QString supplier = catalogue.supplier(p.supplierKey).gsmc;
            const QString date = DemoTime::date(day);
            t = step(t, 15, 40);
            const QString lineTime = DemoTime::lineTime(t);
            p.stock -= 1;
            writer.insert(
                "jkb", kJkbColumns,
                {document, p.pjmc, p.pp, p.gg, money(p.price), -1, money(-p.cost), p.pxq, lineTime,
                 supplier, date, money(p.cost), date, date, "王芳", p.xlh, QVariant(), QVariant()});
            movement(p, document, supplier, day, p.price, -1, -p.cost, lineTime, "王芳", "退货");
            ++returned;
        }
        // One document counts as one return, whether it has one line or two, and as none if no
        // disk was in stock.
        returns += returned > 0 ? 1 : 0;
        return !writer.failed();
    }

    bool day(const QDate& today) {
        if (today == kReturnDay && !supplierReturn(today)) {
            return false;
        }
        const int roll = random.between(1, 100);
        // Of 100 days about 68 have no sale, 25 have one and 7 have two.
        const int deals = roll <= 68 ? 0 : (roll <= 93 ? 1 : 2);
        // One moment from 09:30 and one from 14:00. Both are drawn even on days without a sale,
        // and as they cannot coincide, the document numbers made from them differ.
        const QList<QDateTime> times = {
            at(today, 9 * 60 + 30 + random.between(0, 150), random.between(0, 59)),
            at(today, 14 * 60 + random.between(0, 240), random.between(0, 59))};
        if (kTransferDays.contains(today) && !transferToPeer(times[1])) {
            return false;
        }
        // A transfer has already used the afternoon moment, so such a day allows one sale, in the
        // morning. A second would get the same document number as the transfer.
        for (int slot = 0; slot < deals && slot < (kTransferDays.contains(today) ? 1 : 2); ++slot) {
            const bool ok = random.chance(45) ? sellComputer(times[slot])
                                              : sell(assembler.counterSale(), times[slot],
                                                     customers.next(), false);
            if (!ok) {
                return false;
            }
        }
        return true;
    }
};

DemoTrade::DemoTrade(DemoCatalogue& catalogue, DemoRandom& random, RowWriter& writer)
    : d(std::make_unique<Private>(catalogue, random, writer)) {}

// Defined here because the unique_ptr can delete Private only where its definition is known.
DemoTrade::~DemoTrade() = default;

// Stocks the shop first and then plays each day in order, the last one included. A failure ends
// the run at once and leaves the counters at what was reached.
bool DemoTrade::run() {
    if (!d->openingStock()) {
        return false;
    }
    for (QDate today = kFirstDay; today <= kLastDay; today = today.addDays(1)) {
        if (!d->day(today)) {
            return false;
        }
    }
    return true;
}

// The list is filled by run() and owned by this object, so the reference is good only while the
// trade exists.
const QList<DemoSoldComputer>& DemoTrade::computers() const {
    return d->computers;
}

int DemoTrade::sales() const {
    return d->sales;
}

int DemoTrade::outstandingSales() const {
    return d->outstanding;
}

int DemoTrade::transfers() const {
    return d->transfers;
}

int DemoTrade::deliveries() const {
    return d->deliveries;
}

int DemoTrade::supplierReturns() const {
    return d->returns;
}

}  // namespace shopadmin
