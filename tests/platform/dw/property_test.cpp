#include <gtest/gtest.h>

#include "RecordingHost.h"
#include "platform/dw/DataStore.h"

using platform::DataStore;

namespace {

class Properties : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(sheet.setDataObject("dw_test_parts"), 1); }

    DataStore sheet;
};

TEST_F(Properties, PrintPropertiesHaveTheRunTimeDefaultsAndKeepWhatIsSet) {
    EXPECT_EQ(sheet.describe("DataWindow.Print.Preview"), "no");
    EXPECT_EQ(sheet.describe("datawindow.print.copies"), "0");
    EXPECT_EQ(sheet.describe("DataWindow.Print.Collate"), "yes");
    EXPECT_EQ(sheet.describe("DataWindow.Print.Filename"), "");
    EXPECT_EQ(sheet.setProperty("DataWindow.Print.Preview", "yes"), 1);
    EXPECT_EQ(sheet.getProperty("DataWindow.Print.Preview"), "yes");
    EXPECT_EQ(
        sheet.modify("DataWindow.Print.Copies=3 DataWindow.Print.Collate='No' "
                     "DataWindow.Print.Page.Range='1-2,5' DataWindow.Print.Page.RangeInclude=2"),
        "");
    EXPECT_EQ(sheet.describe("DataWindow.Print.Copies DataWindow.Print.Collate "
                             "DataWindow.Print.Page.Range DataWindow.Print.Page.RangeInclude"),
              "3\nNo\n1-2,5\n2");
}

TEST_F(Properties, PrinterIsTheOneTheHostPrintsOnNow) {
    RecordingHost host;
    host.printer = QStringLiteral("前台打印机");
    EXPECT_EQ(sheet.describe("DataWindow.Printer"), "前台打印机");
    host.printer = QStringLiteral("库房 HP LaserJet");
    EXPECT_EQ(sheet.describe("datawindow.printer"), "库房 HP LaserJet");
    EXPECT_EQ(sheet.getProperty("DataWindow.Printer"), "库房 HP LaserJet");
}

TEST_F(Properties, TextSetByPathIsTakenLiterally) {
    const QString title = "O'Neil \"电脑\" ~t 退库清单";
    EXPECT_EQ(sheet.setProperty("t_1.Text", title), 1);
    EXPECT_EQ(sheet.getProperty("T_1.text"), title);
    EXPECT_EQ(sheet.setProperty("p_1.Filename", "C:\\logo's.bmp"), 1);
    EXPECT_EQ(sheet.describe("p_1.Filename"), "C:\\logo's.bmp");
    EXPECT_EQ(sheet.modify("t_1.Text='合计~'金额~''"), "");
    EXPECT_EQ(sheet.describe("t_1.Text"), "合计'金额'");
}

TEST_F(Properties, UnknownObjectsAreReportedNotCreated) {
    EXPECT_EQ(sheet.describe("t_99.Text"), "!");
    EXPECT_EQ(sheet.setProperty("t_99.Text", "x"), -1);
    EXPECT_FALSE(sheet.modify("t_99.Text='x'").isEmpty());
    EXPECT_FALSE(sheet.modify("t_1.Text='unterminated").isEmpty());
    EXPECT_EQ(sheet.describe("t_1.Nothing"), "?");
}

TEST_F(Properties, ColumnsAnswerTheirAttributes) {
    EXPECT_EQ(sheet.describe("pjmc.TabSequence"), "10");
    EXPECT_EQ(sheet.describe("pjmc.Edit.Limit"), "16");
    EXPECT_EQ(sheet.describe("pjmc.Validation"), "len(trim(gettext()))<=12");
    EXPECT_EQ(sheet.describe("pjmc.ColType"), "char(16)");
    EXPECT_EQ(sheet.describe("xlh.Key"), "yes");
    EXPECT_EQ(sheet.setProperty("pjmc.Protect", "1"), 1);
    EXPECT_EQ(sheet.describe("pjmc.Protect"), "1");
    EXPECT_EQ(sheet.setProperty("pjmc.TabSequence", "0"), 1);
    EXPECT_EQ(sheet.definition().columns[1].tabOrder, 0);
    EXPECT_EQ(sheet.setProperty("pjmc.ColType", "long"), -1);
    EXPECT_EQ(sheet.describe("DataWindow.Table.Select"),
              "SELECT xlh, pjmc, pp, dj, sl, bz FROM parts");
}

TEST_F(Properties, EvaluatePageOfARowFollowsPagination) {
    for (int i = 0; i < 5; ++i)
        sheet.insertRow(0);
    EXPECT_EQ(sheet.describe("Evaluate('Page()',4)"), "1");
    sheet.setPagination([](int row) { return (row + 1) / 2; }, [] { return 3; });
    EXPECT_EQ(sheet.describe("Evaluate('Page()', 4)"), "2");
    EXPECT_EQ(sheet.describe("evaluate(\"pagecount()\",1)"), "3");
}

TEST_F(Properties, DataObjectSwitchDropsRowsAndChanges) {
    sheet.insertRow(0);
    sheet.setProperty("t_1.Text", "改过");
    EXPECT_EQ(sheet.setDataObject("dw_test_parts_of_brand"), 1);
    EXPECT_EQ(sheet.dataObject(), "dw_test_parts_of_brand");
    EXPECT_EQ(sheet.rowCount(), 0);
    EXPECT_EQ(sheet.columnCount(), 4);
    EXPECT_EQ(sheet.setDataObject("dw_no_such_object"), -1);
    EXPECT_EQ(sheet.dataObject(), "dw_test_parts_of_brand");
    EXPECT_EQ(sheet.setDataObject("DW_TEST_PARTS"), 1);
    EXPECT_EQ(sheet.describe("t_1.Text"), "合计金额：");
}

}  // namespace
