#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class DropDownListBox;
class GroupBox;
class RadioButton;
class SingleLineEdit;
class StaticText;
}  // namespace platform

// The repair hub: finds a customer's assemblies by name or telephone, lists the sales lines of
// one with their repair texts, saves and prints them, and opens the repair windows on the
// assembly through the repair hand-over globals.
class w_new_khsj_wx : public platform::Window {
    Q_OBJECT
  public:
    w_new_khsj_wx();

    void open() override;
    void sle_1_modified();
    void cb_1_clicked();
    int dw_1_clicked(int row);
    void dw_1_doubleclicked(int row);
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_4_clicked();
    void cb_5_clicked();
    void cb_6_clicked();
    void cb_7_clicked();
    void cb_8_clicked();
    void cb_9_clicked();
    void cb_10_clicked();

    platform::GroupBox* gb_1;
    platform::RadioButton* rb_1;
    platform::RadioButton* rb_2;
    platform::SingleLineEdit* sle_1;
    platform::StaticText* st_1;
    platform::DropDownListBox* ddlb_1;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_4;
    platform::DataWindowControl* dw_1;
    platform::StaticText* st_2;
    platform::CommandButton* cb_5;
    platform::CommandButton* cb_6;
    platform::CommandButton* cb_7;
    platform::CommandButton* cb_8;
    platform::CommandButton* cb_9;
    platform::CommandButton* cb_10;

  private:
    void createControls();
    void connectEvents();
    void fillTexts(const QString& number);
};
