#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <compare>
#include <concepts>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace platform {

// Exact fixed-point number for every amount of money: an integer of at most 18 decimal digits
// (`units`) and a scale of 0 to 18 decimals, value = units / 10^scale. Never a binary float.
//
// Overflow is refused, never wrapped: a result that cannot be held in 18 digits throws
// std::overflow_error (a sum or product first rounds off its lowest decimals when only they do
// not fit); division by zero throws std::domain_error. Rounding is always half away from zero
// (0.125 -> 0.13, -0.125 -> -0.13, 2.5 -> 3), as the run-time's Round.
class Decimal {
  public:
    static constexpr int kMaxDigits = 18;
    static constexpr int kMaxScale = 18;
    // Scale of a quotient given by operator/ (at least; more when an operand has more).
    static constexpr int kDivisionScale = 6;

    // Zero, scale 0.
    Decimal() = default;
    // A whole number, scale 0; implicit, so whole numbers mix freely with amounts.
    // Throws std::overflow_error beyond 18 digits.
    template <std::integral T>
    Decimal(T value) : Decimal(fromUnits(checkedInt64(value), 0)) {}
    // A binary float is never taken silently: use fromDouble()/fromFloat() with a scale.
    template <std::floating_point T>
    Decimal(T) = delete;

    // units / 10^scale exactly. Throws std::overflow_error when |units| has more than 18 digits
    // or the scale is outside 0..18.
    static Decimal fromUnits(qint64 units, int scale);
    // `value` rounded half away from zero to `scale` decimals, taken from its shortest decimal
    // text (so 2.675 -> 2.68). Throws std::overflow_error when too large, std::domain_error on NaN.
    static Decimal fromDouble(double value, int scale);
    // As fromDouble, from the shortest text of a single-precision value.
    static Decimal fromFloat(float value, int scale);
    // Strict text: optional sign, digits, optional "." and decimals (no blanks, no grouping).
    // The scale is the number of decimals written. nullopt when not such a number or too large.
    static std::optional<Decimal> fromString(const QString& text);
    // int and bool types exactly, double/float rounded to `doubleScale`, text by dec() (blanks
    // and grouping allowed), Decimal as is. Null, invalid or non-numeric gives zero.
    static Decimal fromVariant(const QVariant& value, int doubleScale = 2);

    qint64 units() const { return units_; }
    int scale() const { return scale_; }
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }
    // -1, 0 or 1.
    int sign() const { return units_ < 0 ? -1 : (units_ > 0 ? 1 : 0); }

    // All `scale` decimals, '-' when negative, no grouping: "-12.50", "0.00", "3".
    QString toString() const;
    // Longest text toString() gives.
    static constexpr int kMaxTextLength = kMaxDigits + kMaxScale + 3;
    // toString()'s text in ASCII at `out` (room for kMaxTextLength); its length.
    int toChars(char* out) const;
    // Nearest double, for the places that deliberately compute in floating point.
    double toDouble() const;
    // Rounded half away from zero to a whole number.
    qint64 toInt64() const;
    QVariant toVariant() const { return QVariant::fromValue(*this); }

    // Rounded half away from zero to `decimals` (0..18) places; the result has that scale.
    Decimal round(int decimals) const;
    // Cut toward zero to `decimals` (0..18) places; the result has that scale.
    Decimal truncate(int decimals) const;
    // Quotient rounded half away from zero to `scale` decimals.
    Decimal divide(const Decimal& divisor, int scale) const;
    Decimal abs() const;

    Decimal operator-() const;
    // Sum and difference keep the larger scale of the operands.
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    // Product keeps the sum of the scales (capped at 18); when it needs more than 18 digits the
    // lowest decimals are rounded off, and only a too-large whole part overflows.
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // a.divide(b, max(kDivisionScale, a.scale(), b.scale())).
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

    // By value: 1.5 == 1.50.
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

  private:
    template <std::integral T>
    static qint64 checkedInt64(T value) {
        if constexpr (std::is_unsigned_v<T>) {
            if (value > static_cast<unsigned long long>(std::numeric_limits<qint64>::max()))
                throw std::overflow_error("Decimal: whole number too large");
        }
        return static_cast<qint64>(value);
    }

    qint64 units_ = 0;
    int scale_ = 0;
};

}  // namespace platform

Q_DECLARE_METATYPE(platform::Decimal)
