#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class GroupBox;
class RadioButton;
class SingleLineEdit;
}  // namespace platform

// The customer address book: sold assemblies whose customer's name, address or telephone
// contains the text looked for, each listed once with its number, customer and date of sale,
// previewed and printed. Opened by the frame's "客户通讯录".
class w_kh_txl : public platform::Window {
    Q_OBJECT

  public:
    w_kh_txl();

    void open() override;
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_4_clicked();

    platform::GroupBox* gb_1;
    platform::RadioButton* rb_1;
    platform::RadioButton* rb_2;
    platform::RadioButton* rb_3;
    platform::SingleLineEdit* sle_1;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_4;
    platform::DataWindowControl* dw_1;
};
