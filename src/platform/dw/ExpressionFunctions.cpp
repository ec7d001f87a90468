/*
 * Implements the scalar functions of the expression language and the table that ties each name to
 * its code. The parser gets an entry from find() and checks the argument count against it; the
 * functions then index their arguments without checking how many were passed. Small converters at
 * the top bring arguments to text, a whole number or a date where a function needs one. Entries
 * that use the row or the context are marked as not pure, which keeps the parser from working them
 * out early.
 */
#include "platform/dw/ExpressionFunctions.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "platform/dw/ExpressionContext.h"
#include "platform/dw/ExpressionValue.h"
#include "platform/text/Strings.h"

namespace platform {

namespace {

using Kind = ExpressionValue::Kind;
using Args = std::span<const QVariant>;

QString text(const QVariant& value) {
    return ExpressionValue::toText(value);
}

qint64 whole(const QVariant& value) {
    return ExpressionValue::toLong(value).value_or(0);
}

// The text helpers take lengths and positions as int, so a larger number stops at the end of the
// int range. A plain cast would wrap: 4294967297 would become 1, where this gives 2147483647.
int count(const QVariant& value) {
    const qint64 n = whole(value);
    return int(
        std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The run-time's Date(text): "yyyy/mm/dd" (or with '-' or '.'), an optional time after it;
// anything else is 1900-01-01.
QDate dateOfText(const QString& value) {
    // The separators need not match each other, so 2024/1-5 is read, but whatever follows the day
    // has to start with a blank: 2024/01/05x does not match.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{4})[/.-](\\d{1,2})[/.-](\\d{1,2})(\\s.*)?$"));
    const QRegularExpressionMatch match = pattern.match(value);
    if (match.hasMatch()) {
        const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                         match.captured(3).toInt());
        // The pattern checks digits only; 2023/02/30 matches it and is turned away here, ending as
        // 1900-01-01.
        if (date.isValid())
            return date;
    }
    return QDate(1900, 1, 1);
}

// Text always gives a date, since dateOfText() falls back to one. Kinds without a date in them,
// such as numbers and times, give nullopt, which the callers turn into null.
std::optional<QDate> dateOf(const QVariant& value) {
    switch (ExpressionValue::kindOf(value)) {
        case Kind::Date:
            return value.toDate();
        case Kind::DateTime:
            return value.toDateTime().date();
        case Kind::Text:
            return dateOfText(value.toString());
        default:
            return std::nullopt;
    }
}

// The exponent must not exceed 18, as 10^18 is the largest power of ten a qint64 holds.
// wholeToPlaces() answers 0 for larger units before it gets here.
qint64 powerOfTen(int exponent) {
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// Whole numbers to tens, hundreds, ... (decimals < 0); `cut` truncates instead of rounding.
QVariant wholeToPlaces(qint64 value, int decimals, bool cut) {
    if (decimals >= 0)
        return value;
    if (decimals < -18)
        return qint64(0);
    const qint64 unit = powerOfTen(-decimals);
    qint64 kept = value / unit;
    const qint64 rest = value % unit;
    // Halves go away from zero. Division cuts towards zero and leaves the rest with the sign of
    // the value, hence the abs() and the signed step: 150 to hundreds has kept 1 and rest 50, 50 *
    // 2 reaches 100, and the result is 200; -150 gives -200 and 149 gives 100.
    if (!cut && std::abs(rest) * 2 >= unit)
        kept += value < 0 ? -1 : 1;
    qint64 result = 0;
    // Rounding up can leave the qint64 range: 9223372036854775807 to tens would be
    // 9223372036854775810. That gives null rather than a wrapped number.
    if (__builtin_mul_overflow(kept, unit, &result))
        return {};
    return result;
}

// Shared by round() and truncate(), which differ only in `cut`. Whole numbers and decimals are not
// turned into doubles here, and what is not a number gives null.
QVariant toPlaces(const QVariant& value, const QVariant& places, bool cut) {
    const int decimals = count(places);
    switch (ExpressionValue::kindOf(value)) {
        case Kind::Long:
            return wholeToPlaces(value.toLongLong(), decimals, cut);
        case Kind::Decimal: {
            const Decimal d = value.value<Decimal>();
            if (decimals > Decimal::kMaxScale)
                return value;
            if (decimals >= 0) {
                try {
                    return QVariant::fromValue(cut ? d.truncate(decimals) : d.round(decimals));
                } catch (const std::overflow_error&) {
                    // More decimals than 18 digits hold beside its whole part: it is exact as is.
                    return value;
                }
            }
            return wholeToPlaces(cut ? d.truncate(0).units() : d.round(0).units(), decimals, cut);
        }
        case Kind::Double:
            if (decimals >= 0) {
                const double x = value.toDouble();
                return cut ? truncate(x, decimals) : round(x, decimals);
            } else {
                // Negative places scale down, round at the units and scale back: 1234.0 with -2
                // becomes 12.34, then 12, then 1200.
                const double unit = std::pow(10.0, -decimals);
                const double x = value.toDouble() / unit;
                return (cut ? std::trunc(x) : std::round(x)) * unit;
            }
        default:
            return {};
    }
}

QVariant fnMod(const ExpressionContext&, int, Args a) {
    return ExpressionValue::mod(a[0], a[1]);
}

// A comparison without an answer counts as not negative; the second return then keeps a number in
// its own kind and makes anything else null.
QVariant fnAbs(const ExpressionContext&, int, Args a) {
    if (ExpressionValue::compare(a[0], qint64(0)).value_or(0) < 0)
        return ExpressionValue::negate(a[0]);
    return ExpressionValue::isNumber(ExpressionValue::kindOf(a[0])) ? a[0] : QVariant();
}

QVariant fnRound(const ExpressionContext&, int, Args a) {
    return toPlaces(a[0], a[1], false);
}

QVariant fnTruncate(const ExpressionContext&, int, Args a) {
    return toPlaces(a[0], a[1], true);
}

QVariant fnGetRow(const ExpressionContext&, int row, Args) {
    return qint64(row);
}

QVariant fnRowCount(const ExpressionContext& c, int, Args) {
    return qint64(c.rowCount());
}

QVariant fnCurrentRow(const ExpressionContext& c, int, Args) {
    return qint64(c.currentRow());
}

// As the run-time's RGB, a channel outside 0..255 is taken as the nearest end of that range.
qint64 channel(const QVariant& value) {
    return std::clamp<qint64>(whole(value), 0, 255);
}

QVariant fnRgb(const ExpressionContext&, int, Args a) {
    // The first argument fills the lowest byte, the third the highest: rgb(255, 128, 0) is 255 +
    // 32768 + 0 = 33023. Since each channel is clamped, none spills into the next.
    return channel(a[0]) + 256 * channel(a[1]) + 65536 * channel(a[2]);
}

QVariant fnLen(const ExpressionContext&, int, Args a) {
    return qint64(len(text(a[0])));
}

QVariant fnTrim(const ExpressionContext&, int, Args a) {
    return trim(text(a[0]));
}

QVariant fnLeftTrim(const ExpressionContext&, int, Args a) {
    return leftTrim(text(a[0]));
}

QVariant fnRightTrim(const ExpressionContext&, int, Args a) {
    return rightTrim(text(a[0]));
}

QVariant fnLeft(const ExpressionContext&, int, Args a) {
    return left(text(a[0]), count(a[1]));
}

QVariant fnRight(const ExpressionContext&, int, Args a) {
    return right(text(a[0]), count(a[1]));
}

QVariant fnMid(const ExpressionContext&, int, Args a) {
    if (a.size() == 2)
        return mid(text(a[0]), count(a[1]));
    return mid(text(a[0]), count(a[1]), count(a[2]));
}

QVariant fnPos(const ExpressionContext&, int, Args a) {
    return qint64(pos(text(a[0]), text(a[1]), a.size() == 3 ? count(a[2]) : 1));
}

QVariant fnUpper(const ExpressionContext&, int, Args a) {
    return text(a[0]).toUpper();
}

QVariant fnLower(const ExpressionContext&, int, Args a) {
    return text(a[0]).toLower();
}

// The stored kind picks the string() overload. Kinds without a case, text among them, ignore the
// format and come back as plain text.
QVariant formatted(const QVariant& value, const QString& format) {
    switch (ExpressionValue::kindOf(value)) {
        case Kind::Long:
            return string(value.toLongLong(), format);
        case Kind::Decimal:
            return string(value.value<Decimal>(), format);
        case Kind::Double:
            return string(value.toDouble(), format);
        case Kind::Date:
            return string(value.toDate(), format);
        case Kind::DateTime:
            return string(value.toDateTime(), format);
        case Kind::Time:
            return string(value.toTime(), format);
        default:
            return text(value);
    }
}

QVariant fnString(const ExpressionContext&, int, Args a) {
    if (a.size() == 1)
        return text(a[0]);
    return formatted(a[0], text(a[1]));
}

QVariant fnNumber(const ExpressionContext&, int, Args a) {
    if (ExpressionValue::kindOf(a[0]) == Kind::Text)
        return toDouble(a[0].toString());
    return ExpressionValue::toDouble(a[0]).value_or(0.0);
}

QVariant fnDec(const ExpressionContext&, int, Args a) {
    if (ExpressionValue::kindOf(a[0]) == Kind::Text)
        return QVariant::fromValue(dec(a[0].toString()));
    return QVariant::fromValue(ExpressionValue::toDecimal(a[0]).value_or(Decimal()));
}

// `T` sets the range of the result and `fromText` reads text for the same type. A number out of
// range gives 0 instead of wrapping: integer(40000) is 0, not -25536, while long(40000) stays
// 40000.
template <typename T>
qint64 wholeIn(const QVariant& value, T (*fromText)(const QString&)) {
    if (ExpressionValue::kindOf(value) == Kind::Text)
        return fromText(value.toString());
    const std::optional<qint64> n = ExpressionValue::toLong(value);
    if (!n || *n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max())
        return 0;
    return *n;
}

QVariant fnInteger(const ExpressionContext&, int, Args a) {
    return wholeIn<qint16>(a[0], &toInteger);
}

QVariant fnLong(const ExpressionContext&, int, Args a) {
    return wholeIn<qint32>(a[0], &toLong);
}

// The one entry with nullGivesNull off: with it on, a null argument would skip this function and
// make the answer null instead of true.
QVariant fnIsNull(const ExpressionContext&, int, Args a) {
    return ExpressionValue::kindOf(a[0]) == Kind::Null;
}

QVariant fnIsNumber(const ExpressionContext&, int, Args a) {
    const Kind kind = ExpressionValue::kindOf(a[0]);
    return kind == Kind::Text ? isNumber(a[0].toString()) : ExpressionValue::isNumber(kind);
}

QVariant fnToday(const ExpressionContext& c, int, Args) {
    return c.today();
}

QVariant fnNow(const ExpressionContext& c, int, Args) {
    return c.now().time();
}

QVariant datePart(const QVariant& value, int (QDate::*part)() const) {
    const std::optional<QDate> date = dateOf(value);
    return date ? QVariant(qint64((*date.*part)())) : QVariant();
}

QVariant fnYear(const ExpressionContext&, int, Args a) {
    return datePart(a[0], &QDate::year);
}

QVariant fnMonth(const ExpressionContext&, int, Args a) {
    return datePart(a[0], &QDate::month);
}

QVariant fnDay(const ExpressionContext&, int, Args a) {
    return datePart(a[0], &QDate::day);
}

QVariant fnDate(const ExpressionContext&, int, Args a) {
    const std::optional<QDate> date = dateOf(a[0]);
    return date ? QVariant(*date) : QVariant();
}

// The number of days may be negative, and month ends and leap years are left to QDate:
// relativedate('2024/02/28', 2) is 2024-03-01.
QVariant fnRelativeDate(const ExpressionContext&, int, Args a) {
    const std::optional<QDate> date = dateOf(a[0]);
    return date ? QVariant(date->addDays(whole(a[1]))) : QVariant();
}

QVariant fnPage(const ExpressionContext& c, int row, Args) {
    return qint64(c.page(row));
}

QVariant fnPageCount(const ExpressionContext& c, int, Args) {
    return qint64(c.pageCount());
}

// The typed text is never null: an empty entry is "".
QVariant fnGetText(const ExpressionContext& c, int, Args) {
    const QString typed = c.editText();
    return typed.isNull() ? QStringLiteral("") : typed;
}

QVariant fnDescribe(const ExpressionContext& c, int, Args a) {
    return c.describe(text(a[0]));
}

// `pure` is true when left out, so an entry that uses the row or the context has to say false;
// otherwise folded() in the parser would replace the call with a literal worked out without any
// rows. The argument counts guard the a[...] accesses above and must match them.
constexpr ExpressionFunction kFunctions[] = {
    {"mod", 2, 2, true, fnMod},
    {"abs", 1, 1, true, fnAbs},
    {"round", 2, 2, true, fnRound},
    {"truncate", 2, 2, true, fnTruncate},
    {"getrow", 0, 0, true, fnGetRow, false},
    {"rowcount", 0, 0, true, fnRowCount, false},
    {"currentrow", 0, 0, true, fnCurrentRow, false},
    {"rgb", 3, 3, true, fnRgb},
    {"len", 1, 1, true, fnLen},
    {"trim", 1, 1, true, fnTrim},
    {"lefttrim", 1, 1, true, fnLeftTrim},
    {"righttrim", 1, 1, true, fnRightTrim},
    {"left", 2, 2, true, fnLeft},
    {"right", 2, 2, true, fnRight},
    {"mid", 2, 3, true, fnMid},
    {"pos", 2, 3, true, fnPos},
    {"upper", 1, 1, true, fnUpper},
    {"lower", 1, 1, true, fnLower},
    {"string", 1, 2, true, fnString},
    {"number", 1, 1, true, fnNumber},
    {"dec", 1, 1, true, fnDec},
    {"integer", 1, 1, true, fnInteger},
    {"long", 1, 1, true, fnLong},
    {"isnull", 1, 1, false, fnIsNull},
    {"isnumber", 1, 1, true, fnIsNumber},
    {"today", 0, 0, true, fnToday, false},
    {"now", 0, 0, true, fnNow, false},
    {"year", 1, 1, true, fnYear},
    {"month", 1, 1, true, fnMonth},
    {"day", 1, 1, true, fnDay},
    {"date", 1, 1, true, fnDate},
    {"relativedate", 2, 2, true, fnRelativeDate},
    {"page", 0, 0, true, fnPage, false},
    {"pagecount", 0, 0, true, fnPageCount, false},
    {"gettext", 0, 0, true, fnGetText, false},
    {"describe", 1, 1, true, fnDescribe, false},
};

}  // namespace

// A linear search, made while parsing and not per row. The pointer leads into the constant table,
// so nodes can keep it. `if` and the aggregates are not listed; the parser handles those names
// itself.
const ExpressionFunction* ExpressionFunctions::find(const QString& name) {
    for (const ExpressionFunction& function : kFunctions) {
        if (name.compare(QLatin1String(function.name), Qt::CaseInsensitive) == 0)
            return &function;
    }
    return nullptr;
}

}  // namespace platform
