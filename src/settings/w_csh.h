#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class StaticText;
}  // namespace platform

// Empties business tables before the system goes into use, one table per button, and marks the
// initialisation as done (csh=0 in pb.ini) after each clear that succeeded.
class w_csh : public platform::Window {
    Q_OBJECT

  public:
    w_csh();
    ~w_csh() override;

    void open() override;

    platform::StaticText* st_1;
    platform::StaticText* st_2;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_8;
    platform::CommandButton* cb_9;
    platform::CommandButton* cb_5;
    platform::CommandButton* cb_6;
    platform::CommandButton* cb_7;
    platform::CommandButton* cb_10;
    platform::CommandButton* cb_4;

  private:
    void createControls();
    // Deletes every row of `table`, commits and reports under `name`.
    void clear(const QString& table, const QString& name);
};
