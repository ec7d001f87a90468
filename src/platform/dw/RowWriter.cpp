/*
 * Collects one row's values into four parallel arrays and hands them over as one packed RowValues.
 * An ItemView goes through std::visit to the setter for the type it holds, and each setter ends in
 * place, which frees the slot's old QVariant before overwriting it. take passes spans over the
 * arrays and then resets the types, so the writer can be filled again.
 */
#include "platform/dw/RowWriter.h"

#include <algorithm>
#include <bit>
#include <span>
#include <variant>

namespace platform {

RowWriter::RowWriter(int count)
    : types_(count, RowValues::Null), items_(count, 0), lengths_(count, 0), wide_(count, false) {}

RowWriter::~RowWriter() {
    for (int i = 0; i < types_.size(); ++i)
        release(i);
}

void RowWriter::set(int index, const ItemView& item) {
    struct Visitor {
        RowWriter& row;
        int index;
        const ItemView& item;
        void operator()(std::monostate) const { row.setNull(index); }
        void operator()(qint64 value) const { row.setLong(index, value); }
        void operator()(double value) const {
            row.place(index, RowValues::Double, std::bit_cast<std::uint64_t>(value));
        }
        void operator()(const Decimal& amount) const { row.setDecimal(index, amount); }
        void operator()(QLatin1StringView text) const { row.setText(index, text); }
        void operator()(QStringView text) const { row.setText(index, text); }
        // Dates and values of other types are packed as RowValues packs them.
        void operator()(QDate) const { row.setPacked(index, RowValues::packed(item)); }
        void operator()(const QVariant&) const { row.setPacked(index, RowValues::packed(item)); }
    };
    std::visit(Visitor{*this, index, item}, item);
}

// Keeps just the type and the eight bytes. A Packed text would lose its address and length here,
// so texts go through setText.
void RowWriter::setPacked(int index, const RowValues::Packed& packed) {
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
    // A type left as Other would make the next place, or the destructor, delete a QVariant the row
    // now owns.
    std::fill(types_.begin(), types_.end(), RowValues::Null);
    return row;
}

}  // namespace platform
