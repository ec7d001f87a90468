#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class Picture;
class StaticText;
}  // namespace platform

// The part picture viewer: a modal window without title bar showing the picture file named in
// the global p_pict (wu.jpg of the program directory when it is empty), with a zoom toggle
// between the normal and an enlarged layout.
class w_pict : public platform::Window {
    Q_OBJECT

  public:
    w_pict();

    void open() override;
    void cb_1_clicked();
    void cb_2_clicked();

    platform::Picture* p_1;
    platform::StaticText* st_1;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_1;

    // Presses of the zoom button since the window opened; odd shows the enlarged layout.
    int i_sjs = 0;

  private:
    void layout(bool enlarged);
};
