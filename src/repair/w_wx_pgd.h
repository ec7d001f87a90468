#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
}  // namespace platform

// The dispatch order: completes the order w_wxh that the repair hub has just inserted, with the
// report time, the visit at ten today and the recording operator as defaults, and saves,
// previews, prints or deletes it.
class w_wx_pgd : public platform::Window {
    Q_OBJECT
  public:
    w_wx_pgd();

    void open() override;
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_5_clicked();
    void cb_4_clicked();

    platform::DataWindowControl* dw_1;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_5;
    platform::CommandButton* cb_4;

  private:
    // Writes the form and commits (true), or rolls back and says so.
    bool save(bool confirm);
    void clearHandOver();
};
