#include <QDate>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

#include "documents/BookingTest.h"
#include "documents/SaleBooking.h"
#include "platform/db/Transaction.h"
#include "platform/dw/DataStore.h"
#include "platform/text/TextPrinters.h"
#include "stockdocs/StockBooking.h"
#include "support/windowhost/ScopedWindowTestHost.h"

using platform::DataStore;
using platform::Decimal;
using Kind = StockBooking::Kind;
using Status = StockBooking::Status;

namespace {

const QDate bookingDay(2024, 3, 15);

// A stock document window's line list and insert lists with the booking on them.
struct Document {
    Document(Kind kind, platform::Transaction& sqlca) : booking(kind, sqlca, dw_2, dw_3, dw_4) {}

    // A line as the window makes it: amount = purchase price x quantity.
    void line(const QString& xlh, const QString& pjmc, const QString& pp, const char* dj, int sl,
              const char* in_price, const QString& xgsj) {
        addLine(dw_2, {xlh, pjmc, pp, amount(dj), sl, amount(in_price) * sl, amount(in_price), xgsj,
                       QStringLiteral("旧供应商")});
    }

    StockBooking::Outcome book(const QString& number = QStringLiteral("RK001")) {
        return booking.book({number, QStringLiteral(" 华强电子 "), QStringLiteral("2024/03/01"),
                             QStringLiteral("李四"), bookingDay});
    }

    DataStore dw_2{QStringLiteral("dw_new_jk_temp")};
    DataStore dw_3{QStringLiteral("dw_new_jkb")};
    DataStore dw_4{QStringLiteral("dw_spllb")};
    StockBooking booking;
};

class Booking : public BookingTest {
  protected:
    void SetUp() override {
        BookingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        part("100001", "CPU", "英特尔", 5);
        part("100002", "内存", "金士顿", 10);
        part("100003", "硬盘", "希捷", 0);
    }

    testsupport::ScopedWindowTestHost host;
};

TEST_P(Booking, DeliveryWritesPurchaseLinesStockAndMovements) {
    Document doc(Kind::Delivery, sqlca());
    doc.line("100001", "CPU", "英特尔", "1099.00", 3, "900.50", "2024/03/15 10:00:01 00");
    ASSERT_EQ(doc.book().status, Status::Booked);

    const QList<QVariantList> jkb = rows(QStringLiteral(
        "SELECT zjh, pjmc, pp, gg, dj, in_price, sl, je, pxq, xgsj, gys, dh, rq, dz, jsr, xlh, "
        "xm, dw, xljl, fkbz, fksj FROM jkb"));
    ASSERT_EQ(jkb.size(), 1);
    const QVariantList& j = jkb[0];
    EXPECT_EQ(j[0].toString(), "RK001");
    EXPECT_EQ(j[1].toString(), "CPU");
    EXPECT_EQ(j[3].toString(), "规格100001");
    EXPECT_EQ(Decimal::fromVariant(j[4]), amount("1099.00"));
    EXPECT_EQ(Decimal::fromVariant(j[5]), amount("900.50"));
    EXPECT_EQ(j[6].toInt(), 3);
    EXPECT_EQ(Decimal::fromVariant(j[7]), amount("2701.50"));
    EXPECT_EQ(j[9].toString(), "2024/03/15 10:00:01 00");
    // The document's supplier, not the part's last one the line carries; the document date
    // in dh and rq, the booking date in dz.
    EXPECT_EQ(j[10].toString(), "华强电子");
    EXPECT_EQ(j[11].toString(), "2024/03/01");
    EXPECT_EQ(j[12].toString(), "2024/03/01");
    EXPECT_EQ(j[13].toString(), "2024/03/15");
    EXPECT_EQ(j[14].toString(), "李四");
    EXPECT_EQ(j[15].toString(), "100001");
    for (int empty = 16; empty <= 20; ++empty)
        EXPECT_TRUE(j[empty].toString().isEmpty()) << empty;

    const QList<QVariantList> pjb =
        rows(QStringLiteral("SELECT sl, dj, in_price, gys, jkl FROM pjb WHERE xlh = '100001'"));
    EXPECT_EQ(pjb[0][0].toInt(), 8);
    EXPECT_EQ(Decimal::fromVariant(pjb[0][1]), amount("1099.00"));
    EXPECT_EQ(Decimal::fromVariant(pjb[0][2]), amount("900.50"));
    EXPECT_EQ(pjb[0][3].toString(), "华强电子");
    EXPECT_EQ(pjb[0][4].toInt(), 7);

    const QList<QVariantList> pjllb = rows(QStringLiteral(
        "SELECT zjh, gys, rq, jckl, je, sl, xgsj, jsr, xlh, dz, dj, in_price FROM pjllb"));
    ASSERT_EQ(pjllb.size(), 1);
    EXPECT_EQ(pjllb[0][0].toString(), "RK001");
    EXPECT_EQ(pjllb[0][1].toString(), "华强电子");
    EXPECT_EQ(pjllb[0][2].toString(), "2024/03/15");
    EXPECT_EQ(pjllb[0][3].toInt(), 3);
    EXPECT_EQ(Decimal::fromVariant(pjllb[0][4]), amount("2701.50"));
    EXPECT_EQ(pjllb[0][5].toInt(), 8);
    EXPECT_EQ(pjllb[0][9].toString(), "入库");
}

// The return moves everything negated: a returned quantity lowers the stock, and a negative
// one typed by the operator raises it.
TEST_P(Booking, ReturnBooksNegatedQuantitiesAndAmounts) {
    struct Case {
        int sl;
        int stock;
        const char* je;
    };
    for (const Case& c : {Case{2, 3, "-160.00"}, Case{-4, 9, "320.00"}, Case{7, -2, "-560.00"}}) {
        SCOPED_TRACE(c.sl);
        for (const char* table : {"pjllb", "jkb"})
            ASSERT_NE(sqlca().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)),
                      -1);
        ASSERT_EQ(sqlca().execute(QStringLiteral("UPDATE pjb SET sl = 5 WHERE xlh = '100001'")), 0);
        ASSERT_EQ(sqlca().commit(), 0);
        Document doc(Kind::Return, sqlca());
        doc.line("100001", "CPU", "英特尔", "99.00", c.sl, "80.00", "2024/03/15 10:00:01 00");
        ASSERT_EQ(doc.book(QStringLiteral("TH001")).status, Status::Booked);
        const QList<QVariantList> jkb = rows(QStringLiteral("SELECT sl, je FROM jkb"));
        ASSERT_EQ(jkb.size(), 1);
        EXPECT_EQ(jkb[0][0].toInt(), -c.sl);
        EXPECT_EQ(Decimal::fromVariant(jkb[0][1]), amount(c.je));
        const QList<QVariantList> pjllb =
            rows(QStringLiteral("SELECT jckl, je, sl, dz FROM pjllb"));
        ASSERT_EQ(pjllb.size(), 1);
        EXPECT_EQ(pjllb[0][0].toInt(), -c.sl);
        EXPECT_EQ(Decimal::fromVariant(pjllb[0][1]), amount(c.je));
        EXPECT_EQ(pjllb[0][2].toInt(), c.stock);
        EXPECT_EQ(pjllb[0][3].toString(), "退货");
        EXPECT_EQ(stock("100001").toInt(), c.stock);
    }
}

TEST_P(Booking, LinesOfOnePartCountInLineOrderAndTheLastPricesStay) {
    Document doc(Kind::Delivery, sqlca());
    doc.line("100002", "内存", "金士顿", "399.00", 2, "300.00", "2024/03/15 10:00:01 00");
    doc.line("100001", "CPU", "英特尔", "1099.00", 1, "900.00", "2024/03/15 10:00:02 00");
    doc.line("100002", "内存", "金士顿", "420.00", 5, "310.00", "2024/03/15 10:00:03 00");
    ASSERT_EQ(doc.book().status, Status::Booked);
    const QList<QVariantList> balances =
        rows(QStringLiteral("SELECT xgsj, sl FROM pjllb ORDER BY xgsj"));
    ASSERT_EQ(balances.size(), 3);
    EXPECT_EQ(balances[0][1].toInt(), 12);
    EXPECT_EQ(balances[1][1].toInt(), 6);
    EXPECT_EQ(balances[2][1].toInt(), 17);
    const QList<QVariantList> part =
        rows(QStringLiteral("SELECT sl, dj, in_price FROM pjb WHERE xlh = '100002'"));
    EXPECT_EQ(part[0][0].toInt(), 17);
    EXPECT_EQ(Decimal::fromVariant(part[0][1]), amount("420.00"));
    EXPECT_EQ(Decimal::fromVariant(part[0][2]), amount("310.00"));
}

// The stock is worked out in the database, not from a copy read earlier: what another terminal
// booked meanwhile still counts, and a balance past 16 bits is kept whole.
TEST_P(Booking, ASaleOnAnotherTerminalAndADeliveryBothCount) {
    std::unique_ptr<platform::Transaction> other = database().connect();
    ASSERT_EQ(other->SQLCode, 0) << testsupport::describe(*other);
    Document delivery(Kind::Delivery, sqlca());
    delivery.line("100001", "CPU", "英特尔", "1099.00", 40000, "900.00", "2024/03/15 10:00:09 00");

    SaleLists lists;
    const int row = lists.dw_2.insertRow(0);
    lists.dw_2.setItem(row, QStringLiteral("xlh"), QStringLiteral("100001"));
    lists.dw_2.setItem(row, QStringLiteral("sl"), 2);
    lists.dw_2.setItem(row, QStringLiteral("dj"), amount("1099.00"));
    lists.dw_2.setItem(row, QStringLiteral("xgsj"), QStringLiteral("2024/03/15 09:00:00 00"));
    SaleBooking sale(*other, lists.dw_2, lists.dw_3, lists.dw_6, lists.dw_8);
    SaleBooking::Deal deal;
    deal.number = QStringLiteral("240315090000");
    deal.dealAmount = QStringLiteral("1099.00");
    deal.today = bookingDay;
    ASSERT_EQ(sale.book(deal).status, SaleBooking::Status::Booked);

    ASSERT_EQ(delivery.book().status, Status::Booked);
    EXPECT_EQ(stock("100001").toLongLong(), 40003);
    const QList<QVariantList> movements =
        rows(QStringLiteral("SELECT dz, sl FROM pjllb ORDER BY xgsj"));
    ASSERT_EQ(movements.size(), 2);
    EXPECT_EQ(movements[0][1].toLongLong(), 3);
    EXPECT_EQ(movements[1][0].toString(), "入库");
    EXPECT_EQ(movements[1][1].toLongLong(), 40003);
}

TEST_P(Booking, EmptyStockStaysEmptyAndAnEmptyQuantityMovesNothing) {
    part("100004", "光驱", "先锋", QVariant());
    Document doc(Kind::Delivery, sqlca());
    doc.line("100004", "光驱", "先锋", "150.00", 4, "120.00", "2024/03/15 10:00:01 00");
    doc.line("100002", "内存", "金士顿", "399.00", 1, "300.00", "2024/03/15 10:00:02 00");
    doc.dw_2.setItem(2, QStringLiteral("sl"), QVariant());
    ASSERT_EQ(doc.book().status, Status::Booked);
    EXPECT_TRUE(stock("100004").isNull());
    EXPECT_EQ(stock("100002").toInt(), 10);
    const QList<QVariantList> movements =
        rows(QStringLiteral("SELECT xlh, sl, jckl FROM pjllb ORDER BY xgsj"));
    ASSERT_EQ(movements.size(), 2);
    EXPECT_TRUE(movements[0][1].isNull());
    EXPECT_EQ(movements[1][1].toInt(), 10);
    EXPECT_EQ(movements[1][2].toInt(), 0);
}

TEST_P(Booking, ANumberIsNeededButBlanksAndAnEmptyDocumentPass) {
    Document doc(Kind::Delivery, sqlca());
    EXPECT_EQ(doc.book(QString()).status, Status::NoNumber);
    EXPECT_EQ(doc.book(QStringLiteral("   ")).status, Status::Booked);
    doc.line("100001", "CPU", "英特尔", "1099.00", 1, "900.00", "2024/03/15 10:00:01 00");
    EXPECT_EQ(doc.book(QString()).status, Status::NoNumber);
    EXPECT_EQ(count("jkb"), 0);
    ASSERT_EQ(doc.book(QStringLiteral("   ")).status, Status::Booked);
    const QList<QVariantList> jkb = rows(QStringLiteral("SELECT zjh FROM jkb"));
    ASSERT_EQ(jkb.size(), 1);
    EXPECT_TRUE(jkb[0][0].toString().isEmpty());
}

// A refused or failed press stores nothing and keeps nothing staged: once the cause is gone,
// the next press books every line exactly once.
TEST_P(Booking, AfterAMissingPartTheNextPressBooksEachLineOnce) {
    Document doc(Kind::Delivery, sqlca());
    doc.line("100001", "CPU", "英特尔", "1099.00", 1, "900.00", "2024/03/15 10:00:01 00");
    doc.line("100009", "显卡", "七彩虹", "1999.00", 1, "1700.00", "2024/03/15 10:00:02 00");
    doc.line("100002", "内存", "金士顿", "399.00", 1, "300.00", "2024/03/15 10:00:03 00");
    const StockBooking::Outcome refused = doc.book();
    ASSERT_EQ(refused.status, Status::MissingPart);
    EXPECT_EQ(refused.missingPart, "七彩虹显卡");
    expectNothingStaged({&doc.dw_3, &doc.dw_4});
    EXPECT_EQ(count("jkb") + count("pjllb"), 0);
    EXPECT_EQ(stock("100001").toInt(), 5);

    part("100009", "显卡", "七彩虹", 1);
    ASSERT_EQ(doc.book().status, Status::Booked);
    EXPECT_EQ(count("jkb"), 3);
    EXPECT_EQ(count("pjllb"), 3);
    EXPECT_EQ(stock("100001").toInt(), 6);
    EXPECT_EQ(stock("100009").toInt(), 2);
}

TEST_P(Booking, AfterAFailedWriteNothingIsStoredAndTheNextPressBooksOnce) {
    ASSERT_EQ(sqlca().execute(QStringLiteral("INSERT INTO pjllb (zjh, xgsj) VALUES (?, ?)"),
                              {QStringLiteral("RK001"), QStringLiteral("2024/03/15 10:00:02 00")}),
              0);
    ASSERT_EQ(sqlca().commit(), 0);
    Document doc(Kind::Return, sqlca());
    doc.line("100001", "CPU", "英特尔", "1099.00", 1, "900.00", "2024/03/15 10:00:01 00");
    doc.line("100002", "内存", "金士顿", "399.00", 2, "300.00", "2024/03/15 10:00:02 00");
    const StockBooking::Outcome failed = doc.book();
    ASSERT_EQ(failed.status, Status::Failed);
    EXPECT_EQ(failed.results, "11-1");
    EXPECT_FALSE(failed.dbErrors.isEmpty());
    EXPECT_EQ(count("jkb"), 0);
    EXPECT_EQ(stock("100001").toInt(), 5);
    EXPECT_EQ(stock("100002").toInt(), 10);

    host.clearMessageBoxes();
    doc.booking.report(failed);
    const auto& boxes = host.messageBoxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[boxes.size() - 2].text.startsWith("数据保存出错,请与管理员联系!"));
    EXPECT_EQ(boxes.last().title, "d");
    EXPECT_EQ(boxes.last().text, "11-1");

    ASSERT_EQ(sqlca().execute(QStringLiteral("DELETE FROM pjllb")), 0);
    ASSERT_EQ(sqlca().commit(), 0);
    ASSERT_EQ(doc.book().status, Status::Booked);
    EXPECT_EQ(count("jkb"), 2);
    EXPECT_EQ(count("pjllb"), 2);
    EXPECT_EQ(stock("100001").toInt(), 4);
    EXPECT_EQ(stock("100002").toInt(), 8);
}

// A later document in the same window writes only its own rows.
TEST_P(Booking, TheNextDocumentWritesOnlyItsOwnRows) {
    Document doc(Kind::Delivery, sqlca());
    doc.line("100001", "CPU", "英特尔", "1099.00", 1, "900.00", "2024/03/15 10:00:01 00");
    ASSERT_EQ(doc.book().status, Status::Booked);
    doc.dw_2.reset();
    doc.line("100003", "硬盘", "希捷", "499.00", 2, "400.00", "2024/03/15 10:00:05 00");
    ASSERT_EQ(doc.book(QStringLiteral("RK002")).status, Status::Booked);
    EXPECT_EQ(count("jkb"), 2);
    EXPECT_EQ(stock("100001").toInt(), 6);
    EXPECT_EQ(stock("100003").toInt(), 2);
}

// The document number is stored as typed, never cut: one longer than its 12 bytes fails the
// save as a whole, with the database's reason.
TEST_P(Booking, ANumberLongerThanItsColumnFailsTheSave) {
    Document doc(Kind::Delivery, sqlca());
    doc.line("100001", "CPU", "英特尔", "1099.00", 1, "900.00", "2024/03/15 10:00:01 00");
    const StockBooking::Outcome outcome = doc.book(QStringLiteral("RK2024031500"));
    ASSERT_EQ(outcome.status, Status::Booked);
    doc.dw_2.setItem(1, QStringLiteral("xgsj"), QStringLiteral("2024/03/15 10:00:02 00"));
    const StockBooking::Outcome tooLong = doc.book(QStringLiteral("RK20240315001"));
    ASSERT_EQ(tooLong.status, Status::Failed);
    EXPECT_FALSE(tooLong.dbErrors.isEmpty());
    EXPECT_EQ(count("jkb"), 1);
    EXPECT_EQ(stock("100001").toInt(), 6);
}

// Deliveries and sales of the same parts booked at once on several terminals, the lines in
// different orders: every unit counts, and the movements of each part form one unbroken chain
// of balances.
TEST_P(Booking, DeliveriesAndSalesAtOnceOnSeveralTerminalsLoseNoUnit) {
    constexpr int terminals = 6;
    constexpr int documents = 6;
    const QStringList parts{QStringLiteral("100001"), QStringLiteral("100002"),
                            QStringLiteral("100003")};
    for (const QString& xlh : parts)
        ASSERT_EQ(sqlca().execute(QStringLiteral("UPDATE pjb SET sl = 1000 WHERE xlh = ?"), {xlh}),
                  0);
    ASSERT_EQ(sqlca().commit(), 0);

    std::atomic<int> booked{0};
    std::mutex failuresMutex;
    QStringList failures;
    atOnce(terminals, [&](platform::Transaction& connection, int t) {
        const bool delivers = t % 2 == 0;
        Document delivery(Kind::Delivery, connection);
        SaleLists lists;
        SaleBooking sale(connection, lists.dw_2, lists.dw_3, lists.dw_6, lists.dw_8);
        for (int n = 0; n < documents; ++n) {
            const QString number = QStringLiteral("%1%2")
                                       .arg(t, 2, 10, QLatin1Char('0'))
                                       .arg(n, 2, 10, QLatin1Char('0'));
            QStringList errors;
            bool done = false;
            delivery.dw_2.reset();
            lists.dw_2.reset();
            for (int i = 0; i < parts.size(); ++i) {
                const QString& xlh = parts[(t + i) % parts.size()];
                const QString xgsj = QStringLiteral("T%1 D%2 L%3").arg(t).arg(n).arg(i);
                if (delivers) {
                    delivery.line(xlh, QStringLiteral("配件"), QStringLiteral("品牌"), "10.00",
                                  t + 1, "8.00", xgsj);
                    continue;
                }
                const int row = lists.dw_2.insertRow(0);
                lists.dw_2.setItem(row, QStringLiteral("xlh"), xlh);
                lists.dw_2.setItem(row, QStringLiteral("sl"), t + 1);
                lists.dw_2.setItem(row, QStringLiteral("xgsj"), xgsj);
            }
            if (delivers) {
                const StockBooking::Outcome outcome = delivery.book(number);
                done = outcome.status == Status::Booked;
                errors = outcome.dbErrors;
            } else {
                SaleBooking::Deal deal;
                deal.number = number;
                deal.dealAmount = QStringLiteral("10.00");
                deal.today = bookingDay;
                const SaleBooking::Outcome outcome = sale.book(deal);
                done = outcome.status == SaleBooking::Status::Booked;
                errors = outcome.dbErrors;
            }
            if (done) {
                ++booked;
            } else {
                std::lock_guard lock(failuresMutex);
                failures.append(errors);
            }
        }
    });

    EXPECT_EQ(booked, terminals * documents) << failures.join(u'\n').toStdString();
    // Terminals 0, 2, 4 deliver 1, 3, 5 of each part per document; 1, 3, 5 sell 2, 4, 6.
    const qlonglong net = documents * ((1 + 3 + 5) - (2 + 4 + 6));
    for (const QString& xlh : parts) {
        EXPECT_EQ(stock(xlh).toLongLong(), 1000 + net) << xlh.toStdString();
        // Each movement starts from a balance another left (or the first stock) and ends on
        // one the next starts from (or the last stock).
        std::map<qlonglong, int> unmatched{{1000, -1}, {1000 + net, 1}};
        const QList<QVariantList> moves = rows(
            QStringLiteral("SELECT CASE WHEN dz = '入库' THEN sl - jckl ELSE sl + jckl END, sl "
                           "FROM pjllb WHERE xlh = ?"),
            {xlh});
        for (const QVariantList& move : moves) {
            ++unmatched[move[0].toLongLong()];
            --unmatched[move[1].toLongLong()];
        }
        for (const auto& [balance, count] : unmatched)
            EXPECT_EQ(count, 0) << xlh.toStdString() << " balance " << balance;
        EXPECT_EQ(moves.size(), terminals * documents) << xlh.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Booking, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
