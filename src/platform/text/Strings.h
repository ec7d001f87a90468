#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <concepts>
#include <limits>
#include <optional>

#include "platform/text/Decimal.h"

namespace platform {

// The run-time's string functions with its ANSI/DBCS semantics: lengths and positions count
// GBK bytes (a Chinese character is 2) and positions start at 1. A cut never splits a
// double-byte character: a character that would be cut is left out whole. A null QString is
// the run-time's NULL: text results of a null argument are null; counts and positions of a
// null argument are 0. An empty QString("") is not null.

// Number of GBK bytes.
int len(const QString& s);
// The first n bytes; n <= 0 gives "".
QString left(const QString& s, int n);
// The last n bytes; n <= 0 gives "".
QString right(const QString& s, int n);
// n bytes from byte `start` (1-based); start < 1 or past the end, or n <= 0 gives "".
QString mid(const QString& s, int start, int n = std::numeric_limits<int>::max());
// Byte position of the first `find` at or after byte `start`, 0 when absent (also for an empty
// `find` or start < 1). Matches begin on character boundaries only.
int pos(const QString& s, const QString& find, int start = 1);
// Without leading and trailing blanks (the space character only, as the run-time's Trim).
QString trim(const QString& s);
QString leftTrim(const QString& s);
QString rightTrim(const QString& s);
bool isNull(const QString& s);
// `chars` repeated to n bytes (a character that would not fit whole is left out).
QString fill(const QString& chars, int n);
// n blanks.
QString space(int n);

// Numbers in text: blanks around, a sign, digits with optional thousands commas (1,234),
// optional decimals and exponent (1.5e3). Anything else, "12abc" included, is not a number.
bool isNumber(const QString& s);
// Non-numbers give 0; so do numbers outside the result's range (never wrapped). dec() rounds
// decimals beyond what 18 digits hold.
Decimal dec(const QString& s);
// As dec(), but nullopt for a non-number and for a number whose whole part 18 digits cannot
// hold ("1e400"), so that neither is taken as 0.
std::optional<Decimal> checkedDec(const QString& s);
// Whole-number conversions round half away from zero ("12.5" -> 13).
qint32 toLong(const QString& s);
qint16 toInteger(const QString& s);
float toReal(const QString& s);
double toDouble(const QString& s);
// A date written year, month, day ("2004/05/12", "2004-5-12"; blanks around allowed). Text that
// is no valid date gives 1900/01/01, as the run-time's Date; null gives a null QDate.
QDate toDate(const QString& s);

// Half away from zero: round(0.125, 2) == 0.13, round(-0.125, 2) == -0.13, round(2.5, 0) == 3.
// The double is taken by its shortest decimal text, so 2.675 rounds to 2.68.
double round(double x, int decimals);
Decimal round(const Decimal& x, int decimals);
// Cut toward zero.
double truncate(double x, int decimals);
Decimal truncate(const Decimal& x, int decimals);

// Numbers as the run-time prints them without a format: no grouping, no trailing decimal
// zeros, '-' when negative: 12.5 -> "12.5", 3 -> "3". A float keeps 7 significant digits,
// a double 15.
QString string(qint64 value);
template <std::integral T>
requires(!std::same_as<T, bool>) QString string(T value) {
    return string(static_cast<qint64>(value));
}
QString string(float value);
QString string(double value);
QString string(const Decimal& value);
// Numbers through a display format (NumberFormat): "0.00", "#,###.00", "[general]", ...
QString string(qint64 value, const QString& format);
template <std::integral T>
requires(!std::same_as<T, bool>) QString string(T value, const QString& format) {
    return string(static_cast<qint64>(value), format);
}
QString string(double value, const QString& format);
QString string(const Decimal& value, const QString& format);
// Dates and times through a date format (DateFormat): "yyyy/mm/dd", "yymmddhhmmss",
// "yyyy/mm/dd hh:mm:ss ff". A null (invalid) value gives null, as the run-time's String.
QString string(const QDate& value, const QString& format = QStringLiteral("yyyy/mm/dd"));
QString string(const QDateTime& value,
               const QString& format = QStringLiteral("yyyy/mm/dd hh:mm:ss"));
QString string(const QTime& value, const QString& format = QStringLiteral("hh:mm:ss"));

}  // namespace platform
