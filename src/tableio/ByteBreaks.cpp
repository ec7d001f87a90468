#include "tableio/ByteBreaks.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tableio {

namespace {

// Bit i of `breaks` for a tab, CR or LF at byte i, of `high` for a byte of 0x80 or above.
void classify(const char* bytes, std::uint64_t& breaks, std::uint64_t& high) {
    constexpr int chunk = ByteBreaks::chunk;
    breaks = 0;
    high = 0;
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (int i = 0; i < chunk; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i found = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, lf)), _mm_cmpeq_epi8(v, cr));
        breaks |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(found))) << i;
        high |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(v))) << i;
    }
#else
    for (int i = 0; i < chunk; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        breaks |= std::uint64_t(byte == '\t' || byte == '\n' || byte == '\r') << i;
        high |= std::uint64_t(byte >> 7) << i;
    }
#endif
}

}  // namespace

ByteBreaks::ByteBreaks(const char* begin, const char* end, const char* limit)
    : end_(end), limit_(limit) {
    load(begin);
}

void ByteBreaks::load(const char* at) {
    base_ = at;
    if (limit_ - at >= chunk) {
        classify(at, breaks_, high_);
    } else {
        char last[chunk] = {};
        std::memcpy(last, at, std::size_t(limit_ - at));
        classify(last, breaks_, high_);
    }
    if (const auto valid = end_ - at; valid < chunk) {
        const std::uint64_t within = (std::uint64_t(1) << valid) - 1;
        breaks_ &= within;
        high_ &= within;
    }
}

}  // namespace tableio
