#include "platform/dw/PendingWrites.h"

#include <algorithm>

namespace platform {

namespace {

// Puts a written row back to its state before the write, keeping later changes.
void restore(Row& row) {
    Row::Changes& changes = *row.changes;
    Row::Written& before = *changes.written;
    ItemFlags modified = before.modified;
    modified.resize(static_cast<size_t>(row.values.size()), false);
    for (size_t i = 0; i < changes.modified.size(); ++i)
        modified.set(i, modified[i] || changes.modified[i]);
    const bool wasNew = before.status == RowStatus::NewModified || before.status == RowStatus::New;
    changes.originals = wasNew ? RowValues() : std::move(before.originals);
    changes.modified = std::move(modified);
    row.status = wasNew ? RowStatus::NewModified : RowStatus::DataModified;
    changes.written.reset();
}

// Both stop once `left` written rows have been seen.
void restoreAll(RowList& rows, int& left) {
    for (auto row = rows.begin(); left > 0 && row != rows.end(); ++row) {
        if ((*row)->written()) {
            restore(**row);
            --left;
        }
    }
}

// Keeps a written row as stored.
void forget(Row& row) {
    row.changes->written.reset();
    if (row.changes->originals.isEmpty() && row.changes->modified.empty())
        row.changes.reset();
}

void forgetAll(RowList& rows, int& left) {
    for (auto row = rows.begin(); left > 0 && row != rows.end(); ++row) {
        if ((*row)->written()) {
            forget(**row);
            --left;
        }
    }
}

}  // namespace

void PendingWrites::written(Row& row) {
    if (!row.written()) {
        if (!row.changes)
            row.changes = std::make_unique<Row::Changes>();
        Row::Changes& changes = *row.changes;
        changes.written = std::make_unique<Row::Written>(
            Row::Written{row.status, std::move(changes.originals), std::move(changes.modified)});
        ++written_;
    }
    row.markStored();
    any_ = true;
}

void PendingWrites::deleted(std::unique_ptr<Row> row) {
    deleted_.push_back(std::move(row));
    any_ = true;
}

void PendingWrites::commit(RowList& primary, RowList& filtered, RowList& deleted) {
    int left = written_;
    forgetAll(primary, left);
    forgetAll(filtered, left);
    forgetAll(deleted, left);
    clear();
}

void PendingWrites::rollback(RowList& primary, RowList& filtered, RowList& deleted) {
    int left = written_;
    restoreAll(primary, left);
    restoreAll(filtered, left);
    for (size_t i = 0; i < deleted_.size(); ++i)
        deleted.insert(deleted.begin() + static_cast<std::ptrdiff_t>(i), std::move(deleted_[i]));
    // A row inserted within the transaction and deleted since never reached the database.
    std::erase_if(deleted, [](const std::unique_ptr<Row>& row) {
        const Row::Written* written = row->written();
        return written &&
               (written->status == RowStatus::NewModified || written->status == RowStatus::New);
    });
    // Some written rows were dropped just now: the delete buffer is searched to its end.
    left = written_;
    restoreAll(deleted, left);
    clear();
}

void PendingWrites::clear() {
    deleted_.clear();
    written_ = 0;
    any_ = false;
}

}  // namespace platform
