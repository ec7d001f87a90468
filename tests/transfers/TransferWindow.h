#pragma once

#include "platform/text/Decimal.h"
#include "support/window/PartsWindowSession.h"

class w_new_zjbj2;

// A shop with two categories (CPU: three parts of 英特尔 and AMD; 内存: one part), each part's
// transfer price below its sale price, three peer shops in gys, the company name, one
// recommended configuration "调拨配置" whose second line's part is no longer in stock, the
// operator 李四 signed on, and the program directory in a temporary folder with its pb.ini.
class TransferWindow : public testsupport::PartsWindowSession<w_new_zjbj2> {
  protected:
    void SetUp() override;

    // Chooses the counterparty from ddlb_3's list as the operator does.
    void chooseCounterparty(const QString& name);
    // Types `sl` as the quantity of line `row` in the line list.
    void editQuantity(int row, const QString& sl);
    platform::Decimal amountOf(const QString& sql, const QVariantList& params = {});
};
