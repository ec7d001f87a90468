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
// The controls of `window` the focus passes through as the operator presses Tab (`forward`)
// or Shift+Tab, from the focused control until it comes back there, by their object names; a
// list's cell editor counts as its list, named "dw_2@row.column" with the cell's row and column
// number. Stops after `limit` presses should the focus never come back.
QStringList tabCycle(QWidget* window, bool forward, int limit = 60);

}  // namespace testsupport
