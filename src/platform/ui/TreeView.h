#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QTreeView>
#include <QVariant>

#include "platform/ui/TreeModel.h"

namespace platform {

// What findItem looks for, relative to the handle it is given (the run-time's TreeNavigation).
enum class TreeNavigation {
    RootTreeItem,
    NextTreeItem,
    PreviousTreeItem,
    ParentTreeItem,
    ChildTreeItem,
    FirstVisibleTreeItem,
    NextVisibleTreeItem,
    PreviousVisibleTreeItem,
    CurrentTreeItem,
    DropHighlightTreeItem,
};

// One item as getItem reads it and an insert or setItem writes it. Pictures are indexes (from
// 1) into the tree's picture list; an index without a picture shows none.
struct TreeViewItem {
    // Read only: the item's handle, its depth (1 for the top level), whether it has child
    // items, is expanded, has ever been expanded, and is the selected item.
    int itemHandle = 0;
    int level = 0;
    bool children = false;
    bool expanded = false;
    bool expandedOnce = false;
    bool selected = false;

    QString label;
    // Null unless set; an item inserted with a label and a picture has none.
    QVariant data;
    int pictureIndex = 0;
    int selectedPictureIndex = 0;
};

// A tree view with the run-time's item API: items are reached by handles (whole numbers from
// 1, never reused while the control lives); a call on a handle that is no item fails with -1.
// Items come and go only through this API; the view's model is for showing them.
//
// Events: clicked and doubleclicked with the item's handle; selectionchanging then
// selectionchanged whenever another item becomes the selected one, by the operator or by
// selectItem (never when items are deleted or redraw is switched).
class TreeView : public QTreeView {
    Q_OBJECT
  public:
    explicit TreeView(const QString& name, QWidget* parent = nullptr);

    // Appends a picture: a stock picture name ("Custom039!") or a file relative to the working
    // directory. Returns its index, from 1.
    int addPicture(const QString& name);
    int pictureCount() const;
    void deletePictures();

    // Inserts an item under `parent` (0: the top level) and returns its handle, or -1 when
    // `parent` is no item. First and last place it before or after its siblings, sort by label
    // among them, and insertItem right after the sibling `after`.
    int insertItemFirst(int parent, const QString& label, int pictureIndex);
    int insertItemFirst(int parent, const TreeViewItem& item);
    int insertItemLast(int parent, const QString& label, int pictureIndex);
    int insertItemLast(int parent, const TreeViewItem& item);
    int insertItemSort(int parent, const QString& label, int pictureIndex);
    int insertItemSort(int parent, const TreeViewItem& item);
    int insertItem(int parent, int after, const QString& label, int pictureIndex);
    int insertItem(int parent, int after, const TreeViewItem& item);

    // Removes the item with everything below it; handle 0 removes every item. 1, or -1.
    int deleteItem(int handle);
    // The handle found, or -1. The handle is ignored for RootTreeItem (the first top-level
    // item), FirstVisibleTreeItem and CurrentTreeItem; nothing is ever drop-highlighted.
    int findItem(TreeNavigation navigation, int handle) const;
    // 1 with `item` filled, or -1.
    int getItem(int handle, TreeViewItem& item) const;
    // Takes the label, data and pictures of `item`. 1, or -1.
    int setItem(int handle, const TreeViewItem& item);

    int selectItem(int handle);
    int expandItem(int handle);
    // Expands the item and every item below it.
    int expandAll(int handle);
    int collapseItem(int handle);
    // Number of items in the tree.
    int itemCount() const;

    // The run-time's SetRedraw. While off, the view is shown no items, so inserting many costs
    // no screen work; every call works as usual, except that the visible-item navigations find
    // nothing. Switching it on shows the items again with the expansion and the selection they
    // have.
    void setRedraw(bool on);

  signals:
    void clicked(int handle);
    void doubleclicked(int handle);
    void selectionchanging(int oldHandle, int newHandle);
    void selectionchanged(int oldHandle, int newHandle);

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    int place(int parent, const TreeViewItem& item, int index);
    int sortedIndex(int parent, const QString& label) const;
    int sibling(int handle, int step) const;
    QIcon icon(int pictureIndex, int selectedPictureIndex) const;
    int currentHandle() const;
    bool expansion(int handle) const;
    void setExpansion(int handle, bool expanded);
    void detach();
    void attach();

    TreeModel* items_;
    QList<QIcon> pictures_;
    mutable QHash<quint64, QIcon> icons_;
    // True while the tree changes its items itself: no selection events then.
    bool quiet_ = false;
    // While redraw is off: the selected item.
    int currentHandle_ = 0;
};

}  // namespace platform
