#pragma once

#include <QString>

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class StaticText;
class Tab;
}  // namespace platform

// The table import and export window: the first page writes the table's rows to a dBASE,
// text or Excel file; the second empties its rows, appends the rows of a dBASE or text file
// and saves them back into the table. One window per table: the instances differ only in the
// title and in the DataWindow objects of the two lists (none for a window bound to no table).
class w_drdc : public platform::Window {
    Q_OBJECT

  public:
    // The parts table's window.
    w_drdc();
    // `passwordColumn` names the import list's column of operators' passwords, if it has one.
    w_drdc(const QString& title, const QString& exportObject, const QString& importObject,
           const QString& passwordColumn = QString());

    void open() override;
    void cb_1_clicked();
    void cb_5_clicked();
    void cb_3_clicked();
    void cb_4_clicked();
    void cb_2_clicked();

    platform::CommandButton* cb_2;
    platform::Tab* tab_1;
    QWidget* tabpage_1;
    platform::DataWindowControl* dw_1;
    platform::CommandButton* cb_1;
    platform::StaticText* st_2;
    QWidget* tabpage_2;
    platform::DataWindowControl* dw_2;
    platform::CommandButton* cb_5;
    platform::CommandButton* cb_4;
    platform::CommandButton* cb_3;
    platform::StaticText* st_1;

  private:
    void createControls();
    void showCount(platform::StaticText* label, platform::DataWindowControl* list);
    bool hashPasswords();

    QString passwordColumn;
};
