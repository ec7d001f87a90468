#pragma once

#include "reports/PeriodReportWindow.h"

namespace platform {
class StaticText;
}  // namespace platform

// The income report: the parts income of every assembly sold in a period, one line per
// assembly with the grand total, shown, previewed and printed. A modal dialog of its own.
class w_bb : public PeriodReportWindow {
    Q_OBJECT

  public:
    w_bb();

    void open() override;
    void cb_1_clicked();

    platform::StaticText* st_3;
};
