#pragma once

#include <QString>
#include <QStringList>

// The messages a booking ends with, shown once its transaction has ended.
class BookingMessages {
  public:
    // "数据保存成功!".
    static void booked();
    // The recalculation's refusal `message` of an amount no amount column holds, as it shows it.
    static void amountRefused(const QString& message);
    // "仓库中无" + the part's brand and name + `advice`.
    static void missingPart(const QString& part, const QString& advice);
    // Each database error under "数据库错误", then "数据保存出错,请与管理员联系!".
    static void failed(const QStringList& dbErrors);
};
