#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

#include "documents/BookingTransaction.h"

namespace platform {
class DataWindow;
class Transaction;
}  // namespace platform

// Books a stock document in one transaction on `sqlca`: one jkb purchase line per line of the
// line list, each part's stock in pjb moved by the line's quantity with the part's sale price,
// last purchase price and supplier replaced by the line's and the document's, and one pjllb
// movement per line with the part's stock after it; written jkb, pjb, pjllb and ended by one
// COMMIT or ROLLBACK. A delivery moves the quantities and amounts as they stand ("入库"); a
// supplier return moves them negated ("退货").
//
// The stock is moved in the database (sl = sl + quantity, parts in code order) and read back
// inside the transaction, so a delivery and a sale of the same part booked on two terminals
// both count. A press that does not end in COMMIT leaves nothing in the two insert lists, so
// the next press books every line exactly once.
class StockBooking {
  public:
    enum class Kind { Delivery, Return };
    // What the window holds at the press.
    struct Header {
        QString sle_1;   // document number
        QString ddlb_1;  // supplier
        QString em_1;    // document date as the field shows it
        QString sle_5;   // operator
        QDate today;
    };
    enum class Status { Booked, NoNumber, AmountTooLarge, MissingPart, Failed };
    struct Outcome {
        Status status = Status::Failed;
        // Brand and name of the first line whose part has no row in pjb (MissingPart), or the
        // message naming the line whose amount does not fit (AmountTooLarge).
        QString missingPart;
        // The results of the three writes, jkb, pjb and pjllb, as "1-11" (Failed).
        QString results;
        // The database's texts of the statements that failed (Failed).
        QStringList dbErrors;
        // What stopped the booking (Failed).
        BookingTransaction::Trouble trouble = BookingTransaction::Trouble::Statement;
    };

    // `dw_2` holds the lines (dw_new_jk_temp); `dw_3` and `dw_4` are the insert lists
    // dw_new_jkb and dw_spllb, bound here to `sqlca`, their database errors collected into the
    // outcome instead of shown while the transaction holds its locks.
    StockBooking(Kind kind, platform::Transaction& sqlca, platform::DataWindow& dw_2,
                 platform::DataWindow& dw_3, platform::DataWindow& dw_4);
    ~StockBooking();
    StockBooking(const StockBooking&) = delete;
    StockBooking& operator=(const StockBooking&) = delete;

    // Books the lines of `dw_2`; shows nothing. A document without lines commits nothing and
    // counts as booked; an empty number (blanks count as a number) books nothing.
    Outcome book(const Header& header);

    // The messages of an outcome: "数据保存成功!"; "请输入单据号！"; "仓库中无" + brand and
    // name + "的产品，请到配件修改维护中增加。"; or each database error under "数据库错误",
    // then "数据保存出错,请与管理员联系!" and, for a return, the write results under "d".
    void report(const Outcome& outcome) const;

  private:
    struct Private;
    std::unique_ptr<Private> d;
};
