#include "tableio/ImportedValue.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/db/Dialect.h"
#include "platform/text/Decimal.h"
#include "platform/text/Gbk.h"

namespace tableio {

namespace {

using platform::ColumnType;
using platform::ItemView;

// A plain decimal number as its parts: sign, whole digits without leading zeros, decimals
// without trailing zeros.
struct PlainNumber {
    bool negative = false;
    QStringView whole;
    QStringView fraction;
};

// Four units are tested at a time: a zero unit is the only one whose borrow reaches its top bit
// without that bit being set.
bool hasNul(QStringView text) {
    const char16_t* units = text.utf16();
    const qsizetype count = text.size();
    qsizetype i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint64_t four;
        std::memcpy(&four, units + i, sizeof four);
        if ((four - 0x0001000100010001u) & ~four & 0x8000800080008000u)
            return true;
    }
    for (; i < count; ++i)
        if (units[i] == 0)
            return true;
    return false;
}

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
    number.whole = text.sliced(wholeStart, at - wholeStart);
    if (at < text.size() && text[at] == u'.') {
        const qsizetype fractionStart = ++at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        number.fraction = text.sliced(fractionStart, at - fractionStart);
    }
    if (at != text.size() || (number.whole.isEmpty() && number.fraction.isEmpty()))
        return std::nullopt;
    while (!number.whole.isEmpty() && number.whole.front() == u'0')
        number.whole = number.whole.sliced(1);
    while (!number.fraction.isEmpty() && number.fraction.back() == u'0')
        number.fraction.chop(1);
    return number;
}

// The digits as a number, then `zeros` more zeros; the caller keeps it within 18 digits.
qint64 digitsValue(QStringView digits, qsizetype zeros = 0) {
    qint64 value = 0;
    for (QChar d : digits)
        value = value * 10 + (d.unicode() - u'0');
    for (qsizetype i = 0; i < zeros; ++i)
        value *= 10;
    return value;
}

bool decimalValue(QStringView text, int scale, ItemView& value) {
    const std::optional<PlainNumber> number = plainNumber(text);
    const int wholeDigits = std::max(0, platform::Dialect::decimalPrecision - scale);
    if (!number || number->fraction.size() > scale || number->whole.size() > wholeDigits)
        return false;
    const qint64 units = digitsValue(number->whole, scale) +
                         digitsValue(number->fraction, scale - number->fraction.size());
    value.emplace<platform::Decimal>(
        platform::Decimal::fromUnits(number->negative ? -units : units, scale));
    return true;
}

bool longValue(QStringView text, ItemView& value) {
    const std::optional<PlainNumber> number = plainNumber(text);
    if (!number || !number->fraction.isEmpty() || number->whole.size() > 10)
        return false;
    const qint64 magnitude = digitsValue(number->whole);
    const qint64 whole = number->negative ? -magnitude : magnitude;
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return false;
    value.emplace<qint64>(whole);
    return true;
}

bool doubleValue(QStringView text, ItemView& value) {
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    value.emplace<double>(number);
    return true;
}

// Whether `text` takes at most `bytes` GBK bytes. A UTF-16 unit never takes more than two, so
// only a text near the limit is measured.
bool fitsGbk(QStringView text, int bytes) {
    if (text.size() * 2 <= bytes)
        return true;
    return platform::gbkLength(QString::fromRawData(text.data(), text.size())) <= bytes;
}

// A date or date-time read as the column's type reads it.
bool timeValue(QStringView text, const ColumnType& type, ItemView& value) {
    const std::optional<QVariant> time = type.fromText(text.toString());
    if (!time)
        return false;
    if (time->metaType() == QMetaType::fromType<QDate>())
        value = time->toDate();
    else
        value = *time;
    return true;
}

}  // namespace

bool importedValue(QStringView field, const ColumnType& type, ItemView& value) {
    if (hasNul(field))
        return false;
    if (type.kind == ColumnType::Kind::Char) {
        if (!fitsGbk(field, type.size))
            return false;
        if (field.isEmpty())
            value.emplace<std::monostate>();
        else
            value.emplace<QStringView>(field);
        return true;
    }
    const QStringView text = field.trimmed();
    if (text.isEmpty()) {
        value.emplace<std::monostate>();
        return true;
    }
    switch (type.kind) {
        case ColumnType::Kind::Decimal:
            return decimalValue(text, type.size, value);
        case ColumnType::Kind::Long:
            return longValue(text, value);
        case ColumnType::Kind::Number:
            return doubleValue(text, value);
        default:
            return timeValue(text, type, value);
    }
}

}  // namespace tableio
