#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

namespace platform {

// The items of a TreeView, kept by handle in one array, and the Qt model its view shows them
// through. An item costs no allocation of its own, so a tree of thousands fills and empties
// fast. While hidden the model keeps changing its items but reports none to any view, which
// then costs the view nothing; shown again, the view takes the whole tree at once.
class TreeModel : public QAbstractItemModel {
  public:
    struct Item {
        // Handle of the parent item, 0 for the top level.
        int parent = 0;
        QList<int> children;
        QString label;
        QVariant data;
        QIcon picture;
        int pictureIndex = 0;
        int selectedPictureIndex = 0;
        // The expansion while hidden; while shown the view holds it.
        bool expanded = false;
        bool expandedOnce = false;

      private:
        friend class TreeModel;
        bool alive = false;
        // The item's place among its siblings, valid while its parent's rows are numbered.
        mutable int row = 0;
        mutable bool rowsNumbered = true;
    };

    explicit TreeModel(QObject* parent = nullptr);

    // The item of `handle`, or null; handle 0 is no item.
    Item* item(int handle);
    const Item* item(int handle) const;
    // The children of `parent` in order, the top level for 0; `parent` must be 0 or an item.
    const QList<int>& children(int parent) const;
    // Its place among its siblings.
    int rowOf(int handle) const;
    int count() const { return count_; }
    // The lowest handle an item can have: handles below it were emptied away.
    int firstHandle() const { return firstHandle_; }
    int lastHandle() const { return lastHandle_; }

    // Inserts `item` under `parent` (0 or an item) at `index` among its children, at the end
    // for -1 or beyond; returns its handle, one above every handle given so far.
    int insert(int parent, int index, Item added);
    // Removes the item with everything below it.
    void remove(int handle);
    // Removes every item; handles are not given out again.
    void clear();
    // Tells the view the item's label or picture changed.
    void changed(int handle);

    bool isShown() const { return shown_; }
    void setShown(bool shown);
    // The view's index of the item, invalid while hidden.
    QModelIndex indexOf(int handle) const;
    static int handleOf(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    Item& parentOf(int handle);
    const Item& parentOf(int handle) const;
    void release(int handle);

    // Stands for the top level: its children are the top-level items.
    Item top_;
    // The item of each handle from firstHandle_ on, in order; dead once removed.
    std::vector<Item> items_;
    int firstHandle_ = 1;
    int lastHandle_ = 0;
    int count_ = 0;
    bool shown_ = true;
};

}  // namespace platform
