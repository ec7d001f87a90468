#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

#include "documents/BookingTransaction.h"

#include "platform/text/Decimal.h"

namespace platform {
class DataWindow;
class Transaction;
}  // namespace platform

// Books a quotation as a sale in one transaction on `sqlca`: one khb sales line per line of the
// line list, each part's stock in pjb lowered by its quantity, one pjllb movement "出库" per line
// with the part's stock after it, and one fyzb total-and-payment row, written in that order and
// ended by one COMMIT or ROLLBACK.
//
// The stock is lowered in the database (parts in code order) and read back inside the
// transaction, so sales of the same part booked at once on several terminals all
// count. A press that does not end in COMMIT leaves nothing in the three insert lists, so the
// next press books every line exactly once.
class SaleBooking {
  public:
    // What the window holds at the press.
    struct Deal {
        QString number;    // assembly number
        QString customer;  // customer name
        QString telephone;
        QString address;
        QString salesman;
        QString dealAmount;         // as the field shows it
        bool taxIncluded = false;   // the deal amount includes tax: the tax is recorded
        bool prepaidOnly = false;   // only the prepayment is paid now
        bool linesCarryTax = true;  // a transfer leaves the lines' tax empty, its total 0
        QString prepayment;         // as the field shows it
        platform::Decimal cost;     // cost total of the last recalculation
        float taxRate = 0;          // in per cent
        QDate today;
    };
    enum class Status { Booked, NoLines, AmountRefused, MissingPart, Failed };
    struct Outcome {
        Status status = Status::Failed;
        // Brand and name of the first line whose part has no row in pjb (MissingPart), or the
        // recalculation's message of the amount no amount column holds (AmountRefused).
        QString missingPart;
        // The database's texts of the statements that failed (Failed).
        QStringList dbErrors;
        // What stopped the booking (Failed).
        BookingTransaction::Trouble trouble = BookingTransaction::Trouble::Statement;
    };

    // `dw_2` holds the lines (dw_new_pj_temp_1 layout); `dw_3`, `dw_6` and `dw_8` are the insert
    // lists dw_new_khsj, dw_spllb and dw_xsfyzb, bound here to `sqlca`, their database errors
    // collected into the outcome instead of shown while the transaction holds its locks.
    SaleBooking(platform::Transaction& sqlca, platform::DataWindow& dw_2,
                platform::DataWindow& dw_3, platform::DataWindow& dw_6, platform::DataWindow& dw_8);
    ~SaleBooking();
    SaleBooking(const SaleBooking&) = delete;
    SaleBooking& operator=(const SaleBooking&) = delete;

    // Books the lines of `dw_2`; shows nothing. A quotation without lines, or with a line amount,
    // total or cost that the recalculation refuses, writes nothing.
    Outcome book(const Deal& deal);

    // The messages of an outcome: "数据保存成功!"; the refusal of an empty quotation or of its
    // amount as the recalculation shows it; "仓库中无" + brand and name + "的产品，请删除后继续";
    // or the one message of BookingMessages::failed.
    static void report(const Outcome& outcome);

  private:
    struct Private;
    std::unique_ptr<Private> d;
};
