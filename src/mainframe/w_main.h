#pragma once

#include "platform/ui/MdiFrame.h"

// The MDI frame of a signed-on session, carrying the menu m_new. Opening it fixes the program
// directory, the company name, the title and the items the operator may use; closing it
// disconnects from the database.
class w_main : public platform::MdiFrame {
    Q_OBJECT
  public:
    w_main();

    void open() override;
    int closequery() override;
};
