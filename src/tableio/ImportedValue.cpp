#include "tableio/ImportedValue.h"

#include <QStringView>

#include <cmath>
#include <limits>

#include "platform/db/Dialect.h"
#include "platform/text/Decimal.h"
#include "platform/text/Gbk.h"

namespace tableio {

namespace {

using platform::ColumnType;

// A plain decimal number as its parts: sign, whole digits without leading zeros, decimals
// without trailing zeros.
struct PlainNumber {
    bool negative = false;
    QString whole;
    QString fraction;
};

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Sign, digits, optionally a point and more digits; at least one digit.
std::optional<PlainNumber> plainNumber(QStringView text) {
    PlainNumber number;
    qsizetype at = 0;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        number.negative = text[at++] == u'-';
    const qsizetype wholeStart = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    QStringView whole = text.sliced(wholeStart, at - wholeStart);
    QStringView fraction;
    if (at < text.size() && text[at] == u'.') {
        const qsizetype fractionStart = ++at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        fraction = text.sliced(fractionStart, at - fractionStart);
    }
    if (at != text.size() || (whole.isEmpty() && fraction.isEmpty()))
        return std::nullopt;
    while (!whole.isEmpty() && whole.front() == u'0')
        whole = whole.sliced(1);
    while (!fraction.isEmpty() && fraction.back() == u'0')
        fraction.chop(1);
    number.whole = whole.toString();
    number.fraction = fraction.toString();
    return number;
}

std::optional<QVariant> decimalValue(const QString& text, int scale) {
    const std::optional<PlainNumber> number = plainNumber(text);
    const int wholeDigits = std::max(0, platform::Dialect::decimalPrecision - scale);
    if (!number || number->fraction.size() > scale || number->whole.size() > wholeDigits)
        return std::nullopt;
    QString exact = (number->negative ? QStringLiteral("-") : QString()) +
                    (number->whole.isEmpty() ? QStringLiteral("0") : number->whole);
    if (scale > 0)
        exact += u'.' + number->fraction.leftJustified(scale, u'0');
    const std::optional<platform::Decimal> value = platform::Decimal::fromString(exact);
    return value ? std::optional<QVariant>(value->toVariant()) : std::nullopt;
}

std::optional<QVariant> longValue(const QString& text) {
    const std::optional<PlainNumber> number = plainNumber(text);
    if (!number || !number->fraction.isEmpty() || number->whole.size() > 10)
        return std::nullopt;
    const qint64 magnitude = number->whole.isEmpty() ? 0 : number->whole.toLongLong();
    const qint64 value = number->negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return QVariant(value);
}

std::optional<QVariant> doubleValue(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return QVariant(value);
}

}  // namespace

std::optional<QVariant> importedValue(const QString& field, const ColumnType& type) {
    if (field.contains(QChar(u'\0')))
        return std::nullopt;
    if (type.kind == ColumnType::Kind::Char) {
        if (platform::gbkLength(field) > type.size)
            return std::nullopt;
        return field.isEmpty() ? QVariant() : QVariant(field);
    }
    const QString text = field.trimmed();
    if (text.isEmpty())
        return QVariant();
    switch (type.kind) {
        case ColumnType::Kind::Decimal:
            return decimalValue(text, type.size);
        case ColumnType::Kind::Long:
            return longValue(text);
        case ColumnType::Kind::Number:
            return doubleValue(text);
        default:
            return type.fromText(text);
    }
}

}  // namespace tableio
