#pragma once

#include <QPoint>
#include <QTemporaryDir>

#include "SessionTest.h"

namespace platform {
class DataWindowControl;
}
class w_new_zjbj;

// A shop with two categories (CPU: three parts of 英特尔 and AMD; 内存: one part), the company
// name, one recommended configuration "办公配置", the operator 李四 signed on, and the program
// directory in a temporary folder with its pb.ini.
class QuotationWindow : public testsupport::SessionTest {
  protected:
    void SetUp() override;

    void writeIni(const QByteArray& text);
    // A new quotation window, opened and shown.
    w_new_zjbj* openWindow();
    void chooseCategory(const QString& label);
    // Presses on the item `column` of `row` (row 0: the heading) as the operator does.
    void click(platform::DataWindowControl* list, int row, const char* column = "pjmc");
    void doubleClick(platform::DataWindowControl* list, int row, const char* column = "pjmc");
    void rightClick(platform::DataWindowControl* list, int row, const char* column = "pjmc");
    // Adds the part of parts-list row `row` as a line: click, then double-click; the clock then
    // moves on a second, as an operator's clicks lie apart.
    void addPart(int row);
    QString sheetText(const char* object) const;

    QTemporaryDir programDir;
    w_new_zjbj* w = nullptr;

  private:
    QPoint pointOf(platform::DataWindowControl* list, int row, const char* column) const;
    void send(platform::DataWindowControl* list, QPoint point, Qt::MouseButton button, bool twice);
};
