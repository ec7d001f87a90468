#pragma once

#include <QPointer>

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class MultiLineEdit;
class StaticText;
}  // namespace platform

// The repair-text dialog: edits the note w_wxjl within 124 Chinese characters and on "确定"
// writes it into row w_l of the repair hub's list `list`, which saves it with its own save.
class w_new_wx_in : public platform::Window {
    Q_OBJECT
  public:
    explicit w_new_wx_in(platform::DataWindowControl* list);

    void open() override;
    void us_en();
    void cb_2_clicked();
    void cb_1_clicked();

    platform::StaticText* st_1;
    platform::MultiLineEdit* mle_1;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_1;

  private:
    QPointer<platform::DataWindowControl> list_;
    bool cutting_ = false;
};
