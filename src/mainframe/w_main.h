#pragma once

#include "platform/ui/MdiFrame.h"

// The MDI frame of a signed-on session. Opening it fixes the program directory, the company
// name and the title; closing it disconnects from the database.
class w_main : public platform::MdiFrame {
    Q_OBJECT
  public:
    w_main();

    void open() override;
    int closequery() override;
};
