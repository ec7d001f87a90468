#pragma once

#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class SingleLineEdit;
class StaticText;
}  // namespace platform

// The dialogs that choose one dispatch order from the list of orders (dw_2) or by its repair
// number (sle_1, "搜索") and load it into their detail form dw_1: closing, query and edit.
class OrderListWindow : public platform::Window {
    Q_OBJECT
  public:
    // The open-orders and closed-orders filters of the list; the empty text shows all.
    static const QString openOrders;
    static const QString closedOrders;

    void cb_4_clicked();
    void dw_2_doubleclicked();
    void cb_1_clicked();
    void cb_2_clicked();
    void cb_5_clicked();

    platform::StaticText* st_1;
    platform::SingleLineEdit* sle_1;
    platform::CommandButton* cb_4;
    platform::DataWindowControl* dw_2;
    platform::StaticText* hint;
    platform::DataWindowControl* dw_1;
    // "预览", "打印" and "退出" of the detail form; each window places them among its own buttons.
    platform::CommandButton* cb_1 = nullptr;
    platform::CommandButton* cb_2 = nullptr;
    platform::CommandButton* cb_5 = nullptr;

  protected:
    // `form` is the detail form's DataWindow object, `hintName` the hint's control name.
    OrderListWindow(const QString& title, const QString& form, const QString& hintName);

    // Binds both lists and retrieves the orders, shown through `filter`.
    void openPanel(const QString& filter);
    // Shows every retrieved order again, then those that `filter` passes.
    void showOrders(const QString& filter);
    // A button of the row at the top, after the search button: the next free place.
    platform::CommandButton* addButton(const char* name, const QString& text);
    // Connects cb_1, cb_2 and cb_5 once the window has placed them.
    void connectOutputButtons();
    // The left edge of the search row: right of the heading or the state buttons.
    static constexpr int searchLeft = 250;

  private:
    int nextButtonX_ = 0;
};
