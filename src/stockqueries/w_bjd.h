#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class DropDownListBox;
class StaticText;
}  // namespace platform

// The price list: every part with its name, brand, model, price and warranty, under
// the company name, filtered by part name on request, printed through the print dialog. It
// reads only.
class w_bjd : public platform::Window {
    Q_OBJECT
  public:
    w_bjd();

    void open() override;
    void ddlb_1_selectionchanged();

    platform::DataWindowControl* dw_1;
    platform::StaticText* st_1;
    platform::DropDownListBox* ddlb_1;
    platform::StaticText* st_2;
    platform::CommandButton* cb_4;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_3;

  protected:
    void resizeEvent(QResizeEvent* event) override;
};
