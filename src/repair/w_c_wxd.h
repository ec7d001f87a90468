#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
}  // namespace platform

// The order view: the dispatch order s_wx read-only, to print.
class w_c_wxd : public platform::Window {
    Q_OBJECT
  public:
    w_c_wxd();

    void open() override;
    void cb_2_clicked();
    void cb_1_clicked();

    platform::DataWindowControl* dw_1;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_1;
};
