#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <QVarLengthArray>

#include <cstdint>

#include "platform/db/ItemView.h"
#include "platform/dw/RowBlockPool.h"
#include "platform/dw/RowValues.h"
#include "platform/text/Decimal.h"

namespace platform {

// Builds the values of one row item by item, then packs them into one block: a reader that
// knows each value's type sets it as stored, without an ItemView per item. A text is looked at
// where it lies until the row is taken. The row equals the one RowValues packs of the same
// values.
class RowWriter {
  public:
    // `count` items, all null.
    explicit RowWriter(int count) : items_(count) {}
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    void setNull(int index) { place(index, {}); }
    void setLong(int index, qint64 value) { place(index, {RowValues::Long, std::uint64_t(value)}); }
    void setDecimal(int index, const Decimal& value) {
        const auto type = std::uint8_t(RowValues::Exact | (value.scale() << RowValues::kindBits));
        place(index, {type, std::uint64_t(value.units())});
    }
    void setText(int index, QLatin1StringView text) { place(index, RowValues::packed(text)); }
    void setText(int index, QStringView text) { place(index, RowValues::packed(text)); }
    void set(int index, const ItemView& item) { place(index, RowValues::packed(item)); }
    // The row, its block from `pool` when one is given; every item is null again afterwards.
    RowValues take(RowBlockPool* pool = nullptr);

  private:
    void place(int index, const RowValues::Packed& item) {
        items_[index].release();
        items_[index] = item;
    }

    QVarLengthArray<RowValues::Packed, 32> items_;
};

}  // namespace platform
