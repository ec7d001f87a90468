#pragma once

#include "support/window/PartsWindowSession.h"

class w_new_zjth;

// A shop with two categories (CPU: three parts of 英特尔 and AMD; 内存: one part), the company
// name, the operator 李四 signed on, the program directory in a temporary folder with its
// pb.ini, and one earlier sale "240105100000" to 王五: one CPU 100001 and two 内存 100004, a deal
// of 1800.00 with tax, cost 1540.00 and a prepayment of 500.00.
class ReturnWindow : public testsupport::PartsWindowSession<w_new_zjth> {
  protected:
    void SetUp() override;

    // A new return window, made by its registered name, opened and shown.
    w_new_zjth* openWindow();
    // Types `number` into the lookup field and presses "查找".
    void lookUp(const QString& number);

    static inline const QString sale = QStringLiteral("240105100000");
};
