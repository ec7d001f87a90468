#pragma once

#include <QList>
#include <QString>

#include "documents/BookingTransaction.h"
#include "documents/SaleBooking.h"
#include "platform/text/Decimal.h"

namespace platform {
class DataWindow;
class Transaction;
}  // namespace platform

// Enters a deal's lines as a sale, or as a return with the quantities and amounts negated, in the
// transaction it owns: one khb sales line per line, each part's stock in pjb lowered (a return
// raises it), one pjllb movement per line with the part's stock after it and one fyzb total row,
// written in that order and ended by one COMMIT or ROLLBACK.
class SalesEntry {
  public:
    enum class Direction { Sale, Return };
    // A line as the line list (dw_new_pj_temp_1) holds it; `zjh` is the number of the sale it
    // was loaded from, empty for a part picked from the catalogue.
    struct Line {
        QString xlh, pjmc, pp, gg, pxq, xgsj, gys, zjh;
        platform::Decimal dj, je, in_price;
        qint64 sl = 0;
    };
    enum class Status { Booked, MissingPart, Failed };
    struct Result {
        Status status = Status::Failed;
        // Brand and name of the first line whose part has no row in pjb (MissingPart).
        QString missingPart;
    };

    // `dw_3`, `dw_6` and `dw_8` are the insert lists dw_new_khsj, dw_spllb and dw_xsfyzb.
    SalesEntry(Direction direction, platform::Transaction& sqlca, platform::DataWindow& dw_3,
               platform::DataWindow& dw_6, platform::DataWindow& dw_8);

    static QList<Line> linesOf(const platform::DataWindow& dw_2);

    // The transaction the entry runs in: start() it before the press's first statement.
    BookingTransaction& transaction();

    // Writes the rows of `deal` and ends the transaction; shows nothing.
    Result enter(const SaleBooking::Deal& deal, const QList<Line>& lines);

  private:
    // The values of the deal that every row repeats.
    struct Header {
        QString zjh, xm, dh, dz, jsr, rq;
        platform::Decimal cjj, sjj;
        QVariant lineSje;  // the tax each sales line carries; null where they carry none
    };

    platform::Decimal signedAmount(const platform::Decimal& amount) const;
    qint64 signedQuantity(qint64 sl) const;
    void stageSalesLine(const Header& header, const Line& line);
    void stageMovement(const Header& header, const Line& line, const QVariant& balance);
    void stagePayment(const Header& header, const SaleBooking::Deal& deal);

    Direction direction;
    platform::DataWindow& dw_3;
    platform::DataWindow& dw_6;
    platform::DataWindow& dw_8;
    BookingTransaction booking;
};
