#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class EditMask;
class SingleLineEdit;
class StaticText;
}  // namespace platform

// The outstanding payment register: the deals of fyzb not yet paid in full, of a date range or
// by assembly number, with up to two later payments and the paid-in-full tick entered and saved.
// Opened by the frame's "客户补交货款登记".
class w_bjdj : public platform::Window {
    Q_OBJECT

  public:
    w_bjdj();

    void open() override;
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();

    platform::StaticText* st_1;
    platform::EditMask* em_1;
    platform::StaticText* st_2;
    platform::EditMask* em_2;
    platform::StaticText* st_3;
    platform::SingleLineEdit* sle_1;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_2;
    platform::DataWindowControl* dw_1;
    platform::StaticText* st_4;

  protected:
    void resizeEvent(QResizeEvent* event) override;
};
