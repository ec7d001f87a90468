#include "support/window/Controls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QtTest/QTest>

#include "platform/dw/DataWindow.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/DropDownListBox.h"

namespace testsupport {

QStringList entries(const platform::DropDownListBox& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items.append(list.itemText(i));
    return items;
}

void leave(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

void moveOver(QWidget* bar, int y, Qt::MouseButtons held) {
    const QPointF local(10, y - bar->y());
    QMouseEvent move(QEvent::MouseMove, local, bar->mapToGlobal(local), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
}

namespace {

// A list whose cell editor has the focus is named with the row and column number of the cell.
QString controlOf(QWidget* window, QWidget* focused) {
    QWidget* control = focused;
    while (control && control->parentWidget() && control->parentWidget() != window)
        control = control->parentWidget();
    if (!control || control->parentWidget() != window)
        return QString();
    const auto* list = qobject_cast<platform::DataWindowControl*>(control);
    if (!list || focused == control)
        return control->objectName();
    return QStringLiteral("%1@%2.%3")
        .arg(control->objectName())
        .arg(list->getRow())
        .arg(list->dataWindow().getColumn());
}

}  // namespace

QStringList tabCycle(QWidget* window, bool forward, int limit) {
    const QString start = controlOf(window, QApplication::focusWidget());
    QStringList passed;
    for (int press = 0; press < limit; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        const QString now = controlOf(window, QApplication::focusWidget());
        if (now == start)
            break;
        passed.append(now);
    }
    return passed;
}

}  // namespace testsupport
