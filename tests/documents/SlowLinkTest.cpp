#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "BookingTest.h"
#include "documents/SaleBooking.h"
#include "platform/db/Transaction.h"
#include "platform/text/TextPrinters.h"
#include "support/link/LinkProxy.h"
#include "support/windowhost/ScopedWindowTestHost.h"

using Status = SaleBooking::Status;
using Trouble = BookingTransaction::Trouble;
using testsupport::LinkProxy;
using Cut = LinkProxy::Cut;

namespace {

// Waits short enough for a test: a lock wait of 1 s, a session idle in its transaction ended
// after 1.5 s, an answer given up after 2.5 s.
platform::LinkLimits shortLimits() {
    return {.connectSeconds = 2,
            .unacknowledgedMs = 1000,
            .lockWaitMs = 1000,
            .idleInTransactionMs = 1500,
            .answerMs = 2500};
}

struct Terminal : BookedLists<SaleBooking> {
    using BookedLists::BookedLists;
};

// What one press gave and how long it took.
struct Press {
    SaleBooking::Outcome outcome;
    std::chrono::milliseconds took{0};
};

// A sale booked at terminals on the test server, one of them reached through a link the test
// can cut: natively and through ODBC.
class SlowLink : public BookingTest {
  protected:
    void SetUp() override {
        BookingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (GetParam() == testsupport::Engine::SQLite)
            GTEST_SKIP() << "a server case: SQLite has no link";
        const QString port =
            qEnvironmentVariable("PACKAGING_TEST_PG").section(QStringLiteral("port="), 1, 1);
        sqlca().limits = limits;
        ASSERT_EQ(sqlca().connect(), 0) << testsupport::describe(sqlca());
        proxy = std::make_unique<LinkProxy>(port.section(QLatin1Char(' '), 0, 0).toInt());
        for (const char* xlh : {"100001", "100002"})
            part(QString::fromLatin1(xlh), QStringLiteral("配件"), QStringLiteral("品牌"), 10);
    }

    // A connection of the test's database through the link, with short waits.
    std::unique_ptr<platform::Transaction> linked() {
        auto t = std::make_unique<platform::Transaction>();
        database().configure(*t);
        t->limits = shortLimits();
        const QString port = QString::number(proxy->port());
        t->ServerName = QStringLiteral("127.0.0.1:") + port;
        if (GetParam() == testsupport::Engine::PostgreSQLODBC) {
            t->DBParm.chop(1);  // the closing quote of ConnectString='...'
            t->DBParm += QStringLiteral(";Servername=127.0.0.1;Port=%1'").arg(port);
        }
        EXPECT_EQ(t->connect(), 0) << testsupport::describe(*t);
        return t;
    }

    // Sells one of each of `parts` as deal `number` at `terminal`.
    static Press sell(Terminal& terminal, const QString& number, const QStringList& parts) {
        terminal.dw_2.reset();
        int line = 0;
        for (const QString& xlh : parts)
            addLine(terminal.dw_2,
                    {xlh, QStringLiteral("配件"), QStringLiteral("品牌"), amount("10.00"), 1,
                     amount("10.00"), amount("8.00"),
                     QStringLiteral("%1 %2").arg(number).arg(++line), QStringLiteral("供应商甲")});
        const auto started = std::chrono::steady_clock::now();
        Press press;
        press.outcome = terminal.booking.book(
            dealOf(number, QStringLiteral("张三"), QStringLiteral("1"), QStringLiteral("路")));
        press.took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        return press;
    }

    // The boxes the report of `press` shows.
    static QList<testsupport::MessageBoxCall> reported(const Press& press) {
        testsupport::ScopedWindowTestHost host;
        SaleBooking::report(press.outcome);
        return host.messageBoxes();
    }

    void waitForTheCut() const {
        for (int i = 0; i < 500 && !proxy->hasCut(); ++i)
            QThread::msleep(10);
        ASSERT_TRUE(proxy->hasCut()) << "the booking never sent what the link cuts at";
    }

    // Every booked sale whole: its lines, movements and total row, the stock lowered by them.
    void expectWhole(int sales, qint64 stock100001, qint64 stock100002) {
        EXPECT_EQ(count("fyzb"), sales);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM khb WHERE zjh IN "
                                       "(SELECT zjh FROM fyzb)"))
                      .toLongLong(),
                  count("khb"));
        EXPECT_EQ(count("pjllb"), count("khb"));
        EXPECT_EQ(stock(QStringLiteral("100001")).toLongLong(), stock100001);
        EXPECT_EQ(stock(QStringLiteral("100002")).toLongLong(), stock100002);
    }

    std::unique_ptr<LinkProxy> proxy;
    const platform::LinkLimits limits = shortLimits();
};

// The link is cut while the first terminal's sale holds the parts: its press comes back within
// the answer's bound with one notice, and so does its next press, after one reconnect attempt;
// the second terminal waits for the parts no longer than the lock timeout and is told so.
TEST_P(SlowLink, ACutTerminalIsToldOnceInTimeAndTheOtherWaitsOnlyTheLockTimeout) {
    Press cutPress, nextPress;
    proxy->cutWhenSent("pjllb", Cut::Everything);
    std::thread cutOff([&] {
        const std::unique_ptr<platform::Transaction> connection = linked();
        Terminal terminal(*connection);
        cutPress = sell(terminal, QStringLiteral("A1"), {"100001", "100002"});
        nextPress = sell(terminal, QStringLiteral("A2"), {"100001"});
    });
    waitForTheCut();
    Terminal other(sqlca());
    const Press waited = sell(other, QStringLiteral("B1"), {"100001"});
    cutOff.join();

    EXPECT_EQ(waited.outcome.status, Status::Failed);
    EXPECT_EQ(waited.outcome.trouble, Trouble::PartBusy)
        << waited.outcome.dbErrors.join(u'\n').toStdString();
    EXPECT_LT(waited.took.count(), limits.lockWaitMs + 1000);
    const auto waitedBoxes = reported(waited);
    ASSERT_EQ(waitedBoxes.size(), 1);
    EXPECT_EQ(waitedBoxes[0].text, QStringLiteral("配件正在其他终端存盘, 请稍后再试一次!"));

    for (const Press* press : {&cutPress, &nextPress}) {
        EXPECT_EQ(press->outcome.status, Status::Failed);
        EXPECT_EQ(press->outcome.trouble, Trouble::ConnectionLost)
            << press->outcome.dbErrors.join(u'\n').toStdString();
        const auto boxes = reported(*press);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, QStringLiteral("数据库连接中断"));
    }
    EXPECT_LT(cutPress.took.count(), limits.answerMs + 1500);
    EXPECT_LT(nextPress.took.count(), limits.connectSeconds * 1000 + 1500);

    // The server ended the cut terminal's transaction: the parts are free again.
    proxy->heal();
    const Press again = sell(other, QStringLiteral("B2"), {"100001"});
    EXPECT_EQ(again.outcome.status, Status::Booked)
        << again.outcome.dbErrors.join(u'\n').toStdString();
    expectWhole(1, 9, 10);
}

// COMMIT reached the server, its answer did not: the press finds the sale stored and says so.
// COMMIT never reached the server: the press finds nothing stored, and the next press books.
TEST_P(SlowLink, ACommitWhoseAnswerIsLostIsReportedAsItEnded) {
    const std::unique_ptr<platform::Transaction> connection = linked();
    Terminal terminal(*connection);

    proxy->cutWhenSent("COMMIT", Cut::Answers);
    const Press answerLost = sell(terminal, QStringLiteral("C1"), {"100001", "100002"});
    EXPECT_TRUE(proxy->hasCut());
    EXPECT_EQ(answerLost.outcome.status, Status::Booked)
        << answerLost.outcome.dbErrors.join(u'\n').toStdString();
    const auto booked = reported(answerLost);
    ASSERT_EQ(booked.size(), 1);
    EXPECT_EQ(booked[0].text, QStringLiteral("数据保存成功!"));
    expectWhole(1, 9, 9);

    proxy->heal();
    proxy->cutWhenSent("COMMIT", Cut::Requests);
    const Press neverArrived = sell(terminal, QStringLiteral("C2"), {"100001"});
    EXPECT_TRUE(proxy->hasCut());
    EXPECT_EQ(neverArrived.outcome.status, Status::Failed);
    EXPECT_EQ(neverArrived.outcome.trouble, Trouble::ConnectionLost)
        << neverArrived.outcome.dbErrors.join(u'\n').toStdString();
    const auto notBooked = reported(neverArrived);
    ASSERT_EQ(notBooked.size(), 1);
    EXPECT_EQ(notBooked[0].title, QStringLiteral("数据库连接中断"));

    proxy->heal();
    const Press retried = sell(terminal, QStringLiteral("C2"), {"100001"});
    EXPECT_EQ(retried.outcome.status, Status::Booked)
        << retried.outcome.dbErrors.join(u'\n').toStdString();
    expectWhole(2, 8, 9);
}

// Natively a sale's statements that need no answer go to the server together: a sale of 30
// lines takes the round trips of one of 8, whatever the link's delay.
TEST_P(SlowLink, NativelyASaleTakesTheSameRoundTripsWhateverItsLength) {
    if (GetParam() != testsupport::Engine::PostgreSQL)
        GTEST_SKIP() << "the driver sends each statement alone through ODBC";
    QStringList parts;
    for (int i = 1; i <= 30; ++i) {
        parts << QStringLiteral("2000%1").arg(i, 2, 10, QLatin1Char('0'));
        part(parts.last(), QStringLiteral("配件"), QStringLiteral("品牌"), 100);
    }
    const std::unique_ptr<platform::Transaction> connection = linked();
    Terminal terminal(*connection);
    ASSERT_EQ(sell(terminal, QStringLiteral("W1"), parts.mid(0, 2)).outcome.status,
              Status::Booked);  // the statements are prepared on the connection once
    long trips[2] = {};
    for (const int lines : {8, 30}) {
        proxy->resetRoundTrips();
        const Press press = sell(terminal, QStringLiteral("L%1").arg(lines), parts.mid(0, lines));
        EXPECT_EQ(press.outcome.status, Status::Booked)
            << press.outcome.dbErrors.join(u'\n').toStdString();
        trips[lines == 30] = proxy->roundTrips();
    }
    EXPECT_EQ(trips[1], trips[0]);
    EXPECT_LE(trips[1], 7);
    EXPECT_EQ(stock(parts[0]).toLongLong(), 97);
    EXPECT_EQ(stock(parts[29]).toLongLong(), 99);
    EXPECT_EQ(count("pjllb"), 40);
}

INSTANTIATE_TEST_SUITE_P(Engines, SlowLink, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
