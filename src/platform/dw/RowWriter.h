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
// values. Each item is kept as plain arrays, so that setting one is a few stores.
class RowWriter {
  public:
    // `count` items, all null.
    explicit RowWriter(int count);
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    void setNull(int index) { place(index, RowValues::Null, 0); }
    void setLong(int index, qint64 value) { place(index, RowValues::Long, std::uint64_t(value)); }
    void setDecimal(int index, const Decimal& value) {
        place(index, std::uint8_t(RowValues::Exact | (value.scale() << RowValues::kindBits)),
              std::uint64_t(value.units()));
    }
    void setText(int index, QLatin1StringView text) {
        placeText(index, RowValues::Latin1, text.data(), text.size(), false);
    }
    // A text that Latin-1 can hold is stored as Latin-1.
    void setText(int index, QStringView text) {
        placeText(index, RowValues::textKind(text), text.data(), text.size(), true);
    }
    void set(int index, const ItemView& item);
    // The row, its block from `pool` when one is given; every item is null again afterwards.
    RowValues take(RowBlockPool* pool = nullptr);

  private:
    // A value that is neither a number nor a text: a date or an Other.
    void setPacked(int index, const RowValues::Packed& packed);
    void place(int index, std::uint8_t type, std::uint64_t bits) {
        release(index);
        types_[index] = type;
        items_[index] = bits;
    }
    void placeText(int index, RowValues::Kind kind, const void* text, qsizetype length, bool wide) {
        place(index, kind, reinterpret_cast<std::uintptr_t>(text));
        lengths_[index] = std::uint32_t(length);
        wide_[index] = wide;
    }
    // Frees the QVariant item `index` owns, if any.
    void release(int index) {
        if ((types_[index] & RowValues::kindMask) == RowValues::Other)
            delete reinterpret_cast<QVariant*>(items_[index]);
    }

    // Per item: its type byte; its eight bytes (a text's address, an Other's QVariant); a
    // text's length; whether a text's characters are UTF-16 units.
    QVarLengthArray<std::uint8_t, 32> types_;
    QVarLengthArray<std::uint64_t, 32> items_;
    QVarLengthArray<std::uint32_t, 32> lengths_;
    QVarLengthArray<bool, 32> wide_;
};

}  // namespace platform
