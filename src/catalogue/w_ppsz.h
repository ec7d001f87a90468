#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class GroupBox;
}  // namespace platform

// Brand maintenance: the brand names of ppp in one grid, a modal dialog in the middle of the
// screen; the twin of the supplier window, with one failure text on every save path.
class w_ppsz : public platform::Window {
    Q_OBJECT
  public:
    w_ppsz();

    void open() override;
    int closequery() override;
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_4_clicked();

    platform::CommandButton* cb_4;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_1;
    platform::DataWindowControl* dw_1;
    platform::GroupBox* gb_1;
};
