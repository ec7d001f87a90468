#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// One flag per item of a row. A row of up to 64 items keeps its flags without an allocation of
// their own, so that a million changed rows do not make a million more.
class ItemFlags {
  public:
    ItemFlags() = default;
    // `count` flags, each `value`.
    ItemFlags(std::size_t count, bool value) { assign(count, value); }

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    // Flag `index`, within size().
    bool operator[](std::size_t index) const { return (word(index) >> (index % 64)) & 1; }
    void set(std::size_t index, bool value) {
        const std::uint64_t bit = std::uint64_t(1) << (index % 64);
        std::uint64_t& w = word(index);
        w = value ? w | bit : w & ~bit;
    }
    void assign(std::size_t count, bool value);
    // Keeps the flags within `count`; new ones are `value`.
    void resize(std::size_t count, bool value);
    void clear() { assign(0, false); }

  private:
    static constexpr std::size_t inlineCount = 64;

    std::uint64_t word(std::size_t index) const {
        return size_ <= inlineCount ? inline_ : more_[index / 64];
    }
    std::uint64_t& word(std::size_t index) {
        return size_ <= inlineCount ? inline_ : more_[index / 64];
    }

    std::size_t size_ = 0;
    std::uint64_t inline_ = 0;
    // All the words of more than inlineCount flags.
    std::vector<std::uint64_t> more_;
};

}  // namespace platform
