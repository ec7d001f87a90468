#pragma once

#include <QString>

#include <memory>

#include "platform/text/Decimal.h"

namespace platform {

// A number display format of the run-time: up to four sections "positive;negative;zero;null".
// In a section: '0' a digit always shown, '#' a digit shown when significant, ',' in the whole
// part groups thousands, '.' the decimal point, '%' multiplies by 100; text in "..." or '...',
// a character after '\', and any other character are literal. "[general]" (any case) writes
// the number as string() does; other "[...]" tags (colours, "[currency]") are ignored.
// The value is rounded half away from zero to the section's decimals. Without a negative
// section a negative value gets '-' before the positive section; a negative value that rounds
// to zero is written by the positive section without a sign; the zero section is for zero. '#'
// decimals drop trailing zeros; whole digits beyond the mask's are all shown ("######.00" of
// 1234567 is "1234567.00"). Examples: "#,###.00": 0 -> ".00", 1234567.891 -> "1,234,567.89";
// "0.00": 0 -> "0.00".
class NumberFormat {
  public:
    explicit NumberFormat(const QString& mask);
    ~NumberFormat();
    NumberFormat(const NumberFormat& other);
    NumberFormat& operator=(const NumberFormat& other);

    QString format(const Decimal& value) const;
    // Exact for the double's shortest decimal text (0.125 -> "0.13" with "0.00").
    QString format(double value) const;
    QString format(qint64 value) const;
    // The null section's text, or a null QString when the mask has none.
    QString formatNull() const;

  private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace platform
