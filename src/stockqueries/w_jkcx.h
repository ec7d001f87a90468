#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CheckBox;
class CommandButton;
class DataWindowControl;
class DropDownListBox;
class EditMask;
class GroupBox;
class StaticText;
}  // namespace platform

// The inbound query: the purchase lines of one supplier, or of all, whose document date lies in
// a range, with their total, printed under the company name. It reads only.
class w_jkcx : public platform::Window {
    Q_OBJECT
  public:
    w_jkcx();

    void open() override;
    void cbx_1_clicked();
    void cb_1_clicked();

    platform::GroupBox* gb_1;
    platform::StaticText* st_1;
    platform::DropDownListBox* ddlb_1;
    platform::CheckBox* cbx_1;
    platform::StaticText* st_2;
    platform::EditMask* em_1;
    platform::StaticText* st_3;
    platform::EditMask* em_2;
    platform::CommandButton* cb_1;
    platform::DataWindowControl* dw_1;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_4;
    platform::CommandButton* cb_5;

  protected:
    void resizeEvent(QResizeEvent* event) override;
};
