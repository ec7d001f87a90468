#pragma once

#include "platform/ui/MdiFrame.h"

// An older frame kept beside w_main and opened by nothing: the same menu, its own title, the
// three options of the settings file, a rights table of its own, and a question before it
// closes.
class w_main_bak : public platform::MdiFrame {
    Q_OBJECT
  public:
    w_main_bak();

    void open() override;
    int closequery() override;

  private:
    void readOptions();
    void applyRights();
};
