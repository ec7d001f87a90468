#pragma once

#include <QString>

class QDate;

// The default periods of the report and query windows, as the texts their date fields show
// ("yyyy/mm/dd").
namespace periods {

QString dateText(const QDate& date);
// The first day of the month of `today`.
QString firstOfMonth(const QDate& today);
// 1 January of the year of `today`.
QString firstOfYear(const QDate& today);
// The date `days` after the date text `date` (a text that is no date counts as 1900/01/01).
QString daysAfter(const QString& date, int days);

}  // namespace periods
