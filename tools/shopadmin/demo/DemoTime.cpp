/*
 * Formats dates and times as fixed-width, zero-padded texts, so they sort in time order as plain
 * strings.
 */
#include "DemoTime.h"

namespace shopadmin {

QString DemoTime::date(const QDate& day) {
    return day.toString(QStringLiteral("yyyy/MM/dd"));
}

QString DemoTime::time(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
}

QString DemoTime::lineTime(const QDateTime& moment) {
    // Whole hundredths, rounded down: 987 ms becomes 98.
    const int hundredths = moment.time().msec() / 10;
    return time(moment) + QStringLiteral(" %1").arg(hundredths, 2, 10, QLatin1Char('0'));
}

QString DemoTime::number(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyMMddhhmmss"));
}

}  // namespace shopadmin
