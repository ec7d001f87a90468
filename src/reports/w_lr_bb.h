#pragma once

#include <QString>

#include "reports/PeriodReportWindow.h"

namespace platform {
class GroupBox;
class StaticText;
}  // namespace platform

class w_sleep;

// The profit report: the deal amount, parts cost, tax, profit and profit rate of every assembly
// sold in a period, worked out assembly by assembly from the sales lines while a wait notice
// shows the progress. No menu item opens it.
class w_lr_bb : public PeriodReportWindow {
    Q_OBJECT

  public:
    // The run refuses periods with more assemblies than this.
    static constexpr int maxAssemblies = 3650;

    w_lr_bb();

    void open() override;
    void cb_1_clicked();

    // The progress after `done` of `total` assemblies: "已完成 " and the whole per cent, cut.
    static QString progressText(int done, int total);
    // The bar's width in units: the track's width times done / total rounded to two places.
    static int barWidth(int trackWidth, int done, int total);

    platform::GroupBox* gb_2;
    platform::StaticText* st_3;

  private:
    void setTitle();
    // Works out and appends the assembly `zjh`; false when its deal amount is 0.
    bool appendAssembly(const QString& zjh, const QString& start, const QString& end);
    void showProgress(w_sleep& notice, int done, int total);
};
