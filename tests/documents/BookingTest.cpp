#include "BookingTest.h"

#include <QDate>

#include <thread>
#include <vector>

#include "platform/db/Transaction.h"

platform::Decimal amountOf(const QVariant& value) {
    return platform::Decimal::fromVariant(value);
}

void addLine(platform::DataWindow& dw_2, const BookingLine& line) {
    const int row = dw_2.insertRow(0);
    if (!line.zjh.isEmpty())
        dw_2.setItem(row, QStringLiteral("zjh"), line.zjh);
    dw_2.setItem(row, QStringLiteral("xlh"), line.xlh);
    dw_2.setItem(row, QStringLiteral("pjmc"), line.pjmc);
    dw_2.setItem(row, QStringLiteral("pp"), line.pp);
    dw_2.setItem(row, QStringLiteral("gg"), QStringLiteral("规格") + line.xlh);
    dw_2.setItem(row, QStringLiteral("dj"), line.dj);
    dw_2.setItem(row, QStringLiteral("sl"), line.sl);
    dw_2.setItem(row, QStringLiteral("je"), line.je);
    dw_2.setItem(row, QStringLiteral("pxq"), QStringLiteral("一年"));
    dw_2.setItem(row, QStringLiteral("xgsj"), line.xgsj);
    dw_2.setItem(row, QStringLiteral("gys"), line.gys);
    dw_2.setItem(row, QStringLiteral("in_price"), line.in_price);
}

SaleBooking::Deal dealOf(const QString& number, const QString& customer, const QString& telephone,
                         const QString& address) {
    return {.number = number,
            .customer = customer,
            .telephone = telephone,
            .address = address,
            .salesman = QStringLiteral("李四"),
            .dealAmount = QStringLiteral("1000.00"),
            .taxIncluded = false,
            .prepaidOnly = false,
            .prepayment = QString(),
            .cost = amount("800.00"),
            .taxRate = 6.0f,
            .today = QDate(2024, 3, 5)};
}

void BookingTest::run(const QString& sql, const QVariantList& params) {
    ASSERT_EQ(sqlca().execute(sql, params), 0) << testsupport::describe(sqlca());
    ASSERT_EQ(sqlca().commit(), 0) << testsupport::describe(sqlca());
}

void BookingTest::part(const QString& xlh, const QString& pjmc, const QString& pp,
                       const QVariant& sl) {
    run(QStringLiteral("INSERT INTO pjb (xlh, pjmc, pp, dj, in_price, sl, jkl, gys, lx) VALUES "
                       "(?, ?, ?, 99, 80, ?, 7, '旧', 'CPU')"),
        {xlh, pjmc, pp, sl});
}

QList<QVariantList> BookingTest::rows(const QString& sql, const QVariantList& params) {
    QList<QVariantList> result;
    EXPECT_EQ(sqlca().select(sql, params, result), 0) << testsupport::describe(sqlca());
    return result;
}

QList<QVariantMap> BookingTest::namedRows(const QString& sql, const QVariantList& params) {
    QList<QVariantList> values;
    QStringList names;
    EXPECT_EQ(sqlca().select(sql, params, values, &names), 0) << testsupport::describe(sqlca());
    QList<QVariantMap> result;
    for (const QVariantList& row : values) {
        QVariantMap named;
        for (qsizetype i = 0; i < names.size(); ++i)
            named.insert(names[i].toLower(), row.value(i));
        result.append(named);
    }
    return result;
}

QVariant BookingTest::value(const QString& sql, const QVariantList& params) {
    const QList<QVariantList> result = rows(sql, params);
    return result.isEmpty() ? QVariant() : result.first().value(0);
}

qlonglong BookingTest::count(const char* table) {
    return value(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toLongLong();
}

QVariant BookingTest::stock(const QString& xlh) {
    return value(QStringLiteral("SELECT sl FROM pjb WHERE xlh = ?"), {xlh});
}

void BookingTest::expectTotalRow(const TotalRow& expected) {
    const QList<QVariantList> total = rows(
        QStringLiteral("SELECT zjh, xm, cje, cbe, sje, cjrq, yfk, bjj1, bjr1, bjj2, bjr2, jsr, "
                       "bz FROM fyzb"));
    ASSERT_EQ(total.size(), 1);
    const QVariantList& t = total[0];
    EXPECT_EQ(t[0].toString(), expected.zjh);
    EXPECT_EQ(t[1].toString(), expected.xm);
    EXPECT_EQ(amountOf(t[2]), amount(expected.cje));
    EXPECT_EQ(amountOf(t[3]), amount(expected.cbe));
    EXPECT_EQ(amountOf(t[4]), amount(expected.sje));
    EXPECT_EQ(t[5].toString(), expected.cjrq);
    EXPECT_EQ(amountOf(t[6]), amount(expected.yfk));
    EXPECT_EQ(amountOf(t[7]), amount("0"));
    EXPECT_EQ(t[8].toString(), QString());
    EXPECT_EQ(amountOf(t[9]), amount("0"));
    EXPECT_EQ(t[10].toString(), QString());
    EXPECT_EQ(t[11].toString(), expected.jsr);
    EXPECT_EQ(t[12].toString(), expected.bz);
}

void BookingTest::expectNothingStaged(std::initializer_list<const platform::DataStore*> lists) {
    for (const platform::DataStore* list : lists) {
        EXPECT_EQ(list->rowCount(), 0) << list->dataObject().toStdString();
        EXPECT_EQ(list->modifiedCount(), 0) << list->dataObject().toStdString();
    }
    EXPECT_FALSE(sqlca().inTransaction());
}

void BookingTest::atOnce(
    int terminals,
    const std::function<void(platform::Transaction& connection, int terminal)>& terminal) {
    std::vector<std::thread> threads;
    for (int t = 0; t < terminals; ++t) {
        threads.emplace_back([this, &terminal, t] {
            std::unique_ptr<platform::Transaction> connection = database().connect();
            terminal(*connection, t);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}
