#pragma once

#include <QString>

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class GroupBox;
class RadioButton;
class StaticText;
class TreeView;
}  // namespace platform

// Category maintenance: the category tree of lxb on the left; the clicked category's row in a
// small list beside it, where a product type or a part category is added next to or below it,
// renamed or deleted, and saved. The tree is filled again only on request.
class w_new_tree : public platform::Window {
    Q_OBJECT
  public:
    w_new_tree();

    void open() override;
    void us_tree();
    void tv_1_clicked(int handle);
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_4_clicked();
    void cb_5_clicked();
    void cb_6_clicked();

    platform::CommandButton* cb_6;
    platform::CommandButton* cb_5;
    platform::CommandButton* cb_4;
    platform::RadioButton* rb_2;
    platform::RadioButton* rb_1;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_1;
    platform::StaticText* st_show;
    platform::DataWindowControl* dw_list;
    platform::TreeView* tv_1;
    platform::GroupBox* gb_1;
    platform::DataWindowControl* dw_1;

    // The code of the tree item clicked last; "n" for the root item and once an addition has
    // used up the selection.
    QString lls_id = QStringLiteral("");

  private:
    void createControls();
    void connectEvents();
    void showLevelChoice();
};
