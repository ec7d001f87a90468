#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CheckBox;
class CommandButton;
class DataWindowControl;
class DropDownListBox;
class EditMask;
class GroupBox;
class StaticText;
}  // namespace platform

// Purchase payments: the purchase lines of one supplier in a date range with the counts and
// sums of all and of paid lines. An administrator (rights code "9") marks lines paid or unpaid
// with a payment date and saves the marks; everyone else gets the list read-only.
class w_jkcx_fk : public platform::Window {
    Q_OBJECT
  public:
    w_jkcx_fk();

    void open() override;
    void cb_1_clicked();
    void dw_1_clicked(int row);
    void cbx_1_clicked();
    void cb_7_clicked();

    platform::GroupBox* gb_1;
    platform::StaticText* st_1;
    platform::DropDownListBox* ddlb_1;
    platform::StaticText* st_2;
    platform::EditMask* em_1;
    platform::StaticText* st_3;
    platform::EditMask* em_2;
    platform::CommandButton* cb_1;
    platform::DataWindowControl* dw_1;
    platform::StaticText* st_5;
    platform::StaticText* st_6;
    platform::GroupBox* gb_2;
    platform::StaticText* st_4;
    platform::EditMask* em_3;
    platform::CheckBox* cbx_1;
    platform::CommandButton* cb_7;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_4;
    platform::CommandButton* cb_5;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void createControls();
    void connectEvents();
    void showStatistics(const QVariantList& range);
};
