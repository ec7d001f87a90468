#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CheckBox;
class CommandButton;
class DataWindowControl;
}  // namespace platform

// The stock count sheet: every part by category with its stock and its value at selling and
// purchase prices, subtotals per category and totals, optionally without the parts whose stock
// is zero; printed at once or through the print dialog. It reads only.
class w_new_kcpd : public platform::Window {
    Q_OBJECT
  public:
    w_new_kcpd();

    void open() override;
    void cbx_1_clicked();

    platform::DataWindowControl* dw_1;
    platform::CheckBox* cbx_1;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_5;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_4;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showList();
};
