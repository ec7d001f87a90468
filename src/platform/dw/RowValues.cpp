#include "platform/dw/RowValues.h"

#include <QDate>
#include <QString>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "platform/dw/RowWriter.h"
#include "platform/text/Decimal.h"

namespace platform {

namespace {

using Kind = RowValues::Kind;
using enum RowValues::Kind;
constexpr int kindBits = RowValues::kindBits;
constexpr std::uint8_t kindMask = RowValues::kindMask;

// Or-ed together, the units show any above 0xFF in their high byte; four are taken at a time.
bool isLatin1(QStringView text) {
    const char16_t* units = text.utf16();
    const qsizetype count = text.size();
    std::uint64_t any = 0;
    qsizetype i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint64_t four;
        std::memcpy(&four, units + i, sizeof four);
        any |= four;
    }
    for (; i < count; ++i)
        any |= units[i];
    return (any & 0xFF00FF00FF00FF00u) == 0;
}

// Writes the low bytes of `count` Latin-1 units at `out`, four at a time: the first unit is the
// lowest of the four loaded.
static_assert(std::endian::native == std::endian::little);
void narrow(const char16_t* units, std::uint32_t count, char* out) {
    std::uint32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint64_t four;
        std::memcpy(&four, units + i, sizeof four);
        const auto bytes = std::uint32_t((four & 0xFF) | (four >> 8 & 0xFF00) |
                                         (four >> 16 & 0xFF0000) | (four >> 24 & 0xFF000000));
        std::memcpy(out + i, &bytes, sizeof bytes);
    }
    for (; i < count; ++i)
        out[i] = char(units[i]);
}

// Short texts are the rule in a row; a call to memcpy would cost more than copying them.
void copyBytes(char* out, const char* in, std::uint32_t count) {
    std::uint32_t i = 0;
    for (; i + 8 <= count; i += 8)
        std::memcpy(out + i, in + i, 8);
    for (; i < count; ++i)
        out[i] = in[i];
}

// Writes `length` characters from `text` at `offset` of the block at `base`: UTF-16 units, or
// Latin-1 from bytes or from `wide` units. Moves `offset` past them and gives the eight bytes
// that find them again.
inline std::uint64_t writeChars(Kind kind, const void* text, std::uint32_t length, bool wide,
                                char* base, std::uint32_t& offset) {
    char* const out = base + offset;
    if (kind == Utf16)
        std::memcpy(out, text, std::size_t(length) * 2);
    else if (wide)
        narrow(static_cast<const char16_t*>(text), length, out);
    else
        copyBytes(out, static_cast<const char*>(text), length);
    const std::uint64_t found = offset | std::uint64_t(length) << 32;
    offset += kind == Utf16 ? length * 2 : length;
    return found;
}

}  // namespace

std::size_t RowValues::Block::headerBytes(std::size_t count) {
    return sizeof(Block) + roundUp8(count) + count * sizeof(std::uint64_t);
}

RowValues::Block* RowValues::Block::allocate(std::size_t count, std::size_t textBytes,
                                             RowBlockPool* pool) {
    const std::size_t size = headerBytes(count) + textBytes;
    RowBlockPool::Chunk* chunk = nullptr;
    void* memory = pool ? pool->allocate(size, chunk) : nullptr;
    auto* block = static_cast<Block*>(memory ? memory : ::operator new(size));
    block->count = std::uint32_t(count);
    block->bytes = std::uint32_t(size);
    block->chunk = chunk;
    return block;
}

RowValues::Block* RowValues::Block::copy(const Block& other) {
    auto* block = static_cast<Block*>(::operator new(other.bytes));
    std::memcpy(static_cast<void*>(block), &other, other.bytes);
    block->chunk = nullptr;
    return block;
}

void RowValues::Block::free() {
    if (chunk)
        RowBlockPool::release(chunk);
    else
        ::operator delete(this);
}

void RowValues::Block::destroy() {
    for (std::uint32_t i = 0; i < count; ++i) {
        if ((types()[i] & kindMask) == Other)
            delete reinterpret_cast<QVariant*>(items()[i]);
    }
    free();
}

std::uint64_t RowValues::Packed::writeText(char* base, std::uint32_t& offset) const {
    return writeChars(Kind(type), text, length, wide, base, offset);
}

RowValues::Kind RowValues::textKind(QStringView text) {
    return isLatin1(text) ? Latin1 : Utf16;
}

RowValues::Packed RowValues::packed(const ItemView& item) {
    struct Visitor {
        Packed operator()(std::monostate) const { return {}; }
        Packed operator()(qint64 value) const { return {Long, std::uint64_t(value)}; }
        Packed operator()(double value) const {
            return {Double, std::bit_cast<std::uint64_t>(value)};
        }
        Packed operator()(const Decimal& amount) const {
            return {std::uint8_t(Exact | (amount.scale() << kindBits)),
                    std::uint64_t(amount.units())};
        }
        Packed operator()(QDate date) const {
            if (!date.isValid())
                return (*this)(QVariant(date));
            return {Day, std::uint64_t(date.toJulianDay())};
        }
        Packed operator()(QLatin1StringView text) const { return packed(text); }
        Packed operator()(QStringView text) const { return packed(text); }
        Packed operator()(const QVariant& value) const {
            return {Other, reinterpret_cast<std::uintptr_t>(new QVariant(value))};
        }
    };
    return std::visit(Visitor(), item);
}

// Texts of two-byte characters come first, so they stay aligned for QChar.
RowValues::RowValues(const Staged& items, RowBlockPool* pool) {
    const std::size_t count = items.types.size();
    std::uint32_t wideBytes = 0;
    std::uint32_t narrowBytes = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (items.types[i] == Utf16)
            wideBytes += items.lengths[i] * 2;
        else if (items.types[i] == Latin1)
            narrowBytes += items.lengths[i];
    }
    block_ = Block::allocate(count, wideBytes + narrowBytes, pool);
    auto wideOffset = std::uint32_t(Block::headerBytes(count));
    std::uint32_t narrowOffset = wideOffset + wideBytes;
    char* const base = block_->at(0);
    std::uint64_t* const stored = block_->items();
    std::memcpy(block_->types(), items.types.data(), count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t type = items.types[i];
        const auto* text = reinterpret_cast<const void*>(items.items[i]);
        if (type == Utf16)
            stored[i] = writeChars(Utf16, text, items.lengths[i], true, base, wideOffset);
        else if (type == Latin1)
            stored[i] =
                writeChars(Latin1, text, items.lengths[i], items.wide[i], base, narrowOffset);
        else
            stored[i] = type == Null ? 0 : items.items[i];
    }
}

RowValues::RowValues(std::span<const ItemView> items, RowBlockPool* pool) {
    RowWriter writer(int(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i)
        writer.set(int(i), items[i]);
    *this = writer.take(pool);
}

RowValues::RowValues(const QVariantList& values) {
    QVarLengthArray<ItemView, 32> items;
    for (const QVariant& value : values)
        items.append(itemView(value));
    *this = RowValues(std::span<const ItemView>(items.data(), std::size_t(items.size())));
}

RowValues::RowValues(const RowValues& other) {
    if (!other.block_)
        return;
    block_ = Block::copy(*other.block_);
    for (std::uint32_t i = 0; i < block_->count; ++i) {
        if ((block_->types()[i] & kindMask) == Other)
            block_->items()[i] = packed(other.view(int(i))).bits;
    }
}

RowValues& RowValues::operator=(const RowValues& other) {
    if (this != &other)
        *this = RowValues(other);
    return *this;
}

RowValues& RowValues::operator=(RowValues&& other) noexcept {
    if (this != &other) {
        release();
        block_ = other.block_;
        other.block_ = nullptr;
    }
    return *this;
}

RowValues::~RowValues() {
    release();
}

void RowValues::release() {
    if (block_)
        block_->destroy();
    block_ = nullptr;
}

ItemView RowValues::view(int index) const {
    return visit(index, [](const auto& value) { return ItemView(value); });
}

QVariant RowValues::at(int index) const {
    return toVariant(view(index));
}

std::optional<QAnyStringView> RowValues::textAt(int index) const {
    const std::uint8_t kind = block_->types()[index] & kindMask;
    const std::uint64_t item = block_->items()[index];
    const char* text = block_->at(std::uint32_t(item));
    const auto length = qsizetype(item >> 32);
    if (kind == Latin1)
        return QAnyStringView(QLatin1StringView(text, length));
    if (kind == Utf16)
        return QAnyStringView(reinterpret_cast<const QChar*>(text), length);
    return std::nullopt;
}

// Numbers and dates are written in place; a text makes a new block.
void RowValues::set(int index, const QVariant& value) {
    const Packed item = packed(itemView(value));
    const std::uint8_t old = block_->types()[index] & kindMask;
    if (item.type == Latin1 || item.type == Utf16 || old == Latin1 || old == Utf16) {
        replaceText(index, item);
        return;
    }
    if (old == Other)
        delete reinterpret_cast<QVariant*>(block_->items()[index]);
    block_->types()[index] = item.type;
    block_->items()[index] = item.bits;
}

// The other items are taken over as they are stored: their texts copied byte for byte, their
// own QVariants handed on to the new block.
void RowValues::replaceText(int index, const Packed& item) {
    Block* old = block_;
    const std::uint32_t count = old->count;
    const auto textOf = [old](std::uint32_t i, std::uint32_t& length) -> const char* {
        const std::uint8_t kind = old->types()[i] & kindMask;
        if (kind != Latin1 && kind != Utf16)
            return nullptr;
        length = std::uint32_t(old->items()[i] >> 32) * (kind == Utf16 ? 2 : 1);
        return old->at(std::uint32_t(old->items()[i]));
    };
    std::size_t textBytes = item.textBytes();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t bytes = 0;
        if (i != std::uint32_t(index) && textOf(i, bytes))
            textBytes += bytes;
    }
    Block* block = Block::allocate(count, textBytes);
    std::memcpy(block->types(), old->types(), count);
    std::memcpy(block->items(), old->items(), count * sizeof(std::uint64_t));
    block->types()[index] = item.type;
    if (item.type != Latin1 && item.type != Utf16)
        block->items()[index] = item.bits;
    auto offset = std::uint32_t(Block::headerBytes(count));
    for (const Kind pass : {Utf16, Latin1}) {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (block->types()[i] != pass)
                continue;
            if (i == std::uint32_t(index)) {
                block->items()[i] = item.writeText(block->at(0), offset);
                continue;
            }
            std::uint32_t bytes = 0;
            const char* text = textOf(i, bytes);
            std::memcpy(block->at(offset), text, bytes);
            block->items()[i] = offset | (old->items()[i] >> 32 << 32);
            offset += bytes;
        }
    }
    if ((old->types()[index] & kindMask) == Other)
        delete reinterpret_cast<QVariant*>(old->items()[index]);
    old->free();
    block_ = block;
}

std::optional<bool> RowValues::sameItem(int index, const RowValues& other) const {
    const std::uint8_t type = block_->types()[index];
    const std::uint8_t otherType = other.block_->types()[index];
    const std::uint8_t kind = type & kindMask;
    const std::uint8_t otherKind = otherType & kindMask;
    const bool text = kind == Latin1 || kind == Utf16;
    const bool otherText = otherKind == Latin1 || otherKind == Utf16;
    // A text that Latin-1 can hold is always kept as Latin-1.
    if (text && otherText && kind != otherKind)
        return false;
    if ((kind == Null) != (otherKind == Null))
        return false;
    if (type != otherType || kind == Double || kind == Other)
        return std::nullopt;
    const std::uint64_t item = block_->items()[index];
    const std::uint64_t otherItem = other.block_->items()[index];
    if (!text)
        return item == otherItem;
    const std::uint32_t length = std::uint32_t(item >> 32);
    if (length != std::uint32_t(otherItem >> 32))
        return false;
    return std::memcmp(block_->at(std::uint32_t(item)), other.block_->at(std::uint32_t(otherItem)),
                       length * (kind == Utf16 ? 2 : 1)) == 0;
}

std::optional<int> RowValues::compareItem(int index, const RowValues& other) const {
    const std::uint8_t type = block_->types()[index];
    const std::uint8_t otherType = other.block_->types()[index];
    const std::uint8_t kind = type & kindMask;
    const std::uint8_t otherKind = otherType & kindMask;
    if (kind == Null || otherKind == Null)
        return int(otherKind == Null) - int(kind == Null);
    if (type != otherType)
        return std::nullopt;
    const std::uint64_t item = block_->items()[index];
    const std::uint64_t otherItem = other.block_->items()[index];
    const auto order = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
    switch (kind) {
        case Long:
        case Exact:
        case Day:
            return order(qint64(item), qint64(otherItem));
        case Latin1: {
            // Below 0x80 GBK writes every character as its own byte.
            const auto* a = reinterpret_cast<const unsigned char*>(block_->at(std::uint32_t(item)));
            const auto* b =
                reinterpret_cast<const unsigned char*>(other.block_->at(std::uint32_t(otherItem)));
            const std::uint32_t length = std::uint32_t(item >> 32);
            const std::uint32_t otherLength = std::uint32_t(otherItem >> 32);
            for (std::uint32_t i = 0; i < length || i < otherLength; ++i) {
                if ((i < length && a[i] >= 0x80) || (i < otherLength && b[i] >= 0x80))
                    return std::nullopt;
                if (i == length || i == otherLength)
                    return order(length, otherLength);
                if (a[i] != b[i])
                    return order(a[i], b[i]);
            }
            return 0;
        }
        default:
            return std::nullopt;
    }
}

QVariantList RowValues::toList() const {
    QVariantList values;
    values.reserve(size());
    for (int i = 0; i < size(); ++i)
        values.append(at(i));
    return values;
}

}  // namespace platform
