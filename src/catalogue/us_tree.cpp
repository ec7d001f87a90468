#include "catalogue/us_tree.h"

#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/dw/DataWindow.h"
#include "platform/text/Strings.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/TreeView.h"
#include "signon/globals.h"

namespace {

constexpr int deepestLevel = 6;
constexpr int rootPicture = 1;

// Codes are unique, so the item whose data equals a code is found by the code alone: the same
// item a walk over the tree would find first, at constant cost instead of the tree's size.
using ItemOfCode = QHash<QString, int>;
// The items one level inserted, by code, as they are known before the next level needs them.
using LevelItems = std::vector<std::pair<QString, int>>;

// The first `bytes` bytes of a code, as the run-time's Left counts them; codes are digits, for
// which bytes and characters agree, so only other text pays for the byte count. Digits give a
// string over `code`'s own characters, valid while `code` is unchanged: it is only looked up.
QString leftBytes(const QString& code, int bytes) {
    for (const QChar c : code) {
        if (c.unicode() >= 0x80)
            return platform::left(code, bytes);
    }
    return QString::fromRawData(code.constData(), std::clamp<qsizetype>(bytes, 0, code.size()));
}

// Only a level that has rows below it needs its codes found: the deepest one never does.
void indexLevel(const LevelItems& level, ItemOfCode& itemOfCode) {
    itemOfCode.reserve(itemOfCode.size() + qsizetype(level.size()));
    for (const auto& [code, handle] : level)
        itemOfCode.insert(code, handle);
}

// A row's parent is an item of an earlier level: an item of this level whose code is as short as
// a parent code would have to be its own parent, so it never joins the tree.
void insertLevel(platform::TreeView& tv_1, platform::DataWindow& dw_list, int level, int root,
                 const ItemOfCode& itemOfCode, LevelItems& inserted) {
    const int idColumn = dw_list.columnIndex(QStringLiteral("id"));
    const int nameColumn = dw_list.columnIndex(QStringLiteral("yp_name"));
    const int parentLength = 2 * (level - 1);
    platform::TreeViewItem item;
    item.pictureIndex = item.selectedPictureIndex = level + 1;
    inserted.clear();
    inserted.reserve(size_t(dw_list.rowCount()));
    for (int row = 1; row <= dw_list.rowCount(); ++row) {
        const QString id = dw_list.getItemString(row, idColumn);
        const int parent = level == 1 ? root : itemOfCode.value(leftBytes(id, parentLength), -1);
        if (parent < 0)
            continue;
        item.label = dw_list.getItemString(row, nameColumn);
        item.data = id;
        inserted.emplace_back(id, tv_1.insertItemFirst(parent, item));
    }
}

}  // namespace

void us_tree(platform::TreeView& tv_1, platform::DataWindow& dw_list) {
    const platform::Pointer hourglass;
    // The old items are taken out of the view before they go, so it hears of one removal only;
    // the new items are built outside it, and it then takes the whole tree at once.
    tv_1.setRedraw(false);
    tv_1.deleteItem(0);
    const int root = tv_1.insertItemFirst(0, QStringLiteral("所有商品（双击打开）"), rootPicture);
    dw_list.setTransObject(globals().sqlca);
    ItemOfCode itemOfCode;
    LevelItems inserted;
    for (int level = 1; level <= deepestLevel; ++level) {
        if (dw_list.retrieve({2 * level}) < 1)
            break;
        indexLevel(inserted, itemOfCode);
        insertLevel(tv_1, dw_list, level, root, itemOfCode, inserted);
    }
    tv_1.setRedraw(true);
}
