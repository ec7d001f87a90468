#pragma once

#include "customers/CustomerLookupWindow.h"

namespace platform {
class EditMask;
}

// The customer data edit: the stored sales lines of one sold assembly, found as in the
// configuration query, corrected in place, added and deleted, given one deal amount and their
// repair texts, printed and saved to khb. It changes no stock, movement or sale total. Opened by
// the frame's "客户配置数据修改".
class w_new_khsj_xg : public CustomerLookupWindow {
    Q_OBJECT

  public:
    w_new_khsj_xg();

    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_4_clicked();
    void cb_5_clicked();
    void cb_6_clicked();
    void cb_7_clicked();
    int dw_1_clicked(int row);
    void dw_1_doubleclicked(int row);

    platform::EditMask* em_1;
    platform::CommandButton* cb_6;
    platform::StaticText* st_2;
    platform::CommandButton* cb_7;
    platform::CommandButton* cb_5;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_4;

    // The number of the last "检索"; the lines added get it.
    QString ss_zjh;

  private:
    void enableLineButtons(bool on);
};
