#pragma once

#include <QString>

namespace platform {
class DataWindow;
}

// The deal amount's commands on the sheet `dw_2`: the tax-inclusive switch and the button that
// takes a typed amount. Each writes the sheet's deal amount t_cj and the capitals line t_5.
class DealAmount {
  public:
    // The tax box ticked: the amount `em_1` grossed up at `r_slv` per cent in single precision;
    // t_cj shows it, t_12 reads "成交金额（含税）：". Returns the deal amount field's new text; an
    // amount that grossed up no amount column holds is refused with a message, `em_1` returned.
    static QString taxInclusive(platform::DataWindow& dw_2, const QString& em_1, float r_slv);
    // The tax box unticked, after the recalculation: t_12 reads "成交金额：" again.
    static void withoutTax(platform::DataWindow& dw_2);
    // The button "成交金额": t_cj shows `em_1` as typed and t_5 its capitals.
    static void typed(platform::DataWindow& dw_2, const QString& em_1);
};
