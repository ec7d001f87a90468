#pragma once

#include "signon/SignOnWindow.h"

// The re-login dialog: another operator signs on while the frame and its sheets stay open.
// An accepted password makes that operator the session's and switches the frame's menu items
// by the new rights code; every other way out leaves the session as it was.
class w_cdl : public SignOnWindow {
    Q_OBJECT
  public:
    w_cdl();

    void open() override;
    void key(int key) override;
    void cb_2_clicked();
    void sle_1_modified();
    void cb_1_clicked();

  private:
    // The operator the dialog would sign on; written to the session only on an accepted
    // password.
    struct Candidate {
        QString code;
        QString name;
        QString password;
        QString qx;
    };

    void connectEvents();
    void signOn();
    void applyRights();

    Candidate candidate;
};
