/*
 * Exercises the TreeView widget through its handle-based interface: inserting, reading, changing,
 * finding, deleting, selecting and expanding items, then pictures, mouse events and switching
 * redraw off. Inserting returns a positive handle, and later calls name the item by it; 0 stands
 * for the level above the top items, and -1 reports failure or that nothing was found. Each test
 * builds its own small tree, so handles are not shared between tests. Signals are recorded as
 * strings in a list, which lets a test compare their order and arguments at once.
 */
#include <QIcon>
#include <QImage>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "platform/text/TextPrinters.h"
#include "platform/ui/StockPicture.h"
#include "platform/ui/TreeView.h"

using platform::TreeNavigation;
using platform::TreeView;
using platform::TreeViewItem;

namespace {

// Walks from the first child along the next-sibling links until findItem returns -1, so the labels
// come in display order. A parent without children gives an empty list.
QStringList childLabels(const TreeView& tree, int parent) {
    QStringList labels;
    for (int child = tree.findItem(TreeNavigation::ChildTreeItem, parent); child > 0;
         child = tree.findItem(TreeNavigation::NextTreeItem, child)) {
        TreeViewItem item;
        tree.getItem(child, item);
        labels.append(item.label);
    }
    return labels;
}

// The picture the view shows for a top-level item.
QIcon shownPicture(const TreeView& tree, int row) {
    // Goes through the model and not through getItem, because getItem reports the stored index
    // even when no picture belongs to it. The row is a position among the top-level items, not a
    // handle.
    return tree.model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
}

// Sets the normal and the selected picture to the same index, so selecting the item does not call
// for another picture.
TreeViewItem itemOf(const QString& label, const QVariant& data, int picture) {
    TreeViewItem item;
    item.label = label;
    item.data = data;
    item.pictureIndex = item.selectedPictureIndex = picture;
    return item;
}

// The children of root grow step by step: b; a, b; a, b, d; then the sorted insert puts c between
// b and d, and the last call places b2 directly after b. The count of 6 includes root.
TEST(TreeViewInsert, FirstLastSortAndAfterPlaceAmongSiblings) {
    TreeView tree(QStringLiteral("tv_1"));
    // Parent 0 makes this a top-level item.
    const int root = tree.insertItemLast(0, QStringLiteral("root"), 1);
    const int b = tree.insertItemFirst(root, QStringLiteral("b"), 2);
    tree.insertItemFirst(root, QStringLiteral("a"), 2);
    tree.insertItemLast(root, QStringLiteral("d"), 2);
    tree.insertItemSort(root, QStringLiteral("c"), 2);
    tree.insertItem(root, b, QStringLiteral("b2"), 2);
    EXPECT_EQ(childLabels(tree, root), QStringList({"a", "b", "b2", "c", "d"}));
    EXPECT_EQ(tree.itemCount(), 6);
}

TEST(TreeViewInsert, UnknownParentOrSiblingFails) {
    TreeView tree(QStringLiteral("tv_1"));
    const int root = tree.insertItemLast(0, QStringLiteral("root"), 1);
    const int other = tree.insertItemLast(0, QStringLiteral("other"), 1);
    EXPECT_EQ(tree.insertItemFirst(99, QStringLiteral("x"), 1), -1);
    // The sibling exists but stands at the top level and not under root, so the pair does not fit
    // together and the insert is refused.
    EXPECT_EQ(tree.insertItem(root, other, QStringLiteral("x"), 1), -1);
    // The refused inserts must leave no item behind.
    EXPECT_EQ(tree.itemCount(), 2);
}

TEST(TreeViewItems, GetItemReportsWhatWasInsertedAndWhereItStands) {
    TreeView tree(QStringLiteral("tv_1"));
    // Picture indexes count from 1 in the order of these calls, so Custom039! is 1 and Tables! is
    // 2.
    tree.addPicture(QStringLiteral("Custom039!"));
    tree.addPicture(QStringLiteral("Tables!"));
    const int root = tree.insertItemFirst(0, QStringLiteral("所有商品（双击打开）"), 1);
    const int child = tree.insertItemFirst(root, itemOf(QStringLiteral("显卡"), "1211", 2));

    TreeViewItem item;
    ASSERT_EQ(tree.getItem(root, item), 1);
    EXPECT_EQ(item.itemHandle, root);
    // Levels count from 1 for top-level items.
    EXPECT_EQ(item.level, 1);
    // Tells whether the item has children at the time of the call; root got one just above.
    EXPECT_TRUE(item.children);
    EXPECT_TRUE(item.data.isNull()) << "an item inserted by label has no data";
    EXPECT_EQ(item.pictureIndex, 1);
    EXPECT_EQ(item.selectedPictureIndex, 1);

    ASSERT_EQ(tree.getItem(child, item), 1);
    EXPECT_EQ(item.level, 2);
    EXPECT_FALSE(item.children);
    EXPECT_EQ(item.label, QStringLiteral("显卡"));
    EXPECT_EQ(item.data.toString(), QStringLiteral("1211"));
    EXPECT_EQ(item.pictureIndex, 2);
    // A handle that was never given out is reported by the return value.
    EXPECT_EQ(tree.getItem(12345, item), -1);
}

TEST(TreeViewItems, SetItemChangesLabelDataAndPicture) {
    TreeView tree(QStringLiteral("tv_1"));
    const int handle = tree.insertItemLast(0, QStringLiteral("old"), 1);
    // The data is a number here and a string in the test above, so items have to keep whatever
    // variant they are given.
    ASSERT_EQ(tree.setItem(handle, itemOf(QStringLiteral("new"), 7, 3)), 1);
    TreeViewItem item;
    tree.getItem(handle, item);
    EXPECT_EQ(item.label, QStringLiteral("new"));
    EXPECT_EQ(item.data.toInt(), 7);
    EXPECT_EQ(item.pictureIndex, 3);
}

// The tree is root with the children a and b, and a1 below a. Sibling steps stay within one parent
// and end in -1, whereas visible steps cross levels and depend on what is expanded.
TEST(TreeViewNavigation, FindsSiblingsParentChildAndVisibleItems) {
    TreeView tree(QStringLiteral("tv_1"));
    const int root = tree.insertItemLast(0, QStringLiteral("root"), 1);
    const int a = tree.insertItemLast(root, QStringLiteral("a"), 2);
    const int b = tree.insertItemLast(root, QStringLiteral("b"), 2);
    const int a1 = tree.insertItemLast(a, QStringLiteral("a1"), 3);

    EXPECT_EQ(tree.findItem(TreeNavigation::RootTreeItem, 0), root);
    EXPECT_EQ(tree.findItem(TreeNavigation::ChildTreeItem, root), a);
    EXPECT_EQ(tree.findItem(TreeNavigation::NextTreeItem, a), b);
    EXPECT_EQ(tree.findItem(TreeNavigation::NextTreeItem, b), -1);
    EXPECT_EQ(tree.findItem(TreeNavigation::PreviousTreeItem, b), a);
    EXPECT_EQ(tree.findItem(TreeNavigation::PreviousTreeItem, a), -1);
    EXPECT_EQ(tree.findItem(TreeNavigation::ParentTreeItem, a1), a);
    EXPECT_EQ(tree.findItem(TreeNavigation::ParentTreeItem, root), -1);
    EXPECT_EQ(tree.findItem(TreeNavigation::ChildTreeItem, b), -1);
    EXPECT_EQ(tree.findItem(TreeNavigation::NextTreeItem, 999), -1);
    // Inserting items makes none of them current; that takes a selection.
    EXPECT_EQ(tree.findItem(TreeNavigation::CurrentTreeItem, 0), -1);
    EXPECT_EQ(tree.findItem(TreeNavigation::DropHighlightTreeItem, 0), -1);

    // Collapsed items hide their children from the visible order.
    EXPECT_EQ(tree.findItem(TreeNavigation::NextVisibleTreeItem, root), -1);
    // Opening root shows a and b, but a is still closed, so the step from a goes straight to b.
    tree.expandItem(root);
    EXPECT_EQ(tree.findItem(TreeNavigation::NextVisibleTreeItem, root), a);
    EXPECT_EQ(tree.findItem(TreeNavigation::NextVisibleTreeItem, a), b);
    // Now a1 stands between a and b, and both the step down from a and the step up from b must
    // meet it.
    tree.expandItem(a);
    EXPECT_EQ(tree.findItem(TreeNavigation::NextVisibleTreeItem, a), a1);
    EXPECT_EQ(tree.findItem(TreeNavigation::PreviousVisibleTreeItem, b), a1);
}

TEST(TreeViewDelete, RemovesTheItemWithEverythingBelowIt) {
    TreeView tree(QStringLiteral("tv_1"));
    const int root = tree.insertItemLast(0, QStringLiteral("root"), 1);
    const int a = tree.insertItemLast(root, QStringLiteral("a"), 2);
    const int a1 = tree.insertItemLast(a, QStringLiteral("a1"), 3);
    const int b = tree.insertItemLast(root, QStringLiteral("b"), 2);

    ASSERT_EQ(tree.deleteItem(a), 1);
    TreeViewItem item;
    EXPECT_EQ(tree.getItem(a, item), -1);
    // a1 was never deleted by name; its handle goes with its parent.
    EXPECT_EQ(tree.getItem(a1, item), -1);
    EXPECT_EQ(tree.findItem(TreeNavigation::ChildTreeItem, root), b);
    // Root and b remain.
    EXPECT_EQ(tree.itemCount(), 2);
    EXPECT_EQ(tree.deleteItem(a), -1);

    // Handle 0 clears the whole tree, as all items lie below it.
    ASSERT_EQ(tree.deleteItem(0), 1);
    EXPECT_EQ(tree.itemCount(), 0);
    EXPECT_EQ(tree.findItem(TreeNavigation::RootTreeItem, 0), -1);
    // Handles are not given out again.
    EXPECT_GT(tree.insertItemLast(0, QStringLiteral("again"), 1), b);
}

// Each selection gives a selectionchanging and then a selectionchanged, both with the old and the
// new handle.
TEST(TreeViewSelection, ChangingThenChangedWithOldAndNewHandle) {
    TreeView tree(QStringLiteral("tv_1"));
    const int root = tree.insertItemLast(0, QStringLiteral("root"), 1);
    const int a = tree.insertItemLast(root, QStringLiteral("a"), 2);
    QStringList events;
    QObject::connect(&tree, &TreeView::selectionchanging, [&](int from, int to) {
        events << QStringLiteral("changing %1 %2").arg(from).arg(to);
    });
    QObject::connect(&tree, &TreeView::selectionchanged, [&](int from, int to) {
        events << QStringLiteral("changed %1 %2").arg(from).arg(to);
    });

    ASSERT_EQ(tree.selectItem(root), 1);
    ASSERT_EQ(tree.selectItem(a), 1);
    // The first pair starts from 0, since nothing was selected before.
    EXPECT_EQ(events, QStringList({QStringLiteral("changing 0 %1").arg(root),
                                   QStringLiteral("changed 0 %1").arg(root),
                                   QStringLiteral("changing %1 %2").arg(root).arg(a),
                                   QStringLiteral("changed %1 %2").arg(root).arg(a)}));
    EXPECT_EQ(tree.findItem(TreeNavigation::CurrentTreeItem, 0), a);
    TreeViewItem item;
    tree.getItem(a, item);
    EXPECT_TRUE(item.selected);

    events.clear();
    // Deleting the selected item clears the current one without emitting either signal.
    tree.deleteItem(0);
    EXPECT_TRUE(events.isEmpty()) << events.join(u',').toStdString();
    EXPECT_EQ(tree.findItem(TreeNavigation::CurrentTreeItem, 0), -1);
}

TEST(TreeViewExpand, ExpandAllOpensEveryItemBelowAndRemembersIt) {
    TreeView tree(QStringLiteral("tv_1"));
    const int root = tree.insertItemLast(0, QStringLiteral("root"), 1);
    const int a = tree.insertItemLast(root, QStringLiteral("a"), 2);
    const int a1 = tree.insertItemLast(a, QStringLiteral("a1"), 3);
    tree.insertItemLast(a1, QStringLiteral("a11"), 4);

    TreeViewItem item;
    tree.getItem(a, item);
    EXPECT_FALSE(item.expanded);
    // expandedOnce starts false, like expanded; the difference shows only after collapsing.
    EXPECT_FALSE(item.expandedOnce);

    ASSERT_EQ(tree.expandAll(root), 1);
    // a11 is left out because it has no children to open.
    for (int handle : {root, a, a1}) {
        tree.getItem(handle, item);
        EXPECT_TRUE(item.expanded) << handle;
    }
    // Collapsing resets expanded but leaves expandedOnce set, so the two flags must not be merged.
    tree.collapseItem(a);
    tree.getItem(a, item);
    EXPECT_FALSE(item.expanded);
    EXPECT_TRUE(item.expandedOnce);
}

TEST(TreeViewPictures, IndexesBeyondThePictureListShowNone) {
    TreeView tree(QStringLiteral("tv_1"));
    for (const char* name : {"Custom039!", "Tables!", "Custom053!", "Custom052!"})
        tree.addPicture(QString::fromLatin1(name));
    EXPECT_EQ(tree.pictureCount(), 4);
    const int shown = tree.insertItemLast(0, QStringLiteral("level 3"), 4);
    // Four pictures are registered, so index 4 is the last one with a picture and 5 is just beyond
    // it.
    const int none = tree.insertItemLast(0, QStringLiteral("level 4"), 5);
    EXPECT_FALSE(shownPicture(tree, 0).isNull());
    EXPECT_TRUE(shownPicture(tree, 1).isNull());
    TreeViewItem item;
    tree.getItem(none, item);
    EXPECT_EQ(item.pictureIndex, 5) << "the index is kept even without a picture";
    EXPECT_GT(shown, 0);
}

// Each stock picture of the category trees is a drawing of its own, not a blank tile.
TEST(TreeViewPictures, StockPicturesAreDistinctDrawings) {
    QList<QImage> images;
    for (const char* name : {"Custom039!", "Tables!", "SelectTable!", "Custom053!", "Custom052!"}) {
        // All images get the same size and pixel format, so that comparing two of them is a
        // comparison of their pixels.
        const QImage image = platform::stockPicture(QString::fromLatin1(name))
                                 .pixmap(32)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        // Counts the pixels that are not fully transparent. At a device pixel ratio of 1 the image
        // has 32 * 32 = 1024 pixels, so about a tenth must be painted.
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(painted, 100) << name;
        // Compares with the pictures drawn so far, which covers each pair once.
        for (const QImage& other : images)
            EXPECT_NE(image, other) << name;
        images.append(image);
    }
}

// The operator's click selects the item, then reports it; a double-click opens it.
TEST(TreeViewEvents, ClickSelectsAndReportsTheHandle) {
    TreeView tree(QStringLiteral("tv_1"));
    tree.resize(200, 200);
    const int root = tree.insertItemLast(0, QStringLiteral("root"), 1);
    tree.insertItemLast(root, QStringLiteral("a"), 2);
    // Size and show come before visualRect below, so that the row has a place in a laid-out view.
    tree.show();
    QStringList events;
    QObject::connect(&tree, &TreeView::selectionchanged,
                     [&](int, int to) { events << QStringLiteral("changed %1").arg(to); });
    QObject::connect(&tree, &TreeView::clicked,
                     [&](int handle) { events << QStringLiteral("clicked %1").arg(handle); });
    QObject::connect(&tree, &TreeView::doubleclicked,
                     [&](int handle) { events << QStringLiteral("doubleclicked %1").arg(handle); });
    // visualRect gives viewport coordinates, which is why the mouse events go to the viewport and
    // not to the tree itself.
    const QPoint point = tree.visualRect(tree.model()->index(0, 0)).center();

    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, point);
    // The order matters: a handler of clicked can rely on the item already being selected.
    EXPECT_EQ(events, QStringList({QStringLiteral("changed %1").arg(root),
                                   QStringLiteral("clicked %1").arg(root)}));
    events.clear();
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, point);
    // The list is searched and not compared whole, since a double-click can also report clicks.
    EXPECT_TRUE(events.contains(QStringLiteral("doubleclicked %1").arg(root)))
        << events.join(u',').toStdString();
    TreeViewItem item;
    tree.getItem(root, item);
    // Nothing else in this test expands root, so the double-click did it.
    EXPECT_TRUE(item.expanded);
}

// With redraw off the tree keeps working on items the view does not hold; switched back on, it
// shows them with the expansion and the selection they had and have gained meanwhile.
TEST(TreeViewRedraw, ItemsBuiltOffScreenKeepExpansionAndSelection) {
    TreeView tree(QStringLiteral("tv_1"));
    const int root = tree.insertItemLast(0, QStringLiteral("root"), 1);
    const int a = tree.insertItemLast(root, QStringLiteral("a"), 2);
    tree.insertItemLast(a, QStringLiteral("a1"), 3);
    tree.expandItem(root);
    tree.selectItem(a);

    // From here the model is empty, and the calls below must be answered from the items kept
    // outside the view.
    tree.setRedraw(false);
    EXPECT_EQ(tree.model()->rowCount(), 0) << "the view holds nothing while redraw is off";
    const int b = tree.insertItemFirst(root, QStringLiteral("b"), 2);
    const int top = tree.insertItemLast(0, QStringLiteral("top"), 1);
    tree.insertItemFirst(b, QStringLiteral("b1"), 3);
    // Expanding has to be remembered for an item that the view has never shown.
    tree.expandItem(b);
    EXPECT_EQ(tree.findItem(TreeNavigation::RootTreeItem, 0), root);
    EXPECT_EQ(tree.findItem(TreeNavigation::NextTreeItem, root), top);
    EXPECT_EQ(tree.findItem(TreeNavigation::PreviousTreeItem, top), root);
    EXPECT_EQ(tree.findItem(TreeNavigation::ChildTreeItem, root), b);
    EXPECT_EQ(tree.findItem(TreeNavigation::CurrentTreeItem, 0), a);
    // Root is expanded, but with redraw off no item is visible, so there is no next visible one.
    EXPECT_EQ(tree.findItem(TreeNavigation::NextVisibleTreeItem, root), -1);
    TreeViewItem item;
    tree.getItem(b, item);
    EXPECT_TRUE(item.expanded);
    EXPECT_TRUE(item.expandedOnce);
    tree.getItem(a, item);
    EXPECT_TRUE(item.selected);

    tree.setRedraw(true);
    // Two top-level rows come back: root and the item added meanwhile.
    EXPECT_EQ(tree.model()->rowCount(), 2);
    EXPECT_EQ(childLabels(tree, root), QStringList({"b", "a"}));
    EXPECT_EQ(tree.findItem(TreeNavigation::CurrentTreeItem, 0), a);
    for (int handle : {root, b}) {
        tree.getItem(handle, item);
        EXPECT_TRUE(item.expanded) << handle;
    }
    tree.getItem(a, item);
    // a has a child but was never expanded, so restoring the view must not open it.
    EXPECT_FALSE(item.expanded);
    // b was put in front of a, so it directly follows the open root.
    EXPECT_EQ(tree.findItem(TreeNavigation::NextVisibleTreeItem, root), b);
}

// Selects, deletes and clears entirely with redraw off, then checks that switching it on brings
// back neither the old items nor their selection.
TEST(TreeViewRedraw, SelectionAndDeletionWhileOff) {
    TreeView tree(QStringLiteral("tv_1"));
    const int root = tree.insertItemLast(0, QStringLiteral("root"), 1);
    const int a = tree.insertItemLast(root, QStringLiteral("a"), 2);
    QStringList events;
    QObject::connect(&tree, &TreeView::selectionchanged, [&](int from, int to) {
        events << QStringLiteral("changed %1 %2").arg(from).arg(to);
    });

    tree.setRedraw(false);
    tree.selectItem(a);
    // selectionchanged is emitted at once, not held back until redraw is on.
    EXPECT_EQ(events, QStringList({QStringLiteral("changed 0 %1").arg(a)}));
    tree.deleteItem(a);
    // The selected item is gone, so the current handle must be dropped with it.
    EXPECT_EQ(tree.findItem(TreeNavigation::CurrentTreeItem, 0), -1);
    tree.deleteItem(0);
    EXPECT_EQ(tree.itemCount(), 0);
    EXPECT_EQ(tree.findItem(TreeNavigation::RootTreeItem, 0), -1);
    const int again = tree.insertItemLast(0, QStringLiteral("again"), 1);
    tree.setRedraw(true);
    EXPECT_EQ(tree.model()->rowCount(), 1);
    EXPECT_EQ(tree.findItem(TreeNavigation::RootTreeItem, 0), again);
    EXPECT_EQ(tree.findItem(TreeNavigation::CurrentTreeItem, 0), -1);
    // The single event is the selection of a; deleting it, clearing the tree and rebuilding the
    // view added none.
    EXPECT_EQ(events.size(), 1) << "switching redraw selects nothing";
    // Clearing with redraw off does not restart the handles either.
    EXPECT_GT(again, root);
}

}  // namespace
