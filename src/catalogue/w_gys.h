#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
}  // namespace platform

// Supplier maintenance: the suppliers of gys (also the peer shops of transfers) edited in place
// in one grid, saved on request, with a question before closing over unsaved rows.
class w_gys : public platform::Window {
    Q_OBJECT
  public:
    w_gys();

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
};
