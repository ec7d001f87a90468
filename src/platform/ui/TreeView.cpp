#include "platform/ui/TreeView.h"

#include <QFileInfo>

#include "platform/ui/ControlName.h"
#include "platform/ui/TreePicture.h"

namespace platform {

namespace {

enum Role {
    HandleRole = Qt::UserRole,
    DataRole,
    PictureRole,
    SelectedPictureRole,
    ExpandedOnceRole,
};

constexpr int iconPixels = 32;

QIcon pictureFile(const QString& name) {
    QString path = name;
    path.replace(u'\\', u'/');
    return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}

int levelOf(const QTreeWidgetItem* item) {
    int level = 0;
    for (; item; item = item->parent())
        ++level;
    return level;
}

}  // namespace

TreeView::TreeView(const QString& name, QWidget* parent) : QTreeWidget(parent) {
    nameField(this, name);
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(SingleSelection);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::currentItemChanged, this, &TreeView::currentChanged);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { emit clicked(handleOf(item)); });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { emit doubleclicked(handleOf(item)); });
    connect(this, &QTreeWidget::itemExpanded, this,
            [](QTreeWidgetItem* item) { item->setData(0, ExpandedOnceRole, true); });
}

TreeView::~TreeView() = default;

int TreeView::addPicture(const QString& name) {
    pictures_.append(name.endsWith(u'!') ? treePicture(name) : pictureFile(name));
    icons_.clear();
    return pictures_.size();
}

int TreeView::pictureCount() const {
    return pictures_.size();
}

void TreeView::deletePictures() {
    pictures_.clear();
    icons_.clear();
}

int TreeView::insertItemFirst(int parent, const QString& label, int pictureIndex) {
    TreeViewItem item;
    item.label = label;
    item.pictureIndex = item.selectedPictureIndex = pictureIndex;
    return insertItemFirst(parent, item);
}

int TreeView::insertItemFirst(int parent, const TreeViewItem& item) {
    return place(parent, item, 0);
}

int TreeView::insertItemLast(int parent, const QString& label, int pictureIndex) {
    TreeViewItem item;
    item.label = label;
    item.pictureIndex = item.selectedPictureIndex = pictureIndex;
    return insertItemLast(parent, item);
}

int TreeView::insertItemLast(int parent, const TreeViewItem& item) {
    return place(parent, item, -1);
}

int TreeView::insertItemSort(int parent, const QString& label, int pictureIndex) {
    TreeViewItem item;
    item.label = label;
    item.pictureIndex = item.selectedPictureIndex = pictureIndex;
    return insertItemSort(parent, item);
}

int TreeView::insertItemSort(int parent, const TreeViewItem& item) {
    const int index = sortedIndex(parent, item.label);
    return index < 0 ? -1 : place(parent, item, index);
}

int TreeView::insertItem(int parent, int after, const QString& label, int pictureIndex) {
    TreeViewItem item;
    item.label = label;
    item.pictureIndex = item.selectedPictureIndex = pictureIndex;
    return insertItem(parent, after, item);
}

int TreeView::insertItem(int parent, int after, const TreeViewItem& item) {
    bool ok = false;
    QTreeWidgetItem* under = parentItem(parent, ok);
    QTreeWidgetItem* sibling = this->item(after);
    if (!ok || !sibling || sibling->parent() != under)
        return -1;
    const int index = under ? under->indexOfChild(sibling) : indexOfTopLevelItem(sibling);
    return place(parent, item, index + 1);
}

int TreeView::deleteItem(int handle) {
    QTreeWidgetItem* target = handle == 0 ? nullptr : item(handle);
    if (handle != 0 && !target)
        return -1;
    deleting_ = true;
    if (target) {
        forget(target);
        delete target;
    } else {
        items_.clear();
        clear();
    }
    deleting_ = false;
    return 1;
}

int TreeView::findItem(TreeNavigation navigation, int handle) const {
    QTreeWidgetItem* from = item(handle);
    QTreeWidgetItem* found = nullptr;
    switch (navigation) {
        case TreeNavigation::RootTreeItem:
            found = topLevelItem(0);
            break;
        case TreeNavigation::FirstVisibleTreeItem:
            found = itemAt(0, 0);
            if (!found)
                found = topLevelItem(0);
            break;
        case TreeNavigation::CurrentTreeItem:
            found = currentItem();
            break;
        case TreeNavigation::DropHighlightTreeItem:
            break;
        case TreeNavigation::NextTreeItem:
        case TreeNavigation::PreviousTreeItem: {
            if (!from)
                break;
            QTreeWidgetItem* up = from->parent();
            const int step = navigation == TreeNavigation::NextTreeItem ? 1 : -1;
            const int index = (up ? up->indexOfChild(from) : indexOfTopLevelItem(from)) + step;
            found = up ? up->child(index) : topLevelItem(index);
            break;
        }
        case TreeNavigation::ParentTreeItem:
            found = from ? from->parent() : nullptr;
            break;
        case TreeNavigation::ChildTreeItem:
            found = from ? from->child(0) : nullptr;
            break;
        case TreeNavigation::NextVisibleTreeItem:
            found = from ? itemBelow(from) : nullptr;
            break;
        case TreeNavigation::PreviousVisibleTreeItem:
            found = from ? itemAbove(from) : nullptr;
            break;
    }
    return found ? handleOf(found) : -1;
}

int TreeView::getItem(int handle, TreeViewItem& item) const {
    const QTreeWidgetItem* found = this->item(handle);
    if (!found)
        return -1;
    item.itemHandle = handle;
    item.level = levelOf(found);
    item.children = found->childCount() > 0;
    item.expanded = found->isExpanded();
    item.expandedOnce = found->data(0, ExpandedOnceRole).toBool();
    item.selected = found == currentItem();
    item.label = found->text(0);
    item.data = found->data(0, DataRole);
    item.pictureIndex = found->data(0, PictureRole).toInt();
    item.selectedPictureIndex = found->data(0, SelectedPictureRole).toInt();
    return 1;
}

int TreeView::setItem(int handle, const TreeViewItem& item) {
    QTreeWidgetItem* found = this->item(handle);
    if (!found)
        return -1;
    found->setText(0, item.label);
    found->setData(0, DataRole, item.data);
    found->setData(0, PictureRole, item.pictureIndex);
    found->setData(0, SelectedPictureRole, item.selectedPictureIndex);
    found->setIcon(0, icon(item.pictureIndex, item.selectedPictureIndex));
    return 1;
}

int TreeView::selectItem(int handle) {
    QTreeWidgetItem* found = item(handle);
    if (!found)
        return -1;
    setCurrentItem(found);
    return 1;
}

int TreeView::expandItem(int handle) {
    QTreeWidgetItem* found = item(handle);
    if (!found)
        return -1;
    found->setExpanded(true);
    return 1;
}

int TreeView::expandAll(int handle) {
    QTreeWidgetItem* found = item(handle);
    if (!found)
        return -1;
    QList<QTreeWidgetItem*> pending{found};
    while (!pending.isEmpty()) {
        QTreeWidgetItem* next = pending.takeLast();
        next->setExpanded(true);
        for (int i = 0; i < next->childCount(); ++i)
            pending.append(next->child(i));
    }
    return 1;
}

int TreeView::collapseItem(int handle) {
    QTreeWidgetItem* found = item(handle);
    if (!found)
        return -1;
    found->setExpanded(false);
    return 1;
}

int TreeView::itemCount() const {
    return items_.size();
}

QTreeWidgetItem* TreeView::item(int handle) const {
    return items_.value(handle, nullptr);
}

int TreeView::handleOf(const QTreeWidgetItem* item) const {
    return item ? item->data(0, HandleRole).toInt() : 0;
}

QTreeWidgetItem* TreeView::parentItem(int parent, bool& ok) const {
    QTreeWidgetItem* found = parent == 0 ? nullptr : item(parent);
    ok = parent == 0 || found;
    return found;
}

// The item is filled before it joins the tree, so the view hears of it once.
int TreeView::place(int parent, const TreeViewItem& item, int index) {
    bool ok = false;
    QTreeWidgetItem* under = parentItem(parent, ok);
    if (!ok)
        return -1;
    auto* created = new QTreeWidgetItem;
    const int handle = ++lastHandle_;
    created->setText(0, item.label);
    created->setData(0, HandleRole, handle);
    created->setData(0, DataRole, item.data);
    created->setData(0, PictureRole, item.pictureIndex);
    created->setData(0, SelectedPictureRole, item.selectedPictureIndex);
    created->setIcon(0, icon(item.pictureIndex, item.selectedPictureIndex));
    const int count = under ? under->childCount() : topLevelItemCount();
    if (index < 0 || index > count)
        index = count;
    if (under)
        under->insertChild(index, created);
    else
        insertTopLevelItem(index, created);
    items_.insert(handle, created);
    return handle;
}

int TreeView::sortedIndex(int parent, const QString& label) const {
    bool ok = false;
    const QTreeWidgetItem* under = parentItem(parent, ok);
    if (!ok)
        return -1;
    const int count = under ? under->childCount() : topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem* sibling = under ? under->child(i) : topLevelItem(i);
        if (QString::compare(sibling->text(0), label, Qt::CaseInsensitive) > 0)
            return i;
    }
    return count;
}

QIcon TreeView::icon(int pictureIndex, int selectedPictureIndex) const {
    const quint64 key = (quint64(quint32(pictureIndex)) << 32) | quint32(selectedPictureIndex);
    const auto cached = icons_.constFind(key);
    if (cached != icons_.constEnd())
        return *cached;
    const auto picture = [this](int index) {
        return index >= 1 && index <= pictures_.size() ? pictures_.at(index - 1) : QIcon();
    };
    const QIcon normal = picture(pictureIndex);
    const QIcon selected = picture(selectedPictureIndex);
    QIcon combined;
    if (!normal.isNull() || !selected.isNull()) {
        QPixmap blank(iconPixels, iconPixels);
        blank.fill(Qt::transparent);
        combined.addPixmap(normal.isNull() ? blank : normal.pixmap(iconPixels), QIcon::Normal);
        combined.addPixmap(selected.isNull() ? blank : selected.pixmap(iconPixels),
                           QIcon::Selected);
    }
    icons_.insert(key, combined);
    return combined;
}

void TreeView::forget(QTreeWidgetItem* item) {
    items_.remove(handleOf(item));
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
}

void TreeView::currentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    if (deleting_ || !current)
        return;
    const int oldHandle = handleOf(previous);
    const int newHandle = handleOf(current);
    emit selectionchanging(oldHandle, newHandle);
    emit selectionchanged(oldHandle, newHandle);
}

}  // namespace platform
