#include "platform/text/NumberText.h"

#include <charconv>

namespace platform {

namespace {

// Exponents beyond this are refused rather than spelled out in digits.
constexpr int kMaxExponent = 9999;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QByteArray withoutLeadingZeros(QByteArray digits) {
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == '0')
        ++first;
    return digits.mid(first);
}

// Digits of the whole part, with commas only between groups of three ("1,234,567").
std::optional<QByteArray> readWholeDigits(QStringView text, qsizetype& at) {
    QByteArray digits;
    qsizetype groupLength = 0;
    bool grouped = false;
    while (at < text.size()) {
        const QChar c = text.at(at);
        if (isDigit(c)) {
            digits.append(char(c.unicode()));
            ++groupLength;
        } else if (c == u',') {
            if (groupLength == 0 || (grouped && groupLength != 3) || (!grouped && groupLength > 3))
                return std::nullopt;
            grouped = true;
            groupLength = 0;
        } else {
            break;
        }
        ++at;
    }
    if (grouped && groupLength != 3)
        return std::nullopt;
    return digits;
}

std::optional<int> readExponent(QStringView text, qsizetype& at) {
    if (at >= text.size() || (text.at(at) != u'e' && text.at(at) != u'E'))
        return 0;
    ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == u'+' || text.at(at) == u'-'))
        negative = text.at(at++) == u'-';
    const qsizetype first = at;
    qint64 exponent = 0;
    while (at < text.size() && isDigit(text.at(at))) {
        exponent = exponent * 10 + text.at(at++).digitValue();
        if (exponent > kMaxExponent)
            return std::nullopt;
    }
    if (at == first)
        return std::nullopt;
    return int(negative ? -exponent : exponent);
}

void increment(QByteArray& digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.prepend('1');
}

std::optional<NumberText> parseChars(const char* first, const char* last) {
    return NumberText::parse(QString::fromLatin1(first, last - first));
}

template <typename Real>
std::optional<Real> readReal(const QByteArray& text) {
    Real value = 0;
    const auto result = std::from_chars(text.constData(), text.constData() + text.size(), value);
    if (result.ec != std::errc())
        return std::nullopt;
    return value;
}

}  // namespace

NumberText::NumberText(bool negative, QByteArray digits, int scale)
    : digits_(withoutLeadingZeros(std::move(digits))), scale_(scale) {
    if (scale_ < 0) {
        if (!digits_.isEmpty())
            digits_.append(QByteArray(-scale_, '0'));
        scale_ = 0;
    }
    negative_ = negative && !digits_.isEmpty();
}

std::optional<NumberText> NumberText::parse(QStringView text) {
    text = text.trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (at < text.size() && (text.at(at) == u'+' || text.at(at) == u'-'))
        negative = text.at(at++) == u'-';
    const std::optional<QByteArray> whole = readWholeDigits(text, at);
    if (!whole)
        return std::nullopt;
    QByteArray fraction;
    if (at < text.size() && text.at(at) == u'.') {
        ++at;
        while (at < text.size() && isDigit(text.at(at)))
            fraction.append(char(text.at(at++).unicode()));
    }
    if (whole->isEmpty() && fraction.isEmpty())
        return std::nullopt;
    const std::optional<int> exponent = readExponent(text, at);
    if (!exponent || at != text.size())
        return std::nullopt;
    return NumberText(negative, *whole + fraction, int(fraction.size()) - *exponent);
}

std::optional<NumberText> NumberText::ofDouble(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return parseChars(buffer, result.ptr);
}

std::optional<NumberText> NumberText::ofFloat(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return parseChars(buffer, result.ptr);
}

std::optional<NumberText> NumberText::ofDouble(double value, int significant) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, significant);
    return parseChars(buffer, result.ptr);
}

NumberText NumberText::ofUnits(qint64 units, int scale) {
    const quint64 magnitude = units < 0 ? 0 - quint64(units) : quint64(units);
    return NumberText(units < 0, QByteArray::number(magnitude), scale);
}

NumberText NumberText::rounded(int decimals) const {
    decimals = qMax(decimals, 0);
    if (decimals >= scale_)
        return NumberText(negative_, digits_ + QByteArray(decimals - scale_, '0'), decimals);
    const qsizetype cut = scale_ - decimals;
    QByteArray padded = QByteArray(qMax<qsizetype>(0, cut + 1 - digits_.size()), '0') + digits_;
    const bool up = padded.at(padded.size() - cut) >= '5';
    padded.chop(cut);
    if (up)
        increment(padded);
    return NumberText(negative_, padded, decimals);
}

NumberText NumberText::truncated(int decimals) const {
    decimals = qMax(decimals, 0);
    if (decimals >= scale_)
        return rounded(decimals);
    QByteArray kept = digits_;
    kept.chop(qMin<qsizetype>(kept.size(), scale_ - decimals));
    return NumberText(negative_, kept, decimals);
}

NumberText NumberText::abs() const {
    return NumberText(false, digits_, scale_);
}

NumberText NumberText::shifted(int places) const {
    return NumberText(negative_, digits_, scale_ - places);
}

QByteArray NumberText::wholeDigits() const {
    return digits_.size() > scale_ ? digits_.left(digits_.size() - scale_) : QByteArray();
}

QByteArray NumberText::fractionDigits() const {
    const QByteArray tail = digits_.right(qMin<qsizetype>(scale_, digits_.size()));
    return QByteArray(scale_ - tail.size(), '0') + tail;
}

std::optional<NumberText> NumberText::fitted(int maxDigits, int maxScale) const {
    const int whole = int(wholeDigits().size());
    if (whole > maxDigits)
        return std::nullopt;
    int decimals = qMin(scale_, qMin(maxScale, maxDigits - whole));
    NumberText fit = rounded(decimals);
    if (fit.digits().size() > maxDigits) {  // a carry added a whole digit
        if (decimals == 0)
            return std::nullopt;
        fit = rounded(decimals - 1);
    }
    return fit;
}

Decimal NumberText::toDecimal() const {
    if (digits_.size() > Decimal::kMaxDigits || scale_ > Decimal::kMaxScale)
        throw std::overflow_error("Decimal: more than 18 digits");
    const qint64 units = digits_.isEmpty() ? 0 : digits_.toLongLong();
    return Decimal::fromUnits(negative_ ? -units : units, scale_);
}

std::optional<double> NumberText::toDouble() const {
    return readReal<double>(fixed());
}

std::optional<float> NumberText::toFloat() const {
    return readReal<float>(fixed());
}

QString NumberText::plain() const {
    QByteArray fraction = fractionDigits();
    while (fraction.endsWith('0'))
        fraction.chop(1);
    QByteArray whole = wholeDigits();
    if (whole.isEmpty())
        whole = "0";
    QByteArray text = negative_ ? "-" + whole : whole;
    if (!fraction.isEmpty())
        text += "." + fraction;
    return QString::fromLatin1(text);
}

QByteArray NumberText::fixed() const {
    QByteArray whole = wholeDigits();
    if (whole.isEmpty())
        whole = "0";
    QByteArray text = negative_ ? "-" + whole : whole;
    if (scale_ > 0)
        text += "." + fractionDigits();
    return text;
}

}  // namespace platform
