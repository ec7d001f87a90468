#pragma once

#include <QString>

namespace platform {
class TreeView;
}

namespace testsupport {

// Selects the item labelled `label` in a window's category tree as the operator does; fails the
// test when there is none.
void chooseCategory(platform::TreeView& tree, const QString& label);

}  // namespace testsupport
