#include "support/window/ListMouse.h"

#include <QApplication>
#include <QMouseEvent>

#include "platform/dw/view/DataWindowControl.h"

namespace testsupport {

namespace {

void press(platform::DataWindowControl& list, int row, const char* column, Qt::MouseButton button,
           bool twice) {
    QWidget* target = list.viewport();
    const QPointF point(pointOf(list, row, column));
    const QPointF global = target->mapToGlobal(point);
    QMouseEvent down(QEvent::MouseButtonPress, point, global, button, button, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, point, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QApplication::sendEvent(target, &up);
    if (!twice)
        return;
    QMouseEvent again(QEvent::MouseButtonDblClick, point, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &again);
    QApplication::sendEvent(target, &up);
}

}  // namespace

QPoint pointOf(const platform::DataWindowControl& list, int row, const char* column) {
    if (row == headingRow)
        return QPoint(20, 8);
    if (row == belowLastRow)
        return QPoint(20, list.viewport()->height() - 4);
    return list.itemRect(row, QString::fromLatin1(column)).center();
}

void click(platform::DataWindowControl& list, int row, const char* column) {
    press(list, row, column, Qt::LeftButton, false);
}

void doubleClick(platform::DataWindowControl& list, int row, const char* column) {
    press(list, row, column, Qt::LeftButton, true);
}

void rightClick(platform::DataWindowControl& list, int row, const char* column) {
    press(list, row, column, Qt::RightButton, false);
}

}  // namespace testsupport
