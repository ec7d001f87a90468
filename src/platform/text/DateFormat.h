#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <memory>

namespace platform {

// A date/time display format of the run-time, "format;null-text". Codes: d dd (day), ddd dddd
// (weekday name), m mm (month, or minute right after h/hh or right before s/ss), mmm mmmm
// (month name), yy yyyy, h hh (24-hour, 12-hour with AM/PM or A/P), s ss, f to ffffff
// (fractions of a second: ff = hundredths), AM/PM, A/P. Text in "..." or '...', a character
// after '\', and anything else is literal. "yymmddhhmmss" gives 12 digits, "yyyy/mm/dd hh:mm:ss ff"
// 22 characters. Names are English, as the run-time writes them.
class DateFormat {
  public:
    explicit DateFormat(const QString& mask);
    ~DateFormat();
    DateFormat(const DateFormat& other);
    DateFormat& operator=(const DateFormat& other);

    // An invalid (null) value gives formatNull().
    QString format(const QDateTime& value) const;
    // Time codes of a date read 00:00:00.
    QString format(const QDate& value) const;
    // Date codes of a time read 1900/01/01, as the run-time's time values do.
    QString format(const QTime& value) const;
    // The text after ';' (quotes removed), or a null QString when the mask has none.
    QString formatNull() const;

  private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace platform
