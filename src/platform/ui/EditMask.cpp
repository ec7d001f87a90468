#include "platform/ui/EditMask.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "platform/sys/Host.h"

namespace platform {

namespace {

const int spinWidth = 14;

// The sheet or top-level window that `widget` lies in.
const QWidget* ownWindow(const QWidget* widget) {
    while (widget && !widget->isWindow() && !qobject_cast<const QMdiSubWindow*>(widget))
        widget = widget->parentWidget();
    return widget;
}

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

}  // namespace

EditMask::EditMask(const QString& name, const QString& mask, QWidget* parent)
    : SingleLineEdit(name, parent), format_(mask) {
    setInputMask(format_.inputMask());
    setValidator(format_.makeValidator(this));
}

QString EditMask::mask() const {
    return format_.mask();
}

bool EditMask::isDate() const {
    return format_.isDate();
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
        button->setAccessibleName(steps > 0 ? QStringLiteral("增加") : QStringLiteral("减少"));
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
    setText(format_.stepped(text(), steps, spinRange_));
    emit textEdited(text());
    setChanged(true);
}

void EditMask::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !acceptDate())
        return;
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

// Only a move inside the field's window is held up: the focus going to a popup, another window
// or another sheet of the frame, or the window closing, is not.
void EditMask::focusOutEvent(QFocusEvent* event) {
    const QWidget* now = QApplication::focusWidget();
    const bool inWindow =
        event->reason() != Qt::PopupFocusReason && now && ownWindow(now) == ownWindow(this);
    if (inWindow && !acceptDate()) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    padDecimals();
    SingleLineEdit::focusOutEvent(event);
}

bool EditMask::acceptDate() {
    if (warning_ || !format_.isImpossibleDate(text()))
        return true;
    warning_ = true;
    host().messageBox(QStringLiteral("提示"), QStringLiteral("日期格式为：年/月/日 如 2004/05/12"),
                      Icon::Exclamation);
    setFocus(Qt::OtherFocusReason);
    selectAll();
    warning_ = false;
    return false;
}

// A number is shown with the mask's decimals once the field is left ("12" → "12.00").
void EditMask::padDecimals() {
    const std::optional<QString> shown = format_.padded(text());
    if (!shown)
        return;
    const bool wasChanged = isChanged();
    setText(*shown);
    setChanged(wasChanged);
}

}  // namespace platform
