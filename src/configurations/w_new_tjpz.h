#pragma once

#include "documents/DocumentWindow.h"

namespace platform {
class GroupBox;
class SingleLineEdit;
}  // namespace platform

// The editor of recommended configurations: named lists of part lines (tjpz rows sharing one
// xm) composed from the catalogue like a quotation, saved under a name and a number, deleted by
// name, previewed and printed as the configuration sheet. The quotation window loads them.
class w_new_tjpz : public DocumentWindow {
    Q_OBJECT

  public:
    w_new_tjpz();
    ~w_new_tjpz() override;

    void open() override;
    void ddlb_1_selectionchanged();
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_4_clicked();
    void cb_7_clicked();
    // Edited prices and quantities count at the next recalculation.
    int dw_2_itemchanged(int row, int column, const QString& data) override;

    platform::StaticText* st_4;
    platform::CommandButton* cb_7;
    // The hint bar above the lines, also the splitter bar.
    platform::StaticText* st_3;
    platform::DropDownListBox* ddlb_1;
    platform::CommandButton* cb_4;
    platform::StaticText* st_2;
    platform::StaticText* st_1;
    platform::CommandButton* cb_1;
    platform::SingleLineEdit* sle_1;
    platform::GroupBox* gb_1;

  private:
    void createControls();
    void placeControls();
    void connectEvents();
    void retrieveLines();
    void refillNames();
};
