#include "platform/ui/EditMask.h"

#include <QAction>
#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QWheelEvent>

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

// A small filled triangle pointing up or down, the face of a spin button.
QIcon arrowIcon(bool up) {
    QPixmap pixmap(9, 9);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 60));
    painter.drawPolygon(up ? QPolygonF({{1, 7}, {8, 7}, {4.5, 2}})
                           : QPolygonF({{1, 2}, {8, 2}, {4.5, 7}}));
    return QIcon(pixmap);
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

bool EditMask::isDate() const {
    return isDateMask(mask_);
}

void EditMask::setSpin(bool on) {
    if (on == hasSpin())
        return;
    if (!on) {
        qDeleteAll(spinActions_);
        spinActions_.clear();
        return;
    }
    for (const int steps : {-1, 1}) {
        QAction* action = addAction(arrowIcon(steps > 0), QLineEdit::TrailingPosition);
        connect(action, &QAction::triggered, this, [this, steps] {
            if (!isReadOnly())
                stepBy(steps);
        });
        spinActions_.append(action);
    }
}

bool EditMask::hasSpin() const {
    return !spinActions_.isEmpty();
}

void EditMask::stepBy(int steps) {
    if (isDate()) {
        const QDate date = QDate::fromString(text(), stepDateFormat);
        setText((date.isValid() ? date.addDays(steps) : host().today()).toString(stepDateFormat));
    } else {
        const QString typed = text().trimmed();
        const Decimal value = dec(typed.isEmpty() ? QStringLiteral("0") : typed);
        const QString format =
            decimals_ > 0 ? QStringLiteral("0.") + QString(decimals_, u'0') : QStringLiteral("0");
        setText(string(value + Decimal(steps), format));
    }
    setModified(true);
    emit textEdited(text());
}

void EditMask::keyPressEvent(QKeyEvent* event) {
    if (hasSpin() && !isReadOnly() &&
        (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        stepBy(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    SingleLineEdit::keyPressEvent(event);
}

void EditMask::wheelEvent(QWheelEvent* event) {
    if (!hasSpin() || isReadOnly() || event->angleDelta().y() == 0) {
        SingleLineEdit::wheelEvent(event);
        return;
    }
    stepBy(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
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
