#pragma once

#include "platform/ui/Window.h"

class QRect;

namespace platform {
class CommandButton;
class DataWindowControl;
class EditMask;
class GroupBox;
class StaticText;
}  // namespace platform

// What the period reports share: the group gb_1 "请输入起止日期" holding the dates em_1 and em_2
// and "检索" cb_1, the list dw_1, and its "预览" cb_2, "打印" cb_3 and "退出" cb_4. Each report
// places them, creating the controls in its own tab order, and answers cb_1 itself.
class PeriodReportWindow : public platform::Window {
    Q_OBJECT

  public:
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_4_clicked();

    platform::GroupBox* gb_1 = nullptr;
    platform::StaticText* st_1 = nullptr;
    platform::EditMask* em_1 = nullptr;
    platform::StaticText* st_2 = nullptr;
    platform::EditMask* em_2 = nullptr;
    platform::CommandButton* cb_1 = nullptr;
    platform::CommandButton* cb_2 = nullptr;
    platform::CommandButton* cb_3 = nullptr;
    platform::CommandButton* cb_4 = nullptr;
    platform::DataWindowControl* dw_1 = nullptr;

  protected:
    explicit PeriodReportWindow(platform::WindowType type);

    // gb_1 `groupWidth` wide at the top left, the end date's label at `endX` and "检索" at
    // `searchX`.
    void createPeriod(int groupWidth, int endX, int searchX);
    // cb_2 at `first`, cb_3 and cb_4 after it in a row, each as wide as it.
    void createOutputButtons(const QRect& first);
    void createList(const QString& dataObject, const QRect& where);
    // The first of this month and thirty days after it.
    void showMonthFromFirst();
};
