#pragma once

#include <QVariantList>

#include <deque>
#include <memory>
#include "platform/dw/ItemFlags.h"
#include "platform/dw/RowStatus.h"
#include "platform/dw/RowValues.h"

namespace platform {

// One row of a DataWindow buffer. A row that was never changed holds its values and its status
// only; the original values and the item flags are kept once it changes.
struct Row {
    // What a written row goes back to when its transaction rolls back.
    struct Written {
        RowStatus status;
        RowValues originals;
        ItemFlags modified;
    };
    struct Changes {
        // The values as stored in the database; empty while they equal `values`.
        RowValues originals;
        // Per column: set since retrieve or the last save. Empty while nothing is.
        ItemFlags modified;
        // Set while the row is written in a transaction that has not ended yet.
        std::unique_ptr<Written> written;
    };

    Row(const QVariantList& initial, RowStatus rowStatus) : values(initial), status(rowStatus) {}
    Row(RowValues initial, RowStatus rowStatus) : values(std::move(initial)), status(rowStatus) {}

    RowValues values;
    RowStatus status;
    // The run-time's row highlight (SelectRow); it stays with the row through sort and filter.
    bool selected = false;
    std::unique_ptr<Changes> changes;

    QVariant value(int index) const { return values.at(index); }
    QVariant original(int index) const {
        return changes && !changes->originals.isEmpty() ? changes->originals.at(index)
                                                        : values.at(index);
    }
    bool isModified(int index) const {
        return changes && !changes->modified.empty() && changes->modified[size_t(index)];
    }
    bool isNew() const { return status == RowStatus::New || status == RowStatus::NewModified; }
    bool isChanged() const {
        return status == RowStatus::DataModified || status == RowStatus::NewModified;
    }
    Written* written() const { return changes ? changes->written.get() : nullptr; }

    // Records a change of column `index` to `value`.
    void set(int index, const QVariant& value);

    // The run-time's SetItemStatus of the row: DataModified -> New gives NewModified,
    // NewModified -> NotModified gives New; New -> NotModified and NewModified -> New are
    // refused (false).
    bool changeStatus(RowStatus to);
    // SetItemStatus of an item: NotModified or DataModified only.
    bool changeItemStatus(int index, RowStatus to);

    // The values are now what the database holds; a pending write is kept.
    void markStored();

  private:
    Changes& changed();
    void keepOriginals();
};

// Rows leave and join a buffer at either end in constant time (deleting every row from the
// first one on is linear).
using RowList = std::deque<std::unique_ptr<Row>>;

}  // namespace platform
