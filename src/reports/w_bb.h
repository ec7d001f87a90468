#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class EditMask;
class GroupBox;
class StaticText;
}  // namespace platform

// The income report: the parts income of every assembly sold in a period, one line per
// assembly with the grand total, shown, previewed and printed. A modal dialog of its own.
class w_bb : public platform::Window {
    Q_OBJECT

  public:
    w_bb();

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
    platform::DataWindowControl* dw_1;
    platform::StaticText* st_3;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_4;
};
