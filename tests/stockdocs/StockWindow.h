#pragma once

#include <QPoint>
#include <QTemporaryDir>

#include "SessionTest.h"

namespace platform {
class DataWindowControl;
}
class StockDocumentWindow;

// A shop with two categories (CPU: two parts of 英特尔 and one of AMD; 内存: one part), two
// suppliers, the company name 星光电脑, the operator 李四 signed on, and the program directory in
// a temporary folder.
class StockWindow : public testsupport::SessionTest {
  protected:
    void SetUp() override;

    // Opens `window` as the frame would, and shows it.
    template <typename Window>
    Window* openWindow() {
        auto* window = new Window;
        show(window);
        return window;
    }
    void chooseCategory(const QString& label);
    // Presses on the item `column` of `row` (0: below the rows) as the operator does.
    void click(platform::DataWindowControl* list, int row, const char* column = "pjmc");
    void doubleClick(platform::DataWindowControl* list, int row, const char* column = "pjmc");
    // Adds the part of parts-list row `row` as a line; the clock then moves on a second.
    void addPart(int row);
    // Types `text` into the cell, then moves on so that the list accepts it.
    void edit(int row, const char* column, const QString& text);
    QString sheetText(const char* object) const;
    QVariant stock(const char* xlh);

    QTemporaryDir programDir;
    StockDocumentWindow* w = nullptr;

  private:
    void show(StockDocumentWindow* window);
    QPoint pointOf(platform::DataWindowControl* list, int row, const char* column) const;
    void send(platform::DataWindowControl* list, QPoint point, bool twice);
};
