#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CheckBox;
class CommandButton;
class DataWindowControl;
class EditMask;
class StaticText;
}  // namespace platform

// The sales-expense report: the deals paid in full in a period with cost, tax, profit and
// profit rate, one line per deal or, with the check box ticked, per salesman. A sheet.
class w_xs_fyzb : public platform::Window {
    Q_OBJECT

  public:
    w_xs_fyzb();

    void open() override;
    void cbx_1_clicked();
    void cb_1_clicked();
    void cb_3_clicked();
    void cb_4_clicked();
    void cb_2_clicked();

    platform::StaticText* st_1;
    platform::EditMask* em_1;
    platform::StaticText* st_2;
    platform::EditMask* em_2;
    platform::CheckBox* cbx_1;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_4;
    platform::CommandButton* cb_2;
    platform::DataWindowControl* dw_1;
    platform::StaticText* st_3;

  protected:
    void resizeEvent(QResizeEvent* event) override;
};
