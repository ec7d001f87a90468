#include "platform/ui/EditMask.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>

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

QRegularExpression numberPattern(int integerDigits, int decimals) {
    QString pattern = QStringLiteral("-?\\d{0,%1}").arg(integerDigits);
    if (decimals > 0)
        pattern += QStringLiteral("(\\.\\d{0,%1})?").arg(decimals);
    return QRegularExpression(pattern);
}

}  // namespace

EditMask::EditMask(const QString& name, const QString& mask, QWidget* parent)
    : SingleLineEdit(name, parent), mask_(mask) {
    if (isDateMask(mask)) {
        setInputMask(dateInputMask(mask));
        return;
    }
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? mask : mask.left(point);
    decimals_ = point < 0 ? 0 : int(mask.size() - point - 1);
    setValidator(
        new QRegularExpressionValidator(numberPattern(int(integerPart.size()), decimals_), this));
}

QString EditMask::mask() const {
    return mask_;
}

void EditMask::focusOutEvent(QFocusEvent* event) {
    padDecimals();
    SingleLineEdit::focusOutEvent(event);
}

// A number is shown with the mask's decimals once the field is left ("12" → "12.00").
void EditMask::padDecimals() {
    if (decimals_ <= 0 || text().isEmpty())
        return;
    bool ok = false;
    const double value = text().toDouble(&ok);
    if (!ok)
        return;
    const bool wasModified = isModified();
    setText(QString::number(value, 'f', decimals_));
    setModified(wasModified);
}

}  // namespace platform
