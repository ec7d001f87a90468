#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class StaticText;
}  // namespace platform

// The About box: a modal dialog with the edition, version and screen resolution line.
class w_about : public platform::Window {
    Q_OBJECT
  public:
    w_about();

    void open() override;
    void cb_1_clicked();

    platform::StaticText* st_1;
    platform::CommandButton* cb_1;
};
