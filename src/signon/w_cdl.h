#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class Picture;
class SingleLineEdit;
class StaticText;
}  // namespace platform

// The re-login dialog: another operator signs on while the frame and its sheets stay open.
// An accepted password makes that operator the session's and switches the frame's menu items
// by the new rights code; every other way out leaves the session as it was.
class w_cdl : public platform::Window {
    Q_OBJECT
  public:
    w_cdl();

    void open() override;
    void key(int key);
    void cb_2_clicked();
    void sle_1_modified();
    void sle_2_modified();
    void cb_1_clicked();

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
    // The operator the dialog would sign on; written to the session only on an accepted
    // password.
    struct Candidate {
        QString code;
        QString name;
        QString password;
        QString qx;
    };

    void createControls();
    void connectEvents();
    void signOn();
    void applyRights();

    Candidate candidate;
};
