#include "platform/dw/RowRelease.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

namespace {

std::uintptr_t addressOf(const Row* row) {
    return reinterpret_cast<std::uintptr_t>(row);
}

// A radix sort of the rows by address, eleven bits at a time, over the bits in which the
// addresses differ: a handful of passes however many rows there are.
void sortByAddress(std::vector<Row*>& rows) {
    constexpr int kBits = 11;
    constexpr std::size_t kBuckets = std::size_t(1) << kBits;
    std::uintptr_t low = UINTPTR_MAX;
    std::uintptr_t high = 0;
    for (const Row* row : rows) {
        low = std::min(low, addressOf(row));
        high = std::max(high, addressOf(row));
    }
    std::vector<Row*> sorted(rows.size());
    for (int shift = 0; shift < 64 && ((high - low) >> shift) != 0; shift += kBits) {
        const auto digit = [low, shift](const Row* row) {
            return ((addressOf(row) - low) >> shift) & (kBuckets - 1);
        };
        std::array<std::size_t, kBuckets> starts{};
        for (const Row* row : rows)
            ++starts[digit(row)];
        std::size_t next = 0;
        for (std::size_t& start : starts)
            next += std::exchange(start, next);
        for (Row* row : rows)
            sorted[starts[digit(row)]++] = row;
        rows.swap(sorted);
    }
}

}  // namespace

void releaseInMemoryOrder(RowList& rows) {
    std::vector<Row*> owned;
    owned.reserve(rows.size());
    bool ascending = true;
    for (std::unique_ptr<Row>& row : rows) {
        ascending = ascending && (owned.empty() || addressOf(owned.back()) < addressOf(row.get()));
        owned.push_back(row.release());
    }
    rows.clear();
    if (!ascending)
        sortByAddress(owned);
    for (Row* row : owned)
        delete row;
}

}  // namespace platform
