#pragma once

#include "platform/dw/Row.h"

namespace platform {

// The rows one DataWindow has written in the transaction that is still open. A written row
// looks stored at once; when the transaction ends, commit() keeps it so and rollback() puts it
// back as it was before it was written (a deleted row back into the delete buffer, an inserted
// row back to NewModified), keeping the changes made since.
class PendingWrites {
  public:
    // `row` has been written by an INSERT or UPDATE.
    void written(Row& row);
    // `row` of the delete buffer has been deleted.
    void deleted(std::unique_ptr<Row> row);
    bool isEmpty() const { return !any_; }

    void commit(RowList& primary, RowList& filtered, RowList& deleted);
    void rollback(RowList& primary, RowList& filtered, RowList& deleted);
    // Forgets everything (the rows were dropped).
    void clear();

  private:
    RowList deleted_;
    // Rows given their state before the write; the buffers are searched only until all are seen.
    int written_ = 0;
    bool any_ = false;
};

}  // namespace platform
