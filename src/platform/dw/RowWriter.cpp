#include "platform/dw/RowWriter.h"

#include <span>

namespace platform {

RowWriter::~RowWriter() {
    for (const RowValues::Packed& item : items_)
        item.release();
}

// The row owns the items' QVariants now; an item's type alone makes it null.
RowValues RowWriter::take(RowBlockPool* pool) {
    RowValues row(std::span<const RowValues::Packed>(items_.data(), size_t(items_.size())), pool);
    for (RowValues::Packed& item : items_)
        item.type = RowValues::Null;
    return row;
}

}  // namespace platform
