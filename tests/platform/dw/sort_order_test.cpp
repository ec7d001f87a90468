#include <gtest/gtest.h>

#include <QStringList>

#include "platform/dw/DataWindow.h"
#include "platform/dw/DefinitionLoader.h"

using platform::DataWindow;

namespace {

DataWindow& lines() {
    static DataWindow* list = [] {
        auto* made = new DataWindow;
        made->setDefinition(platform::DefinitionLoader::parse(R"json({
            "name": "dw_sorted_lines", "style": "grid", "select": "SELECT zjh, sl FROM khb",
            "columns": [{"name": "zjh", "type": "char(12)"}, {"name": "sl", "type": "long"}]
        })json",
                                                              "dw_sorted_lines.json"));
        return made;
    }();
    return *list;
}

struct SortCase {
    const char* name;
    const char* sort;
    QStringList keys;
    QVariantList counts;
    // The rows' order after sorting, by their first position.
    QList<int> order;
};

void PrintTo(const SortCase& c, std::ostream* out) {
    *out << c.name;
}

class SortOrder : public ::testing::TestWithParam<SortCase> {};

// Rows that already stand in order stay where they are; any other order is sorted, stably.
TEST_P(SortOrder, SortsByGbkTextNumbersAndNullsStably) {
    const SortCase& c = GetParam();
    DataWindow& list = lines();
    list.reset();
    for (qsizetype i = 0; i < c.keys.size(); ++i) {
        const int row = list.insertRow(0);
        list.setItem(row, 1, c.keys[i].isNull() ? QVariant() : QVariant(c.keys[i]));
        list.setItem(row, 2, c.counts[i]);
    }
    ASSERT_EQ(list.setSort(QString::fromLatin1(c.sort)), 1);
    ASSERT_EQ(list.sort(), 1);
    QList<int> order;
    for (int row = 1; row <= list.rowCount(); ++row)
        order.append(c.counts.indexOf(list.getItem(row, 2)) + 1);
    EXPECT_EQ(order, c.order);
}

INSTANTIATE_TEST_SUITE_P(
    AlreadyInOrderOrNot, SortOrder,
    ::testing::Values(
        SortCase{
            "asciiInOrder", "zjh A", {"A001", "A001", "A002", "B"}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        SortCase{"asciiOutOfOrder", "zjh A", {"A002", "A001", "A0010"}, {1, 2, 3}, {2, 3, 1}},
        SortCase{"shorterFirst", "zjh A", {"A0010", "A001"}, {1, 2}, {2, 1}},
        SortCase{"nullFirst", "zjh A", {"A", QString()}, {1, 2}, {2, 1}},
        SortCase{"nullLastDescending", "zjh D", {QString(), "A"}, {1, 2}, {2, 1}},
        // In UTF-16 中 comes before 阿; in GBK (pinyin) 阿 comes first.
        SortCase{"chineseByGbk", "zjh A", {"中", "阿"}, {1, 2}, {2, 1}},
        SortCase{"numbersDescending", "sl D", {"a", "b", "c"}, {3, 5, 4}, {2, 3, 1}},
        SortCase{"secondKeyDecides", "zjh A, sl D", {"A", "A", "B"}, {1, 2, 3}, {2, 1, 3}},
        SortCase{"secondKeyInOrder", "zjh A, sl A", {"A", "A", "B"}, {1, 2, 3}, {1, 2, 3}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return info.param.name; });

}  // namespace
