#include <QDate>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "BookingTest.h"
#include "documents/SaleBooking.h"
#include "platform/db/Transaction.h"
#include "platform/dw/DefinitionRegistry.h"
#include "platform/text/TextPrinters.h"

using Status = SaleBooking::Status;

namespace {

struct Terminal : BookedLists<SaleBooking> {
    using BookedLists::BookedLists;

    // A line as the window makes it: amount = price x quantity.
    void line(const QString& xlh, const QString& pjmc, const QString& pp, const char* dj, int sl,
              const char* in_price, const QString& xgsj) {
        addLine(dw_2, {xlh, pjmc, pp, amount(dj), sl, amount(dj) * sl, amount(in_price), xgsj,
                       QStringLiteral("供应商甲")});
    }
};

class Booking : public SaleTerminalTest<Terminal> {
  protected:
    void line(const QString& xlh, int sl, const QString& xgsj) {
        terminal->line(xlh, QStringLiteral("配件") + xlh.right(1), QStringLiteral("品牌"), "100.00",
                       sl, "80.00", xgsj);
    }

    SaleBooking::Outcome book() { return terminal->booking.book(deal); }

    SaleBooking::Deal deal = dealOf(QStringLiteral("240101080000"), QStringLiteral("  张三 "),
                                    QStringLiteral(" 13800000000"), QStringLiteral("北京路1号 "));
};

TEST_P(Booking, WritesASalesLineAndAMovementPerLineAndOnePaymentRow) {
    part(QStringLiteral("100001"), QStringLiteral("CPU"), QStringLiteral("英特尔"), 10);
    part(QStringLiteral("100002"), QStringLiteral("内存"), QStringLiteral("金士顿"), 5);
    terminal->line(QStringLiteral("100001"), QStringLiteral("CPU"), QStringLiteral("英特尔"),
                   "1200.00", 1, "1000.00", QStringLiteral("2024/03/05 10:00:00 01"));
    terminal->line(QStringLiteral("100002"), QStringLiteral("内存"), QStringLiteral("金士顿"),
                   "200.00", 2, "150.00", QStringLiteral("2024/03/05 10:00:01 02"));
    terminal->line(QStringLiteral("100001"), QStringLiteral("CPU"), QStringLiteral("英特尔"),
                   "1200.00", 2, "1000.00", QStringLiteral("2024/03/05 10:00:02 03"));
    deal.taxIncluded = true;
    deal.prepaidOnly = true;
    deal.prepayment = QStringLiteral("300.004");

    const SaleBooking::Outcome outcome = book();
    ASSERT_EQ(outcome.status, Status::Booked) << outcome.dbErrors.join(u'\n').toStdString();

    const QList<QVariantMap> sales =
        namedRows(QStringLiteral("SELECT zjh, pjmc, pp, gg, dj, sl, je, pxq, xgsj, gys, xm, dw, "
                                 "dz, dh, rq, xljl, jsr, in_price, xlh, cje, sje FROM khb "
                                 "ORDER BY xgsj"));
    ASSERT_EQ(sales.size(), 3);
    const QVariantMap& first = sales[0];
    for (const QVariantMap& sale : sales) {
        EXPECT_EQ(amountOf(sale["cje"]), amount("1000.00"));
        EXPECT_EQ(amountOf(sale["sje"]), amount("60.00"));
    }
    EXPECT_EQ(amountOf(sales[1]["je"]), amount("400.00"));
    EXPECT_EQ(first["zjh"].toString(), QStringLiteral("240101080000"));
    EXPECT_EQ(first["pjmc"].toString(), QStringLiteral("CPU"));
    EXPECT_EQ(first["pp"].toString(), QStringLiteral("英特尔"));
    EXPECT_EQ(first["gg"].toString(), QStringLiteral("规格100001"));
    EXPECT_EQ(amountOf(first["dj"]), amount("1200.00"));
    EXPECT_EQ(first["sl"].toLongLong(), 1);
    EXPECT_EQ(amountOf(first["je"]), amount("1200.00"));
    EXPECT_EQ(first["pxq"].toString(), QStringLiteral("一年"));
    EXPECT_EQ(first["xgsj"].toString(), QStringLiteral("2024/03/05 10:00:00 01"));
    EXPECT_EQ(first["gys"].toString(), QStringLiteral("供应商甲"));
    EXPECT_EQ(first["xm"].toString(), QStringLiteral("张三"));
    EXPECT_TRUE(first["dw"].isNull());
    EXPECT_EQ(first["dz"].toString(), QStringLiteral("北京路1号"));
    EXPECT_EQ(first["dh"].toString(), QStringLiteral("13800000000"));
    EXPECT_EQ(first["rq"].toString(), QStringLiteral("2024/03/05"));
    EXPECT_TRUE(first["xljl"].isNull());
    EXPECT_EQ(first["jsr"].toString(), QStringLiteral("李四"));
    EXPECT_EQ(amountOf(first["in_price"]), amount("1000.00"));
    EXPECT_EQ(first["xlh"].toString(), QStringLiteral("100001"));

    EXPECT_EQ(stock(QStringLiteral("100001")).toLongLong(), 7);
    EXPECT_EQ(stock(QStringLiteral("100002")).toLongLong(), 3);

    const QList<QVariantList> moves =
        rows(QStringLiteral("SELECT zjh, gys, rq, pjmc, pp, gg, dj, in_price, jckl, je, sl, xgsj, "
                            "jsr, xlh, dz FROM pjllb ORDER BY xgsj"));
    ASSERT_EQ(moves.size(), 3);
    EXPECT_EQ(moves[0][0].toString(), QStringLiteral("240101080000"));
    EXPECT_EQ(moves[0][1].toString(), QStringLiteral("张三"));
    EXPECT_EQ(moves[0][2].toString(), QStringLiteral("2024/03/05"));
    EXPECT_EQ(moves[0][3].toString(), QStringLiteral("CPU"));
    EXPECT_EQ(moves[0][4].toString(), QStringLiteral("英特尔"));
    EXPECT_EQ(moves[0][5].toString(), QStringLiteral("规格100001"));
    EXPECT_EQ(amountOf(moves[0][6]), amount("1200.00"));
    EXPECT_EQ(amountOf(moves[0][7]), amount("1000.00"));
    EXPECT_EQ(moves[0][11].toString(), QStringLiteral("2024/03/05 10:00:00 01"));
    EXPECT_EQ(moves[0][12].toString(), QStringLiteral("李四"));
    EXPECT_EQ(moves[0][13].toString(), QStringLiteral("100001"));
    const std::vector<qlonglong> quantities{1, 2, 2}, balances{9, 3, 7};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(moves[i][8].toLongLong(), quantities[i]) << i;
        EXPECT_EQ(moves[i][10].toLongLong(), balances[i]) << i;
        EXPECT_EQ(moves[i][14].toString(), QStringLiteral("出库")) << i;
    }
    EXPECT_EQ(amountOf(moves[2][9]), amount("2400.00"));

    expectTotalRow({QStringLiteral("240101080000"), QStringLiteral("张三"), "1000.00", "800.00",
                    "60.00", QStringLiteral("2024/03/05"), "300.00", QStringLiteral("李四"),
                    QStringLiteral("0")});
    EXPECT_FALSE(sqlca().inTransaction());
}

TEST_P(Booking, WithoutTheBoxesTheDealIsPaidInFullWithoutTax) {
    part(QStringLiteral("100001"), QStringLiteral("CPU"), QStringLiteral("英特尔"), 10);
    line(QStringLiteral("100001"), 1, QStringLiteral("2024/03/05 10:00:00 01"));
    deal.prepayment = QStringLiteral("300.00");
    ASSERT_EQ(book().status, Status::Booked);
    EXPECT_EQ(amountOf(value(QStringLiteral("SELECT sje FROM khb"))), amount("0"));
    const QList<QVariantList> payment = rows(QStringLiteral("SELECT yfk, bz, sje FROM fyzb"));
    ASSERT_EQ(payment.size(), 1);
    EXPECT_EQ(amountOf(payment[0][0]), amount("1000.00"));
    EXPECT_EQ(payment[0][1].toString(), QStringLiteral("1"));
    EXPECT_EQ(amountOf(payment[0][2]), amount("0"));
}

TEST_P(Booking, TaxIsTakenFromTheTaxInclusiveDealAmount) {
    part(QStringLiteral("100001"), QStringLiteral("CPU"), QStringLiteral("英特尔"), 10);
    line(QStringLiteral("100001"), 1, QStringLiteral("2024/03/05 10:00:00 01"));
    deal.taxIncluded = true;
    deal.dealAmount = QStringLiteral("1063.83");
    ASSERT_EQ(book().status, Status::Booked);
    EXPECT_EQ(amountOf(value(QStringLiteral("SELECT sje FROM fyzb"))), amount("63.83"));
    EXPECT_EQ(amountOf(value(QStringLiteral("SELECT cje FROM khb"))), amount("1063.83"));
}

TEST_P(Booking, MissingPartStopsTheWholeBookingAndTheNextPressBooksOnce) {
    part(QStringLiteral("100001"), QStringLiteral("CPU"), QStringLiteral("英特尔"), 10);
    part(QStringLiteral("100003"), QStringLiteral("硬盘"), QStringLiteral("希捷"), 4);
    line(QStringLiteral("100001"), 1, QStringLiteral("2024/03/05 10:00:00 01"));
    terminal->line(QStringLiteral("100002"), QStringLiteral("显卡"), QStringLiteral("华硕"),
                   "1500.00", 1, "1300.00", QStringLiteral("2024/03/05 10:00:01 02"));
    line(QStringLiteral("100003"), 1, QStringLiteral("2024/03/05 10:00:02 03"));

    const SaleBooking::Outcome stopped = book();
    EXPECT_EQ(stopped.status, Status::MissingPart);
    EXPECT_EQ(stopped.missingPart, QStringLiteral("华硕显卡"));
    EXPECT_EQ(count("khb"), 0);
    EXPECT_EQ(count("pjllb"), 0);
    EXPECT_EQ(count("fyzb"), 0);
    EXPECT_EQ(stock(QStringLiteral("100001")).toLongLong(), 10);
    EXPECT_EQ(stock(QStringLiteral("100003")).toLongLong(), 4);
    expectNothingStaged();

    terminal->dw_2.deleteRow(2);
    ASSERT_EQ(book().status, Status::Booked);
    EXPECT_EQ(count("khb"), 2);
    EXPECT_EQ(count("pjllb"), 2);
    EXPECT_EQ(count("fyzb"), 1);
    EXPECT_EQ(stock(QStringLiteral("100001")).toLongLong(), 9);
    EXPECT_EQ(stock(QStringLiteral("100003")).toLongLong(), 3);
}

TEST_P(Booking, FailedSaveLeavesNothingAndTheRetryBooksEveryLineOnce) {
    part(QStringLiteral("100001"), QStringLiteral("CPU"), QStringLiteral("英特尔"), 10);
    line(QStringLiteral("100001"), 2, QStringLiteral("2024/03/05 10:00:00 01"));
    line(QStringLiteral("100001"), 1, QStringLiteral("2024/03/05 10:00:01 02"));
    // A payment row of the same number makes the last insert fail.
    run(QStringLiteral("INSERT INTO fyzb (zjh, xm) VALUES ('240101080000', '旧客户')"));

    const SaleBooking::Outcome failed = book();
    EXPECT_EQ(failed.status, Status::Failed);
    EXPECT_FALSE(failed.dbErrors.isEmpty());
    EXPECT_EQ(count("khb"), 0);
    EXPECT_EQ(count("pjllb"), 0);
    EXPECT_EQ(count("fyzb"), 1);
    EXPECT_EQ(stock(QStringLiteral("100001")).toLongLong(), 10);
    expectNothingStaged();

    run(QStringLiteral("DELETE FROM fyzb"));
    const SaleBooking::Outcome booked = book();
    ASSERT_EQ(booked.status, Status::Booked) << booked.dbErrors.join(u'\n').toStdString();
    EXPECT_EQ(count("khb"), 2);
    EXPECT_EQ(count("pjllb"), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT xm FROM fyzb")).toString(), QStringLiteral("张三"));
    EXPECT_EQ(stock(QStringLiteral("100001")).toLongLong(), 7);
    EXPECT_EQ(rows(QStringLiteral("SELECT sl FROM pjllb ORDER BY xgsj")),
              (QList<QVariantList>{{qlonglong(8)}, {qlonglong(7)}}));
}

TEST_P(Booking, QuotationWithoutLinesIsRefusedAndWritesNothing) {
    EXPECT_EQ(book().status, Status::NoLines);
    EXPECT_EQ(count("fyzb"), 0);
    EXPECT_EQ(count("khb"), 0);
    expectNothingStaged();
}

TEST_P(Booking, StockSavedByAnotherTerminalAfterOpeningStillCounts) {
    part(QStringLiteral("100001"), QStringLiteral("CPU"), QStringLiteral("英特尔"), 10);
    line(QStringLiteral("100001"), 1, QStringLiteral("2024/03/05 10:00:00 01"));
    std::unique_ptr<platform::Transaction> other = database().connect();
    ASSERT_EQ(other->execute(QStringLiteral("UPDATE pjb SET sl = sl - 2 WHERE xlh = '100001'")), 0)
        << testsupport::describe(*other);
    ASSERT_EQ(other->commit(), 0) << testsupport::describe(*other);

    ASSERT_EQ(book().status, Status::Booked);
    EXPECT_EQ(stock(QStringLiteral("100001")).toLongLong(), 7);
    EXPECT_EQ(value(QStringLiteral("SELECT sl FROM pjllb")).toLongLong(), 7);
}

TEST_P(Booking, BalancesAreNotCutToSixteenBitsAndMayFallBelowZero) {
    part(QStringLiteral("100001"), QStringLiteral("CPU"), QStringLiteral("英特尔"), 100000);
    part(QStringLiteral("100002"), QStringLiteral("内存"), QStringLiteral("金士顿"), 1);
    line(QStringLiteral("100001"), 1, QStringLiteral("2024/03/05 10:00:00 01"));
    line(QStringLiteral("100002"), 3, QStringLiteral("2024/03/05 10:00:01 02"));
    ASSERT_EQ(book().status, Status::Booked);
    EXPECT_EQ(stock(QStringLiteral("100001")).toLongLong(), 99999);
    EXPECT_EQ(stock(QStringLiteral("100002")).toLongLong(), -2);
    EXPECT_EQ(rows(QStringLiteral("SELECT sl FROM pjllb ORDER BY xgsj")),
              (QList<QVariantList>{{qlonglong(99999)}, {qlonglong(-2)}}));
}

// The stock is read back in chunks of codes: a sale of more parts than one chunk holds must find
// every part's balance.
TEST_P(Booking, ASaleOfMoreThanAThousandPartsFindsEveryBalance) {
    constexpr int kParts = 1201;
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       "%1) INSERT INTO pjb (xlh, pjmc, pp, dj, in_price, sl, jkl, gys, lx) "
                       "SELECT CAST(100000 + i AS VARCHAR(12)), '配件', '品牌', 99, 80, i, 7, "
                       "'旧', 'CPU' FROM n")
            .arg(kParts));
    for (int i = 1; i <= kParts; ++i)
        line(QString::number(100000 + i), 1,
             QStringLiteral("2024/03/05 10:00:00 %1").arg(i, 4, 10, QLatin1Char('0')));
    const SaleBooking::Outcome outcome = book();
    ASSERT_EQ(outcome.status, Status::Booked) << outcome.dbErrors.join(u'\n').toStdString();
    const QList<QVariantList> moves = rows(QStringLiteral(
        "SELECT m.xlh, m.sl, p.sl FROM pjllb m JOIN pjb p ON p.xlh = m.xlh ORDER BY m.xlh"));
    ASSERT_EQ(moves.size(), kParts);
    for (int i = 0; i < kParts; ++i) {
        SCOPED_TRACE(moves[i][0].toString().toStdString());
        EXPECT_EQ(moves[i][1].toLongLong(), i);
        EXPECT_EQ(moves[i][2].toLongLong(), i);
    }
}

TEST_P(Booking, StockBeyondTheLongColumnFailsTheSave) {
    part(QStringLiteral("100001"), QStringLiteral("CPU"), QStringLiteral("英特尔"), -2147483647);
    line(QStringLiteral("100001"), 5, QStringLiteral("2024/03/05 10:00:00 01"));
    EXPECT_EQ(book().status, Status::Failed);
    EXPECT_EQ(stock(QStringLiteral("100001")).toLongLong(), -2147483647);
    EXPECT_EQ(count("khb"), 0);
}

TEST_P(Booking, CustomerNameLongerThanItsColumnFailsTheSaveWithTheReason) {
    part(QStringLiteral("100001"), QStringLiteral("CPU"), QStringLiteral("英特尔"), 10);
    line(QStringLiteral("100001"), 1, QStringLiteral("2024/03/05 10:00:00 01"));
    deal.customer = QStringLiteral("张").repeated(21);
    const SaleBooking::Outcome outcome = book();
    EXPECT_EQ(outcome.status, Status::Failed);
    EXPECT_TRUE(outcome.dbErrors.join(u'\n').contains(QStringLiteral("khb")))
        << outcome.dbErrors.join(u'\n').toStdString();
    EXPECT_EQ(count("khb"), 0);
    EXPECT_EQ(stock(QStringLiteral("100001")).toLongLong(), 10);
}

TEST_P(Booking, EmptyStockStaysEmpty) {
    part(QStringLiteral("100001"), QStringLiteral("CPU"), QStringLiteral("英特尔"), QVariant());
    line(QStringLiteral("100001"), 1, QStringLiteral("2024/03/05 10:00:00 01"));
    ASSERT_EQ(book().status, Status::Booked);
    EXPECT_TRUE(stock(QStringLiteral("100001")).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT sl FROM pjllb")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT jckl FROM pjllb")).toLongLong(), 1);
}

TEST_P(Booking, ZeroQuantityKeepsTheStockAndANegativeOneRaisesIt) {
    part(QStringLiteral("100001"), QStringLiteral("CPU"), QStringLiteral("英特尔"), 10);
    part(QStringLiteral("100002"), QStringLiteral("内存"), QStringLiteral("金士顿"), 10);
    line(QStringLiteral("100001"), 0, QStringLiteral("2024/03/05 10:00:00 01"));
    line(QStringLiteral("100002"), -2, QStringLiteral("2024/03/05 10:00:01 02"));
    ASSERT_EQ(book().status, Status::Booked);
    EXPECT_EQ(stock(QStringLiteral("100001")).toLongLong(), 10);
    EXPECT_EQ(stock(QStringLiteral("100002")).toLongLong(), 12);
    EXPECT_EQ(rows(QStringLiteral("SELECT jckl, sl FROM pjllb ORDER BY xgsj")),
              (QList<QVariantList>{{qlonglong(0), qlonglong(10)}, {qlonglong(-2), qlonglong(12)}}));
}

TEST_P(Booking, NextDealInTheSameWindowSavesOnlyItsOwnRows) {
    part(QStringLiteral("100001"), QStringLiteral("CPU"), QStringLiteral("英特尔"), 10);
    line(QStringLiteral("100001"), 1, QStringLiteral("2024/03/05 10:00:00 01"));
    ASSERT_EQ(book().status, Status::Booked);
    terminal->dw_2.reset();
    line(QStringLiteral("100001"), 2, QStringLiteral("2024/03/05 10:05:00 01"));
    deal.number = QStringLiteral("240101080500");
    ASSERT_EQ(book().status, Status::Booked);
    EXPECT_EQ(count("khb"), 2);
    EXPECT_EQ(count("fyzb"), 2);
    EXPECT_EQ(stock(QStringLiteral("100001")).toLongLong(), 7);
}

// Several terminals book sales of the same parts at once, the lines in different orders.
TEST_P(Booking, TerminalsBookingTheSamePartsAtOnceLoseNoUnit) {
    constexpr int terminals = 6;
    constexpr int sales = 8;
    const QStringList parts{QStringLiteral("100001"), QStringLiteral("100002"),
                            QStringLiteral("100003")};
    for (const QString& xlh : parts)
        part(xlh, QStringLiteral("配件"), QStringLiteral("品牌"), 1000);
    for (const char* name : {"dw_new_pj_temp_1", "dw_new_khsj", "dw_spllb", "dw_xsfyzb"})
        ASSERT_TRUE(platform::DefinitionRegistry::find(QString::fromLatin1(name)));

    std::atomic<int> booked{0};
    std::mutex failuresMutex;
    QStringList failures;
    atOnce(terminals, [&](platform::Transaction& connection, int t) {
        Terminal own(connection);
        SaleBooking::Deal sale = deal;
        for (int s = 0; s < sales; ++s) {
            own.dw_2.reset();
            for (int i = 0; i < parts.size(); ++i) {
                const QString& xlh = parts[(t + i) % parts.size()];
                own.line(xlh, QStringLiteral("配件"), QStringLiteral("品牌"), "10.00", t + 1,
                         "8.00", QStringLiteral("T%1 S%2 L%3").arg(t).arg(s).arg(i));
            }
            sale.number = QStringLiteral("%1%2")
                              .arg(t, 2, 10, QLatin1Char('0'))
                              .arg(s, 2, 10, QLatin1Char('0'));
            const SaleBooking::Outcome outcome = own.booking.book(sale);
            if (outcome.status == Status::Booked) {
                ++booked;
            } else {
                std::lock_guard lock(failuresMutex);
                failures.append(outcome.dbErrors);
            }
        }
    });

    EXPECT_EQ(booked, terminals * sales) << failures.join(u'\n').toStdString();
    const qlonglong sold = sales * (terminals * (terminals + 1) / 2);
    for (const QString& xlh : parts) {
        EXPECT_EQ(stock(xlh).toLongLong(), 1000 - sold) << xlh.toStdString();
        // Each movement starts from the balance another left: one unbroken chain per part.
        std::map<qlonglong, qlonglong> after;
        for (const QVariantList& move :
             rows(QStringLiteral("SELECT sl + jckl, sl FROM pjllb WHERE xlh = ?"), {xlh}))
            after[move[0].toLongLong()] = move[1].toLongLong();
        qlonglong balance = 1000;
        while (after.count(balance))
            balance = after[balance];
        EXPECT_EQ(balance, 1000 - sold) << xlh.toStdString();
        EXPECT_EQ(after.size(), std::size_t(terminals * sales)) << xlh.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Booking, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
