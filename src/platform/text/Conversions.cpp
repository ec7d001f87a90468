#include <QRegularExpression>

#include <cmath>
#include <limits>

#include "platform/text/NumberText.h"
#include "platform/text/Strings.h"

namespace platform {

namespace {

std::optional<NumberText> number(const QString& s) {
    if (s.isNull())
        return std::nullopt;
    return NumberText::parse(s);
}

// The text rounded to a whole number when it lies within [lowest, highest], else 0.
qint64 wholeNumber(const QString& s, qint64 lowest, qint64 highest) {
    const std::optional<NumberText> text = number(s);
    if (!text)
        return 0;
    const NumberText whole = text->rounded(0);
    if (whole.digits().size() > 18)
        return 0;
    const qint64 value = whole.digits().isEmpty() ? 0 : whole.digits().toLongLong();
    const qint64 signedValue = whole.isNegative() ? -value : value;
    return signedValue < lowest || signedValue > highest ? 0 : signedValue;
}

double rounded(double x, int decimals, bool cut) {
    const std::optional<NumberText> text = NumberText::ofDouble(x);
    if (!text)
        return x;
    decimals = qBound(0, decimals, Decimal::kMaxScale);
    const NumberText result = cut ? text->truncated(decimals) : text->rounded(decimals);
    return result.toDouble().value_or(x);
}

}  // namespace

bool isNumber(const QString& s) {
    return number(s).has_value();
}

Decimal dec(const QString& s) {
    return checkedDec(s).value_or(Decimal());
}

std::optional<Decimal> checkedDec(const QString& s) {
    const std::optional<NumberText> text = number(s);
    if (!text)
        return std::nullopt;
    const std::optional<NumberText> fit = text->fitted(Decimal::kMaxDigits, Decimal::kMaxScale);
    if (!fit)
        return std::nullopt;
    return fit->toDecimal();
}

qint32 toLong(const QString& s) {
    return qint32(
        wholeNumber(s, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

qint16 toInteger(const QString& s) {
    return qint16(
        wholeNumber(s, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

float toReal(const QString& s) {
    const std::optional<NumberText> text = number(s);
    return text ? text->toFloat().value_or(0.0f) : 0.0f;
}

double toDouble(const QString& s) {
    const std::optional<NumberText> text = number(s);
    return text ? text->toDouble().value_or(0.0) : 0.0;
}

QDate toDate(const QString& s) {
    if (s.isNull())
        return {};
    static const QRegularExpression written(
        QStringLiteral("^\\s*([0-9]{4})[/.-]([0-9]{1,2})[/.-]([0-9]{1,2})\\s*$"));
    const QRegularExpressionMatch match = written.match(s);
    const QDate date =
        match.hasMatch()
            ? QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
            : QDate();
    return date.isValid() ? date : QDate(1900, 1, 1);
}

double round(double x, int decimals) {
    return rounded(x, decimals, false);
}

Decimal round(const Decimal& x, int decimals) {
    return x.round(decimals);
}

double truncate(double x, int decimals) {
    return rounded(x, decimals, true);
}

Decimal truncate(const Decimal& x, int decimals) {
    return x.truncate(decimals);
}

}  // namespace platform
