#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace shopadmin {

// The texts the program stores for dates, times and document numbers.
class DemoTime {
  public:
    // "yyyy/mm/dd"
    static QString date(const QDate& day);
    // "yyyy/mm/dd hh:mm:ss"
    static QString time(const QDateTime& moment);
    // "yyyy/mm/dd hh:mm:ss ff", ff the hundredths: the line time of a document line.
    static QString lineTime(const QDateTime& moment);
    // "yymmddhhmmss": assembly, repair and configuration numbers.
    static QString number(const QDateTime& moment);
};

}  // namespace shopadmin
