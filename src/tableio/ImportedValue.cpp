#include "tableio/ImportedValue.h"

#include <QAnyStringView>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

#include "platform/db/Dialect.h"
#include "platform/text/Decimal.h"
#include "platform/text/Gbk.h"

namespace tableio {

namespace {

using platform::ColumnType;
using platform::RowWriter;

// A plain decimal number as its parts: sign, whole digits without leading zeros, decimals
// without trailing zeros. `Text` is QLatin1StringView or QStringView.
template <typename Text>
struct PlainNumber {
    bool negative = false;
    Text whole;
    Text fraction;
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

bool hasNul(QLatin1StringView text) {
    return !text.isEmpty() && std::memchr(text.data(), 0, size_t(text.size())) != nullptr;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Sign, digits, optionally a point and more digits; at least one digit.
template <typename Text>
std::optional<PlainNumber<Text>> plainNumber(Text text) {
    PlainNumber<Text> number;
    qsizetype at = 0;
    if (at < text.size() && (QChar(text[at]) == u'+' || QChar(text[at]) == u'-'))
        number.negative = QChar(text[at++]) == u'-';
    const qsizetype wholeStart = at;
    while (at < text.size() && isDigit(QChar(text[at])))
        ++at;
    number.whole = text.sliced(wholeStart, at - wholeStart);
    if (at < text.size() && QChar(text[at]) == u'.') {
        const qsizetype fractionStart = ++at;
        while (at < text.size() && isDigit(QChar(text[at])))
            ++at;
        number.fraction = text.sliced(fractionStart, at - fractionStart);
    }
    if (at != text.size() || (number.whole.isEmpty() && number.fraction.isEmpty()))
        return std::nullopt;
    while (!number.whole.isEmpty() && QChar(number.whole.front()) == u'0')
        number.whole = number.whole.sliced(1);
    while (!number.fraction.isEmpty() && QChar(number.fraction.back()) == u'0')
        number.fraction.chop(1);
    return number;
}

// The digits as a number, then `zeros` more zeros; the caller keeps it within 18 digits.
template <typename Text>
qint64 digitsValue(Text digits, qsizetype zeros = 0) {
    qint64 value = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        value = value * 10 + (QChar(digits[i]).unicode() - u'0');
    for (qsizetype i = 0; i < zeros; ++i)
        value *= 10;
    return value;
}

template <typename Text>
bool decimalValue(Text text, int scale, RowWriter& row, int index) {
    const std::optional<PlainNumber<Text>> number = plainNumber(text);
    const int wholeDigits = std::max(0, platform::Dialect::decimalPrecision - scale);
    if (!number || number->fraction.size() > scale || number->whole.size() > wholeDigits)
        return false;
    const qint64 units = digitsValue(number->whole, scale) +
                         digitsValue(number->fraction, scale - number->fraction.size());
    row.setDecimal(index, platform::Decimal::fromUnits(number->negative ? -units : units, scale));
    return true;
}

template <typename Text>
bool longValue(Text text, RowWriter& row, int index) {
    const std::optional<PlainNumber<Text>> number = plainNumber(text);
    if (!number || !number->fraction.isEmpty() || number->whole.size() > 10)
        return false;
    const qint64 magnitude = digitsValue(number->whole);
    const qint64 whole = number->negative ? -magnitude : magnitude;
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return false;
    row.setLong(index, whole);
    return true;
}

bool doubleValue(const QString& text, RowWriter& row, int index) {
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    row.set(index, number);
    return true;
}

// Whether `text` takes at most `bytes` GBK bytes. A UTF-16 unit never takes more than two, an
// ASCII character one, so only a text near the limit is measured.
bool fitsGbk(QStringView text, int bytes) {
    if (text.size() * 2 <= bytes)
        return true;
    return platform::gbkLength(QString::fromRawData(text.data(), text.size())) <= bytes;
}

bool fitsGbk(QLatin1StringView text, int bytes) {
    if (text.size() * 2 <= bytes)
        return true;
    if (platform::isAscii(QByteArrayView(text.data(), text.size())))
        return text.size() <= bytes;
    return platform::gbkLength(QString(text)) <= bytes;
}

// A date or date-time read as the column's type reads it.
bool timeValue(const QString& text, const ColumnType& type, RowWriter& row, int index) {
    const std::optional<QVariant> time = type.fromText(text);
    if (!time)
        return false;
    if (time->metaType() == QMetaType::fromType<QDate>())
        row.set(index, time->toDate());
    else
        row.set(index, *time);
    return true;
}

// Numbers are read from the field's own units, whichever their width; a double or a date is
// read from text as an operator's input is.
template <typename Text>
bool importedText(Text field, const ColumnType& type, RowWriter& row, int index) {
    if (hasNul(field))
        return false;
    if (type.kind == ColumnType::Kind::Char) {
        if (!fitsGbk(field, type.size))
            return false;
        if (field.isEmpty())
            row.setNull(index);
        else
            row.setText(index, field);
        return true;
    }
    const Text text = field.trimmed();
    if (text.isEmpty()) {
        row.setNull(index);
        return true;
    }
    switch (type.kind) {
        case ColumnType::Kind::Decimal:
            return decimalValue(text, type.size, row, index);
        case ColumnType::Kind::Long:
            return longValue(text, row, index);
        case ColumnType::Kind::Number:
            return doubleValue(text.toString(), row, index);
        default:
            return timeValue(text.toString(), type, row, index);
    }
}

}  // namespace

// The field as Latin-1 or UTF-16, whichever it is.
bool importedValue(QAnyStringView field, const ColumnType& type, RowWriter& row, int index) {
    return field.visit([&](auto text) {
        using Text = decltype(text);
        if constexpr (std::is_same_v<Text, QLatin1StringView> || std::is_same_v<Text, QStringView>)
            return importedText(text, type, row, index);
        else
            return false;
    });
}

bool importedValues(std::span<const QAnyStringView> fields,
                    const QList<platform::ColumnDefinition>& columns, RowWriter& row) {
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QAnyStringView field =
            size_t(i) < fields.size() ? fields[size_t(i)] : QAnyStringView(QLatin1StringView());
        if (!importedValue(field, columns[i].type, row, int(i)))
            return false;
    }
    return true;
}

}  // namespace tableio
