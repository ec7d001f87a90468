#pragma once

#include <QPoint>
#include <QTemporaryDir>

#include "SessionTest.h"

namespace platform {
class DataWindowControl;
}
class w_new_zjth;

// A shop with two categories (CPU: three parts of 英特尔 and AMD; 内存: one part), the company
// name, the operator 李四 signed on, the program directory in a temporary folder with its
// pb.ini, and one earlier sale "240105100000" to 王五: one CPU 100001 and two 内存 100004, a deal
// of 1800.00 with tax, cost 1540.00 and a prepayment of 500.00.
class ReturnWindow : public testsupport::SessionTest {
  protected:
    void SetUp() override;

    void writeIni(const QByteArray& text);
    // A new return window, made by its registered name, opened and shown.
    w_new_zjth* openWindow();
    void chooseCategory(const QString& label);
    // Presses on the item `column` of `row` (row 0: the heading) as the operator does.
    void click(platform::DataWindowControl* list, int row, const char* column = "pjmc");
    void doubleClick(platform::DataWindowControl* list, int row, const char* column = "pjmc");
    // Adds the part of parts-list row `row` as a line: click, then double-click; the clock then
    // moves on a second, as an operator's clicks lie apart.
    void addPart(int row);
    // Types `number` into the lookup field and presses "查找".
    void lookUp(const QString& number);
    QString sheetText(const char* object) const;

    static inline const QString sale = QStringLiteral("240105100000");
    QTemporaryDir programDir;
    w_new_zjth* w = nullptr;

  private:
    QPoint pointOf(platform::DataWindowControl* list, int row, const char* column) const;
    void send(platform::DataWindowControl* list, QPoint point, bool twice);
};
