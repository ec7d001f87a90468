/*
 * Gives the values of an expression their meaning: each QVariant is sorted into a Kind, and
 * arithmetic, comparison and conversion all branch on that kind. The numeric operators go through
 * arithmetic(), which picks whole-number, decimal or double arithmetic by the wider operand; the
 * exact paths drop to doubles when they overflow. A result that cannot be formed, such as a
 * division by zero, comes back as an invalid QVariant or an empty optional, so callers have to
 * expect both. No state is kept between calls.
 */
#include "platform/dw/ExpressionValue.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/text/Gbk.h"
#include "platform/text/Strings.h"

namespace platform {

namespace {

using Kind = ExpressionValue::Kind;

enum class Op { Add, Subtract, Multiply, Divide };

// Infinity and NaN become null, so 1e308 * 10 ends as null and never reaches later steps as a
// number.
QVariant fromDouble(double value) {
    if (!std::isfinite(value))
        return {};
    return value;
}

// Callers have checked both operands with isNumber() first; the 0.0 is not meant as the value of a
// text or a null.
double doubleOf(const QVariant& value) {
    return ExpressionValue::toDouble(value).value_or(0.0);
}

QVariant doubleArithmetic(Op op, double a, double b) {
    switch (op) {
        case Op::Add:
            return fromDouble(a + b);
        case Op::Subtract:
            return fromDouble(a - b);
        case Op::Multiply:
            return fromDouble(a * b);
        case Op::Divide:
            return b == 0.0 ? QVariant() : fromDouble(a / b);
    }
    return {};
}

// Expects a Long or a Decimal, as a double would lose its fraction in toLongLong(). Callers keep
// the call inside a try block for std::overflow_error.
Decimal decimalOf(const QVariant& value) {
    if (ExpressionValue::kindOf(value) == Kind::Decimal)
        return value.value<Decimal>();
    return Decimal(value.toLongLong());
}

// The conversions and the operation share one try block, so an overflow in either repeats the
// whole operation on doubles, giving up exactness for range.
QVariant decimalArithmetic(Op op, const QVariant& a, const QVariant& b) {
    try {
        const Decimal x = decimalOf(a);
        const Decimal y = decimalOf(b);
        switch (op) {
            case Op::Add:
                return QVariant::fromValue(x + y);
            case Op::Subtract:
                return QVariant::fromValue(x - y);
            case Op::Multiply:
                return QVariant::fromValue(x * y);
            case Op::Divide:
                if (y.isZero())
                    return {};
                return QVariant::fromValue(x / y);
        }
    } catch (const std::overflow_error&) {
        return doubleArithmetic(op, doubleOf(a), doubleOf(b));
    }
    return {};
}

// The builtins report overflow, and the wrapped result is then dropped for a double:
// 9223372036854775807 + 1 gives about 9.22e18.
QVariant longArithmetic(Op op, qint64 a, qint64 b) {
    qint64 result = 0;
    bool overflow = false;
    switch (op) {
        case Op::Add:
            overflow = __builtin_add_overflow(a, b, &result);
            break;
        case Op::Subtract:
            overflow = __builtin_sub_overflow(a, b, &result);
            break;
        case Op::Multiply:
            overflow = __builtin_mul_overflow(a, b, &result);
            break;
        case Op::Divide:
            if (b == 0)
                return {};
            // This quotient would be 2^63, one more than a qint64 holds. The test has to come
            // before the remainder below, which is undefined for the same pair.
            if (b == -1 && a == std::numeric_limits<qint64>::min())
                return doubleArithmetic(op, double(a), double(b));
            // A division that comes out even stays whole (6 / 3 = 2), while 7 / 2 goes on as
            // decimals to keep its fraction.
            if (a % b == 0)
                return qint64(a / b);
            return decimalArithmetic(op, qint64(a), qint64(b));
    }
    if (overflow)
        return doubleArithmetic(op, double(a), double(b));
    return result;
}

// Double wins over Decimal and Decimal over Long, so the order of these tests matters. An operand
// that isNumber() refuses makes the result null.
QVariant arithmetic(Op op, const QVariant& a, const QVariant& b) {
    const Kind ka = ExpressionValue::kindOf(a);
    const Kind kb = ExpressionValue::kindOf(b);
    if (!ExpressionValue::isNumber(ka) || !ExpressionValue::isNumber(kb))
        return {};
    if (ka == Kind::Double || kb == Kind::Double)
        return doubleArithmetic(op, doubleOf(a), doubleOf(b));
    if (ka == Kind::Decimal || kb == Kind::Decimal)
        return decimalArithmetic(op, a, b);
    return longArithmetic(op, a.toLongLong(), b.toLongLong());
}

template <typename T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Two whole numbers are compared as integers, because doubles cannot tell 9007199254740992 from
// 9007199254740993. Only when a decimal overflows does an exact pair fall back to doubles.
std::optional<int> compareNumbers(const QVariant& a, const QVariant& b, Kind ka, Kind kb) {
    if (ka == Kind::Double || kb == Kind::Double)
        return threeWay(doubleOf(a), doubleOf(b));
    if (ka == Kind::Long && kb == Kind::Long)
        return threeWay(a.toLongLong(), b.toLongLong());
    try {
        return threeWay(decimalOf(a), decimalOf(b));
    } catch (const std::overflow_error&) {
        return threeWay(doubleOf(a), doubleOf(b));
    }
}

// Takes the same steps as ExpressionSortKey::compareTexts(): bytes, then length, then UTF-16
// order. Change the two together, or sorted rows will disagree with compare().
int compareText(const QString& a, const QString& b) {
    if (a == b)
        return 0;
    const QByteArray x = gbkBytes(a);
    const QByteArray y = gbkBytes(b);
    const int common = int(std::min(x.size(), y.size()));
    const int bytes = std::memcmp(x.constData(), y.constData(), common);
    if (bytes != 0)
        return bytes < 0 ? -1 : 1;
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    // Characters GBK cannot write all read '?': fall back to UTF-16 order to stay deterministic.
    return a < b ? -1 : 1;
}

// The units of `value` written with `scale` decimals; false when they do not fit.
bool unitsAtScale(const Decimal& value, int scale, qint64& units) {
    // 1.5 has 15 units at scale 1 and gives 1500 at scale 3. A scale below the value's own leaves
    // the units unchanged. After a false return the units are a wrapped number and must not be
    // used.
    units = value.units();
    for (int i = value.scale(); i < scale; ++i) {
        if (__builtin_mul_overflow(units, qint64(10), &units))
            return false;
    }
    return true;
}

// A date stands for the start of its day, as it does in ExpressionSortKey.
QDateTime dateTimeOf(const QVariant& value) {
    if (ExpressionValue::kindOf(value) == Kind::Date)
        return value.toDate().startOfDay();
    return value.toDateTime();
}

}  // namespace

// Null has several forms here: an invalid variant, a typed null, a null QString, and an invalid
// date, date-time or time. The other methods rely on this one to treat them alike.
ExpressionValue::Kind ExpressionValue::kindOf(const QVariant& value) {
    // The types of nearly every item, told apart by their type alone. Decimals come from
    // fromValue() and are never null; other types may be typed nulls (SQL).
    const QMetaType metaType = value.metaType();
    if (metaType == QMetaType::fromType<QString>())
        return textOf(value).isNull() ? Kind::Null : Kind::Text;
    if (metaType == QMetaType::fromType<Decimal>())
        return Kind::Decimal;
    if (metaType == QMetaType::fromType<qlonglong>())
        return value.isNull() ? Kind::Null : Kind::Long;
    const int type = metaType.id();
    if (type == QMetaType::UnknownType || value.isNull())
        return Kind::Null;
    switch (type) {
        case QMetaType::Bool:
            return Kind::Bool;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return Kind::Long;
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            // 2^63 and above do not fit a qint64, so they count as doubles, while 2^63 - 1 is
            // still Long. Code that sees Long can therefore call toLongLong() without losing the
            // value.
            return value.toULongLong() > quint64(std::numeric_limits<qint64>::max()) ? Kind::Double
                                                                                     : Kind::Long;
        case QMetaType::Double:
        case QMetaType::Float:
            return Kind::Double;
        case QMetaType::QString:
            return textOf(value).isNull() ? Kind::Null : Kind::Text;
        case QMetaType::QDate:
            // In Qt 6 QVariant::isNull() does not look inside the stored date, so its validity is
            // asked separately; the same holds for the two cases that follow.
            return static_cast<const QDate*>(value.constData())->isValid() ? Kind::Date
                                                                           : Kind::Null;
        case QMetaType::QDateTime:
            return static_cast<const QDateTime*>(value.constData())->isValid() ? Kind::DateTime
                                                                               : Kind::Null;
        case QMetaType::QTime:
            return static_cast<const QTime*>(value.constData())->isValid() ? Kind::Time
                                                                           : Kind::Null;
        default:
            return Kind::Other;
    }
}

// The cast is unchecked, so the variant must hold a QString. The reference points into the variant
// and lasts only while that stays alive and unchanged.
const QString& ExpressionValue::textOf(const QVariant& value) {
    return *static_cast<const QString*>(value.constData());
}

// Two texts are decided by sameText() without asking compare(). An empty result means there is no
// answer, because of a null or of kinds that do not compare.
std::optional<bool> ExpressionValue::equals(const QVariant& a, const QVariant& b) {
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    if (ka == Kind::Text && kb == Kind::Text)
        return sameText(textOf(a), textOf(b));
    const std::optional<int> order = compare(a, b);
    return order ? std::optional<bool>(*order == 0) : std::nullopt;
}

// The null test comes first, so null plus a text is null and not the text alone. If one operand is
// a text, the other is written by toText() and joined to it, even when it is a number.
QVariant ExpressionValue::add(const QVariant& a, const QVariant& b) {
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    if (ka == Kind::Null || kb == Kind::Null)
        return {};
    if (ka == Kind::Text || kb == Kind::Text)
        return toText(a) + toText(b);
    return arithmetic(Op::Add, a, b);
}

QVariant ExpressionValue::subtract(const QVariant& a, const QVariant& b) {
    return arithmetic(Op::Subtract, a, b);
}

QVariant ExpressionValue::multiply(const QVariant& a, const QVariant& b) {
    return arithmetic(Op::Multiply, a, b);
}

QVariant ExpressionValue::divide(const QVariant& a, const QVariant& b) {
    return arithmetic(Op::Divide, a, b);
}

QVariant ExpressionValue::power(const QVariant& a, const QVariant& b) {
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    if (!isNumber(ka) || !isNumber(kb))
        return {};
    if (kb == Kind::Long && ka != Kind::Double) {
        const qint64 exponent = b.toLongLong();
        // Repeated multiplication keeps Long and Decimal bases exact: 2^3 runs through 1, 2, 4 to
        // 8. An exponent of 0 leaves the starting 1, also for a base of 0.
        if (exponent >= 0 && exponent <= 64) {
            QVariant result = qint64(1);
            // multiply() may change to doubles on the way, as 10^19 no longer fits a qint64, and
            // gives null once the product is infinite; isValid() then ends the loop.
            for (qint64 i = 0; i < exponent && result.isValid(); ++i)
                result = multiply(result, a);
            return result;
        }
    }
    // Negative, fractional and larger exponents and double operands end here. (-8)^0.5 is NaN and
    // so becomes null.
    return fromDouble(std::pow(doubleOf(a), doubleOf(b)));
}

QVariant ExpressionValue::negate(const QVariant& a) {
    switch (kindOf(a)) {
        case Kind::Long:
            // Subtracting from 0 brings the overflow check along: the lowest qint64 turns into the
            // double 2^63.
            return subtract(qint64(0), a);
        case Kind::Decimal:
            return QVariant::fromValue(-a.value<Decimal>());
        case Kind::Double:
            return -a.toDouble();
        default:
            return {};
    }
}

// The remainder takes the sign of the dividend on every path: -7 and 3 give -1.
QVariant ExpressionValue::mod(const QVariant& a, const QVariant& b) {
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    if (!isNumber(ka) || !isNumber(kb))
        return {};
    if (ka == Kind::Long && kb == Kind::Long) {
        const qint64 divisor = b.toLongLong();
        if (divisor == 0)
            return {};
        // The remainder by -1 is 0 for any whole number, but computing it is undefined for the
        // lowest qint64.
        if (divisor == -1)
            return qint64(0);
        return qint64(a.toLongLong() % divisor);
    }
    if (ka == Kind::Double || kb == Kind::Double) {
        const double divisor = doubleOf(b);
        return divisor == 0.0 ? QVariant() : fromDouble(std::fmod(doubleOf(a), divisor));
    }
    try {
        const Decimal x = decimalOf(a);
        const Decimal y = decimalOf(b);
        if (y.isZero())
            return {};
        // At a common scale the integer remainder is exact: 5.5 and 2 become 55 and 20, and the
        // remainder 15 at scale 1 is 1.5.
        const int scale = std::max(x.scale(), y.scale());
        qint64 dividend = 0;
        qint64 divisor = 0;
        if (unitsAtScale(x, scale, dividend) && unitsAtScale(y, scale, divisor))
            return QVariant::fromValue(Decimal::fromUnits(dividend % divisor, scale));
    } catch (const std::overflow_error&) {
    }
    // Reached when a decimal or the common scale overflowed. A zero divisor gives NaN here, which
    // fromDouble() turns into null.
    return fromDouble(std::fmod(doubleOf(a), doubleOf(b)));
}

// An empty result means there is no order: one side is null, or the kinds do not mix, such as a
// text and a number. Numbers of different kinds do mix, and so do Date and DateTime.
std::optional<int> ExpressionValue::compare(const QVariant& a, const QVariant& b) {
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    if (ka == Kind::Null || kb == Kind::Null)
        return std::nullopt;
    if (isNumber(ka) && isNumber(kb))
        return compareNumbers(a, b, ka, kb);
    if (ka == Kind::Text && kb == Kind::Text)
        return compareText(textOf(a), textOf(b));
    if (ka == Kind::Bool && kb == Kind::Bool)
        return threeWay(a.toBool(), b.toBool());
    const bool aDate = ka == Kind::Date || ka == Kind::DateTime;
    const bool bDate = kb == Kind::Date || kb == Kind::DateTime;
    if (aDate && bDate)
        return threeWay(dateTimeOf(a), dateTimeOf(b));
    if (ka == Kind::Time && kb == Kind::Time)
        return threeWay(a.toTime(), b.toTime());
    return std::nullopt;
}

// Only a bool counts as a condition; the number 1 gives an empty result just as null does.
std::optional<bool> ExpressionValue::toCondition(const QVariant& value) {
    if (kindOf(value) != Kind::Bool)
        return std::nullopt;
    return value.toBool();
}

QString ExpressionValue::toText(const QVariant& value) {
    switch (kindOf(value)) {
        case Kind::Null:
            return {};
        case Kind::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case Kind::Long:
            return string(value.toLongLong());
        case Kind::Decimal:
            return string(value.value<Decimal>());
        case Kind::Double:
            return string(value.toDouble());
        case Kind::Date:
            return string(value.toDate());
        case Kind::DateTime:
            return string(value.toDateTime());
        case Kind::Time:
            return string(value.toTime());
        case Kind::Text:
        case Kind::Other:
            break;
    }
    // Text comes back as it is, and any other type through QVariant's own conversion.
    return value.toString();
}

std::optional<Decimal> ExpressionValue::toDecimal(const QVariant& value) {
    switch (kindOf(value)) {
        case Kind::Long:
        case Kind::Decimal:
            try {
                return decimalOf(value);
            } catch (const std::overflow_error&) {
                return std::nullopt;
            }
        case Kind::Double:
            // The shortest digits that read back as the same double are used, so 0.1 becomes 0.1
            // and not the long binary fraction behind it. The f format keeps exponents out of the
            // text.
            return Decimal::fromString(
                QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest));
        default:
            return std::nullopt;
    }
}

std::optional<double> ExpressionValue::toDouble(const QVariant& value) {
    switch (kindOf(value)) {
        case Kind::Long:
            return double(value.toLongLong());
        case Kind::Decimal:
            return value.value<Decimal>().toDouble();
        case Kind::Double:
            return value.toDouble();
        default:
            return std::nullopt;
    }
}

std::optional<qint64> ExpressionValue::toLong(const QVariant& value) {
    switch (kindOf(value)) {
        case Kind::Long:
            return value.toLongLong();
        case Kind::Decimal:
            return value.value<Decimal>().toInt64();
        case Kind::Double: {
            // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The limit lies just
            // under 2^63, where the cast would become undefined, so a few doubles that would still
            // fit are refused as well.
            const double rounded = std::round(value.toDouble());
            if (std::fabs(rounded) >= 9.2e18)
                return std::nullopt;
            return qint64(rounded);
        }
        default:
            return std::nullopt;
    }
}

// True when normalized() would leave the value as it is. Both follow the same rules for null, Long
// and Double, so change them together.
bool ExpressionValue::isNormalized(const QVariant& value) {
    switch (kindOf(value)) {
        case Kind::Null:
            // A typed null or a null QString is still a valid variant and so does not count as
            // normalized.
            return !value.isValid();
        case Kind::Long:
            return value.userType() == QMetaType::LongLong;
        case Kind::Double:
            return value.userType() == QMetaType::Double;
        default:
            return true;
    }
}

// Leaves one storage type per number kind and one form of null: an int 5 becomes a qlonglong 5, a
// float becomes a double, and a null QString or an invalid date becomes an invalid variant. Other
// kinds pass through unchanged.
QVariant ExpressionValue::normalized(QVariant value) {
    const Kind kind = kindOf(value);
    if (kind == Kind::Null)
        return {};
    if (kind == Kind::Long && value.userType() != QMetaType::LongLong)
        return value.toLongLong();
    if (kind == Kind::Double && value.userType() != QMetaType::Double)
        return value.toDouble();
    return value;
}

}  // namespace platform
