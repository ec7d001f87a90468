#include "platform/ui/TreeModel.h"

#include <utility>

namespace platform {

TreeModel::TreeModel(QObject* parent) : QAbstractItemModel(parent) {}

TreeModel::Item* TreeModel::item(int handle) {
    return const_cast<Item*>(std::as_const(*this).item(handle));
}

const TreeModel::Item* TreeModel::item(int handle) const {
    const qint64 slot = qint64(handle) - firstHandle_;
    if (slot < 0 || slot >= qint64(items_.size()))
        return nullptr;
    const Item& found = items_[size_t(slot)];
    return found.alive ? &found : nullptr;
}

const QList<int>& TreeModel::children(int parent) const {
    return parent == 0 ? top_.children : item(parent)->children;
}

TreeModel::Item& TreeModel::parentOf(int handle) {
    return const_cast<Item&>(std::as_const(*this).parentOf(handle));
}

const TreeModel::Item& TreeModel::parentOf(int handle) const {
    const int parent = item(handle)->parent;
    return parent == 0 ? top_ : *item(parent);
}

// Rows are numbered for all siblings at once, when first asked after a change in their middle.
int TreeModel::rowOf(int handle) const {
    const Item& parent = parentOf(handle);
    if (!parent.rowsNumbered) {
        for (qsizetype row = 0; row < parent.children.size(); ++row)
            item(parent.children[row])->row = int(row);
        parent.rowsNumbered = true;
    }
    return item(handle)->row;
}

int TreeModel::insert(int parent, int index, Item added) {
    const qsizetype siblings = children(parent).size();
    const int row = index < 0 || index > siblings ? int(siblings) : index;
    if (shown_)
        beginInsertRows(indexOf(parent), row, row);
    const int handle = ++lastHandle_;
    added.parent = parent;
    added.alive = true;
    added.row = row;
    added.rowsNumbered = true;
    items_.push_back(std::move(added));
    Item& under = parent == 0 ? top_ : *item(parent);
    under.children.insert(row, handle);
    if (row != siblings)
        under.rowsNumbered = false;
    ++count_;
    if (shown_)
        endInsertRows();
    return handle;
}

void TreeModel::remove(int handle) {
    const int row = rowOf(handle);
    if (shown_)
        beginRemoveRows(indexOf(item(handle)->parent), row, row);
    Item& under = parentOf(handle);
    under.children.removeAt(row);
    if (row != under.children.size())
        under.rowsNumbered = false;
    release(handle);
    if (shown_)
        endRemoveRows();
}

void TreeModel::release(int handle) {
    Item& gone = *item(handle);
    for (const int child : std::as_const(gone.children))
        release(child);
    gone = Item();
    --count_;
}

void TreeModel::clear() {
    if (shown_)
        beginResetModel();
    items_.clear();
    top_.children.clear();
    top_.rowsNumbered = true;
    firstHandle_ = lastHandle_ + 1;
    count_ = 0;
    if (shown_)
        endResetModel();
}

void TreeModel::changed(int handle) {
    const QModelIndex index = indexOf(handle);
    if (index.isValid())
        emit dataChanged(index, index);
}

void TreeModel::setShown(bool shown) {
    if (shown == shown_)
        return;
    beginResetModel();
    shown_ = shown;
    endResetModel();
}

QModelIndex TreeModel::indexOf(int handle) const {
    if (!shown_ || !item(handle))
        return {};
    return createIndex(rowOf(handle), 0, quintptr(handle));
}

int TreeModel::handleOf(const QModelIndex& index) {
    return index.isValid() ? int(index.internalId()) : 0;
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (!shown_ || column != 0 || row < 0)
        return {};
    const QList<int>& siblings = children(handleOf(parent));
    return row < siblings.size() ? createIndex(row, 0, quintptr(siblings[row])) : QModelIndex();
}

QModelIndex TreeModel::parent(const QModelIndex& child) const {
    const Item* found = item(handleOf(child));
    return found ? indexOf(found->parent) : QModelIndex();
}

int TreeModel::rowCount(const QModelIndex& parent) const {
    if (!shown_ || parent.column() > 0)
        return 0;
    return int(children(handleOf(parent)).size());
}

int TreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant TreeModel::data(const QModelIndex& index, int role) const {
    const Item* found = item(handleOf(index));
    if (!found)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
        return found->label;
    if (role == Qt::DecorationRole && !found->picture.isNull())
        return found->picture;
    return {};
}

}  // namespace platform
