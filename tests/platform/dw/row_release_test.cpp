#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/dw/RowRelease.h"

namespace {

// A value that counts how many of it are alive, so freeing every row exactly once shows.
struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    Counted(const Counted&) { ++alive; }
    ~Counted() { --alive; }
    bool operator==(const Counted&) const { return true; }
};

}  // namespace

Q_DECLARE_METATYPE(Counted)

namespace {

using platform::Row;
using platform::RowStatus;

// Rows in their own order, in an order unrelated to memory (as after a sort), and rows made at
// different times, each freed once and the list left empty.
TEST(RowRelease, FreesEveryRowOnceWhateverTheOrder) {
    struct Case {
        const char* name;
        int rows;
        bool shuffled;
    };
    const Case cases[] = {{"empty", 0, false},
                          {"one", 1, true},
                          {"in memory order", 5000, false},
                          {"shuffled", 5000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RowList rows;
        std::vector<std::unique_ptr<Row>> spacers;
        for (int i = 0; i < c.rows; ++i) {
            rows.push_back(std::make_unique<Row>(QVariantList{i, QVariant::fromValue(Counted())},
                                                 RowStatus::NotModified));
            if (i % 7 == 0)
                spacers.push_back(std::make_unique<Row>(QVariantList{i}, RowStatus::New));
        }
        if (c.shuffled)
            std::shuffle(rows.begin(), rows.end(), std::mt19937(42));
        ASSERT_EQ(Counted::alive, c.rows);
        platform::releaseInMemoryOrder(rows);
        EXPECT_TRUE(rows.empty());
        EXPECT_EQ(Counted::alive, 0);
    }
}

}  // namespace
