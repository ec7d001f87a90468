#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class StaticText;
}  // namespace platform

// The part picker: a modal list of the parts whose name is LIKE the global new_cs. A double
// click on a part in stock hands its brand, model, warranty, price, interface and
// on-board text back through new_pp, new_gg, new_pxq, new_price, new_jk and new_bz; "不选退出"
// empties them. A right click writes the current part's margin code into its 参数1 cell.
class w_new_pjxz : public platform::Window {
    Q_OBJECT

  public:
    w_new_pjxz();

    void open() override;
    int dw_1_clicked(int row);
    void dw_1_doubleclicked();
    void dw_1_rbuttondown();
    int dw_1_rowfocuschanging(int currentRow);
    void cb_1_clicked();

    // The code of a margin written as decimal text: "35" gives "3SX", "3570" gives "3Q5B7SX";
    // texts of more than four characters, or none, give "XXXXX".
    static QString marginCode(const QString& margin);

    platform::StaticText* st_2;
    platform::StaticText* st_1;
    platform::DataWindowControl* dw_1;
    platform::CommandButton* cb_1;
};
