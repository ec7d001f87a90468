#pragma once

#include "customers/CustomerLookupWindow.h"

// The customer configuration query: a sold assembly found by its customer's name or telephone,
// shown as its configuration sheet with the total, the deal amount and the amount in capitals,
// previewed and printed. It writes nothing. Opened by the frame's "客户配置查询".
class w_new_khsj : public CustomerLookupWindow {
    Q_OBJECT

  public:
    w_new_khsj();

    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_4_clicked();

    platform::CommandButton* cb_2;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_4;
};
