#pragma once

#include <QString>

namespace platform {
class DataWindow;
}

// The recalculation of a stock document (the button "重计算", and the same computation after an
// in-place edit of a line) on the line list `dw_2`, which is also the printed document: every
// line's amount je = in_price x sl, the total in capitals and the header and footer texts.
class StockRecalculation {
  public:
    // The fields the printed texts take, as they stand.
    struct Fields {
        QString sle_1;   // document number
        QString ddlb_1;  // supplier
        QString em_1;    // document date
        QString g_operater;
    };

    // Accepts the pending edit, then sets je on every line and the texts t_5 to t_10. A line
    // without purchase price or quantity gets no amount, and the total is then without value
    // too: t_5 shows its caption alone.
    // A line whose amount no amount column can hold gets none, and its message is shown.
    static void recalculate(platform::DataWindow& dw_2, const Fields& fields);
    // The message naming the first line whose in_price x sl no amount column can hold; empty
    // when every amount fits.
    static QString amountFault(const platform::DataWindow& dw_2);
};
