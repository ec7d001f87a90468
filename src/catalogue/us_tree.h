#pragma once

namespace platform {
class DataWindow;
class TreeView;
}  // namespace platform

// The category tree fill that every window showing the part categories runs as its user event
// us_tree. Empties `tv_1`, inserts the root item "所有商品（双击打开）" (picture 1, no data), binds
// `dw_list` (DataWindow object dw_list) to sqlca and reads lxb one level at a time, level code
// 2, 4, ... 12, stopping at the first level without rows. Each row becomes an item labelled
// yp_name with its id as data and picture level + 1, inserted as the first child of the item
// whose data is the first 2 x (level - 1) characters of its id (the root for level 1); a row
// whose parent is not in the tree is left out, and with it its descendants. Within every
// parent the items thus stand in the reverse of the retrieval order. Nothing is expanded or
// selected afterwards, and no message is shown.
void us_tree(platform::TreeView& tv_1, platform::DataWindow& dw_list);
