/*
 * Fills and resizes a row's flags, held in one inline word up to 64 items and in a vector beyond.
 */
#include "platform/dw/ItemFlags.h"

#include <utility>

namespace platform {

void ItemFlags::assign(std::size_t count, bool value) {
    const std::uint64_t all = value ? ~std::uint64_t(0) : 0;
    size_ = count;
    more_.clear();
    if (count <= inlineCount) {
        // Shifting a 64-bit word by 64 is undefined, so a full word is taken whole; count 3 gives
        // mask 0b111.
        inline_ = count == inlineCount ? all : all & ((std::uint64_t(1) << count) - 1);
        return;
    }
    inline_ = 0;
    more_.assign((count + 63) / 64, all);
}

void ItemFlags::resize(std::size_t count, bool value) {
    ItemFlags resized(count, value);
    for (std::size_t i = 0; i < count && i < size_; ++i)
        resized.set(i, (*this)[i]);
    *this = std::move(resized);
}

}  // namespace platform
