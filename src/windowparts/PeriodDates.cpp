#include "windowparts/PeriodDates.h"

#include <QDate>

#include "platform/text/Strings.h"

namespace periods {

QString dateText(const QDate& date) {
    return platform::string(date);
}

QString firstOfMonth(const QDate& today) {
    return platform::left(dateText(today), 8) + QStringLiteral("01");
}

QString firstOfYear(const QDate& today) {
    return platform::left(dateText(today), 5) + QStringLiteral("01/01");
}

QString daysAfter(const QString& date, int days) {
    return platform::left(dateText(platform::toDate(date).addDays(days)), 10);
}

}  // namespace periods
