#pragma once

#include <bit>
#include <cstdint>

namespace tableio {

// Finds the tab, CR and LF bytes of a stretch of bytes 64 at a time, and tells whether the
// bytes before each are all ASCII. Bytes below 0x80 are always characters of their own in GBK,
// so these are the field and line breaks of a GBK or ASCII file.
class ByteBreaks {
  public:
    // Breaks within [begin, end); bytes up to `limit` (not before `end`) may be read ahead.
    ByteBreaks(const char* begin, const char* end, const char* limit);

    // The first break at or after `from`, or `end` when there is none; `ascii` tells whether
    // the bytes from `from` up to it are all below 0x80. `from` lies within [begin, end] and
    // never before the `from` of an earlier call.
    const char* next(const char* from, bool& ascii);

    // The bytes looked at together.
    static constexpr int chunk = 64;

  private:
    // Looks at the 64 bytes from `at` on.
    void load(const char* at);

    const char* base_ = nullptr;
    const char* end_ = nullptr;
    const char* limit_ = nullptr;
    // One bit per byte from base_: a break, a byte of 0x80 or above.
    std::uint64_t breaks_ = 0;
    std::uint64_t high_ = 0;
};

// Called once per field, so kept where the compiler can inline it.
inline const char* ByteBreaks::next(const char* from, bool& ascii) {
    if (from - base_ >= chunk)
        load(from);
    bool high = false;
    for (;;) {
        const std::uint64_t after = ~std::uint64_t(0) << (from - base_);
        if (const std::uint64_t breaks = breaks_ & after) {
            const int index = std::countr_zero(breaks);
            const std::uint64_t before = (std::uint64_t(1) << index) - 1;
            ascii = !high && (high_ & after & before) == 0;
            return base_ + index;
        }
        high = high || (high_ & after) != 0;
        if (end_ - base_ <= chunk) {
            ascii = !high;
            return end_;
        }
        load(base_ + chunk);
        from = base_;
    }
}

}  // namespace tableio
