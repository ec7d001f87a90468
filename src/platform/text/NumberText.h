#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

#include "platform/text/Decimal.h"

namespace platform {

// A decimal number as its digits, of any size: the common ground of text, double and Decimal
// for parsing, rounding and formatting. Internal to platform_text.
class NumberText {
  public:
    // The run-time's number syntax: blanks around, a sign, digits with optional thousands
    // commas in groups of three, optional decimals, optional exponent. nullopt otherwise.
    static std::optional<NumberText> parse(QStringView text);
    // The shortest decimal text that reads back as `value`; nullopt for NaN and infinities.
    static std::optional<NumberText> ofDouble(double value);
    static std::optional<NumberText> ofFloat(float value);
    // `value` with `significant` digits, as printf's %.Ng would round it.
    static std::optional<NumberText> ofDouble(double value, int significant);
    static NumberText ofUnits(qint64 units, int scale);

    bool isNegative() const { return negative_; }
    bool isZero() const { return digits_.isEmpty(); }
    // Digits without leading zeros ("" for zero) and the number of them after the point.
    const QByteArray& digits() const { return digits_; }
    int scale() const { return scale_; }

    // Half away from zero to `decimals` places (the scale becomes `decimals`).
    NumberText rounded(int decimals) const;
    // Toward zero to `decimals` places.
    NumberText truncated(int decimals) const;
    NumberText abs() const;
    // Multiplied by 10^places.
    NumberText shifted(int places) const;

    // The whole part's digits ("" for less than one) and exactly scale() decimals.
    QByteArray wholeDigits() const;
    QByteArray fractionDigits() const;
    // The same rounded half away from zero to as many decimals (at most `maxScale`) as fit in
    // `maxDigits` digits; nullopt when the whole part alone does not fit.
    std::optional<NumberText> fitted(int maxDigits, int maxScale) const;
    // Exactly this number; throws std::overflow_error when it does not fit a Decimal.
    Decimal toDecimal() const;
    // The nearest double and float; nullopt when out of their range.
    std::optional<double> toDouble() const;
    std::optional<float> toFloat() const;

    // Plain text without grouping and without trailing decimal zeros: "-12.5", "3", "0".
    QString plain() const;
    // Plain text with all scale() decimals, for strtod-like readers: "-12.50".
    QByteArray fixed() const;

  private:
    NumberText(bool negative, QByteArray digits, int scale);

    bool negative_ = false;
    QByteArray digits_;
    int scale_ = 0;
};

}  // namespace platform
