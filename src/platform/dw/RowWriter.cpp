#include "platform/dw/RowWriter.h"

#include <algorithm>
#include <span>

namespace platform {

RowWriter::RowWriter(int count)
    : types_(count, RowValues::Null), items_(count, 0), lengths_(count, 0), wide_(count, false) {}

RowWriter::~RowWriter() {
    for (int i = 0; i < types_.size(); ++i)
        release(i);
}

void RowWriter::set(int index, const ItemView& item) {
    const RowValues::Packed packed = RowValues::packed(item);
    if (packed.type == RowValues::Latin1 || packed.type == RowValues::Utf16)
        placeText(index, RowValues::Kind(packed.type), packed.text, packed.length, packed.wide);
    else
        place(index, packed.type, packed.bits);
}

// The row owns the items' QVariants now; an item's type alone makes it null.
RowValues RowWriter::take(RowBlockPool* pool) {
    const auto count = std::size_t(types_.size());
    RowValues row({std::span<const std::uint8_t>(types_.data(), count),
                   std::span<const std::uint64_t>(items_.data(), count),
                   std::span<const std::uint32_t>(lengths_.data(), count),
                   std::span<const bool>(wide_.data(), count)},
                  pool);
    std::fill(types_.begin(), types_.end(), RowValues::Null);
    return row;
}

}  // namespace platform
