#include "platform/text/Decimal.h"

#include <QMetaType>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/text/NumberText.h"
#include "platform/text/Strings.h"

namespace platform {

namespace {

using Wide = __int128;

constexpr qint64 kLimit = 999'999'999'999'999'999;  // the largest 18-digit number

Wide powerOfTen(int exponent) {
    Wide power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

Wide magnitude(Wide value) {
    return value < 0 ? -value : value;
}

int digitCount(Wide value) {
    int count = 0;
    for (value = magnitude(value); value != 0; value /= 10)
        ++count;
    return count;
}

[[noreturn]] void refuseOverflow() {
    throw std::overflow_error("Decimal: more than 18 digits");
}

// numerator / denominator rounded half away from zero; denominator > 0.
Wide dividedRounded(Wide numerator, Wide denominator) {
    const Wide quotient = magnitude(numerator) / denominator;
    const Wide remainder = magnitude(numerator) % denominator;
    const Wide rounded = remainder * 2 >= denominator ? quotient + 1 : quotient;
    return numerator < 0 ? -rounded : rounded;
}

// round(a × 10^shift / b) for |a|, |b| below 10^18 and shift <= 36, without overflowing:
// long division, one decimal at a time. nullopt when the quotient passes 10^37.
std::optional<Wide> scaledQuotient(Wide a, Wide b, int shift) {
    const bool negative = (a < 0) != (b < 0);
    a = magnitude(a);
    b = magnitude(b);
    if (shift < 0)
        b *= powerOfTen(-shift);
    Wide quotient = a / b;
    Wide remainder = a % b;
    for (int i = 0; i < shift; ++i) {
        remainder *= 10;
        quotient = quotient * 10 + remainder / b;
        remainder %= b;
        if (quotient > powerOfTen(37))
            return std::nullopt;
    }
    if (remainder * 2 >= b)
        ++quotient;
    return negative ? -quotient : quotient;
}

Decimal exact(Wide units, int scale) {
    if (magnitude(units) > kLimit)
        refuseOverflow();
    return Decimal::fromUnits(qint64(units), scale);
}

int clampedDecimals(int decimals) {
    return std::clamp(decimals, 0, Decimal::kMaxScale);
}

// units / 10^scale with the lowest decimals rounded off, in one step, until it has at most
// 18 decimals and 18 digits.
Decimal fitted(Wide units, int scale) {
    const int kept = scale - std::max(0, digitCount(units) - Decimal::kMaxDigits);
    const int target = std::min({scale, Decimal::kMaxScale, kept});
    if (target < 0)
        refuseOverflow();
    units = dividedRounded(units, powerOfTen(scale - target));
    scale = target;
    if (magnitude(units) > kLimit && scale > 0) {
        units /= 10;  // a carry made it 10^18 exactly
        --scale;
    }
    return exact(units, scale);
}

// The units of `value` at `scale` when that decimal reads back as exactly `value`. Below 10^15
// units two decimals of the scale lie more than a double's step apart, so the one that reads
// back is also the shortest text of `value`, rounded to `scale`: no text needs to be written.
std::optional<qint64> unitsReadingBack(double value, int scale) {
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (scale >= int(std::size(powers)))
        return std::nullopt;
    const double power = powers[scale];
    const double units = std::nearbyint(value * power);
    if (!(std::fabs(units) < 1e15) || units / power != value)
        return std::nullopt;
    return qint64(units);
}

Decimal fromText(const std::optional<NumberText>& number, int scale) {
    if (!number)
        throw std::domain_error("Decimal: not a number");
    return number->rounded(clampedDecimals(scale)).toDecimal();
}

[[maybe_unused]] const bool registered = [] {
    QMetaType::registerConverter<Decimal, QString>(&Decimal::toString);
    QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
    return true;
}();

}  // namespace

Decimal Decimal::fromUnits(qint64 units, int scale) {
    if (units > kLimit || units < -kLimit || scale < 0 || scale > kMaxScale)
        refuseOverflow();
    Decimal value;
    value.units_ = units;
    value.scale_ = scale;
    return value;
}

Decimal Decimal::fromDouble(double value, int scale) {
    if (std::isinf(value))
        refuseOverflow();
    if (const std::optional<qint64> units = unitsReadingBack(value, clampedDecimals(scale)))
        return fromUnits(*units, clampedDecimals(scale));
    return fromText(NumberText::ofDouble(value), scale);
}

Decimal Decimal::fromFloat(float value, int scale) {
    if (std::isinf(value))
        refuseOverflow();
    return fromText(NumberText::ofFloat(value), scale);
}

std::optional<Decimal> Decimal::fromString(const QString& text) {
    static const QRegularExpression strict(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!strict.match(text).hasMatch())
        return std::nullopt;
    const std::optional<NumberText> number = NumberText::parse(text);
    if (!number || number->scale() > kMaxScale || number->digits().size() > kMaxDigits)
        return std::nullopt;
    return number->toDecimal();
}

Decimal Decimal::fromVariant(const QVariant& value, int doubleScale) {
    if (value.isNull())
        return {};
    switch (value.metaType().id()) {
        case QMetaType::Double:
            return fromDouble(value.toDouble(), doubleScale);
        case QMetaType::Float:
            return fromFloat(value.toFloat(), doubleScale);
        case QMetaType::Bool:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
            return Decimal(value.toLongLong());
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            return Decimal(value.toULongLong());
        default:
            break;
    }
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    return dec(value.toString());
}

// Written digit by digit: exports format every amount of a table this way.
QString Decimal::toString() const {
    char text[kMaxTextLength];
    return QString::fromLatin1(text, toChars(text));
}

// The digits are written from the last one back, then moved to `text` at once.
int Decimal::toChars(char* text) const {
    quint64 magnitude = units_ < 0 ? 0 - quint64(units_) : quint64(units_);
    char digits[kMaxTextLength];
    char* at = std::end(digits);
    for (int i = 0; i < scale_; ++i) {
        *--at = char('0' + magnitude % 10);
        magnitude /= 10;
    }
    if (scale_ > 0)
        *--at = '.';
    do {
        *--at = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (units_ < 0)
        *--at = '-';
    const auto length = int(std::end(digits) - at);
    std::memcpy(text, at, size_t(length));
    return length;
}

double Decimal::toDouble() const {
    return *NumberText::ofUnits(units_, scale_).toDouble();
}

qint64 Decimal::toInt64() const {
    return round(0).units();
}

Decimal Decimal::round(int decimals) const {
    decimals = clampedDecimals(decimals);
    if (decimals >= scale_)
        return exact(Wide(units_) * powerOfTen(decimals - scale_), decimals);
    return exact(dividedRounded(units_, powerOfTen(scale_ - decimals)), decimals);
}

Decimal Decimal::truncate(int decimals) const {
    decimals = clampedDecimals(decimals);
    if (decimals >= scale_)
        return round(decimals);
    return exact(Wide(units_) / powerOfTen(scale_ - decimals), decimals);
}

Decimal Decimal::divide(const Decimal& divisor, int scale) const {
    if (divisor.isZero())
        throw std::domain_error("Decimal: division by zero");
    scale = clampedDecimals(scale);
    const std::optional<Wide> quotient =
        scaledQuotient(units_, divisor.units_, scale + divisor.scale_ - scale_);
    if (!quotient)
        refuseOverflow();
    return exact(*quotient, scale);
}

Decimal Decimal::abs() const {
    return fromUnits(units_ < 0 ? -units_ : units_, scale_);
}

Decimal Decimal::operator-() const {
    return fromUnits(-units_, scale_);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    const int scale = std::max(a.scale_, b.scale_);
    return fitted(Wide(a.units_) * powerOfTen(scale - a.scale_) +
                      Wide(b.units_) * powerOfTen(scale - b.scale_),
                  scale);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return a + (-b);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    return fitted(Wide(a.units_) * Wide(b.units_), a.scale_ + b.scale_);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    return a.divide(b, std::max({Decimal::kDivisionScale, a.scale_, b.scale_}));
}

bool operator==(const Decimal& a, const Decimal& b) {
    return (a <=> b) == 0;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    const int scale = std::max(a.scale_, b.scale_);
    const Wide left = Wide(a.units_) * powerOfTen(scale - a.scale_);
    const Wide right = Wide(b.units_) * powerOfTen(scale - b.scale_);
    return left <=> right;
}

}  // namespace platform
