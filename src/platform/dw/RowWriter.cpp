#include "platform/dw/RowWriter.h"

#include <span>

namespace platform {

RowWriter::~RowWriter() {
    for (const RowValues::Packed& item : items_)
        item.release();
}

RowValues RowWriter::take(RowBlockPool* pool) {
    RowValues row(std::span<const RowValues::Packed>(items_.data(), size_t(items_.size())), pool);
    for (RowValues::Packed& item : items_)
        item = {};
    return row;
}

}  // namespace platform
