#pragma once

#include <QString>
#include <QVariant>

#include <cstring>
#include <optional>

#include "platform/text/Decimal.h"

namespace platform {

// The value rules of the expression language, over the QVariants that expressions produce: null,
// bool, qint64, Decimal, double, QString, QDate, QDateTime and QTime (a context's int columns are
// taken as qint64). Null in arithmetic or concatenation gives null; so does division by zero and a
// type the operation does not take.
class ExpressionValue {
  public:
    enum class Kind { Null, Bool, Long, Decimal, Double, Text, Date, DateTime, Time, Other };

    static Kind kindOf(const QVariant& value);
    static bool isNumber(Kind kind) {
        return kind == Kind::Long || kind == Kind::Decimal || kind == Kind::Double;
    }

    // Whole numbers stay whole while they fit (then double); a decimal operand keeps the sum
    // exact; a double operand makes the result double. Text + anything is concatenation, the
    // other operand written as string() writes it.
    static QVariant add(const QVariant& a, const QVariant& b);
    static QVariant subtract(const QVariant& a, const QVariant& b);
    static QVariant multiply(const QVariant& a, const QVariant& b);
    // A quotient of whole numbers that does not come out even is a Decimal.
    static QVariant divide(const QVariant& a, const QVariant& b);
    static QVariant power(const QVariant& a, const QVariant& b);
    static QVariant negate(const QVariant& a);
    // Remainder with the sign of the dividend.
    static QVariant mod(const QVariant& a, const QVariant& b);

    // -1, 0 or 1; nullopt when either side is null or the two do not compare (text with a
    // number). Numbers compare by value across their kinds; text by its GBK bytes (so "A" < "a",
    // and Chinese text in GB2312 order, which is pinyin order for the common characters); equal
    // text is exactly equal text.
    static std::optional<int> compare(const QVariant& a, const QVariant& b);

    // A condition: the bool, or nullopt for null and for anything that is not a bool.
    static std::optional<bool> toCondition(const QVariant& value);

    // As the run-time's String() without a format; null gives a null QString.
    static QString toText(const QVariant& value);
    // Numbers only (a double by its shortest text); nullopt for anything else.
    static std::optional<Decimal> toDecimal(const QVariant& value);
    static std::optional<double> toDouble(const QVariant& value);
    // A number rounded half away from zero to a whole number; nullopt for anything else.
    static std::optional<qint64> toLong(const QVariant& value);
    // A whole number as qint64, a double as double, a typed null as null; others unchanged.
    static QVariant normalized(QVariant value);
    // True when normalized() would give `value` unchanged.
    static bool isNormalized(const QVariant& value);
    // The QString inside a Text value, without a copy.
    static const QString& textOf(const QVariant& value);
    // The same characters (QString's ==, without its general comparison).
    static bool sameText(const QString& a, const QString& b) {
        return a.size() == b.size() && std::memcmp(a.constData(), b.constData(),
                                                   std::size_t(a.size()) * sizeof(QChar)) == 0;
    }
    // As compare() == 0; text by plain equality.
    static std::optional<bool> equals(const QVariant& a, const QVariant& b);
};

}  // namespace platform
