#include <gtest/gtest.h>

#include <QByteArray>

#include <ostream>
#include <string>

#include "tableio/ByteBreaks.h"

using tableio::ByteBreaks;

namespace {

bool isBreak(char c) {
    return c == '\t' || c == '\n' || c == '\r';
}

struct BreaksCase {
    const char* name;
    QByteArray bytes;
    // Bytes past the stretch that may be read ahead but hold no breaks of its own.
    int readAhead = 0;
};

void PrintTo(const BreaksCase& c, std::ostream* out) {
    *out << c.name;
}

// `count` ASCII letters with a tab at each of `tabs` and a high byte at each of `highs`.
QByteArray bytesWith(int count, std::initializer_list<int> tabs, std::initializer_list<int> highs) {
    QByteArray bytes(count, 'a');
    for (int at : tabs)
        bytes[at] = '\t';
    for (int at : highs)
        bytes[at] = '\xB0';
    return bytes;
}

class ByteBreaksFinds : public ::testing::TestWithParam<BreaksCase> {};

// Walks the stretch as a reader of fields does, from just past each break, and holds every
// answer to a byte by byte search.
TEST_P(ByteBreaksFinds, EveryBreakAndWhetherTheBytesBeforeItAreAscii) {
    const BreaksCase& c = GetParam();
    const QByteArray all = c.bytes + QByteArray(c.readAhead, '\t');
    const char* const begin = all.constData();
    const char* const end = begin + c.bytes.size();
    ByteBreaks breaks(begin, end, end + c.readAhead);
    for (const char* from = begin;;) {
        const char* expected = from;
        bool expectedAscii = true;
        for (; expected < end && !isBreak(*expected); ++expected)
            expectedAscii = expectedAscii && static_cast<unsigned char>(*expected) < 0x80;
        bool ascii = false;
        const char* found = breaks.next(from, ascii);
        ASSERT_EQ(found - begin, expected - begin) << "from " << from - begin;
        EXPECT_EQ(ascii, expectedAscii) << "from " << from - begin;
        if (found == end)
            break;
        from = found + 1;
    }
}

const BreaksCase breaksCases[] = {
    {"empty", {}},
    {"no_break", bytesWith(10, {}, {})},
    {"breaks_of_every_kind", QByteArray("ab\tc\r\nd\n\t\te\r")},
    {"high_byte_before_and_after_a_break", bytesWith(20, {9}, {8, 10})},
    {"break_at_the_last_byte_of_a_chunk", bytesWith(70, {63}, {62})},
    {"break_at_the_first_byte_of_the_next_chunk", bytesWith(70, {64}, {63})},
    {"field_across_two_chunks", bytesWith(150, {10, 140}, {100})},
    {"field_across_three_chunks_with_a_high_byte_in_the_first", bytesWith(200, {2, 190}, {3})},
    {"stretch_of_exactly_one_chunk", bytesWith(64, {0, 31}, {63})},
    {"read_ahead_bytes_are_not_breaks", bytesWith(40, {5}, {39}), 100},
    {"stretch_ends_where_the_bytes_do", bytesWith(130, {129}, {128})},
};

INSTANTIATE_TEST_SUITE_P(Stretches, ByteBreaksFinds, ::testing::ValuesIn(breaksCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
