#pragma once

#include "signon/SignOnWindow.h"

// The sign-on window: the operator's code is looked up in gzry as soon as it is entered, then
// the password opens the frame. Cancel, Escape and the fourth attempt end the program.
class w_login : public SignOnWindow {
    Q_OBJECT
  public:
    w_login();

    void open() override;
    void key(int key) override;
    void sle_1_modified();
    void cb_1_clicked();
    void cb_2_clicked();

    platform::StaticText* st_3;

  private:
    void connectEvents();
};
