#include "support/window/Controls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>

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

}  // namespace testsupport
