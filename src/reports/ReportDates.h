#pragma once

#include <QString>

class QDate;

namespace reports {

// A date as the report windows' date fields show it, "yyyy/mm/dd".
QString dateText(const QDate& date);
// The first day of the month of `today`.
QString monthStart(const QDate& today);
// The day `days` after the date text `date`.
QString daysAfter(const QString& date, int days);

}  // namespace reports
