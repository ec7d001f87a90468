#pragma once

#include <QString>
#include <QStringList>

#include "documents/BookingTransaction.h"

// The messages a booking ends with, shown once its transaction has ended; one per press.
class BookingMessages {
  public:
    // "数据保存成功!".
    static void booked();
    // The recalculation's refusal `message` of an amount no amount column holds, as it shows it.
    static void amountRefused(const QString& message);
    // "仓库中无" + the part's brand and name + `advice`.
    static void missingPart(const QString& part, const QString& advice);
    // What stopped the press, in one box: "数据保存出错,请与管理员联系!" above the database's
    // texts `dbErrors`; the part held at another terminal; or the broken connection, with the
    // document not stored or, when that could not be found out, possibly stored.
    static void failed(BookingTransaction::Trouble trouble, const QStringList& dbErrors);
};
