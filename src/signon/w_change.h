#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class SingleLineEdit;
class StaticText;
}  // namespace platform

// The signed-on operator's password change: the old password, then the new one twice. The
// change is stored and committed as soon as the confirmation matches.
class w_change : public platform::Window {
    Q_OBJECT
  public:
    w_change();

    void open() override;
    void sle_1_modified();
    void sle_2_modified();
    void sle_3_modified();
    void cb_2_clicked();

    platform::StaticText* st_1;
    platform::SingleLineEdit* sle_1;
    platform::StaticText* st_2;
    platform::SingleLineEdit* sle_2;
    platform::StaticText* st_3;
    platform::SingleLineEdit* sle_3;
    platform::CommandButton* cb_2;

  private:
    void createControls();
    void connectEvents();
    bool oldPasswordMatches() const;
    void rejectOldPassword();
    void storeNewPassword(const QString& password);
};
