#pragma once

#include <QString>

class QDate;

// The default date ranges of the query windows, as the texts their date fields show
// ("yyyy/mm/dd").

// The first day of today's month.
QString firstOfMonth(const QDate& today);
// 1 January of today's year.
QString firstOfYear(const QDate& today);
// The date `days` after the date text `date` (a text that is no date counts as 1900/01/01).
QString daysAfter(const QString& date, int days);
