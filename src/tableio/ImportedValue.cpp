#include "tableio/ImportedValue.h"

#include <QAnyStringView>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// A plain decimal number read in one pass: its sign, how many whole digits it has without
// leading zeros and decimals without trailing zeros, and those digits as one whole number
// (exact while there are at most 18 of them).
struct PlainNumber {
    bool negative = false;
    int wholeDigits = 0;
    int decimals = 0;
    std::uint64_t digits = 0;
};

template <typename Char>
bool isDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

// Sign, digits, optionally a point and more digits; at least one digit. Digits beyond 18 wrap
// around, but such a number has too many digits for any column.
template <typename Char>
std::optional<PlainNumber> plainNumber(const Char* at, const Char* const end) {
    PlainNumber number;
    if (at < end && (*at == Char('+') || *at == Char('-')))
        number.negative = *at++ == Char('-');
    const Char* const start = at;
    while (at < end && *at == Char('0'))
        ++at;
    const Char* const whole = at;
    for (; at < end; ++at) {
        const auto digit = std::uint64_t(*at) - std::uint64_t('0');
        if (digit > 9)
            break;
        number.digits = number.digits * 10 + digit;
    }
    number.wholeDigits = int(at - whole);
    bool anyDigit = at > start;
    if (at < end && *at == Char('.')) {
        anyDigit = anyDigit || (at + 1 < end && isDigit(at[1]));
        const Char* const point = at;
        int zeros = 0;
        for (++at; at < end && isDigit(*at); ++at) {
            if (*at == Char('0')) {
                ++zeros;
                continue;
            }
            for (; zeros >= 0; --zeros)
                number.digits *= 10;
            number.digits += std::uint64_t(*at - Char('0'));
            number.decimals = int(at - point);
            zeros = 0;
        }
    }
    if (at != end || !anyDigit)
        return std::nullopt;
    return number;
}

std::optional<PlainNumber> plainNumber(QLatin1StringView text) {
    return plainNumber(text.data(), text.data() + text.size());
}

std::optional<PlainNumber> plainNumber(QStringView text) {
    return plainNumber(text.utf16(), text.utf16() + text.size());
}

qint64 tenTo(int power) {
    qint64 value = 1;
    for (int i = 0; i < power; ++i)
        value *= 10;
    return value;
}

template <typename Text>
bool decimalValue(Text text, int scale, RowWriter& row, int index) {
    const std::optional<PlainNumber> number = plainNumber(text);
    const int wholeDigits = std::max(0, platform::Dialect::decimalPrecision - scale);
    if (!number || number->decimals > scale || number->wholeDigits > wholeDigits)
        return false;
    const auto units = qint64(number->digits) * tenTo(scale - number->decimals);
    row.setDecimal(index, platform::Decimal::fromUnits(number->negative ? -units : units, scale));
    return true;
}

template <typename Text>
bool longValue(Text text, RowWriter& row, int index) {
    const std::optional<PlainNumber> number = plainNumber(text);
    if (!number || number->decimals > 0 || number->wholeDigits > 10)
        return false;
    const auto magnitude = qint64(number->digits);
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
    return text.size() <= bytes;
}

// What the save stores and the export writes back as it is: see platform::isStorableText. A
// Latin-1 field is ASCII, where only its control characters are refused.
bool storable(QStringView text) {
    return platform::isStorableText(text);
}

bool storable(QLatin1StringView text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return quint8(c) < 0x20 || c == 0x7F; });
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
// A Latin-1 field is ASCII, whose only blanks are these.
QLatin1StringView trimmed(QLatin1StringView field) {
    const auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char* from = field.data();
    const char* to = from + field.size();
    while (from < to && isBlank(*from))
        ++from;
    while (to > from && isBlank(to[-1]))
        --to;
    return QLatin1StringView(from, to);
}

QStringView trimmed(QStringView field) {
    return field.trimmed();
}

template <typename Text>
bool importedValueText(Text field, const ColumnType& type, RowWriter& row, int index) {
    const Text text = trimmed(field);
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

// Most fields are texts; they are taken here, where the loop over a row's fields can inline it.
template <typename Text>
inline bool importedText(Text field, const ColumnType& type, RowWriter& row, int index) {
    if (type.kind != ColumnType::Kind::Char)
        return importedValueText(field, type, row, index);
    if (!fitsGbk(field, type.size) || !storable(field))
        return false;
    if (field.isEmpty())
        row.setNull(index);
    else
        row.setText(index, field);
    return true;
}

inline bool importedField(QAnyStringView field, const ColumnType& type, RowWriter& row, int index) {
    return field.visit([&](auto text) {
        using Text = decltype(text);
        if constexpr (std::is_same_v<Text, QLatin1StringView> || std::is_same_v<Text, QStringView>)
            return importedText(text, type, row, index);
        else
            return false;
    });
}

}  // namespace

bool importedValue(QAnyStringView field, const ColumnType& type, RowWriter& row, int index) {
    return importedField(field, type, row, index);
}

bool importedFieldType(char type) {
    return QByteArrayView("CNFDLM").contains(type);
}

int refusedValue(std::span<const QAnyStringView> fields,
                 const QList<platform::ColumnDefinition>& columns, RowWriter& row) {
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QAnyStringView field =
            size_t(i) < fields.size() ? fields[size_t(i)] : QAnyStringView(QLatin1StringView());
        if (!importedField(field, columns[i].type, row, int(i)))
            return int(i);
    }
    return -1;
}

}  // namespace tableio
