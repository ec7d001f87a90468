#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class GroupBox;
class SingleLineEdit;
class StaticText;
}  // namespace platform

// The inbound query by document number: the lines of one purchase document with their
// supplier and total, printed under the company name. It reads only.
class w_jkcx_fp : public platform::Window {
    Q_OBJECT
  public:
    w_jkcx_fp();

    void open() override;
    void cb_1_clicked();

    platform::GroupBox* gb_1;
    platform::StaticText* st_1;
    platform::SingleLineEdit* sle_1;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_4;
    platform::CommandButton* cb_5;
    platform::DataWindowControl* dw_1;

  protected:
    void resizeEvent(QResizeEvent* event) override;
};
