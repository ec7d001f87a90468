#pragma once

#include "platform/ui/Window.h"

class QFrame;

namespace platform {
class StaticText;
}

// The wait notice of the profit report: a message line, a progress text and a bar inside a
// track, all written by its opener. It takes no input and cannot be closed by the user.
class w_sleep : public platform::Window {
    Q_OBJECT

  public:
    w_sleep();

    platform::StaticText* st_1;
    platform::StaticText* st_2;
    QFrame* r_1;
    QFrame* r_2;
};
