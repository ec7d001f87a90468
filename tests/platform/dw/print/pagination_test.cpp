/*
 * Splits reports into pages and checks which bands land where, the rows they carry and the page
 * numbers shown. PageLayout::paginate gives a layout of the rows as they stand, while the
 * Pagination of a report is asked again after rows change and also knows the page being drawn
 * between beginPage and endPage. One fixture has groups that share pages, the other a group that
 * starts a new page and its own numbering. Expected page breaks are worked out from band heights,
 * so changed heights or margins in the definitions change the numbers here.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "ReportRows.h"
#include "platform/dw/DataWindow.h"
#include "platform/dw/DefinitionRegistry.h"
#include "platform/dw/print/ObjectPainter.h"
#include "platform/dw/print/PageLayout.h"
#include "platform/dw/print/Pagination.h"
#include "support/host/ScopedTestHost.h"

using namespace platform;

namespace {

QStringList bandNames(const LaidOutPage& page) {
    QStringList names;
    for (const PlacedBand& band : page.bands)
        names.append(band.band);
    return names;
}

// The name must be one the definition holds, as its index is used directly.
const DrawObject& object(const DataWindow& report, const QString& name) {
    return report.definition().objects[report.definition().objectIndex(name)];
}

class IncomeReport : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(report.setDataObject("dw_print_income"), 1); }

    // Declared first, the host outlives the report.
    testsupport::ScopedTestHost host;
    DataWindow report;
};

// A4 at 96 dpi is 1123 px high; less the 24 px margins, the 89 px header and the 20 px footer
// leaves 966 px: 46 assemblies of a 1 px group header and a 20 px trailer, detail lines 0 px.
TEST_F(IncomeReport, GroupsFillPagesAndTheSummaryFollowsTheLastTrailer) {
    addAssemblies(report, 100, 3);
    const PageLayout layout = PageLayout::paginate(report);
    ASSERT_EQ(layout.pageCount(), 3);
    QList<int> trailersPerPage;
    for (const LaidOutPage& page : layout.pages()) {
        const QStringList names = bandNames(page);
        EXPECT_EQ(names.first(), "header");
        EXPECT_EQ(names.last(), "footer");
        trailersPerPage.append(static_cast<int>(names.count("trailer.1")));
    }
    // 100 groups at 46 to a page leave 8 for the third.
    EXPECT_EQ(trailersPerPage, (QList<int>{46, 46, 8}));
    const QStringList last = bandNames(layout.page(3));
    // The summary stands right before the footer and carries the last row, 300, so its expressions
    // have a row to work on.
    EXPECT_EQ(last[last.size() - 2], "summary");
    EXPECT_EQ(layout.page(3).bands[last.size() - 2].row, 300);
    // 46 groups of three rows end page 1 at row 138.
    EXPECT_EQ(layout.pageOfRow(138), 1);
    EXPECT_EQ(layout.pageOfRow(139), 2);
    EXPECT_EQ(layout.pageOfRow(300), 3);
}

TEST_F(IncomeReport, AGroupBeginsWhereTheAssemblyNumberChanges) {
    // A0010 begins with A001 but is another value, so it must break. The final A001 breaks as
    // well, since a row is compared with the one before it and not with earlier groups.
    for (const char* zjh : {"A001", "A001", "A0010", "王五", "王五", "王六", "A001"})
        addRow(report, {QString::fromUtf8(zjh), "客户", "1.00", "2005/02/15", "张三"});
    QList<int> breaks;
    for (int row = 1; row <= report.rowCount(); ++row)
        breaks.append(report.groupBreak(row));
    // Each entry is the number of the group that begins at the row, or 0 where none does; row 1
    // begins one with nothing before it.
    EXPECT_EQ(breaks, (QList<int>{1, 0, 1, 1, 0, 1, 1}));
    // Rows outside 1 to 7 give 0.
    EXPECT_EQ(report.groupBreak(0), 0);
    EXPECT_EQ(report.groupBreak(8), 0);
    // Changing row 2 makes it differ from row 1, and the break must show at once, without loading
    // the rows again.
    report.setItem(2, "zjh", "A002");
    EXPECT_EQ(report.groupBreak(2), 1);
    EXPECT_EQ(report.groupBreak(3), 1);
}

TEST_F(IncomeReport, NoBandCrossesTheFooterAndTheFooterSitsAtTheBottom) {
    addAssemblies(report, 130, 2);
    const PageLayout layout = PageLayout::paginate(report);
    // The 20 is the footer's height. With 1123 px of paper and two margins of 24 px, the footer
    // begins at 1123 - 48 - 20 = 1055.
    const qreal footerTop = layout.setup().printable().height() - 20;
    for (const LaidOutPage& page : layout.pages()) {
        for (const PlacedBand& band : page.bands) {
            if (band.band == u"footer")
                EXPECT_DOUBLE_EQ(band.y, footerTop);
            else
                EXPECT_LE(band.y + band.height, footerTop) << band.band.toStdString();
        }
    }
}

TEST_F(IncomeReport, TrailerSumsEachAssemblyAndSummarySumsAll) {
    // Both assemblies come to 350.50, so a total that counted equal sums once would show up; the
    // summary has to reach 701.00.
    addRow(report, {"A001", "王五", "100.00", "2005/02/01", "张三"});
    addRow(report, {"A001", "王五", "250.50", "2005/02/01", "张三"});
    addRow(report, {"A001", "王五", "0.00", "2005/02/01", "张三"});
    addRow(report, {"A002", "赵六", "350.50", "2005/02/03", "李四"});
    const PageLayout layout = PageLayout::paginate(report);
    ObjectPainter painter(report);
    QStringList trailers;
    QString total;
    for (const PlacedBand& band : layout.page(1).bands) {
        // The band carries a row of its group, and evaluating the objects against it gives that
        // group's number and sum.
        if (band.band == u"trailer.1")
            trailers.append(painter.displayText(object(report, "zjh"), band.row) + ' ' +
                            painter.displayText(object(report, "compute_2"), band.row));
        if (band.band == u"summary")
            total = painter.displayText(object(report, "compute_3"), band.row);
    }
    EXPECT_EQ(trailers, (QStringList{"A001 350.50", "A002 350.50"}));
    EXPECT_EQ(total, "701.00");
}

TEST_F(IncomeReport, HeaderShowsThePagesFirstRow) {
    addAssemblies(report, 60, 1);
    const PageLayout layout = PageLayout::paginate(report);
    ASSERT_EQ(layout.pageCount(), 2);
    EXPECT_EQ(layout.page(1).bands.first().row, 1);
    // With one row to a group, 46 rows fill page 1 and the next page opens with row 47.
    EXPECT_EQ(layout.page(2).bands.first().row, 47);
    EXPECT_EQ(layout.page(2).firstRow, 47);
}

TEST_F(IncomeReport, FooterShowsPageOfPageCountWhileEachPageIsDrawn) {
    addAssemblies(report, 120, 1);
    Pagination& pagination = Pagination::of(report);
    ASSERT_EQ(pagination.layout().pageCount(), 3);
    ObjectPainter painter(report);
    QStringList footers;
    for (int page = 1; page <= 3; ++page) {
        // The footer is evaluated for row 1 on each page, so the changing number can only come
        // from beginPage.
        pagination.beginPage(page);
        footers.append(painter.displayText(object(report, "compute_4"), 1));
        pagination.endPage();
    }
    EXPECT_EQ(footers, (QStringList{"第 1页，共 3页", "第 2页，共 3页", "第 3页，共 3页"}));
    // With no page being drawn, page() follows the row given: page 2 ends at row 92, so row 100 is
    // on page 3.
    EXPECT_EQ(report.describe("Evaluate('page()', 100)"), "3");
    EXPECT_EQ(report.describe("Evaluate('pagecount()', 1)"), "3");
}

TEST_F(IncomeReport, PagesFollowTheRows) {
    // Fetched before there are rows, so the layout has to follow what is added and filtered later.
    Pagination& pagination = Pagination::of(report);
    addAssemblies(report, 40, 1);
    EXPECT_EQ(pagination.layout().pageCount(), 1);
    // The second batch starts at A001 again, but after A040 that is a new group: 60 groups in all,
    // more than the 46 of one page.
    addAssemblies(report, 20, 1);
    EXPECT_EQ(pagination.layout().pageCount(), 2);
    EXPECT_EQ(report.describe("Evaluate('page()', 55)"), "2");
    // The filter keeps ten rows of either batch. The page count is read after filter() has applied
    // it, and 20 groups fit on one page.
    ASSERT_EQ(report.setFilter("zjh <= 'A010'"), 1);
    ASSERT_EQ(report.filter(), 1);
    EXPECT_EQ(pagination.layout().pageCount(), 1);
}

TEST_F(IncomeReport, AReportWithoutRowsIsOnePageWithHeaderSummaryAndFooter) {
    const PageLayout layout = PageLayout::paginate(report);
    ASSERT_EQ(layout.pageCount(), 1);
    // Without rows there are no group or detail bands, but the summary remains; its sum reads
    // 0.00, not blank.
    EXPECT_EQ(bandNames(layout.page(1)), (QStringList{"header", "summary", "footer"}));
    ObjectPainter painter(report);
    EXPECT_EQ(painter.displayText(object(report, "compute_3"), 0), "0.00");
    // The date is set after the painter was made, so the expression must read the day when the
    // text is asked for.
    host.setToday(QDate(2004, 5, 12));
    EXPECT_EQ(painter.displayText(object(report, "compute_1"), 0), "2004年05月12日");
}

class GroupPages : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(report.setDataObject("dw_print_pages"), 1);
        // Amounts 1 to 12 in the first group and 10, 20, 30 in the second give sums that cannot be
        // confused.
        for (int i = 1; i <= 12; ++i)
            addRow(report, {"内存", QStringLiteral("内存%1").arg(i), i});
        for (int i = 1; i <= 3; ++i)
            addRow(report, {"硬盘", QStringLiteral("硬盘%1").arg(i), 10 * i});
    }

    // The pages' "page() of pagecount()" as "n/m".
    static QStringList numbering(const PageLayout& layout) {
        QStringList pages;
        for (const LaidOutPage& page : layout.pages())
            pages.append(QStringLiteral("%1/%2").arg(page.pageNumber).arg(page.pageCount));
        return pages;
    }

    // Lays out the same 15 rows under other group settings. The rows are read before setDefinition
    // and appended again afterwards, which counts on the new definition starting without rows.
    void useGroup(bool newPage, bool resetPageCount) {
        DataWindowDefinition definition = report.definition();
        definition.groups[0].newPage = newPage;
        definition.groups[0].resetPageCount = resetPageCount;
        QList<QVariantList> rows;
        for (int row = 1; row <= report.rowCount(); ++row)
            rows.append({report.getItem(row, 1), report.getItem(row, 2), report.getItem(row, 3)});
        report.setDefinition(definition);
        for (const QVariantList& values : rows)
            addRow(report, values);
    }

    DataWindow report;
};

// Margins of 50 px leave 1023 px; less header and footer 973 px of body: a 20 px group header
// and nine 100 px rows on the first page.
TEST_F(GroupPages, ResetPageCountStartsTheNumbersAgainOnANewPage) {
    const PageLayout layout = PageLayout::paginate(report);
    // 20 + 9 * 100 = 920 px fit into 973 and a tenth row does not, so rows 10 to 12 go to page 2.
    // The second group then starts on a new page, and both the number and the count begin again.
    EXPECT_EQ(numbering(layout), (QStringList{"1/2", "2/2", "1/1"}));
    EXPECT_EQ(layout.page(1).lastRow, 9);
    EXPECT_EQ(layout.page(3).firstRow, 13);
    EXPECT_EQ(bandNames(layout.page(3)).mid(0, 2), (QStringList{"header", "header.1"}));
}

TEST_F(GroupPages, NewPageAloneKeepsCountingAndWithoutEitherGroupsShareAPage) {
    useGroup(true, false);
    EXPECT_EQ(numbering(PageLayout::paginate(report)), (QStringList{"1/3", "2/3", "3/3"}));
    // With neither setting the second group follows the first on page 2, where three rows leave
    // room for it.
    useGroup(false, false);
    EXPECT_EQ(numbering(PageLayout::paginate(report)), (QStringList{"1/2", "2/2"}));
}

TEST_F(GroupPages, GroupTrailerSumsOnlyItsGroup) {
    const PageLayout layout = PageLayout::paginate(report);
    ObjectPainter painter(report);
    QStringList sums;
    for (const LaidOutPage& page : layout.pages()) {
        for (const PlacedBand& band : page.bands) {
            if (band.band == u"trailer.1")
                sums.append(painter.displayText(object(report, "compute_1"), band.row));
        }
    }
    // The first group runs over two pages and its trailer is on the second. 78 is the sum of 1 to
    // 12; the rows of that page alone would give 33.
    EXPECT_EQ(sums, (QStringList{"78", "60"}));
}

TEST_F(GroupPages, PaperOrientationAndMarginsComeFromThePrintProperties) {
    PageSetup setup = PageSetup::of(report);
    EXPECT_EQ(setup.pageSize().toSize(), QSize(793, 1123));
    // The margins are 40 px left and right and 50 px above and below, taken off both sides of the
    // paper.
    EXPECT_EQ(setup.printable(), QRectF(40, 50, 793 - 80, 1123 - 100));
    ASSERT_EQ(report.setProperty("DataWindow.Print.Orientation", "1"), 1);
    ASSERT_EQ(report.setProperty("DataWindow.Print.Paper.Size", "8"), 1);
    // The setup is read again after the properties change. The larger paper turned sideways is
    // wider than high, and its id confirms A3.
    setup = PageSetup::of(report);
    EXPECT_EQ(setup.pageSize().toSize(), QSize(1588, 1123));
    EXPECT_EQ(setup.pageLayout().pageSize().id(), QPageSize::A3);
}

}  // namespace
