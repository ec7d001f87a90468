#include "platform/dw/PendingWrites.h"

#include <algorithm>

namespace platform {

namespace {

// Puts a written row back to its state before the write, keeping later changes.
void restore(Row& row) {
    Row::Written& before = *row.written;
    std::vector<bool> modified = before.modified;
    modified.resize(static_cast<size_t>(row.values.size()), false);
    for (size_t i = 0; i < row.modified.size(); ++i)
        modified[i] = modified[i] || row.modified[i];
    const bool wasNew = before.status == RowStatus::NewModified || before.status == RowStatus::New;
    row.originals = wasNew ? QVariantList() : before.originals;
    row.modified = std::move(modified);
    row.status = wasNew ? RowStatus::NewModified : RowStatus::DataModified;
    row.written.reset();
}

void restoreAll(RowList& rows) {
    for (const auto& row : rows) {
        if (row->written)
            restore(*row);
    }
}

void forgetAll(RowList& rows) {
    for (const auto& row : rows)
        row->written.reset();
}

}  // namespace

void PendingWrites::written(Row& row) {
    if (!row.written)
        row.written =
            std::make_unique<Row::Written>(Row::Written{row.status, row.originals, row.modified});
    row.markStored();
    any_ = true;
}

void PendingWrites::deleted(std::unique_ptr<Row> row) {
    deleted_.push_back(std::move(row));
    any_ = true;
}

void PendingWrites::commit(RowList& primary, RowList& filtered, RowList& deleted) {
    forgetAll(primary);
    forgetAll(filtered);
    forgetAll(deleted);
    clear();
}

void PendingWrites::rollback(RowList& primary, RowList& filtered, RowList& deleted) {
    restoreAll(primary);
    restoreAll(filtered);
    for (size_t i = 0; i < deleted_.size(); ++i)
        deleted.insert(deleted.begin() + static_cast<std::ptrdiff_t>(i), std::move(deleted_[i]));
    // A row inserted within the transaction and deleted since never reached the database.
    std::erase_if(deleted, [](const std::unique_ptr<Row>& row) {
        return row->written && (row->written->status == RowStatus::NewModified ||
                                row->written->status == RowStatus::New);
    });
    restoreAll(deleted);
    clear();
}

void PendingWrites::clear() {
    deleted_.clear();
    any_ = false;
}

}  // namespace platform
