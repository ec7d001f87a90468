#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class MultiLineEdit;
class StaticText;
}  // namespace platform

// The repair-text dialog of the customer data edit: edits the repair text handed over in
// w_wxjl, counted against its limit while typed, and writes the confirmed text into column
// xljl of row w_l of `list`.
class w_new_wx_in2 : public platform::Window {
    Q_OBJECT

  public:
    explicit w_new_wx_in2(platform::DataWindowControl* list);

    void open() override;
    void mle_1_us_en();
    void cb_1_clicked();
    void cb_2_clicked();

    platform::StaticText* st_1;
    platform::MultiLineEdit* mle_1;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_1;

  private:
    platform::DataWindowControl* list_;
};
