#include "reports/ReportDates.h"

#include <QDate>

#include "platform/text/Strings.h"

namespace reports {

QString dateText(const QDate& date) {
    return platform::string(date, QStringLiteral("yyyy/mm/dd"));
}

QString monthStart(const QDate& today) {
    return platform::left(dateText(today), 8) + QStringLiteral("01");
}

QString daysAfter(const QString& date, int days) {
    return platform::left(dateText(platform::toDate(date).addDays(days)), 10);
}

}  // namespace reports
