#include "platform/text/DateFormat.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberText.h"
#include "platform/text/Strings.h"

namespace platform {

namespace {

// Significant digits the run-time prints of an unformatted real and double.
constexpr int kRealDigits = 7;
constexpr int kDoubleDigits = 15;

QString plainDouble(double value, int significant) {
    const std::optional<NumberText> text = NumberText::ofDouble(value, significant);
    return text ? text->plain() : QString::number(value);
}

}  // namespace

QString string(qint64 value) {
    return QString::number(value);
}

QString string(float value) {
    return plainDouble(double(value), kRealDigits);
}

QString string(double value) {
    return plainDouble(value, kDoubleDigits);
}

QString string(const Decimal& value) {
    return NumberText::ofUnits(value.units(), value.scale()).plain();
}

QString string(qint64 value, const QString& format) {
    return NumberFormat(format).format(value);
}

QString string(double value, const QString& format) {
    return NumberFormat(format).format(value);
}

QString string(const Decimal& value, const QString& format) {
    return NumberFormat(format).format(value);
}

QString string(const QDate& value, const QString& format) {
    return value.isValid() ? DateFormat(format).format(value) : QString();
}

QString string(const QDateTime& value, const QString& format) {
    return value.isValid() ? DateFormat(format).format(value) : QString();
}

QString string(const QTime& value, const QString& format) {
    return value.isValid() ? DateFormat(format).format(value) : QString();
}

}  // namespace platform
