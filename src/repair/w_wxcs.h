#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class StaticText;
}  // namespace platform

// The repair count: every dispatch order of the assembly s_pc, one line each, with their
// number under the list; a double-click shows the order last clicked (s_wx) in the order view.
class w_wxcs : public platform::Window {
    Q_OBJECT
  public:
    w_wxcs();

    void open() override;
    void dw_1_retrieveend(int rows);
    int dw_1_clicked(int row);
    void dw_1_doubleclicked();
    void cb_1_clicked();

    platform::DataWindowControl* dw_1;
    platform::StaticText* st_1;
    platform::CommandButton* cb_1;
};
