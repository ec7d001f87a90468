#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class GroupBox;
class RadioButton;
class SingleLineEdit;
}  // namespace platform

// The older customer record edit: the fixed-slot assembly records of bjb searched by number,
// customer or salesman, shown and printed as configuration sheets, edited and saved, and deleted
// together with their older repair rows (wxb) and profit rows (lrb). Nothing in the program opens
// it; it is registered under its name all the same.
class w_khxg : public platform::Window {
    Q_OBJECT

  public:
    w_khxg();

    void open() override;
    int closequery() override;
    void sle_1_modified();
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_4_clicked();
    void cb_5_clicked();
    void dw_1_itemfocuschanged();

    platform::GroupBox* gb_1;
    platform::RadioButton* rb_1;
    platform::RadioButton* rb_2;
    platform::RadioButton* rb_3;
    platform::SingleLineEdit* sle_1;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_5;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_4;
    platform::DataWindowControl* dw_1;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showAmountInCapitals();
    // Runs one of the deletions; false (after ROLLBACK and `failure`) when the database failed
    // or, where `mustFind`, no row was there to delete.
    bool remove(const QString& sql, const QVariantList& params, const QString& failure,
                bool mustFind);
};
