#pragma once

#include "repair/OrderListWindow.h"

namespace platform {
class GroupBox;
class RadioButton;
}  // namespace platform

// Order query: open or closed orders are listed, one is loaded read-only, previewed and
// printed.
class w_cha_jd : public OrderListWindow {
    Q_OBJECT
  public:
    w_cha_jd();

    void open() override;
    void rb_1_clicked();
    void rb_2_clicked();

    platform::GroupBox* gb_1;
    platform::RadioButton* rb_1;
    platform::RadioButton* rb_2;
};
