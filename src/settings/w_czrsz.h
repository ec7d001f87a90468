#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
}  // namespace platform

// The operators of gzry with staff number, name, password and rights code, edited in one list
// and written with one save. A password is never shown and never stored as typed: the list
// shows asterisks, and a typed password becomes its argon2id hash before it reaches a row.
class w_czrsz : public platform::Window {
    Q_OBJECT

  public:
    w_czrsz();
    ~w_czrsz() override;

    void open() override;
    int closequery() override;
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();
    void cb_4_clicked();
    int dw_1_itemchanged(int row, int column, const QString& data);
    void dw_1_itemfocuschanged(int row, int column);

    platform::DataWindowControl* dw_1;
    platform::CommandButton* cb_1;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_3;
    platform::CommandButton* cb_4;

  private:
    void createControls();
    bool hasUnsavedChanges();
    // The update and its COMMIT or ROLLBACK; true when the lines are stored, else `reason` is
    // the database's text of a failed COMMIT.
    bool save(QString& reason);
    // The question on unsaved changes with its save; 1 to close, 0 to stay.
    int askBeforeClosing();
};
