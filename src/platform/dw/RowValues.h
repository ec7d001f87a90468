#pragma once

#include <QAnyStringView>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <optional>
#include <span>

#include "platform/db/ItemView.h"
#include "platform/dw/RowBlockPool.h"

namespace platform {

// The values of one row, packed into one block: per item a type byte and eight bytes (whole
// numbers, doubles, decimals as units with their scale, dates as day numbers), then the
// characters of its texts, one byte each when every character fits in Latin-1. Values of any
// other type are kept as a QVariant of their own. A million rows of a few columns take little
// more than their data; reading an item gives back the value it was set to, type and all.
class RowValues {
  public:
    RowValues() = default;
    explicit RowValues(const QVariantList& values);
    // The block comes from `pool` when one is given; a copy, or a row whose text is set, gets a
    // block of its own.
    explicit RowValues(std::span<const ItemView> items, RowBlockPool* pool = nullptr);
    RowValues(const RowValues& other);
    RowValues(RowValues&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    RowValues& operator=(const RowValues& other);
    RowValues& operator=(RowValues&& other) noexcept;
    ~RowValues();

    // No values at all (not a row of nulls).
    bool isEmpty() const { return block_ == nullptr; }
    int size() const;
    // Item `index` (0-based, within size()).
    QVariant at(int index) const;
    // Item `index` in place: its text stays valid until the row changes.
    ItemView view(int index) const;
    void set(int index, const QVariant& value);
    // The characters of text item `index` where they are stored, valid until the row changes;
    // nullopt for an item that is not a non-null text.
    std::optional<QAnyStringView> textAt(int index) const;
    // Where the values lie, so that they can be loaded ahead of being read.
    const void* address() const { return block_; }
    QVariantList toList() const;
    // Whether item `index` equals the same item of `other`, when their stored forms tell (same
    // text, same whole number, same units at the same scale, both null); nullopt when only a
    // comparison of the values can.
    std::optional<bool> sameItem(int index, const RowValues& other) const;
    // -1, 0 or 1 as sorting orders item `index` and the same item of `other` (null first, whole
    // numbers, decimals of one scale, dates, ASCII text by its bytes), when their stored forms
    // tell; nullopt otherwise.
    std::optional<int> compareItem(int index, const RowValues& other) const;

  private:
    struct Block;
    static Block* pack(std::span<const ItemView> items, RowBlockPool* pool = nullptr);
    static Block* pack(const QVariantList& values);
    static std::uint64_t writeText(Block& block, std::uint32_t& offset, const ItemView& item,
                                   std::uint8_t kind);
    void replaceText(int index, const ItemView& item, std::uint8_t type, std::size_t textBytes);
    void release();

    Block* block_ = nullptr;
};

}  // namespace platform
