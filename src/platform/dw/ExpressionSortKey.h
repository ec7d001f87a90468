#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QHashFunctions>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace platform {

// The values of one sort key for every row, held in a form that compares fast: numbers as exact
// 128-bit units at the column's largest scale (or doubles once a double appears), text as its
// GBK bytes with the first eight packed into an integer, dates and times as whole numbers.
// Order: null, bool, number, text, date and date-time, time, anything else (by its text).
class ExpressionSortKey {
  public:
    ExpressionSortKey() = default;
    explicit ExpressionSortKey(const std::vector<QVariant>& values);

    // Building value by value, each read once while it is at hand: reserve, add the values in
    // order, then finish() once before comparing.
    void reserve(std::size_t count) { entries_.reserve(count); }
    void add(const QVariant& value) { entries_.push_back(entryOf(value)); }
    // As add() with a text of these characters.
    void addText(QAnyStringView text) { entries_.push_back(textEntry(text)); }
    void finish();

    // -1, 0 or 1 for the values at `a` and `b` (0-based).
    int compare(std::size_t a, std::size_t b) const;

    // Per value, its place among the distinct values (0 for the lowest; equal values share a
    // place), so that sorting rows compares small integers held close together.
    std::vector<int> denseRanks() const;

  private:
    struct Entry {
        // Numbers while exact: the units at scale_.
        __int128 exact = 0;
        // Text: its first eight GBK bytes, big-endian. Doubles, bool, dates, times: an unsigned
        // number in the order of the values.
        quint64 key = 0;
        // Text, other: index into texts_.
        int text = -1;
        qint8 rank = 0;
        // Numbers while read: the scale of `exact`, -1 for a double (then in `key`).
        qint8 scale = 0;
        // GBK could not write every character, so equal bytes do not prove equal text.
        bool lossy = false;
    };
    // A distinct text: where its characters lie in chars_ and its GBK bytes in bytes_.
    struct Text {
        std::uint32_t charsAt = 0;
        std::uint32_t charCount = 0;
        std::uint32_t bytesAt = 0;
        std::uint32_t byteCount = 0;
        quint64 prefix = 0;
        std::size_t hash = 0;
        bool lossy = false;
    };

    Entry entryOf(const QVariant& value);
    Entry textEntry(QAnyStringView text);
    // The place of `text` in texts_, stored there when it is new.
    int textIndex(QAnyStringView text);
    // Twice the slots, the distinct texts placed again.
    void growSlots();
    int compareTexts(const Entry& x, const Entry& y) const;
    QStringView valueOf(const Text& text) const;
    QByteArrayView bytesOf(const Text& text) const;
    // A whole number that never decreases where compare() increases within one rank.
    quint64 projection(const Entry& entry) const;

    std::vector<Entry> entries_;
    // Distinct texts only: equal texts share one, so ranking compares each text once.
    std::vector<Text> texts_;
    // The characters and the GBK bytes of every distinct text, one after the other.
    std::vector<char16_t> chars_;
    QByteArray bytes_;
    // Open addressing over the distinct texts: per slot the place of a text in texts_ plus one,
    // 0 when free; never more than half full.
    std::vector<int> slots_;
    // The stored text of the latest text entry.
    int lastText_ = -1;
    bool realNumbers_ = false;
    int scale_ = 0;
};

}  // namespace platform
