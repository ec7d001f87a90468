#pragma once

#include "repair/OrderListWindow.h"

// Order closing: an open order is chosen, completed with what the repair produced, stamped
// with its closing time and marked closed by "结单", and saved.
class w_wxjd : public OrderListWindow {
    Q_OBJECT
  public:
    w_wxjd();

    void open() override;
    void cb_6_clicked();
    void cb_3_clicked();

    platform::StaticText* st_2;
    platform::CommandButton* cb_6;
    platform::CommandButton* cb_3;
};
