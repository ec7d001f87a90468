#pragma once

#include "platform/dw/DataStore.h"
#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class EditMask;
class GroupBox;
class SingleLineEdit;
class StaticText;
class TreeView;
}  // namespace platform
class SplitterDrag;

// The part movement query: a part picked from its category's list, or typed by its code, and
// its movements of the ledger between two dates, oldest first, with the stock balance after
// each; printed as "配件进出详单". It reads only.
class w_jxc_pjcx : public platform::Window {
    Q_OBJECT
  public:
    w_jxc_pjcx();

    void open() override;
    void us_tree();
    void tv_1_selectionchanged();
    int dw_1_clicked(int row);
    void cb_1_clicked();

    platform::TreeView* tv_1;
    platform::DataWindowControl* dw_1;
    platform::StaticText* st_3;
    platform::DataWindowControl* dw_2;
    platform::DataStore dw_list{QStringLiteral("dw_list")};
    platform::GroupBox* gb_1;
    platform::StaticText* st_1;
    platform::SingleLineEdit* sle_1;
    platform::StaticText* st_2;
    platform::EditMask* em_1;
    platform::StaticText* st_4;
    platform::EditMask* em_2;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_6;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_5;
    // The splitter bar st_3 between the two lists.
    SplitterDrag* splitter;

    int r_1 = 0;
    QString s_xlh = QStringLiteral("");

  private:
    void createControls();
    void placeControls();
    void connectEvents();
};
