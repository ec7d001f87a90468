#include "platform/dw/RowBuffers.h"

#include "platform/dw/RowRelease.h"

namespace platform {

RowList& RowBuffers::of(DwBuffer buffer) {
    switch (buffer) {
        case DwBuffer::Filter:
            return filtered;
        case DwBuffer::Delete:
            return deleted;
        case DwBuffer::Primary:
            break;
    }
    return primary;
}

const RowList& RowBuffers::of(DwBuffer buffer) const {
    return const_cast<RowBuffers*>(this)->of(buffer);
}

Row* RowBuffers::at(DwBuffer buffer, int row) const {
    const RowList& rows = of(buffer);
    if (row < 1 || row > static_cast<int>(rows.size()))
        return nullptr;
    return rows[static_cast<size_t>(row - 1)].get();
}

RowBuffers::~RowBuffers() {
    clear();
}

void RowBuffers::clear() {
    releaseInMemoryOrder(primary);
    releaseInMemoryOrder(filtered);
    releaseInMemoryOrder(deleted);
    pending.clear();
    touch();
}

int RowBuffers::modifiedCount() const {
    int count = 0;
    for (const RowList* rows : {&primary, &filtered}) {
        for (const auto& row : *rows)
            count += row->isChanged() ? 1 : 0;
    }
    return count;
}

}  // namespace platform
