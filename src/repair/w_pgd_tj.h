#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class EditMask;
class StaticText;
}  // namespace platform

// Dispatch statistics: the fees of the orders closed in a period summed per repairer (dw_1) and
// the customers' ratings counted per repairer with the share of satisfied ones (dw_2).
class w_pgd_tj : public platform::Window {
    Q_OBJECT
  public:
    w_pgd_tj();

    void open() override;
    void cb_3_clicked();
    void cb_1_clicked();
    void cb_6_clicked();
    void cb_7_clicked();
    void cb_5_clicked();
    void cb_4_clicked();

    platform::StaticText* st_1;
    platform::EditMask* em_1;
    platform::StaticText* st_2;
    platform::EditMask* em_2;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_4;
    platform::DataWindowControl* dw_1;
    platform::DataWindowControl* dw_2;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_6;
    platform::CommandButton* cb_7;
    platform::CommandButton* cb_5;
};
