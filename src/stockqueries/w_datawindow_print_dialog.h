#pragma once

#include <QPointer>

#include "platform/ui/Window.h"

namespace platform {
class CheckBox;
class CommandButton;
class DataWindowControl;
class DropDownListBox;
class EditMask;
class GroupBox;
class RadioButton;
class SingleLineEdit;
class StaticText;
}  // namespace platform

// Prints the list control handed over as the open parameter with the copies, collation, pages
// (all, the current one or typed ranges, every, odd or even ones) and print file the operator
// chooses. The choices are written into the list's print properties and stay there for its
// later prints; the dialog keeps nothing. It does not block its caller, and closes when the
// caller's list goes away. A print that fails leaves it open, as it was, to print again.
class w_datawindow_print_dialog : public platform::Window {
    Q_OBJECT
  public:
    w_datawindow_print_dialog();

    void open() override;
    void cbx_print_to_file_clicked();
    void cb_printer_setup_clicked();
    void sle_page_range_getfocus();
    void rb_pages_clicked();
    void cb_cancel_clicked();
    void cb_ok_clicked();

    platform::StaticText* st_current_printer;
    platform::StaticText* st_1;
    platform::EditMask* em_copies;
    platform::GroupBox* gb_1;
    platform::RadioButton* rb_all_pages;
    platform::RadioButton* rb_current_page;
    platform::RadioButton* rb_pages;
    platform::SingleLineEdit* sle_page_range;
    platform::StaticText* st_2;
    platform::StaticText* st_3;
    platform::StaticText* st_5;
    platform::DropDownListBox* ddlb_range_include;
    platform::CheckBox* cbx_collate;
    platform::CheckBox* cbx_print_to_file;
    platform::CommandButton* cb_ok;
    platform::CommandButton* cb_cancel;
    platform::CommandButton* cb_printer_setup;

    QPointer<platform::DataWindowControl> i_dwtoacton;
    QString i_szfilename = QStringLiteral("");
    // Whether i_szfilename was chosen in the save dialog since the window opened.
    bool i_fileChosenHere = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The print file named before this opening is not overwritten unasked: when it exists, the
    // save dialog proposes it again (and asks before overwriting). False when cancelled.
    bool confirmKeptFile();
    void createControls();
    void connectEvents();
    void showPrinter();
    QString pageRange() const;
    QString rangeInclude() const;
};
