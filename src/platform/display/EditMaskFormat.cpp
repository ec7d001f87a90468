#include "platform/display/EditMaskFormat.h"

#include <algorithm>

#include <QDate>
#include <QRegularExpressionValidator>

#include "platform/sys/Host.h"
#include "platform/text/Decimal.h"
#include "platform/text/Strings.h"

namespace platform {

namespace {

bool isDateMask(const QString& mask) {
    return mask.contains(QLatin1Char('y'), Qt::CaseInsensitive) ||
           mask.contains(QLatin1Char('d'), Qt::CaseInsensitive);
}

// "yyyy/mm/dd" becomes the input mask "0000/00/00": a digit in every date place.
QString dateInputMask(const QString& mask) {
    QString input;
    for (QChar c : mask)
        input += QStringLiteral("ymdhsYMDHS").contains(c) ? QChar(QLatin1Char('0')) : c;
    return input;
}

const QString stepDateFormat = QStringLiteral("yyyy/MM/dd");

QRegularExpression numberPattern(int integerDigits, int decimals) {
    QString pattern = QStringLiteral("-?\\d{0,%1}").arg(integerDigits);
    if (decimals > 0)
        pattern += QStringLiteral("(\\.\\d{0,%1})?").arg(decimals);
    return QRegularExpression(pattern);
}

}  // namespace

EditMaskFormat::EditMaskFormat(const QString& mask) : mask_(mask) {
    if (isDateMask(mask))
        return;
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    integerDigits_ = int(point < 0 ? mask.size() : point);
    decimals_ = point < 0 ? 0 : int(mask.size() - point - 1);
}

const QString& EditMaskFormat::mask() const {
    return mask_;
}

bool EditMaskFormat::isDate() const {
    return isDateMask(mask_);
}

QString EditMaskFormat::inputMask() const {
    return isDate() ? dateInputMask(mask_) : QString();
}

QValidator* EditMaskFormat::makeValidator(QObject* parent) const {
    if (isDate())
        return nullptr;
    return new QRegularExpressionValidator(numberPattern(integerDigits_, decimals_), parent);
}

QString EditMaskFormat::stepped(const QString& text, int steps,
                                std::optional<std::pair<int, int>> range) const {
    if (isDate()) {
        const QDate date = QDate::fromString(text, stepDateFormat);
        return (date.isValid() ? date.addDays(steps) : host().today()).toString(stepDateFormat);
    }
    const QString typed = text.trimmed();
    Decimal value = dec(typed.isEmpty() ? QStringLiteral("0") : typed) + Decimal(steps);
    if (range)
        value = std::clamp(value, Decimal(range->first), Decimal(range->second));
    const QString format =
        decimals_ > 0 ? QStringLiteral("0.") + QString(decimals_, u'0') : QStringLiteral("0");
    return string(value, format);
}

std::optional<QString> EditMaskFormat::padded(const QString& text) const {
    if (decimals_ <= 0 || text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return QString::number(value, 'f', decimals_);
}

bool EditMaskFormat::isImpossibleDate(const QString& text) const {
    if (!isDate() || !std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    return !QDate::fromString(text, stepDateFormat).isValid();
}

}  // namespace platform
