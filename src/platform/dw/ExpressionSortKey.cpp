/*
 * Turns the values of one sort column into entries that compare through a few integers, even when
 * the column mixes types. Values arrive one at a time through entryOf() or textEntry(); an entry
 * holds a rank for its kind plus either a number or an index into the shared text buffers.
 * finish() must follow the last value, because the common scale and the choice between exact units
 * and doubles depend on the whole column. After that compare() orders two entries directly, while
 * denseRanks() sorts once and hands out small place numbers.
 */
#include "platform/dw/ExpressionSortKey.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/dw/ExpressionValue.h"
#include "platform/text/Decimal.h"
#include "platform/text/Gbk.h"

namespace platform {

namespace {

using Kind = ExpressionValue::Kind;

// The enumerators stand in sort order, because compare() and denseRanks() compare these numbers
// directly. Long, Decimal and Double share one rank, as do Date and DateTime, so those mix by
// value and not by type.
enum Rank { kNull, kBool, kNumber, kText, kDate, kTime, kOther };

Rank rankOf(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return kNull;
        case Kind::Bool:
            return kBool;
        case Kind::Long:
        case Kind::Decimal:
        case Kind::Double:
            return kNumber;
        case Kind::Text:
            return kText;
        case Kind::Date:
        case Kind::DateTime:
            return kDate;
        case Kind::Time:
            return kTime;
        case Kind::Other:
            break;
    }
    return kOther;
}

// The exponent is the distance from an entry's scale to the column's largest, so it is never
// negative. Any 64-bit units times up to 10^19 still fit in 128 bits.
__int128 powerOfTen(int exponent) {
    __int128 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// The first byte goes highest, so comparing two integers agrees with comparing the bytes from the
// left. Short texts are filled with zeros: AB becomes 0x4142000000000000. A text containing real
// zero bytes can share that prefix, so equal prefixes still need the length check in
// compareTexts().
quint64 prefixOf(QByteArrayView bytes) {
    quint64 prefix = 0;
    for (int i = 0; i < 8; ++i) {
        const quint64 byte = i < bytes.size() ? quint8(bytes[i]) : 0;
        prefix = (prefix << 8) | byte;
    }
    return prefix;
}

// Whole numbers and doubles as unsigned integers in the same order.
quint64 orderedBits(qint64 value) {
    // Flipping the sign bit puts negative numbers below the others: -1 becomes 0x7FFF... and 0
    // becomes 0x8000...
    return quint64(value) ^ (quint64(1) << 63);
}

// Positive doubles already rise with their bits and only need the top bit set to lie above the
// negative ones. Negative doubles run backwards, so all their bits are inverted: -2.0 (0xC000...)
// becomes 0x3FFF... and lands below -1.0 (0xBFF0...), which becomes 0x400F...
quint64 orderedBits(double value) {
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & (quint64(1) << 63)) ? ~bits : bits | (quint64(1) << 63);
}

template <typename T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareStrings(QStringView a, QStringView b) {
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

ExpressionSortKey::ExpressionSortKey(const std::vector<QVariant>& values) {
    reserve(values.size());
    for (const QVariant& value : values)
        add(value);
    finish();
}

// The numbers were read as they came; now they take one form: exact units at the largest scale,
// or doubles once a double was among them.
void ExpressionSortKey::finish() {
    for (Entry& entry : entries_) {
        // A negative scale marks a double, whose key entryOf() has already set.
        if (entry.rank != kNumber || entry.scale < 0)
            continue;
        if (realNumbers_) {
            entry.key = orderedBits(
                entry.scale == 0 ? double(qint64(entry.exact))
                                 : Decimal::fromUnits(qint64(entry.exact), entry.scale).toDouble());
        } else {
            // 1.5 (15 at scale 1) beside 2.25 (225 at scale 2) becomes 150. The entry's scale
            // stays as read, so a second call would multiply again.
            entry.exact *= powerOfTen(scale_ - entry.scale);
        }
    }
}

// Besides building the entry this updates column-wide state: realNumbers_, the largest scale_ and
// the stored texts. A null keeps the default entry, since its rank alone places it.
ExpressionSortKey::Entry ExpressionSortKey::entryOf(const QVariant& value) {
    Entry entry;
    const Kind kind = ExpressionValue::kindOf(value);
    entry.rank = qint8(rankOf(kind));
    switch (entry.rank) {
        case kBool:
            entry.key = orderedBits(qint64(value.toBool() ? 1 : 0));
            break;
        case kNumber:
            if (kind == Kind::Double) {
                realNumbers_ = true;
                entry.key = orderedBits(value.toDouble());
                entry.scale = -1;
            } else if (kind == Kind::Decimal) {
                const Decimal* d = static_cast<const Decimal*>(value.constData());
                entry.exact = d->units();
                entry.scale = qint8(d->scale());
                scale_ = std::max(scale_, d->scale());
            } else {
                entry.exact = value.toLongLong();
            }
            break;
        case kText:
            return textEntry(QAnyStringView(ExpressionValue::textOf(value)));
        case kDate:
            // A date counts as the start of its day and ties with a date-time at that moment.
            entry.key = orderedBits(qint64(kind == Kind::Date
                                               ? value.toDate().startOfDay().toMSecsSinceEpoch()
                                               : value.toDateTime().toMSecsSinceEpoch()));
            break;
        case kTime:
            entry.key = orderedBits(qint64(value.toTime().msecsSinceStartOfDay()));
            break;
        // These texts get no hash and no slot, so textIndex() never finds them and equal ones are
        // stored again; compare() reads their characters instead.
        case kOther: {
            const QString text = value.toString();
            entry.text = int(texts_.size());
            Text stored;
            stored.charsAt = std::uint32_t(chars_.size());
            stored.charCount = std::uint32_t(text.size());
            chars_.insert(chars_.end(), text.utf16(), text.utf16() + text.size());
            texts_.push_back(stored);
            break;
        }
        default:
            break;
    }
    return entry;
}

// Equal texts share one stored text; runs of the same text (common in retrieved rows) are found
// without hashing.
ExpressionSortKey::Entry ExpressionSortKey::textEntry(QAnyStringView text) {
    const bool repeated =
        lastText_ >= 0 && QAnyStringView::equal(valueOf(texts_[std::size_t(lastText_)]), text);
    const int index = repeated ? lastText_ : textIndex(text);
    lastText_ = index;
    const Text& stored = texts_[std::size_t(index)];
    Entry entry;
    entry.rank = kText;
    entry.text = index;
    entry.key = stored.prefix;
    entry.lossy = stored.lossy;
    return entry;
}

// The characters are appended to chars_ to be looked up, and taken back when they are known.
int ExpressionSortKey::textIndex(QAnyStringView text) {
    const std::size_t charsAt = chars_.size();
    // Every encoding is widened to UTF-16 first, so the same text hashes and compares alike
    // whichever way it came in.
    text.visit([this](auto chars) {
        if constexpr (std::is_same_v<decltype(chars), QLatin1StringView>) {
            for (const char c : chars)
                chars_.push_back(char16_t(static_cast<unsigned char>(c)));
        } else if constexpr (std::is_same_v<decltype(chars), QStringView>) {
            chars_.insert(chars_.end(), chars.utf16(), chars.utf16() + chars.size());
        } else {
            const QString decoded = chars.toString();
            chars_.insert(chars_.end(), decoded.utf16(), decoded.utf16() + decoded.size());
        }
    });
    // The view is taken only after the appending, which may move the buffer.
    const QStringView value(chars_.data() + charsAt, qsizetype(chars_.size() - charsAt));
    const std::size_t hash = qHash(value);
    if (slots_.empty())
        slots_.assign(64, 0);
    // The slot count starts at 64 and only doubles, so it stays a power of two and the mask can
    // replace a modulo.
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    // Probing ends at a free slot, which exists because the table is at most half full; a new text
    // then goes into that slot.
    for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
        const Text& known = texts_[std::size_t(slots_[slot] - 1)];
        if (known.hash == hash && valueOf(known) == value) {
            chars_.resize(charsAt);
            return slots_[slot] - 1;
        }
    }
    Text stored;
    stored.charsAt = std::uint32_t(charsAt);
    stored.charCount = std::uint32_t(value.size());
    stored.bytesAt = std::uint32_t(bytes_.size());
    appendGbk(bytes_, value);
    stored.byteCount = std::uint32_t(bytes_.size() - stored.bytesAt);
    const QByteArrayView bytes = bytesOf(stored);
    stored.prefix = prefixOf(bytes);
    stored.hash = hash;
    // GBK trail bytes start at 0x40, above the question mark (0x3F), so a differing count means
    // that some characters were replaced.
    stored.lossy =
        std::count(bytes.begin(), bytes.end(), '?') != std::count(value.begin(), value.end(), u'?');
    const int index = int(texts_.size());
    texts_.push_back(stored);
    slots_[slot] = index + 1;
    if (2 * texts_.size() > slots_.size())
        growSlots();
    return index;
}

QStringView ExpressionSortKey::valueOf(const Text& text) const {
    return QStringView(chars_.data() + text.charsAt, qsizetype(text.charCount));
}

QByteArrayView ExpressionSortKey::bytesOf(const Text& text) const {
    return QByteArrayView(bytes_.constData() + text.bytesAt, qsizetype(text.byteCount));
}

// The stored hashes are reused, and no equality check is needed because the placed texts are
// distinct.
void ExpressionSortKey::growSlots() {
    const std::vector<int> old = std::exchange(slots_, std::vector<int>(2 * slots_.size(), 0));
    const std::size_t mask = slots_.size() - 1;
    for (const int placed : old) {
        if (placed == 0)
            continue;
        std::size_t slot = texts_[std::size_t(placed - 1)].hash & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = placed;
    }
}

// Needs finish() to have run, since exact numbers may differ in scale until then. Unlike
// ExpressionValue::compare() it answers for mixed kinds and nulls too.
int ExpressionSortKey::compare(std::size_t a, std::size_t b) const {
    const Entry& x = entries_[a];
    const Entry& y = entries_[b];
    if (x.rank != y.rank)
        return x.rank < y.rank ? -1 : 1;
    switch (x.rank) {
        case kNull:
            return 0;
        case kNumber:
            return realNumbers_ ? threeWay(x.key, y.key) : threeWay(x.exact, y.exact);
        case kText:
            return compareTexts(x, y);
        case kOther:
            return compareStrings(valueOf(texts_[std::size_t(x.text)]),
                                  valueOf(texts_[std::size_t(y.text)]));
        default:
            return threeWay(x.key, y.key);
    }
}

int ExpressionSortKey::compareTexts(const Entry& x, const Entry& y) const {
    if (x.text == y.text)
        return 0;
    if (x.key != y.key)
        return x.key < y.key ? -1 : 1;
    const Text& p = texts_[std::size_t(x.text)];
    const Text& q = texts_[std::size_t(y.text)];
    const QByteArrayView pBytes = bytesOf(p);
    const QByteArrayView qBytes = bytesOf(q);
    const qsizetype common = std::min(pBytes.size(), qBytes.size());
    // The keys matched, so the first eight bytes need no second look.
    if (common > 8) {
        const int bytes =
            std::memcmp(pBytes.data() + 8, qBytes.data() + 8, std::size_t(common - 8));
        if (bytes != 0)
            return bytes < 0 ? -1 : 1;
    }
    if (pBytes.size() != qBytes.size())
        return pBytes.size() < qBytes.size() ? -1 : 1;
    // Different characters that GBK cannot write leave the same bytes, so the UTF-16 characters
    // decide.
    if (x.lossy || y.lossy)
        return compareStrings(valueOf(p), valueOf(q));
    return 0;
}

quint64 ExpressionSortKey::projection(const Entry& entry) const {
    // Rounding to double may merge neighbours but never swaps them: 9007199254740992 and
    // 9007199254740993 get one projection, and denseRanks() then asks compare().
    if (entry.rank == kNumber && !realNumbers_)
        return orderedBits(double(entry.exact));
    return entry.key;
}

// For the texts b, a, b only entries 0 and 1 are sorted; a gets place 0 and b place 1, and the
// last loop copies b's place to entry 2, giving 1, 0, 1.
std::vector<int> ExpressionSortKey::denseRanks() const {
    struct Item {
        int rank;
        quint64 projection;
        std::size_t index;
    };
    // One item per distinct text (its first entry), one per other entry.
    std::vector<std::size_t> firstOfText(texts_.size(), entries_.size());
    std::vector<Item> items;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (entry.rank == kText) {
            std::size_t& first = firstOfText[std::size_t(entry.text)];
            // entries_.size() is no valid index and means that the text has not been seen yet.
            if (first != entries_.size())
                continue;
            first = i;
        }
        items.push_back({entry.rank, projection(entry), i});
    }
    const auto less = [this](const Item& a, const Item& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.projection != b.projection)
            return a.projection < b.projection;
        return compare(a.index, b.index) < 0;
    };
    std::sort(items.begin(), items.end(), less);
    std::vector<int> ranks(entries_.size());
    int place = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // In sorted order, a neighbour that is not less is equal, so both keep the same place.
        if (i > 0 && less(items[i - 1], items[i]))
            ++place;
        ranks[items[i].index] = place;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].rank == kText)
            ranks[i] = ranks[firstOfText[std::size_t(entries_[i].text)]];
    }
    return ranks;
}

}  // namespace platform
