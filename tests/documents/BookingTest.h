#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <initializer_list>
#include <memory>

#include "documents/SaleBooking.h"
#include "platform/dw/DataStore.h"
#include "platform/text/Decimal.h"
#include "support/db/ShopDatabaseTest.h"
#include "support/window/Amount.h"

using testsupport::amount;
// A column's value read back as an amount.
platform::Decimal amountOf(const QVariant& value);

// One line of a document's line list, as the windows fill it.
struct BookingLine {
    QString xlh, pjmc, pp;
    platform::Decimal dj;
    int sl;
    platform::Decimal je;
    platform::Decimal in_price;
    QString xgsj, gys;
    // The sale the line was loaded from; none for a part picked from the catalogue.
    QString zjh = {};
};

// The fyzb row of a deal, as its test expects it; bjj1 and bjj2 are always 0, bjr1 and bjr2 empty.
struct TotalRow {
    QString zjh, xm;
    const char* cje;
    const char* cbe;
    const char* sje;
    QString cjrq;
    const char* yfk;
    QString jsr, bz;
};

// Adds `line` to the line list `dw_2`; its gg is "规格" + its code, its warranty "一年".
void addLine(platform::DataWindow& dw_2, const BookingLine& line);

// The lists a sale or a return books with: the line list and the insert lists of khb, pjllb and
// fyzb.
struct SaleLists {
    platform::DataStore dw_2{QStringLiteral("dw_new_pj_temp_1")};
    platform::DataStore dw_3{QStringLiteral("dw_new_khsj")};
    platform::DataStore dw_6{QStringLiteral("dw_spllb")};
    platform::DataStore dw_8{QStringLiteral("dw_xsfyzb")};
};

// The lists of one sale or return window with its booking (SaleBooking, ReturnBooking) on them,
// on one connection.
template <class Booking>
struct BookedLists : SaleLists {
    explicit BookedLists(platform::Transaction& sqlca) : booking(sqlca, dw_2, dw_3, dw_6, dw_8) {}

    Booking booking;
};

// The deal numbered `number` a sale or return window hands over: 李四's of 2024/03/05, 1000.00
// agreed on a cost of 800.00 at 6 % tax, neither tax nor prepayment ticked, nothing prepaid.
SaleBooking::Deal dealOf(const QString& number, const QString& customer, const QString& telephone,
                         const QString& address);

// A shop database for the bookings, with what their tests set up and read back.
class BookingTest : public testsupport::ShopDatabaseTest {
  protected:
    // Runs `sql` and commits it.
    void run(const QString& sql, const QVariantList& params = {});
    // A part with stock `sl` (null for empty stock), sale price 99, last purchase price 80, 7
    // units to order and supplier "旧".
    void part(const QString& xlh, const QString& pjmc, const QString& pp, const QVariant& sl);

    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {});
    // The rows of `sql`, each value under its column's name.
    QList<QVariantMap> namedRows(const QString& sql, const QVariantList& params = {});
    // The first column of the first row; null when there is none.
    QVariant value(const QString& sql, const QVariantList& params = {});
    qlonglong count(const char* table);
    QVariant stock(const QString& xlh);

    // fyzb holds exactly the row `expected`.
    void expectTotalRow(const TotalRow& expected);

    // The press stored nothing it leaves behind: the insert lists are empty and unmodified and
    // no transaction is open.
    void expectNothingStaged(std::initializer_list<const platform::DataStore*> lists);

    // Runs `terminal` on `terminals` threads at once, each given its number and a connection of
    // its own, and waits for them all.
    void atOnce(
        int terminals,
        const std::function<void(platform::Transaction& connection, int terminal)>& terminal);
};

// A BookingTest with the lists and booking of one sale or return window, `Terminal` (a SaleLists
// with the booking on them), on the test's connection.
template <class Terminal>
class SaleTerminalTest : public BookingTest {
  protected:
    void SetUp() override {
        BookingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        terminal = std::make_unique<Terminal>(sqlca());
    }

    void TearDown() override {
        terminal.reset();
        BookingTest::TearDown();
    }

    void expectNothingStaged() {
        BookingTest::expectNothingStaged({&terminal->dw_3, &terminal->dw_6, &terminal->dw_8});
    }

    std::unique_ptr<Terminal> terminal;
};
