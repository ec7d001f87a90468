#pragma once

#include "reports/PeriodReportWindow.h"

namespace platform {
class GroupBox;
}  // namespace platform

// The daily parts sales report: the parts sold, transferred and returned into stock in a period,
// summed per part code from the movement ledger, previewed and printed. A sheet of the frame.
class w_r_bb : public PeriodReportWindow {
    Q_OBJECT

  public:
    w_r_bb();

    void open() override;
    void cb_1_clicked();

    platform::GroupBox* gb_2;
};
