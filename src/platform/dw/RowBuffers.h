#pragma once

#include "platform/dw/PendingWrites.h"
#include "platform/dw/Row.h"

namespace platform {

// The three row buffers of a DataWindow, the rows written in the open transaction, and the
// version that changes with every change of a value, the row set or the row order.
struct RowBuffers {
    RowList primary;
    RowList filtered;
    RowList deleted;
    PendingWrites pending;
    quint64 version = 1;

    RowBuffers() = default;
    ~RowBuffers();
    RowBuffers(const RowBuffers&) = delete;
    RowBuffers& operator=(const RowBuffers&) = delete;

    RowList& of(DwBuffer buffer);
    const RowList& of(DwBuffer buffer) const;
    // Row `row` (1-based) of `buffer`; nullptr when out of range.
    Row* at(DwBuffer buffer, int row) const;
    // Frees every row, in the order the rows lie in memory.
    void clear();
    void touch() { ++version; }

    // Changed rows and set new rows of the primary and filter buffers.
    int modifiedCount() const;
};

}  // namespace platform
