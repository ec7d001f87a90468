#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "documents/SaleBooking.h"

namespace platform {
class DataWindow;
class Transaction;
}  // namespace platform

// Books a return as a negative sale in one transaction on `sqlca`: one khb sales line per line
// of the line list with the quantity and amount negated, each part's stock in pjb raised by its
// quantity, one pjllb movement "退库" per line with the part's stock after it, and one fyzb row
// with the amounts negated, ended by one COMMIT or ROLLBACK.
//
// The stock is raised in the database (parts in code order) and read back inside the
// transaction, as a sale lowers it. A line that came from an earlier sale (its zjh
// names that sale, its xgsj the sold line) may bring back at most what that line sold less what
// earlier returns of it brought back; the sold lines are locked before they are counted, so two
// terminals returning the same sale at once cannot both pass. A press that does not end in
// COMMIT leaves nothing in the three insert lists, so the next press books every line once.
class ReturnBooking {
  public:
    // What the window holds at the press: the return number, customer, salesman, deal amount,
    // tax and prepayment boxes, the cost total and the tax rate, as for a sale.
    using Deal = SaleBooking::Deal;

    enum class Status { Booked, AmountRefused, MissingPart, OverReturn, Failed };
    struct Outcome {
        Status status = Status::Failed;
        // Brand and name of the first line whose part has no row in pjb (MissingPart), or of
        // the first line that brings back more than its sale left to return (OverReturn); the
        // recalculation's message of the amount no amount column holds (AmountRefused).
        QString part;
        // OverReturn: the sale's number, what its line sold, what earlier returns brought back
        // and what this return would bring back of it.
        QString sale;
        qint64 sold = 0;
        qint64 returned = 0;
        qint64 requested = 0;
        // The database's texts of the statements that failed (Failed).
        QStringList dbErrors;
        // What stopped the booking (Failed).
        BookingTransaction::Trouble trouble = BookingTransaction::Trouble::Statement;
    };

    // `dw_2` holds the lines (dw_new_pj_temp_1 layout); `dw_3`, `dw_6` and `dw_8` are the insert
    // lists dw_new_khsj, dw_spllb and dw_xsfyzb, bound here to `sqlca`, their database errors
    // collected into the outcome instead of shown while the transaction holds its locks.
    ReturnBooking(platform::Transaction& sqlca, platform::DataWindow& dw_2,
                  platform::DataWindow& dw_3, platform::DataWindow& dw_6,
                  platform::DataWindow& dw_8);
    ~ReturnBooking();
    ReturnBooking(const ReturnBooking&) = delete;
    ReturnBooking& operator=(const ReturnBooking&) = delete;

    // Books the lines of `dw_2`; shows nothing. A return without lines writes its fyzb row; one
    // with a line amount, total or cost that the recalculation refuses writes nothing.
    Outcome book(const Deal& deal);

    // The messages of an outcome: "数据保存成功!"; the refused amount as the recalculation shows
    // it; "仓库中无" + brand and name + "的产品，请删除后继续"; the refusal of a quantity beyond
    // what the sale left to return; or each database error under "数据库错误" and then
    // "数据保存出错,请与管理员联系!".
    static void report(const Outcome& outcome);

  private:
    struct Private;
    std::unique_ptr<Private> d;
};
