#pragma once

#include <QVariantList>

#include <memory>
#include <vector>

#include "platform/dw/RowStatus.h"

namespace platform {

// One row of a DataWindow buffer.
struct Row {
    // What a written row goes back to when its transaction rolls back.
    struct Written {
        RowStatus status;
        QVariantList originals;
        std::vector<bool> modified;
    };

    explicit Row(QVariantList initial, RowStatus rowStatus)
        : values(std::move(initial)), status(rowStatus) {}

    QVariantList values;
    // The values as stored in the database; empty while they equal `values`.
    QVariantList originals;
    // Per column: set since retrieve or the last save. Empty while nothing is.
    std::vector<bool> modified;
    RowStatus status;
    // The run-time's row highlight (SelectRow); it stays with the row through sort and filter.
    bool selected = false;
    // Set while the row is written in a transaction that has not ended yet.
    std::unique_ptr<Written> written;

    const QVariant& original(int index) const {
        return originals.isEmpty() ? values[index] : originals[index];
    }
    bool isModified(int index) const {
        return !modified.empty() && modified[static_cast<size_t>(index)];
    }
    bool isNew() const { return status == RowStatus::New || status == RowStatus::NewModified; }
    bool isChanged() const {
        return status == RowStatus::DataModified || status == RowStatus::NewModified;
    }

    // Records a change of column `index` to `value`.
    void set(int index, const QVariant& value) {
        if (originals.isEmpty() && !isNew())
            originals = values;
        if (modified.empty())
            modified.assign(static_cast<size_t>(values.size()), false);
        modified[static_cast<size_t>(index)] = true;
        values[index] = value;
        if (status == RowStatus::NotModified)
            status = RowStatus::DataModified;
        else if (status == RowStatus::New)
            status = RowStatus::NewModified;
    }

    // The run-time's SetItemStatus of the row: DataModified -> New gives NewModified,
    // NewModified -> NotModified gives New; New -> NotModified and NewModified -> New are
    // refused (false).
    bool changeStatus(RowStatus to);
    // SetItemStatus of an item: NotModified or DataModified only.
    bool changeItemStatus(int index, RowStatus to);

    // The values are now what the database holds.
    void markStored() {
        originals.clear();
        modified.clear();
        status = RowStatus::NotModified;
    }
};

using RowList = std::vector<std::unique_ptr<Row>>;

}  // namespace platform
