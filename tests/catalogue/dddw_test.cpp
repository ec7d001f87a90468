/*
 * Checks the drop-down lists (dddw_*) by retrieving each one through a DataStore and comparing its
 * first column with expected values. The fixture first inserts rows that a list must pick and rows
 * it must leave out, so a wrong condition or a missing distinct shows up as a difference. Both
 * sides are sorted before comparing, which leaves the order of retrieval open. A separate test
 * needs no database and checks the row colours.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "SessionTest.h"
#include "platform/dw/DataStore.h"
#include "signon/globals.h"

namespace {

// Takes the list by value, so the caller's list keeps its order. Duplicates stay, because their
// number is part of what is checked.
QStringList sorted(QStringList list) {
    std::sort(list.begin(), list.end());
    return list;
}

class DropDownDataWindows : public testsupport::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function. Without
        // this check the inserts would run on a session that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        shop();
    }

    // Rows that each drop-down must pick from or leave out.
    void shop() {
        for (const char* gsmc : {"华强电子", "赛格电脑"})
            run(QStringLiteral("insert into gys (gsmc) values (?)"), {gsmc});
        // The third column decides which list a row belongs to. 显示故障 stands there twice under
        // different numbers, and dddw_gzlx must list it twice.
        const char* const picks[][3] = {{"01", "显示故障", "gzlx"},
                                        {"02", "不开机", "gzlx"},
                                        {"03", "显示故障", "gzlx"},
                                        {"04", "保修", "wxlx"},
                                        {"05", "发票", "wxzm"}};
        for (const auto& [bh, mc, cs] : picks)
            run(QStringLiteral("insert into csb (bh, mc, cs) values (?, ?, ?)"), {bh, mc, cs});
        // The row with bz 1 must not appear in dddw_lx_new. CPU occurs under two ids and is
        // expected twice.
        const char* const categories[][3] = {{"11", "电脑配件", "1"},
                                             {"1111", "CPU", "0"},
                                             {"1112", "主板", "0"},
                                             {"1211", "CPU", "0"}};
        for (const auto& [id, name, bz] : categories)
            run(QStringLiteral("insert into lxb (id, y_code, yp_name, bz) values (?, ?, ?, ?)"),
                {id, QString::fromLatin1(id).size(), name, bz});
        // 主板 and 华硕 both repeat, but the lists of names and brands are expected to show them once.
        const char* const parts[][3] = {
            {"100001", "主板", "华硕"}, {"100002", "主板", "技嘉"}, {"100003", "内存", "华硕"}};
        for (const auto& [xlh, pjmc, pp] : parts)
            run(QStringLiteral("insert into pjb (xlh, pjmc, pp) values (?, ?, ?)"),
                {xlh, pjmc, pp});
        // This part has no brand, which gives dddw_pp_new its one empty entry.
        run(QStringLiteral("insert into pjb (xlh, pjmc) values ('100004', '硬盘')"));
        for (const char* pp : {"英特尔", "超微"})
            run(QStringLiteral("insert into ppp (pp) values (?)"), {pp});
        for (const char* pxq : {"一年", "三年"})
            run(QStringLiteral("insert into pxq (pxq) values (?)"), {pxq});
        // Two people share a name, and dddw_wxr keeps both.
        run(QStringLiteral("insert into gzry (code, name, qx) values ('01', '张三', '9')"));
        run(QStringLiteral("insert into gzry (code, name, qx) values ('02', '张三', '1')"));
    }

    // Connects the DataStore to the session's transaction before retrieving, then reads column 1
    // of each row. Rows count from 1. A negative result from retrieve is a failure, while 0 rows
    // is a valid answer.
    QStringList retrieved(const QString& name) {
        platform::DataStore dddw(name);
        EXPECT_EQ(dddw.dataObject(), name);
        dddw.setTransObject(globals().sqlca);
        EXPECT_GE(dddw.retrieve(), 0) << testsupport::describe(globals().sqlca);
        QStringList values;
        for (int row = 1; row <= dddw.rowCount(); ++row)
            values.append(dddw.getItemString(row, 1));
        return sorted(values);
    }
};

TEST_P(DropDownDataWindows, EachListsItsColumnUnderItsCondition) {
    const std::pair<const char*, QStringList> cases[] = {
        {"dddw_gys", {"华强电子", "赛格电脑"}},
        {"dddw_gzlx", {"不开机", "显示故障", "显示故障"}},
        {"dddw_wxlx", {"保修"}},
        {"dddw_wxzm", {"发票"}},
        {"dddw_lx_new", {"CPU", "CPU", "主板"}},
        {"dddw_pjmc_new", {"主板", "内存", "硬盘"}},
        {"dddw_pp_new", {QString(), "华硕", "技嘉"}},
        {"dddw_pp", {"英特尔", "超微"}},
        {"dddw_pxq", {"一年", "三年"}},
        {"dddw_wxr", {"张三", "张三"}},
    };
    for (const auto& [name, values] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(retrieved(QString::fromLatin1(name)), sorted(values));
    }
}

TEST_P(DropDownDataWindows, AnEmptyPickListGivesAnEmptyDropDown) {
    // Removes the only wxzm row, so retrieve has to succeed with nothing to list.
    run(QStringLiteral("delete from csb where cs = 'wxzm'"));
    EXPECT_TRUE(retrieved(QStringLiteral("dddw_wxzm")).isEmpty());
}

// The drop-downs of the parts list tint their first row, unlike the windows' own lists.
TEST(DropDownStripes, StripedDropDownsTintOddRows) {
    const QString expression = QStringLiteral("background.color");
    for (const char* name : {"dddw_lx_new", "dddw_pjmc_new", "dddw_pp_new", "dddw_pp"}) {
        SCOPED_TRACE(name);
        platform::DataStore dddw(QString::fromLatin1(name));
        // Two blank rows are enough to evaluate the colour, so no transaction is set and the test
        // does not run per engine.
        dddw.insertRow(0);
        dddw.insertRow(0);
        const QString column = dddw.definition().columns.first().name;
        // The number packs three colour channels as 255, 200 and 255, together 16763135. Row 2 has
        // all three at 255, which is white.
        EXPECT_EQ(dddw.propertyValue(column + u'.' + expression, 1).toLongLong(),
                  255 + 256 * 200 + 65536 * 255);
        EXPECT_EQ(dddw.propertyValue(column + u'.' + expression, 2).toLongLong(), 0xFFFFFF);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DropDownDataWindows, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
