#include "platform/ui/TreeView.h"

#include <QFileInfo>

#include "platform/ui/ControlName.h"
#include "platform/ui/StockPicture.h"

namespace platform {

namespace {

// Every item of the tree, holding the run-time's properties itself: the view asks it for its
// label and picture, so a new item costs no allocation beyond its own.
class TreeItem : public QTreeWidgetItem {
  public:
    explicit TreeItem(int handle) : QTreeWidgetItem(UserType), handle(handle) {}

    QVariant data(int column, int role) const override {
        if (column != 0)
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
            return label;
        if (role == Qt::DecorationRole)
            return picture.isNull() ? QVariant() : QVariant(picture);
        return QTreeWidgetItem::data(column, role);
    }

    void changed() { emitDataChanged(); }

    const int handle;
    QString label;
    QIcon picture;
    QVariant itemData;
    int pictureIndex = 0;
    int selectedPictureIndex = 0;
    bool expandedOnce = false;
};

TreeItem* treeItem(QTreeWidgetItem* item) {
    return static_cast<TreeItem*>(item);
}

const TreeItem* treeItem(const QTreeWidgetItem* item) {
    return static_cast<const TreeItem*>(item);
}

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
            [](QTreeWidgetItem* item) { treeItem(item)->expandedOnce = true; });
}

TreeView::~TreeView() {
    qDeleteAll(detached_);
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
    const QTreeWidgetItem* under = parentItem(parent, ok);
    const QTreeWidgetItem* sibling = this->item(after);
    if (!ok || !sibling || sibling->parent() != under)
        return -1;
    return place(parent, item, indexOf(under, sibling) + 1);
}

int TreeView::deleteItem(int handle) {
    QTreeWidgetItem* target = handle == 0 ? nullptr : item(handle);
    if (handle != 0 && !target)
        return -1;
    quiet_ = true;
    if (target) {
        forget(target);
        if (!redraw_)
            detached_.removeOne(target);
        delete target;
    } else {
        items_.clear();
        firstHandle_ = lastHandle_ + 1;
        itemCount_ = 0;
        qDeleteAll(detached_);
        detached_.clear();
        expandedHandles_.clear();
        currentHandle_ = 0;
        clear();
    }
    quiet_ = false;
    return 1;
}

int TreeView::findItem(TreeNavigation navigation, int handle) const {
    QTreeWidgetItem* from = item(handle);
    QTreeWidgetItem* found = nullptr;
    switch (navigation) {
        case TreeNavigation::RootTreeItem:
            found = childAt(nullptr, 0);
            break;
        case TreeNavigation::FirstVisibleTreeItem:
            found = redraw_ ? itemAt(0, 0) : nullptr;
            if (!found && redraw_)
                found = topLevelItem(0);
            break;
        case TreeNavigation::CurrentTreeItem:
            return currentHandle() > 0 ? currentHandle() : -1;
        case TreeNavigation::DropHighlightTreeItem:
            break;
        case TreeNavigation::NextTreeItem:
        case TreeNavigation::PreviousTreeItem:
            if (from) {
                const int step = navigation == TreeNavigation::NextTreeItem ? 1 : -1;
                found = childAt(from->parent(), indexOf(from->parent(), from) + step);
            }
            break;
        case TreeNavigation::ParentTreeItem:
            found = from ? from->parent() : nullptr;
            break;
        case TreeNavigation::ChildTreeItem:
            found = from ? from->child(0) : nullptr;
            break;
        case TreeNavigation::NextVisibleTreeItem:
            found = from && redraw_ ? itemBelow(from) : nullptr;
            break;
        case TreeNavigation::PreviousVisibleTreeItem:
            found = from && redraw_ ? itemAbove(from) : nullptr;
            break;
    }
    return found ? handleOf(found) : -1;
}

int TreeView::getItem(int handle, TreeViewItem& item) const {
    const QTreeWidgetItem* found = this->item(handle);
    if (!found)
        return -1;
    const TreeItem* source = treeItem(found);
    item.itemHandle = handle;
    item.level = levelOf(found);
    item.children = found->childCount() > 0;
    item.expanded = isExpanded(handle, found);
    item.expandedOnce = source->expandedOnce;
    item.selected = handle == currentHandle();
    item.label = source->label;
    item.data = source->itemData;
    item.pictureIndex = source->pictureIndex;
    item.selectedPictureIndex = source->selectedPictureIndex;
    return 1;
}

int TreeView::setItem(int handle, const TreeViewItem& item) {
    QTreeWidgetItem* found = this->item(handle);
    if (!found)
        return -1;
    TreeItem* target = treeItem(found);
    target->label = item.label;
    target->itemData = item.data;
    target->pictureIndex = item.pictureIndex;
    target->selectedPictureIndex = item.selectedPictureIndex;
    target->picture = icon(item.pictureIndex, item.selectedPictureIndex);
    target->changed();
    return 1;
}

int TreeView::selectItem(int handle) {
    QTreeWidgetItem* found = item(handle);
    if (!found)
        return -1;
    if (redraw_) {
        setCurrentItem(found);
    } else if (handle != currentHandle_) {
        const int oldHandle = currentHandle_;
        currentHandle_ = handle;
        emit selectionchanging(oldHandle, handle);
        emit selectionchanged(oldHandle, handle);
    }
    return 1;
}

int TreeView::expandItem(int handle) {
    QTreeWidgetItem* found = item(handle);
    if (!found)
        return -1;
    setExpanded(found, true);
    return 1;
}

int TreeView::expandAll(int handle) {
    QTreeWidgetItem* found = item(handle);
    if (!found)
        return -1;
    QList<QTreeWidgetItem*> pending{found};
    while (!pending.isEmpty()) {
        QTreeWidgetItem* next = pending.takeLast();
        setExpanded(next, true);
        for (int i = 0; i < next->childCount(); ++i)
            pending.append(next->child(i));
    }
    return 1;
}

int TreeView::collapseItem(int handle) {
    QTreeWidgetItem* found = item(handle);
    if (!found)
        return -1;
    setExpanded(found, false);
    return 1;
}

int TreeView::itemCount() const {
    return itemCount_;
}

void TreeView::setRedraw(bool on) {
    if (on == redraw_)
        return;
    if (on)
        attach();
    else
        detach();
}

QTreeWidgetItem* TreeView::item(int handle) const {
    const qint64 slot = qint64(handle) - firstHandle_;
    return slot >= 0 && slot < qint64(items_.size()) ? items_[size_t(slot)] : nullptr;
}

int TreeView::handleOf(const QTreeWidgetItem* item) const {
    return item ? treeItem(item)->handle : 0;
}

QTreeWidgetItem* TreeView::parentItem(int parent, bool& ok) const {
    QTreeWidgetItem* found = parent == 0 ? nullptr : item(parent);
    ok = parent == 0 || found;
    return found;
}

int TreeView::childCount(const QTreeWidgetItem* parent) const {
    if (parent)
        return parent->childCount();
    return redraw_ ? topLevelItemCount() : detached_.size();
}

QTreeWidgetItem* TreeView::childAt(const QTreeWidgetItem* parent, int index) const {
    if (parent)
        return parent->child(index);
    return redraw_ ? topLevelItem(index) : detached_.value(index, nullptr);
}

int TreeView::indexOf(const QTreeWidgetItem* parent, const QTreeWidgetItem* child) const {
    auto* item = const_cast<QTreeWidgetItem*>(child);
    if (parent)
        return parent->indexOfChild(item);
    return redraw_ ? indexOfTopLevelItem(item) : detached_.indexOf(item);
}

void TreeView::insertChild(QTreeWidgetItem* parent, int index, QTreeWidgetItem* child) {
    if (parent)
        parent->insertChild(index, child);
    else if (redraw_)
        insertTopLevelItem(index, child);
    else
        detached_.insert(index, child);
}

// The item is filled before it joins the tree, so the view hears of it once.
int TreeView::place(int parent, const TreeViewItem& item, int index) {
    bool ok = false;
    QTreeWidgetItem* under = parentItem(parent, ok);
    if (!ok)
        return -1;
    const int handle = ++lastHandle_;
    auto* created = new TreeItem(handle);
    created->label = item.label;
    created->itemData = item.data;
    created->pictureIndex = item.pictureIndex;
    created->selectedPictureIndex = item.selectedPictureIndex;
    created->picture = icon(item.pictureIndex, item.selectedPictureIndex);
    const int count = childCount(under);
    insertChild(under, index < 0 || index > count ? count : index, created);
    items_.push_back(created);
    ++itemCount_;
    return handle;
}

int TreeView::sortedIndex(int parent, const QString& label) const {
    bool ok = false;
    const QTreeWidgetItem* under = parentItem(parent, ok);
    if (!ok)
        return -1;
    const int count = childCount(under);
    for (int i = 0; i < count; ++i) {
        if (QString::compare(treeItem(childAt(under, i))->label, label, Qt::CaseInsensitive) > 0)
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
    items_[size_t(handleOf(item) - firstHandle_)] = nullptr;
    --itemCount_;
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
}

int TreeView::currentHandle() const {
    const int handle = redraw_ ? handleOf(currentItem()) : currentHandle_;
    return item(handle) ? handle : 0;
}

bool TreeView::isExpanded(int handle, const QTreeWidgetItem* item) const {
    return redraw_ ? item->isExpanded() : expandedHandles_.contains(handle);
}

void TreeView::setExpanded(QTreeWidgetItem* item, bool expanded) {
    if (redraw_) {
        item->setExpanded(expanded);
        return;
    }
    if (expanded) {
        expandedHandles_.insert(handleOf(item));
        treeItem(item)->expandedOnce = true;
    } else {
        expandedHandles_.remove(handleOf(item));
    }
}

// Outside the view the items lose their expansion and the view its current item, so both are
// kept here until the items return. Only an item with children has an expansion to keep.
void TreeView::detach() {
    currentHandle_ = handleOf(currentItem());
    expandedHandles_.clear();
    for (const QTreeWidgetItem* item : items_) {
        if (item && item->childCount() > 0 && item->isExpanded())
            expandedHandles_.insert(handleOf(item));
    }
    quiet_ = true;
    while (topLevelItemCount() > 0)
        detached_.append(takeTopLevelItem(0));
    quiet_ = false;
    redraw_ = false;
}

void TreeView::attach() {
    redraw_ = true;
    quiet_ = true;
    insertTopLevelItems(0, detached_);
    detached_.clear();
    for (const int handle : std::as_const(expandedHandles_)) {
        if (QTreeWidgetItem* expanded = item(handle))
            expanded->setExpanded(true);
    }
    expandedHandles_.clear();
    setCurrentItem(item(currentHandle_));
    currentHandle_ = 0;
    quiet_ = false;
}

void TreeView::currentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    if (quiet_ || !current)
        return;
    const int oldHandle = handleOf(previous);
    const int newHandle = handleOf(current);
    emit selectionchanging(oldHandle, newHandle);
    emit selectionchanged(oldHandle, newHandle);
}

}  // namespace platform
