#pragma once

#include <QString>

#include "documents/QuotationRecalculation.h"

namespace platform {
class DataWindow;
}

// The peer transfer's arithmetic on its sheet `dw_2`: the recalculation behind "重计算" and the
// hand-typed deal amount behind "成交金额". A transfer has no tax, no prepayment and shows no
// margin; its sheet's cashier line has no signature field.
class TransferAmounts {
  public:
    // The quotation's recalculation (line amounts, cost total, t_5 … t_13, t_cj, footer and
    // warranty lines), with t_10 reading "出纳员：". The result's em_1 and d_cb are the deal
    // amount field's new text and the cost total the save books; nullopt as the quotation's.
    static std::optional<QuotationRecalculation::Result> recalculate(
        platform::DataWindow& dw_2, const QuotationRecalculation::Fields& fields,
        const QString& pbIni);

    // t_cj shows `em_1` as typed and t_5 reads "成交金额大写(￥)" + its capitals (a text that is
    // no number counts as 0).
    static void typed(platform::DataWindow& dw_2, const QString& em_1);
};
