#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

#include "platform/dw/ItemFlags.h"

using platform::ItemFlags;

namespace {

// Rows of up to 64 items keep their flags in place, wider ones apart: flags set, cleared and
// resized across that edge read back as set, and new flags take the value given.
TEST(ItemFlags, KeepEachFlagAcrossResizesOverTheInlineWidth) {
    const std::pair<std::size_t, std::size_t> resizes[] = {{3, 70},   {64, 65},  {65, 64},
                                                           {130, 10}, {70, 140}, {64, 64}};
    for (const auto& [from, to] : resizes) {
        for (const bool added : {false, true}) {
            ItemFlags flags(from, true);
            for (std::size_t i = 0; i < from; i += 3)
                flags.set(i, false);
            flags.resize(to, added);
            ASSERT_EQ(flags.size(), to);
            for (std::size_t i = 0; i < to; ++i) {
                const bool expected = i < from ? i % 3 != 0 : added;
                EXPECT_EQ(flags[i], expected)
                    << "flag " << i << " of " << from << " resized to " << to;
            }
        }
    }
}

TEST(ItemFlags, ClearedFlagsAreEmpty) {
    ItemFlags flags(100, true);
    flags.clear();
    EXPECT_TRUE(flags.empty());
    flags.assign(2, false);
    EXPECT_FALSE(flags[0]);
    EXPECT_FALSE(flags[1]);
}

}  // namespace
