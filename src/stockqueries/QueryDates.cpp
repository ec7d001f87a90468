#include "stockqueries/QueryDates.h"

#include <QDate>

#include "platform/text/Strings.h"

QString firstOfMonth(const QDate& today) {
    return platform::left(platform::string(today), 8) + QStringLiteral("01");
}

QString firstOfYear(const QDate& today) {
    return platform::left(platform::string(today), 5) + QStringLiteral("01/01");
}

QString daysAfter(const QString& date, int days) {
    return platform::left(platform::string(platform::toDate(date).addDays(days)), 10);
}
