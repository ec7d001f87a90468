#include "tableio/ImportedValue.h"

#include <QRegularExpression>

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

std::optional<PlainNumber> plainNumber(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch match = plain.match(text);
    if (!match.hasMatch() || (match.capturedLength(2) == 0 && match.capturedLength(3) == 0))
        return std::nullopt;
    PlainNumber number;
    number.negative = match.captured(1) == u"-";
    number.whole = match.captured(2);
    number.fraction = match.captured(3);
    qsizetype lead = 0;
    while (lead < number.whole.size() && number.whole[lead] == u'0')
        ++lead;
    number.whole.remove(0, lead);
    qsizetype end = number.fraction.size();
    while (end > 0 && number.fraction[end - 1] == u'0')
        --end;
    number.fraction.truncate(end);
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
