#include "support/window/CategoryTree.h"

#include <gtest/gtest.h>

#include "platform/ui/TreeView.h"

namespace testsupport {

void chooseCategory(platform::TreeView& tree, const QString& label) {
    // Handles are small numbers handed out from 1; a shop's tree holds far fewer items.
    for (int handle = 1; handle <= 1000; ++handle) {
        platform::TreeViewItem item;
        if (tree.getItem(handle, item) == 1 && item.label == label) {
            tree.selectItem(handle);
            return;
        }
    }
    ADD_FAILURE() << "no category " << label.toStdString();
}

}  // namespace testsupport
