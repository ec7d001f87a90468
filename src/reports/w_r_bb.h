#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class EditMask;
class GroupBox;
class StaticText;
}  // namespace platform

// The daily parts sales report: the parts sold, transferred and returned into stock in a period,
// summed per part code from the movement ledger, previewed and printed. A sheet of the frame.
class w_r_bb : public platform::Window {
    Q_OBJECT

  public:
    w_r_bb();

    void open() override;
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_4_clicked();

    platform::GroupBox* gb_1;
    platform::StaticText* st_1;
    platform::EditMask* em_1;
    platform::StaticText* st_2;
    platform::EditMask* em_2;
    platform::CommandButton* cb_1;
    platform::GroupBox* gb_2;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_4;
    platform::DataWindowControl* dw_1;
};
