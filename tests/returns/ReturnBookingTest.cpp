#include <QDate>

#include <gtest/gtest.h>

#include <atomic>

#include "documents/BookingTest.h"
#include "platform/db/Transaction.h"
#include "platform/text/TextPrinters.h"
#include "returns/ReturnBooking.h"

using Status = ReturnBooking::Status;

namespace {

struct Terminal : BookedLists<ReturnBooking> {
    using BookedLists::BookedLists;

    // A line as the list holds it; `sale` is the number of the sale it was loaded from.
    void line(const QString& xlh, int sl, const char* je, const QString& xgsj,
              const QString& sale = {}) {
        addLine(dw_2, {xlh, QStringLiteral("配件") + xlh.right(1), QStringLiteral("品牌"),
                       amount("150.00"), sl, amount(je), amount("120.00"), xgsj,
                       QStringLiteral("供应商甲"), sale});
    }
};

class Return : public SaleTerminalTest<Terminal> {
  protected:
    void part(const QString& xlh, const QVariant& sl) {
        BookingTest::part(xlh, QStringLiteral("配件"), QStringLiteral("品牌"), sl);
    }

    // A sold line of the sale `zjh`.
    void sold(const QString& zjh, const QString& xlh, int sl, const QString& xgsj) {
        run(QStringLiteral("INSERT INTO khb (zjh, pjmc, pp, dj, sl, je, xgsj, xlh) VALUES (?, "
                           "'配件', '品牌', '150.00', ?, ?, ?, ?)"),
            {zjh, sl, (amount("150.00") * sl).toVariant(), xgsj, xlh});
    }

    qlonglong stock(const QString& xlh) { return BookingTest::stock(xlh).toLongLong(); }

    ReturnBooking::Outcome book() { return terminal->booking.book(deal); }

    // Books the lines now in the list under the number `zjh` and empties the list.
    Status bookAs(const QString& zjh) {
        deal.number = zjh;
        const Status status = book().status;
        terminal->dw_2.reset();
        return status;
    }

    ReturnBooking::Deal deal = dealOf(QStringLiteral("240301090000"), QStringLiteral(" 张三 "),
                                      QStringLiteral("13800000000"), QStringLiteral("北京路1号"));
};

TEST_P(Return, BooksNegativeSalesLinesRaisedStockReturnMovementsAndOneNegativeTotal) {
    part(QStringLiteral("100001"), 5);
    part(QStringLiteral("100002"), 0);
    terminal->line(QStringLiteral("100001"), 2, "300.00", QStringLiteral("2024/03/05 10:00:00 01"));
    terminal->line(QStringLiteral("100002"), 1, "150.00", QStringLiteral("2024/03/05 10:00:01 02"));
    deal.taxIncluded = true;

    const ReturnBooking::Outcome outcome = book();
    ASSERT_EQ(outcome.status, Status::Booked) << outcome.dbErrors.join(u'\n').toStdString();

    const QList<QVariantList> sales =
        rows(QStringLiteral("SELECT zjh, sl, je, dj, in_price, xm, rq, jsr, dz, xlh, cje, sje, "
                            "dw, xljl FROM khb ORDER BY xgsj"));
    ASSERT_EQ(sales.size(), 2);
    EXPECT_EQ(sales[0][0].toString(), QStringLiteral("240301090000"));
    EXPECT_EQ(sales[0][1].toLongLong(), -2);
    EXPECT_EQ(amountOf(sales[0][2]), amount("-300.00"));
    EXPECT_EQ(amountOf(sales[0][3]), amount("150.00"));
    EXPECT_EQ(amountOf(sales[0][4]), amount("120.00"));
    EXPECT_EQ(sales[0][5].toString(), QStringLiteral("张三"));
    EXPECT_EQ(sales[0][6].toString(), QStringLiteral("2024/03/05"));
    EXPECT_EQ(sales[0][7].toString(), QStringLiteral("李四"));
    EXPECT_EQ(sales[0][8].toString(), QStringLiteral("北京路1号"));
    EXPECT_EQ(sales[0][9].toString(), QStringLiteral("100001"));
    for (const QVariantList& sale : sales) {
        EXPECT_EQ(amountOf(sale[10]), amount("-1000.00"));
        EXPECT_EQ(amountOf(sale[11]), amount("60.00"));
        EXPECT_TRUE(sale[12].isNull());
        EXPECT_TRUE(sale[13].isNull());
    }

    EXPECT_EQ(stock(QStringLiteral("100001")), 7);
    EXPECT_EQ(stock(QStringLiteral("100002")), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT zjh, gys, jckl, sl, dz FROM pjllb ORDER BY xgsj")),
              (QList<QVariantList>{{QStringLiteral("240301090000"), QStringLiteral("张三"),
                                    qlonglong(-2), qlonglong(7), QStringLiteral("退库")},
                                   {QStringLiteral("240301090000"), QStringLiteral("张三"),
                                    qlonglong(-1), qlonglong(1), QStringLiteral("退库")}}));
    EXPECT_EQ(amountOf(value(QStringLiteral("SELECT je FROM pjllb ORDER BY xgsj"))),
              amount("-300.00"));

    expectTotalRow({QStringLiteral("240301090000"), QStringLiteral("张三"), "-1000.00", "-800.00",
                    "-60.00", QStringLiteral("2024/03/05"), "-1000.00", QStringLiteral("李四"),
                    QStringLiteral("1")});
    EXPECT_FALSE(sqlca().inTransaction());
}

TEST_P(Return, LinesOfOnePartRaiseItsStockOneAfterAnother) {
    part(QStringLiteral("100001"), 5);
    terminal->line(QStringLiteral("100001"), 1, "150.00", QStringLiteral("2024/03/05 10:00:00 01"));
    terminal->line(QStringLiteral("100001"), 2, "300.00", QStringLiteral("2024/03/05 10:00:01 02"));
    ASSERT_EQ(book().status, Status::Booked);
    EXPECT_EQ(stock(QStringLiteral("100001")), 8);
    EXPECT_EQ(rows(QStringLiteral("SELECT sl FROM pjllb ORDER BY xgsj")),
              (QList<QVariantList>{{qlonglong(6)}, {qlonglong(8)}}));
}

TEST_P(Return, PrepaymentAndTaxBoxesDecideTheTotalsRow) {
    struct Case {
        bool taxed;
        bool prepaid;
        const char* em_2;
        const char* yfk;
        const char* bz;
        const char* sje;
    };
    const Case cases[] = {{false, true, "300.00", "-300.00", "0", "0"},
                          {false, true, "300.004", "-300.00", "0", "0"},
                          {true, false, "300.00", "-1000.00", "1", "-60.00"},
                          {false, false, "", "-1000.00", "1", "0"}};
    part(QStringLiteral("100001"), 5);
    int number = 0;
    for (const Case& c : cases) {
        terminal->line(QStringLiteral("100001"), 1, "150.00",
                       QStringLiteral("2024/03/05 10:00:0%1 00").arg(number));
        deal.taxIncluded = c.taxed;
        deal.prepaidOnly = c.prepaid;
        deal.prepayment = QString::fromLatin1(c.em_2);
        const QString zjh = QStringLiteral("24030109000%1").arg(number++);
        ASSERT_EQ(bookAs(zjh), Status::Booked) << c.em_2;
        const QList<QVariantList> total =
            rows(QStringLiteral("SELECT yfk, bz, sje FROM fyzb WHERE zjh = ?"), {zjh});
        ASSERT_EQ(total.size(), 1);
        EXPECT_EQ(amountOf(total[0][0]), amount(c.yfk)) << c.em_2;
        EXPECT_EQ(total[0][1].toString(), QString::fromLatin1(c.bz)) << c.em_2;
        EXPECT_EQ(amountOf(total[0][2]), amount(c.sje)) << c.em_2;
    }
}

TEST_P(Return, MissingPartStopsTheBookingAndTheNextPressBooksEachLineOnce) {
    part(QStringLiteral("100001"), 5);
    part(QStringLiteral("100002"), 5);
    part(QStringLiteral("100004"), 5);
    terminal->line(QStringLiteral("100001"), 1, "150.00", QStringLiteral("2024/03/05 10:00:00 01"));
    terminal->line(QStringLiteral("100002"), 1, "150.00", QStringLiteral("2024/03/05 10:00:01 01"));
    terminal->line(QStringLiteral("100003"), 1, "150.00", QStringLiteral("2024/03/05 10:00:02 01"));
    terminal->line(QStringLiteral("100004"), 1, "150.00", QStringLiteral("2024/03/05 10:00:03 01"));

    const ReturnBooking::Outcome stopped = book();
    EXPECT_EQ(stopped.status, Status::MissingPart);
    EXPECT_EQ(stopped.part, QStringLiteral("品牌配件3"));
    for (const char* table : {"khb", "pjllb", "fyzb"})
        EXPECT_EQ(count(table), 0) << table;
    EXPECT_EQ(stock(QStringLiteral("100001")), 5);
    expectNothingStaged();

    terminal->dw_2.deleteRow(3);
    ASSERT_EQ(book().status, Status::Booked);
    EXPECT_EQ(count("khb"), 3);
    EXPECT_EQ(count("pjllb"), 3);
    EXPECT_EQ(count("fyzb"), 1);
    for (const char* xlh : {"100001", "100002", "100004"})
        EXPECT_EQ(stock(QString::fromLatin1(xlh)), 6) << xlh;
}

TEST_P(Return, FailedSaveLeavesNothingAndTheRetryBooksEveryLineOnce) {
    part(QStringLiteral("100001"), 5);
    terminal->line(QStringLiteral("100001"), 2, "300.00", QStringLiteral("2024/03/05 10:00:00 01"));
    // A totals row of the same number makes the last insert fail.
    run(QStringLiteral("INSERT INTO fyzb (zjh, xm) VALUES ('240301090000', '旧客户')"));

    const ReturnBooking::Outcome failed = book();
    EXPECT_EQ(failed.status, Status::Failed);
    EXPECT_FALSE(failed.dbErrors.isEmpty());
    EXPECT_EQ(count("khb"), 0);
    EXPECT_EQ(count("pjllb"), 0);
    EXPECT_EQ(stock(QStringLiteral("100001")), 5);
    expectNothingStaged();

    run(QStringLiteral("DELETE FROM fyzb"));
    ASSERT_EQ(book().status, Status::Booked);
    EXPECT_EQ(count("khb"), 1);
    EXPECT_EQ(stock(QStringLiteral("100001")), 7);
    EXPECT_EQ(value(QStringLiteral("SELECT sl FROM pjllb")).toLongLong(), 7);
}

TEST_P(Return, ReturnWithoutLinesWritesOnlyItsTotalsRow) {
    deal.dealAmount = QStringLiteral("0.00");
    ASSERT_EQ(book().status, Status::Booked);
    EXPECT_EQ(count("khb"), 0);
    EXPECT_EQ(count("pjllb"), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT zjh, xm, jsr, cjrq FROM fyzb")),
              (QList<QVariantList>{{QStringLiteral("240301090000"), QStringLiteral("张三"),
                                    QStringLiteral("李四"), QStringLiteral("2024/03/05")}}));
}

// A sale of two units of 100001 and one of 100002, returned in parts.
TEST_P(Return, SoldLineComesBackAtMostAsOftenAsItWasSold) {
    const QString sale = QStringLiteral("240201080000");
    part(QStringLiteral("100001"), 5);
    part(QStringLiteral("100002"), 5);
    const QString first = QStringLiteral("2024/02/01 08:00:01 00");
    const QString second = QStringLiteral("2024/02/01 08:00:02 00");
    sold(sale, QStringLiteral("100001"), 2, first);
    sold(sale, QStringLiteral("100002"), 1, second);

    terminal->line(QStringLiteral("100001"), 1, "150.00", first, sale);
    ASSERT_EQ(bookAs(QStringLiteral("240301090001")), Status::Booked);

    terminal->line(QStringLiteral("100001"), 2, "300.00", first, sale);
    terminal->line(QStringLiteral("100002"), 1, "150.00", second, sale);
    deal.number = QStringLiteral("240301090002");
    const ReturnBooking::Outcome refused = book();
    EXPECT_EQ(refused.status, Status::OverReturn);
    EXPECT_EQ(refused.part, QStringLiteral("品牌配件1"));
    EXPECT_EQ(refused.sale, sale);
    EXPECT_EQ(refused.sold, 2);
    EXPECT_EQ(refused.returned, 1);
    EXPECT_EQ(refused.requested, 2);
    EXPECT_EQ(stock(QStringLiteral("100001")), 6);
    EXPECT_EQ(stock(QStringLiteral("100002")), 5);
    EXPECT_EQ(count("fyzb"), 1);
    expectNothingStaged();

    terminal->dw_2.setItem(1, QStringLiteral("sl"), 1);
    ASSERT_EQ(bookAs(QStringLiteral("240301090002")), Status::Booked);
    EXPECT_EQ(stock(QStringLiteral("100001")), 7);
    EXPECT_EQ(stock(QStringLiteral("100002")), 6);

    terminal->line(QStringLiteral("100002"), 1, "150.00", second, sale);
    EXPECT_EQ(bookAs(QStringLiteral("240301090003")), Status::OverReturn);
    // A part picked from the catalogue is not tied to any sale.
    terminal->line(QStringLiteral("100002"), 1, "150.00", QStringLiteral("2024/03/05 10:00:00 01"));
    EXPECT_EQ(bookAs(QStringLiteral("240301090003")), Status::Booked);
    EXPECT_EQ(stock(QStringLiteral("100002")), 7);
}

TEST_P(Return, SaleLoadedTwiceIntoOneReturnIsRefusedAsOverReturn) {
    const QString sale = QStringLiteral("240201080000");
    part(QStringLiteral("100001"), 5);
    const QString xgsj = QStringLiteral("2024/02/01 08:00:01 00");
    sold(sale, QStringLiteral("100001"), 1, xgsj);
    terminal->line(QStringLiteral("100001"), 1, "150.00", xgsj, sale);
    terminal->line(QStringLiteral("100001"), 1, "150.00", xgsj, sale);
    const ReturnBooking::Outcome refused = book();
    EXPECT_EQ(refused.status, Status::OverReturn);
    EXPECT_EQ(refused.requested, 2);
    EXPECT_EQ(stock(QStringLiteral("100001")), 5);
}

// Terminals return the same sale at the same moment: it comes back once.
TEST_P(Return, TerminalsReturningTheSameSaleAtOnceBringItBackOnce) {
    constexpr int terminals = 4;
    const QString sale = QStringLiteral("240201080000");
    part(QStringLiteral("100001"), 5);
    part(QStringLiteral("100002"), 5);
    sold(sale, QStringLiteral("100001"), 1, QStringLiteral("2024/02/01 08:00:01 00"));
    sold(sale, QStringLiteral("100002"), 3, QStringLiteral("2024/02/01 08:00:02 00"));

    std::atomic<int> booked{0};
    std::atomic<int> refused{0};
    atOnce(terminals, [&](platform::Transaction& connection, int t) {
        Terminal own(connection);
        own.line(QStringLiteral("100002"), 3, "450.00", QStringLiteral("2024/02/01 08:00:02 00"),
                 sale);
        own.line(QStringLiteral("100001"), 1, "150.00", QStringLiteral("2024/02/01 08:00:01 00"),
                 sale);
        ReturnBooking::Deal mine = deal;
        mine.number = QStringLiteral("2403010900%1").arg(t, 2, 10, QLatin1Char('0'));
        const Status status = own.booking.book(mine).status;
        if (status == Status::Booked)
            ++booked;
        else if (status == Status::OverReturn)
            ++refused;
    });

    EXPECT_EQ(booked, 1);
    EXPECT_EQ(refused, terminals - 1);
    EXPECT_EQ(stock(QStringLiteral("100001")), 6);
    EXPECT_EQ(stock(QStringLiteral("100002")), 8);
    EXPECT_EQ(count("fyzb"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Return, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
