#pragma once

#include <QString>

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class DropDownListBox;
class StaticText;
}  // namespace platform

class uo_btnset;

// Parts maintenance: every part of pjb in one editable grid, whose layout the rights code
// chooses, with a filter by part name, a choice of sort orders, a picture path by right click,
// the button set for adding (with the next part code), deleting and saving, and a question
// before closing over unsaved rows.
class w_pjwh : public platform::Window {
    Q_OBJECT
  public:
    w_pjwh();

    void open() override;
    int closequery() override;
    void ddlb_2_selectionchanged();
    void ddlb_1_selectionchanged();
    void dw_1_retrieveend(int rows);
    void dw_1_clicked(int row);
    void dw_1_rbuttondown();
    void cb_1_clicked();

    platform::StaticText* st_5;
    platform::StaticText* st_3;
    platform::StaticText* st_4;
    platform::StaticText* st_2;
    platform::StaticText* st_1;
    platform::DropDownListBox* ddlb_2;
    platform::DropDownListBox* ddlb_1;
    uo_btnset* uo_1;
    platform::CommandButton* cb_1;
    platform::DataWindowControl* dw_1;

    // The program directory at opening, made current again when the window closes.
    QString old_dir;

  private:
    void createControls();
    void connectEvents();
    QString highestPartCode() const;
    void showRowCount(int rows);
};
