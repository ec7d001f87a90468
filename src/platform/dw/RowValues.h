#pragma once

#include <QAnyStringView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVariantList>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/db/ItemView.h"
#include "platform/dw/RowBlockPool.h"
#include "platform/text/Decimal.h"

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
    int size() const { return block_ ? int(block_->count) : 0; }
    // Item `index` (0-based, within size()).
    QVariant at(int index) const;
    // Item `index` in place: its text stays valid until the row changes.
    ItemView view(int index) const;
    // Calls `f` with item `index` as it is stored, its text in place: with std::monostate,
    // qint64, double, Decimal, QDate, QLatin1StringView, QStringView or const QVariant&. Reads a
    // row without building an ItemView per item.
    template <typename F>
    decltype(auto) visit(int index, F&& f) const;
    bool isNull(int index) const { return (block_->types()[index] & kindMask) == Null; }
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

    // The low three bits of an item's type byte; a decimal keeps its scale in the bits above.
    enum Kind : std::uint8_t { Null, Long, Double, Exact, Day, Latin1, Utf16, Other };
    static constexpr int kindBits = 3;
    static constexpr std::uint8_t kindMask = (1 << kindBits) - 1;

  private:
    friend class RowWriter;

    // An item before it is written into a block: its type byte and eight bytes (an Other owns
    // the QVariant they point at); for a text, where its characters are, UTF-16 when `wide`.
    struct Packed {
        std::uint8_t type = Null;
        std::uint64_t bits = 0;
        const void* text = nullptr;
        std::uint32_t length = 0;
        bool wide = false;

        // The bytes its characters take in the block.
        std::size_t textBytes() const {
            return type == Utf16 ? std::size_t(length) * 2 : type == Latin1 ? length : 0;
        }
        // Writes its characters at `offset` of the block at `base`; moves `offset` past them and
        // gives the eight bytes that find them again.
        std::uint64_t writeText(char* base, std::uint32_t& offset) const;
    };
    static Packed packed(const ItemView& item);
    static Packed packed(QLatin1StringView text) {
        return {Latin1, 0, text.data(), std::uint32_t(text.size()), false};
    }
    // A text that Latin-1 can hold is always stored as Latin-1.
    static Packed packed(QStringView text) {
        return {textKind(text), 0, text.data(), std::uint32_t(text.size()), true};
    }
    static Kind textKind(QStringView text);

    // The items as RowWriter keeps them: per item its type byte, its eight bytes (for a text,
    // where its characters are), a text's length, and whether its characters are UTF-16 units.
    struct Staged {
        std::span<const std::uint8_t> types;
        std::span<const std::uint64_t> items;
        std::span<const std::uint32_t> lengths;
        std::span<const bool> wide;
    };
    // Takes over the QVariants the items own.
    RowValues(const Staged& items, RowBlockPool* pool);

    // An item as the block holds it: its type byte, its eight bytes and, for a text, where its
    // characters are and how many.
    struct Stored {
        std::uint8_t type;
        std::uint64_t item;
        const char* text;
        qsizetype length;
    };
    Stored stored(int index) const;

    // A header, the type bytes (padded to eight), the items, then the texts' characters.
    struct Block {
        std::uint32_t count;
        std::uint32_t bytes;
        // Where the block lies when it shares a chunk of a pool; nullptr for a block of its own.
        RowBlockPool::Chunk* chunk;

        static constexpr std::size_t roundUp8(std::size_t n) { return (n + 7) & ~std::size_t(7); }
        std::uint8_t* types() { return reinterpret_cast<std::uint8_t*>(this + 1); }
        std::uint64_t* items() {
            return reinterpret_cast<std::uint64_t*>(reinterpret_cast<char*>(types()) +
                                                    roundUp8(count));
        }
        char* at(std::uint32_t offset) { return reinterpret_cast<char*>(this) + offset; }

        static std::size_t headerBytes(std::size_t count);
        static Block* allocate(std::size_t count, std::size_t textBytes,
                               RowBlockPool* pool = nullptr);
        // A copy of `other`'s bytes in a block of its own.
        static Block* copy(const Block& other);
        void free();
        void destroy();
    };
    void replaceText(int index, const Packed& item);
    void release();

    Block* block_ = nullptr;
};

inline RowValues::Stored RowValues::stored(int index) const {
    const std::uint64_t item = block_->items()[index];
    return {block_->types()[index], item, block_->at(std::uint32_t(item)), qsizetype(item >> 32)};
}

template <typename F>
decltype(auto) RowValues::visit(int index, F&& f) const {
    const Stored s = stored(index);
    switch (s.type & kindMask) {
        case Null:
            return f(std::monostate());
        case Long:
            return f(qint64(s.item));
        case Double:
            return f(std::bit_cast<double>(s.item));
        case Exact:
            return f(Decimal::fromUnits(qint64(s.item), s.type >> kindBits));
        case Day:
            return f(QDate::fromJulianDay(qint64(s.item)));
        case Latin1:
            return f(QLatin1StringView(s.text, s.length));
        case Utf16:
            return f(QStringView(reinterpret_cast<const QChar*>(s.text), s.length));
        default:
            return f(*reinterpret_cast<const QVariant*>(s.item));
    }
}

}  // namespace platform
