#pragma once

#include "repair/OrderListWindow.h"

namespace platform {
class GroupBox;
class RadioButton;
}  // namespace platform

// Order edit: every field of an order but its number can be corrected, the order reopened,
// closed or deleted; changes and a deletion are written together by "保存".
class w_xg_jd : public OrderListWindow {
    Q_OBJECT
  public:
    w_xg_jd();

    void open() override;
    void rb_1_clicked();
    void rb_2_clicked();
    void rb_3_clicked();
    void cb_3_clicked();
    void cb_6_clicked();

    platform::GroupBox* gb_1;
    platform::RadioButton* rb_1;
    platform::RadioButton* rb_2;
    platform::RadioButton* rb_3;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_6;
};
