#include "platform/ui/EditMask.h"

#include <algorithm>

#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>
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

const int spinWidth = 14;

// A small filled triangle pointing up or down, the face of a spin button.
QIcon arrowIcon(bool up) {
    QPixmap pixmap(7, 4);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 60));
    painter.drawPolygon(up ? QPolygonF({{0, 4}, {7, 4}, {3.5, 0}})
                           : QPolygonF({{0, 0}, {7, 0}, {3.5, 4}}));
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

// Two stacked buttons inside the field's right edge, as a spin control draws them.
void EditMask::setSpin(bool on) {
    if (on == hasSpin())
        return;
    if (!on) {
        delete spinButtons_;
        spinButtons_ = nullptr;
        setTextMargins(0, 0, 0, 0);
        return;
    }
    spinButtons_ = new QWidget(this);
    auto* column = new QVBoxLayout(spinButtons_);
    column->setContentsMargins(0, 1, 1, 1);
    column->setSpacing(0);
    for (const int steps : {1, -1}) {
        auto* button = new QToolButton(spinButtons_);
        button->setIcon(arrowIcon(steps > 0));
        button->setIconSize(QSize(7, 4));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        connect(button, &QToolButton::clicked, this, [this, steps] {
            if (!isReadOnly())
                stepBy(steps);
        });
        column->addWidget(button);
    }
    setTextMargins(0, 0, spinWidth, 0);
    placeSpinButtons();
    spinButtons_->show();
}

bool EditMask::hasSpin() const {
    return spinButtons_ != nullptr;
}

void EditMask::resizeEvent(QResizeEvent* event) {
    SingleLineEdit::resizeEvent(event);
    placeSpinButtons();
}

void EditMask::placeSpinButtons() {
    if (spinButtons_)
        spinButtons_->setGeometry(width() - spinWidth - 1, 0, spinWidth, height());
}

void EditMask::setSpinRange(int minimum, int maximum) {
    spinRange_ = std::pair(minimum, maximum);
}

void EditMask::stepBy(int steps) {
    if (isDate()) {
        const QDate date = QDate::fromString(text(), stepDateFormat);
        setText((date.isValid() ? date.addDays(steps) : host().today()).toString(stepDateFormat));
    } else {
        const QString typed = text().trimmed();
        Decimal value = dec(typed.isEmpty() ? QStringLiteral("0") : typed) + Decimal(steps);
        if (spinRange_)
            value = std::clamp(value, Decimal(spinRange_->first), Decimal(spinRange_->second));
        const QString format =
            decimals_ > 0 ? QStringLiteral("0.") + QString(decimals_, u'0') : QStringLiteral("0");
        setText(string(value, format));
    }
    emit textEdited(text());
    setChanged(true);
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
    const bool wasChanged = isChanged();
    setText(QString::number(value, 'f', decimals_));
    setChanged(wasChanged);
}

}  // namespace platform
