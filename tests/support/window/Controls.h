#pragma once

#include <QStringList>
#include <Qt>

class QWidget;

namespace platform {
class DropDownListBox;
}

namespace testsupport {

// The entries of a drop-down list, in their order.
QStringList entries(const platform::DropDownListBox& list);
// Moves the focus out of `field` as the operator's Tab does, so that it reports its change.
void leave(QWidget* field);
// Moves the mouse over `bar` to the height `y` of the window with `held` pressed, as the
// operator drags a splitter bar.
void moveOver(QWidget* bar, int y, Qt::MouseButtons held);

}  // namespace testsupport
