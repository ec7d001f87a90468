#pragma once

#include <QPoint>
#include <QTemporaryDir>

#include "SessionTest.h"
#include "platform/text/Decimal.h"

namespace platform {
class DataWindowControl;
}
class w_new_zjbj2;

// A shop with two categories (CPU: three parts of 英特尔 and AMD; 内存: one part), each part's
// transfer price below its sale price, three peer shops in gys, the company name, one
// recommended configuration "调拨配置" whose second line's part is no longer in stock, the
// operator 李四 signed on, and the program directory in a temporary folder with its pb.ini.
class TransferWindow : public testsupport::SessionTest {
  protected:
    void SetUp() override;

    void writeIni(const QByteArray& text);
    // A new transfer window, opened and shown.
    w_new_zjbj2* openWindow();
    void chooseCategory(const QString& label);
    // Chooses the counterparty from ddlb_3's list as the operator does.
    void chooseCounterparty(const QString& name);
    // Presses on the item `column` of `row` (row 0: the heading) as the operator does.
    void click(platform::DataWindowControl* list, int row, const char* column = "pjmc");
    void doubleClick(platform::DataWindowControl* list, int row, const char* column = "pjmc");
    // Adds the part of parts-list row `row` as a line; the clock then moves on a second.
    void addPart(int row);
    // Types `sl` as the quantity of line `row` in the line list.
    void editQuantity(int row, const QString& sl);
    QString sheetText(const char* object) const;
    platform::Decimal amountOf(const QString& sql, const QVariantList& params = {});

    QTemporaryDir programDir;
    w_new_zjbj2* w = nullptr;

  private:
    QPoint pointOf(platform::DataWindowControl* list, int row, const char* column) const;
    void send(platform::DataWindowControl* list, QPoint point, bool twice);
};
