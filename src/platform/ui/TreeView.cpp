#include "platform/ui/TreeView.h"

#include <QFileInfo>

#include "platform/ui/ControlName.h"
#include "platform/ui/StockPicture.h"

namespace platform {

namespace {

constexpr int iconPixels = 32;

QIcon pictureFile(const QString& name) {
    QString path = name;
    path.replace(u'\\', u'/');
    return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}

// An item inserted by its label alone: no data, one picture whether selected or not.
TreeViewItem labelled(const QString& label, int pictureIndex) {
    TreeViewItem item;
    item.label = label;
    item.pictureIndex = item.selectedPictureIndex = pictureIndex;
    return item;
}

}  // namespace

TreeView::TreeView(const QString& name, QWidget* parent)
    : QTreeView(parent), items_(new TreeModel(this)) {
    nameControl(this, name);
    setModel(items_);
    setHeaderHidden(true);
    setSelectionMode(SingleSelection);
    setUniformRowHeights(true);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit clicked(TreeModel::handleOf(index)); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit doubleclicked(TreeModel::handleOf(index)); });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        items_->item(TreeModel::handleOf(index))->expandedOnce = true;
    });
}

int TreeView::addPicture(const QString& name) {
    pictures_.append(name.endsWith(u'!') ? stockPicture(name) : pictureFile(name));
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
    return insertItemFirst(parent, labelled(label, pictureIndex));
}

int TreeView::insertItemFirst(int parent, const TreeViewItem& item) {
    return place(parent, item, 0);
}

int TreeView::insertItemLast(int parent, const QString& label, int pictureIndex) {
    return insertItemLast(parent, labelled(label, pictureIndex));
}

int TreeView::insertItemLast(int parent, const TreeViewItem& item) {
    return place(parent, item, -1);
}

int TreeView::insertItemSort(int parent, const QString& label, int pictureIndex) {
    return insertItemSort(parent, labelled(label, pictureIndex));
}

int TreeView::insertItemSort(int parent, const TreeViewItem& item) {
    const int index = sortedIndex(parent, item.label);
    return index < 0 ? -1 : place(parent, item, index);
}

int TreeView::insertItem(int parent, int after, const QString& label, int pictureIndex) {
    return insertItem(parent, after, labelled(label, pictureIndex));
}

int TreeView::insertItem(int parent, int after, const TreeViewItem& item) {
    const TreeModel::Item* sibling = items_->item(after);
    if ((parent != 0 && !items_->item(parent)) || !sibling || sibling->parent != parent)
        return -1;
    return place(parent, item, items_->rowOf(after) + 1);
}

int TreeView::deleteItem(int handle) {
    if (handle != 0 && !items_->item(handle))
        return -1;
    quiet_ = true;
    if (handle != 0) {
        items_->remove(handle);
    } else {
        items_->clear();
        currentHandle_ = 0;
    }
    quiet_ = false;
    return 1;
}

int TreeView::findItem(TreeNavigation navigation, int handle) const {
    const TreeModel::Item* from = items_->item(handle);
    const bool shown = items_->isShown();
    int found = 0;
    switch (navigation) {
        case TreeNavigation::RootTreeItem:
            found = items_->children(0).value(0);
            break;
        case TreeNavigation::FirstVisibleTreeItem:
            if (shown) {
                found = TreeModel::handleOf(indexAt(QPoint(0, 0)));
                if (found == 0)
                    found = items_->children(0).value(0);
            }
            break;
        case TreeNavigation::CurrentTreeItem:
            found = currentHandle();
            break;
        case TreeNavigation::DropHighlightTreeItem:
            break;
        case TreeNavigation::NextTreeItem:
        case TreeNavigation::PreviousTreeItem:
            if (from)
                found = sibling(handle, navigation == TreeNavigation::NextTreeItem ? 1 : -1);
            break;
        case TreeNavigation::ParentTreeItem:
            found = from ? from->parent : 0;
            break;
        case TreeNavigation::ChildTreeItem:
            found = from ? from->children.value(0) : 0;
            break;
        case TreeNavigation::NextVisibleTreeItem:
            if (from && shown)
                found = TreeModel::handleOf(indexBelow(items_->indexOf(handle)));
            break;
        case TreeNavigation::PreviousVisibleTreeItem:
            if (from && shown)
                found = TreeModel::handleOf(indexAbove(items_->indexOf(handle)));
            break;
    }
    return found > 0 ? found : -1;
}

int TreeView::getItem(int handle, TreeViewItem& item) const {
    const TreeModel::Item* found = items_->item(handle);
    if (!found)
        return -1;
    item.itemHandle = handle;
    item.level = 1;
    for (int parent = found->parent; parent != 0; parent = items_->item(parent)->parent)
        ++item.level;
    item.children = !found->children.isEmpty();
    item.expanded = expansion(handle);
    item.expandedOnce = found->expandedOnce;
    item.selected = handle == currentHandle();
    item.label = found->label;
    item.data = found->data;
    item.pictureIndex = found->pictureIndex;
    item.selectedPictureIndex = found->selectedPictureIndex;
    return 1;
}

int TreeView::setItem(int handle, const TreeViewItem& item) {
    TreeModel::Item* target = items_->item(handle);
    if (!target)
        return -1;
    target->label = item.label;
    target->data = item.data;
    target->pictureIndex = item.pictureIndex;
    target->selectedPictureIndex = item.selectedPictureIndex;
    target->picture = icon(item.pictureIndex, item.selectedPictureIndex);
    items_->changed(handle);
    return 1;
}

int TreeView::selectItem(int handle) {
    if (!items_->item(handle))
        return -1;
    if (items_->isShown()) {
        setCurrentIndex(items_->indexOf(handle));
    } else if (handle != currentHandle_) {
        const int oldHandle = currentHandle_;
        currentHandle_ = handle;
        emit selectionchanging(oldHandle, handle);
        emit selectionchanged(oldHandle, handle);
    }
    return 1;
}

int TreeView::expandItem(int handle) {
    if (!items_->item(handle))
        return -1;
    setExpansion(handle, true);
    return 1;
}

int TreeView::expandAll(int handle) {
    if (!items_->item(handle))
        return -1;
    QList<int> pending{handle};
    while (!pending.isEmpty()) {
        const int next = pending.takeLast();
        setExpansion(next, true);
        pending.append(items_->children(next));
    }
    return 1;
}

int TreeView::collapseItem(int handle) {
    if (!items_->item(handle))
        return -1;
    setExpansion(handle, false);
    return 1;
}

int TreeView::itemCount() const {
    return items_->count();
}

void TreeView::setRedraw(bool on) {
    if (on == items_->isShown())
        return;
    if (on)
        attach();
    else
        detach();
}

// The item is filled before it joins the tree, so the view hears of it once.
int TreeView::place(int parent, const TreeViewItem& item, int index) {
    if (parent != 0 && !items_->item(parent))
        return -1;
    TreeModel::Item created;
    created.label = item.label;
    created.data = item.data;
    created.pictureIndex = item.pictureIndex;
    created.selectedPictureIndex = item.selectedPictureIndex;
    created.picture = icon(item.pictureIndex, item.selectedPictureIndex);
    return items_->insert(parent, index, std::move(created));
}

int TreeView::sortedIndex(int parent, const QString& label) const {
    if (parent != 0 && !items_->item(parent))
        return -1;
    const QList<int>& siblings = items_->children(parent);
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        if (QString::compare(items_->item(siblings[i])->label, label, Qt::CaseInsensitive) > 0)
            return int(i);
    }
    return int(siblings.size());
}

// The sibling `step` places after the item, or 0.
int TreeView::sibling(int handle, int step) const {
    const QList<int>& siblings = items_->children(items_->item(handle)->parent);
    return siblings.value(items_->rowOf(handle) + step);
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

int TreeView::currentHandle() const {
    const int handle = items_->isShown() ? TreeModel::handleOf(currentIndex()) : currentHandle_;
    return items_->item(handle) ? handle : 0;
}

bool TreeView::expansion(int handle) const {
    return items_->isShown() ? isExpanded(items_->indexOf(handle)) : items_->item(handle)->expanded;
}

void TreeView::setExpansion(int handle, bool expanded) {
    if (items_->isShown()) {
        setExpanded(items_->indexOf(handle), expanded);
        return;
    }
    TreeModel::Item* target = items_->item(handle);
    target->expanded = expanded;
    if (expanded)
        target->expandedOnce = true;
}

// A view that is shown no items forgets their expansion and its current item, so both are
// kept with the items until they are shown again. Only an item with children has an expansion
// to keep.
void TreeView::detach() {
    currentHandle_ = TreeModel::handleOf(currentIndex());
    for (int handle = items_->firstHandle(); handle <= items_->lastHandle(); ++handle) {
        TreeModel::Item* kept = items_->item(handle);
        if (kept)
            kept->expanded = !kept->children.isEmpty() && isExpanded(items_->indexOf(handle));
    }
    quiet_ = true;
    items_->setShown(false);
    quiet_ = false;
}

void TreeView::attach() {
    quiet_ = true;
    items_->setShown(true);
    for (int handle = items_->firstHandle(); handle <= items_->lastHandle(); ++handle) {
        TreeModel::Item* kept = items_->item(handle);
        if (kept && kept->expanded && !kept->children.isEmpty())
            setExpanded(items_->indexOf(handle), true);
    }
    setCurrentIndex(items_->indexOf(currentHandle_));
    currentHandle_ = 0;
    quiet_ = false;
}

void TreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (quiet_ || !current.isValid())
        return;
    const int oldHandle = TreeModel::handleOf(previous);
    const int newHandle = TreeModel::handleOf(current);
    emit selectionchanging(oldHandle, newHandle);
    emit selectionchanged(oldHandle, newHandle);
}

}  // namespace platform
