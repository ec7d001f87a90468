#pragma once

#include <QString>

#include <optional>

#include "platform/text/Decimal.h"

namespace platform {
class DataWindow;
}

// The quotation's recalculation (the button "重计算") and the shorter one of an in-place line
// edit, on the line list `dw_2`, which is also the printed sheet: line amounts, totals and the
// sheet's texts. The window shows what they return in its own fields.
class QuotationRecalculation {
  public:
    // What the sheet shows besides the lines.
    struct Fields {
        QString sle_1;  // assembly number
        QString sle_2;  // customer name
        QString sle_3;  // telephone
        QString g_operater;
    };
    struct Result {
        // The sum of the line amounts.
        platform::Decimal total;
        // The cost total (purchase price x quantity over the lines), kept for the booking.
        platform::Decimal d_cb;
        // The margin, total less cost, as text (st_10) and in cost code (st_9).
        QString st_10;
        QString st_9;
        // The deal amount field's new text: the total with "0.00".
        QString em_1;
    };

    // Accepts the pending edit, sets every line's je = dj x sl, then the texts t_5, t_6, t_13,
    // t_7, t_8, t_9, t_10, t_cj and the footer t_11 from `pbIni` ([other] footer), and, when
    // [other] smsz is "1", the warranty lines t_21 to t_25 from footer1 to footer5. A line
    // without price, quantity or purchase price counts them as 0; no lines give a cost of 0.
    // A line amount, the total or the cost that an amount column cannot store is refused with a
    // message naming it: nullopt, and the lines and texts stay as they were.
    static std::optional<Result> recalculate(platform::DataWindow& dw_2, const Fields& fields,
                                             const QString& pbIni);

    // The recomputation of an in-place edit (itemchanged): accepts the edit, sets every line's
    // je and the texts t_5, t_6, t_7, t_8, t_9 and t_10 ("出纳员："); returns the new total.
    // Deal amount, cost, bar code and footer stay as they were. Refuses as recalculate().
    static std::optional<platform::Decimal> recomputeEdit(platform::DataWindow& dw_2,
                                                          const Fields& fields);

    // The message naming the first line amount dj x sl, or the first total with it, that an
    // amount column cannot store; empty when all fit. Empty prices and quantities count as 0.
    static QString amountFault(const platform::DataWindow& dw_2);
    // The message recalculate() refuses the lines with: the cost total's, else amountFault();
    // empty when it takes them. A booking refuses with it what it cannot write as reckoned.
    static QString refusal(const platform::DataWindow& dw_2);

    // "合计金额大写(￥)" followed by the amount in capitals: the text of t_5.
    static QString capitalsLine(const platform::Decimal& amount);
};
