#include "platform/dw/RowValues.h"

#include <QDate>
#include <QString>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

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

// Where a text item's characters are: Latin-1 bytes or UTF-16 units.
struct TextSource {
    const void* data = nullptr;
    std::uint32_t length = 0;
    bool latin1 = false;
};

std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The type byte of `item`; for a text, adds the bytes it needs to `textBytes` and tells where
// its characters are.
struct KindOf {
    std::size_t& textBytes;
    TextSource& text;

    std::uint8_t operator()(std::monostate) const { return Null; }
    std::uint8_t operator()(qint64) const { return Long; }
    std::uint8_t operator()(double) const { return Double; }
    std::uint8_t operator()(const Decimal& amount) const {
        return std::uint8_t(Exact | (amount.scale() << kindBits));
    }
    std::uint8_t operator()(QDate date) const { return date.isValid() ? Day : Other; }
    std::uint8_t operator()(QLatin1StringView value) const {
        text = {value.data(), std::uint32_t(value.size()), true};
        textBytes += std::size_t(value.size());
        return Latin1;
    }
    std::uint8_t operator()(QStringView value) const {
        const bool narrow = isLatin1(value);
        text = {value.data(), std::uint32_t(value.size()), false};
        textBytes += std::size_t(value.size()) * (narrow ? 1 : 2);
        return narrow ? Latin1 : Utf16;
    }
    std::uint8_t operator()(const QVariant&) const { return Other; }
};

std::uint8_t kindOf(const ItemView& item, std::size_t& textBytes, TextSource& text) {
    return std::visit(KindOf{textBytes, text}, item);
}

// The eight bytes of an item that holds no text.
std::uint64_t itemOf(std::uint8_t type, const ItemView& item) {
    switch (type & kindMask) {
        case Long:
            return std::uint64_t(std::get<qint64>(item));
        case Double:
            return bitsOf(std::get<double>(item));
        case Exact:
            return std::uint64_t(std::get<Decimal>(item).units());
        case Day:
            return std::uint64_t(std::get<QDate>(item).toJulianDay());
        case Other:
            return reinterpret_cast<std::uintptr_t>(new QVariant(toVariant(item)));
        default:
            return 0;
    }
}

// Writes a text's characters at `offset` of the block at `base`, one byte each for Latin-1,
// else as UTF-16; moves `offset` past them and gives the item that finds them again.
std::uint64_t writeText(char* base, std::uint32_t& offset, const TextSource& text, bool wide) {
    char* const out = base + offset;
    if (text.latin1 || wide) {
        std::memcpy(out, text.data, text.length * (wide ? 2 : 1));
    } else {
        narrow(static_cast<const char16_t*>(text.data), text.length, out);
    }
    const std::uint64_t stored = offset | std::uint64_t(text.length) << 32;
    offset += text.length * (wide ? 2 : 1);
    return stored;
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

// Texts of two-byte characters come first, so they stay aligned for QChar.
RowValues::Block* RowValues::pack(std::span<const ItemView> items, RowBlockPool* pool) {
    std::size_t textBytes = 0;
    const auto count = qsizetype(items.size());
    QVarLengthArray<std::uint8_t, 32> types(count);
    QVarLengthArray<TextSource, 32> texts(count);
    for (qsizetype i = 0; i < count; ++i)
        types[i] = kindOf(items[size_t(i)], textBytes, texts[i]);
    Block* block = Block::allocate(items.size(), textBytes, pool);
    auto offset = std::uint32_t(Block::headerBytes(block->count));
    char* const base = block->at(0);
    for (const Kind pass : {Utf16, Latin1}) {
        for (std::uint32_t i = 0; i < block->count; ++i) {
            if (types[i] == pass)
                block->items()[i] = writeText(base, offset, texts[i], pass == Utf16);
        }
    }
    std::memcpy(block->types(), types.data(), size_t(count));
    for (std::uint32_t i = 0; i < block->count; ++i) {
        if (types[i] != Utf16 && types[i] != Latin1)
            block->items()[i] = itemOf(types[i], items[i]);
    }
    return block;
}

RowValues::Block* RowValues::pack(const QVariantList& values) {
    QVarLengthArray<ItemView, 32> items;
    for (const QVariant& value : values)
        items.append(itemView(value));
    return pack(std::span<const ItemView>(items.data(), std::size_t(items.size())));
}

RowValues::RowValues(const QVariantList& values) : block_(pack(values)) {}

RowValues::RowValues(std::span<const ItemView> items, RowBlockPool* pool)
    : block_(pack(items, pool)) {}

RowValues::RowValues(const RowValues& other) {
    if (!other.block_)
        return;
    block_ = Block::copy(*other.block_);
    for (std::uint32_t i = 0; i < block_->count; ++i) {
        if ((block_->types()[i] & kindMask) == Other)
            block_->items()[i] = itemOf(Other, other.view(int(i)));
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
    std::size_t textBytes = 0;
    TextSource text;
    const ItemView item = itemView(value);
    const std::uint8_t type = kindOf(item, textBytes, text);
    const std::uint8_t old = block_->types()[index] & kindMask;
    if (type == Latin1 || type == Utf16 || old == Latin1 || old == Utf16) {
        replaceText(index, item, type, textBytes);
        return;
    }
    if (old == Other)
        delete reinterpret_cast<QVariant*>(block_->items()[index]);
    block_->types()[index] = type;
    block_->items()[index] = itemOf(type, item);
}

// The other items are taken over as they are stored: their texts copied byte for byte, their
// own QVariants handed on to the new block.
void RowValues::replaceText(int index, const ItemView& item, std::uint8_t type,
                            std::size_t textBytes) {
    Block* old = block_;
    const std::uint32_t count = old->count;
    const auto textOf = [old](std::uint32_t i, std::uint32_t& length) -> const char* {
        const std::uint8_t kind = old->types()[i] & kindMask;
        if (kind != Latin1 && kind != Utf16)
            return nullptr;
        length = std::uint32_t(old->items()[i] >> 32) * (kind == Utf16 ? 2 : 1);
        return old->at(std::uint32_t(old->items()[i]));
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t bytes = 0;
        if (i != std::uint32_t(index) && textOf(i, bytes))
            textBytes += bytes;
    }
    Block* block = Block::allocate(count, textBytes);
    std::memcpy(block->types(), old->types(), count);
    std::memcpy(block->items(), old->items(), count * sizeof(std::uint64_t));
    block->types()[index] = type;
    if (type != Latin1 && type != Utf16)
        block->items()[index] = itemOf(type, item);
    auto offset = std::uint32_t(Block::headerBytes(count));
    for (const Kind pass : {Utf16, Latin1}) {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (block->types()[i] != pass)
                continue;
            if (i == std::uint32_t(index)) {
                TextSource text;
                std::size_t bytes = 0;
                kindOf(item, bytes, text);
                block->items()[i] = writeText(block->at(0), offset, text, pass == Utf16);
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
