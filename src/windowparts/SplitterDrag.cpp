#include "windowparts/SplitterDrag.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/Placement.h"

SplitterDrag::SplitterDrag(QWidget* bar, platform::DataWindowControl* upper,
                           platform::DataWindowControl* lower, QList<QWidget*> strip, Rule rule,
                           QObject* parent)
    : QObject(parent),
      bar_(bar),
      upper_(upper),
      lower_(lower),
      strip_(std::move(strip)),
      rule_(rule) {
    bar_->installEventFilter(this);
}

void SplitterDrag::place(QWidget* control, const QRect& units) {
    places_.insert(control, units);
    platform::placeUnits(control, units.x(), units.y(), units.width(), units.height());
}

QRect SplitterDrag::placeOf(QWidget* control) const {
    return places_.value(control);
}

void SplitterDrag::setStripOffset(QWidget* control, int offset) {
    stripOffsets_.insert(control, offset);
}

void SplitterDrag::step(int pointerY, bool leftButtonDown) {
    if (!leftButtonDown)
        return;
    const QRect upper = placeOf(upper_);
    const QRect lower = placeOf(lower_);
    const int highest = rule_.upperGap + kMinimumHeight;
    const int lowest = lower.y() + lower.height() - rule_.lowerOffset - kMinimumHeight;
    const int previous = placeOf(bar_).y();
    setTop(bar_, std::clamp(pointerY, highest, std::max(highest, lowest)));
    if (upper.y() + upper.height() >= previous)
        return;
    const int kkk = placeOf(bar_).y();
    setHeight(upper_, kkk - rule_.upperGap);
    if (rule_.repaintUpper)
        upper_->setRedraw(true);
    setTop(lower_, kkk + rule_.lowerOffset);
    setHeight(lower_, lower.height() - (kkk + rule_.lowerOffset - lower.y()));
    for (QWidget* control : strip_)
        setTop(control, kkk + stripOffsets_.value(control));
}

bool SplitterDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched == bar_ && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        const QPoint inWindow = bar_->mapToParent(move->position().toPoint());
        step(platform::pixelsToUnitsY(inWindow.y()), move->buttons() & Qt::LeftButton);
    }
    return QObject::eventFilter(watched, event);
}

void SplitterDrag::setTop(QWidget* control, int y) {
    QRect place = placeOf(control);
    place.moveTop(y);
    this->place(control, place);
}

void SplitterDrag::setHeight(QWidget* control, int height) {
    QRect place = placeOf(control);
    place.setHeight(height);
    this->place(control, place);
}
