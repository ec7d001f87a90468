#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class Picture;
class SingleLineEdit;
class StaticText;
}  // namespace platform

// The sign-on window: the operator's code is looked up in gzry as soon as it is entered, then
// the password opens the frame. Cancel, Escape and the fourth attempt end the program.
class w_login : public platform::Window {
    Q_OBJECT
  public:
    w_login();

    void open() override;
    void key(int key);
    void sle_1_modified();
    void cb_1_clicked();
    void sle_2_modified();
    void cb_2_clicked();

    platform::StaticText* st_3;
    platform::Picture* p_3;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_1;
    platform::StaticText* st_2;
    platform::StaticText* st_1;
    platform::SingleLineEdit* sle_2;
    platform::SingleLineEdit* sle_1;
    platform::Picture* p_2;
    platform::Picture* p_1;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void createControls();
    void connectEvents();
    void lookUpOperator();
    void showPasswordMessage();
};
