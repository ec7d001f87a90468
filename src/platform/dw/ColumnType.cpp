#include "platform/dw/ColumnType.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/db/Dialect.h"
#include "platform/db/WholeNumber.h"
#include "platform/text/Decimal.h"
#include "platform/text/Strings.h"

namespace platform {

namespace {

bool isWhole(const QVariant& value) {
    return isWholeNumber(value.metaType());
}

bool isFloat(const QVariant& value) {
    const int id = value.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

bool isDecimal(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<Decimal>();
}

bool decimalFits(const Decimal& value, int scale) {
    static constexpr qint64 kLimit = [] {
        qint64 limit = 1;
        for (int i = 0; i < Dialect::decimalPrecision; ++i)
            limit *= 10;
        return limit;
    }();
    try {
        const Decimal stored = value.round(scale);
        return stored.units() > -kLimit && stored.units() < kLimit;
    } catch (const std::overflow_error&) {
        return false;
    }
}

QDate dateFromText(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const char* format : {"yyyy/MM/dd", "yyyy-MM-dd", "yyyy/M/d", "yyyy-M-d"}) {
        const QDate date = QDate::fromString(trimmed, QString::fromLatin1(format));
        if (date.isValid())
            return date;
    }
    return {};
}

QDateTime dateTimeFromText(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const char* format : {"yyyy/MM/dd hh:mm:ss", "yyyy-MM-dd hh:mm:ss", "yyyy/MM/dd hh:mm",
                               "yyyy-MM-ddThh:mm:ss"}) {
        const QDateTime value = QDateTime::fromString(trimmed, QString::fromLatin1(format));
        if (value.isValid())
            return value;
    }
    const QDate date = dateFromText(trimmed);
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

QString textOf(const QVariant& value) {
    if (isDecimal(value))
        return value.value<Decimal>().toString();
    if (isWhole(value))
        return string(value.toLongLong());
    if (isFloat(value))
        return string(value.toDouble());
    if (value.metaType().id() == QMetaType::QDate)
        return string(value.toDate());
    if (value.metaType().id() == QMetaType::QDateTime)
        return string(value.toDateTime());
    return value.toString();
}

std::optional<Decimal> decimalOf(const QVariant& value, int scale) {
    try {
        if (isDecimal(value))
            return value.value<Decimal>();
        if (isWhole(value) || value.metaType().id() == QMetaType::Bool)
            return Decimal(value.toLongLong());
        if (isFloat(value))
            return Decimal::fromDouble(value.toDouble(), scale);
        return checkedDec(value.toString());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QVariant> longOf(const QVariant& value) {
    if (isWhole(value) || value.metaType().id() == QMetaType::Bool)
        return QVariant(value.toLongLong());
    if (isFloat(value)) {
        const double rounded = std::round(value.toDouble());
        if (!std::isfinite(rounded) || std::fabs(rounded) > 9.2e18)
            return std::nullopt;
        return QVariant(static_cast<qint64>(rounded));
    }
    const std::optional<Decimal> number = decimalOf(value, 0);
    if (!number)
        return std::nullopt;
    return QVariant(number->toInt64());
}

std::optional<QVariant> doubleOf(const QVariant& value) {
    if (isDecimal(value))
        return QVariant(value.value<Decimal>().toDouble());
    if (isWhole(value) || isFloat(value) || value.metaType().id() == QMetaType::Bool)
        return QVariant(value.toDouble());
    const QString text = value.toString();
    if (!isNumber(text))
        return std::nullopt;
    return QVariant(toDouble(text));
}

std::optional<QVariant> dateOf(const QVariant& value) {
    const int id = value.metaType().id();
    if (id == QMetaType::QDate)
        return value;
    if (id == QMetaType::QDateTime)
        return QVariant(value.toDateTime().date());
    if (id != QMetaType::QString)
        return std::nullopt;
    const QDate date = dateFromText(value.toString());
    return date.isValid() ? std::optional<QVariant>(QVariant(date)) : std::nullopt;
}

std::optional<QVariant> dateTimeOf(const QVariant& value) {
    const int id = value.metaType().id();
    if (id == QMetaType::QDateTime)
        return value;
    if (id == QMetaType::QDate)
        return QVariant(QDateTime(value.toDate(), QTime(0, 0)));
    if (id != QMetaType::QString)
        return std::nullopt;
    const QDateTime dateTime = dateTimeFromText(value.toString());
    return dateTime.isValid() ? std::optional<QVariant>(QVariant(dateTime)) : std::nullopt;
}

}  // namespace

std::optional<ColumnType> ColumnType::parse(const QString& text) {
    static const QRegularExpression sized(
        QStringLiteral("^\\s*(char|decimal)\\s*\\(\\s*(\\d{1,4})\\s*\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = sized.match(text);
    if (match.hasMatch()) {
        const bool isChar = match.captured(1).compare(u"char", Qt::CaseInsensitive) == 0;
        const int size = match.captured(2).toInt();
        if ((isChar && size < 1) || (!isChar && size > Decimal::kMaxScale))
            return std::nullopt;
        return ColumnType{isChar ? Kind::Char : Kind::Decimal, size};
    }
    const QString name = text.trimmed().toLower();
    if (name == u"long")
        return ColumnType{Kind::Long, 0};
    if (name == u"number")
        return ColumnType{Kind::Number, 0};
    if (name == u"date")
        return ColumnType{Kind::Date, 0};
    if (name == u"datetime")
        return ColumnType{Kind::DateTime, 0};
    return std::nullopt;
}

QString ColumnType::toString() const {
    switch (kind) {
        case Kind::Char:
            return QStringLiteral("char(%1)").arg(size);
        case Kind::Decimal:
            return QStringLiteral("decimal(%1)").arg(size);
        case Kind::Long:
            return QStringLiteral("long");
        case Kind::Number:
            return QStringLiteral("number");
        case Kind::Date:
            return QStringLiteral("date");
        case Kind::DateTime:
            return QStringLiteral("datetime");
    }
    return {};
}

std::optional<QVariant> ColumnType::convert(const QVariant& value) const {
    if (value.isNull())
        return QVariant();
    switch (kind) {
        case Kind::Char:
            return QVariant(textOf(value));
        case Kind::Decimal: {
            const std::optional<Decimal> number = decimalOf(value, size);
            return number ? std::optional<QVariant>(number->toVariant()) : std::nullopt;
        }
        case Kind::Long:
            return longOf(value);
        case Kind::Number:
            return doubleOf(value);
        case Kind::Date:
            return dateOf(value);
        case Kind::DateTime:
            return dateTimeOf(value);
    }
    return std::nullopt;
}

std::optional<QVariant> ColumnType::fromText(const QString& text) const {
    if (kind == Kind::Char)
        return QVariant(text.isNull() ? QStringLiteral("") : text);
    if (text.trimmed().isEmpty())
        return QVariant();
    return convert(QVariant(text));
}

bool ColumnType::bounded() const {
    switch (kind) {
        case Kind::Decimal:
        case Kind::Long:
        case Kind::Number:
            return true;
        case Kind::Char:
        case Kind::Date:
        case Kind::DateTime:
            return false;
    }
    return false;
}

bool ColumnType::fits(const QVariant& value) const {
    if (value.isNull())
        return true;
    switch (kind) {
        case Kind::Decimal:
            return isDecimal(value) && decimalFits(value.value<Decimal>(), size);
        case Kind::Long: {
            bool whole = false;
            const qlonglong number = value.toLongLong(&whole);
            return whole && number >= std::numeric_limits<qint32>::min() &&
                   number <= std::numeric_limits<qint32>::max();
        }
        case Kind::Number:
            return std::isfinite(value.toDouble());
        case Kind::Char:
        case Kind::Date:
        case Kind::DateTime:
            return true;
    }
    return true;
}

}  // namespace platform
