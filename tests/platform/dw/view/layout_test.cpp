#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QStringList>

#include "ControlFixture.h"
#include "platform/dw/DataWindow.h"
#include "platform/dw/DefinitionRegistry.h"
#include "platform/dw/print/ObjectPainter.h"
#include "platform/dw/view/ScreenLayout.h"

namespace {

using platform::ScreenLayout;

// Two brands, the first with two part names: 七彩虹/显卡 ×2, 七彩虹/内存, 金士顿/内存.
void addSales(platform::DataWindow& sales) {
    const QList<QStringList> lines = {{"七彩虹", "显卡", "100"},
                                      {"七彩虹", "显卡", "50"},
                                      {"七彩虹", "内存", "20"},
                                      {"金士顿", "内存", "30"}};
    for (const QStringList& line : lines) {
        const int row = sales.insertRow(0);
        sales.setItem(row, "pp", line[0]);
        sales.setItem(row, "pjmc", line[1]);
        sales.setItem(row, "je", line[2]);
    }
}

QStringList describe(const QList<ScreenLayout::Band>& bands) {
    QStringList lines;
    for (const ScreenLayout::Band& band : bands)
        lines << QStringLiteral("%1 %2 @%3").arg(band.band).arg(band.row).arg(band.y);
    return lines;
}

TEST(ScreenLayout, TestDefinitionsAreSound) {
    EXPECT_EQ(platform::DefinitionRegistry::validateAll(), QStringList());
}

TEST(ScreenLayout, GroupBandsSurroundTheirRowsOutermostHeaderFirstInnermostTrailerFirst) {
    testsupport::ScopedTestHost host;
    platform::DataWindow sales(QStringLiteral("dw_view_group"));
    addSales(sales);
    const platform::ObjectPainter painter(sales);
    ScreenLayout layout(sales, painter);
    layout.rebuild();

    EXPECT_EQ(
        describe(layout.bandsBetween(0, layout.bodyHeight())),
        QStringList({"header.1 1 @0", "header.2 1 @22", "detail 1 @42", "detail 2 @60",
                     "header.2 3 @78", "detail 3 @98", "trailer.1 3 @116", "header.1 4 @140",
                     "header.2 4 @162", "detail 4 @182", "trailer.1 4 @200", "summary 4 @224"}));
    EXPECT_EQ(layout.bodyHeight(), 250);
    EXPECT_EQ(layout.rowTop(3), 98);
    EXPECT_EQ(describe(layout.bandsBetween(100, 150)),
              QStringList({"detail 3 @98", "trailer.1 3 @116", "header.1 4 @140"}));
    EXPECT_EQ(layout.bandAt(130).band, "trailer.1");
    EXPECT_TRUE(layout.bandAt(250).band.isEmpty());
}

TEST(ScreenLayout, UngroupedRowsArePlacedByArithmetic) {
    testsupport::ScopedTestHost host;
    platform::DataWindow parts(QStringLiteral("dw_view_parts"));
    for (int i = 0; i < 50000; ++i)
        parts.insertRow(0);
    const platform::ObjectPainter painter(parts);
    ScreenLayout layout(parts, painter);
    layout.rebuild();

    EXPECT_EQ(layout.bodyHeight(), 50000 * 20);
    EXPECT_EQ(layout.rowTop(40000), 39999 * 20);
    EXPECT_EQ(
        describe(layout.bandsBetween(39999 * 20 - 5, 39999 * 20 + 30)),
        QStringList({"detail 39999 @799960", "detail 40000 @799980", "detail 40001 @800000"}));
}

class GroupControl : public ControlFixture {
  protected:
    void SetUp() override {
        open(QStringLiteral("dw_view_group"));
        addSales(dw_1->dataWindow());
        dw_1->clicked = [this](int, int, int row, const QString& dwo) {
            clicks << QStringLiteral("%1 %2").arg(row).arg(dwo);
            return 0;
        };
    }

    QStringList clicks;
};

TEST_F(GroupControl, SummaryFooterAndHeaderAreRowZeroAndGroupBandsBelongToTheirRow) {
    const int top = 30;
    click(QPoint(160, top + 116 + 10));
    click(QPoint(160, top + 224 + 4));
    click(QPoint(10, 5));
    click(QPoint(10, dw_1->viewport()->height() - 5));
    click(QPoint(160, top + 98 + 9));

    EXPECT_EQ(clicks, QStringList({"3 compute_1", "0 compute_2", "0 t_1", "0 compute_3", "3 je"}));
    EXPECT_EQ(dw_1->getRow(), 3);
}

TEST_F(GroupControl, TrailerIsDrawnAfterTheLastRowOfItsGroup) {
    const QImage shot = dw_1->viewport()->grab().toImage();
    const QString folder = qEnvironmentVariable("DW_VIEW_SCREENSHOTS");
    if (!folder.isEmpty())
        shot.save(QDir(folder).filePath("sales_group.png"));
    auto inked = [&](int top) {
        int dark = 0;
        for (int y = top + 2; y < top + 20; ++y) {
            for (int x = 150; x < 230; ++x)
                dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
        }
        return dark;
    };
    const int top = 30;
    EXPECT_GT(inked(top + 116), 0);
    EXPECT_EQ(inked(top + 78), 0);
    EXPECT_GT(inked(top + 200), 0);
}

TEST_F(GroupControl, PageButtonsScrollTheRowsByAScreen) {
    for (int i = 0; i < 30; ++i)
        dw_1->dataWindow().setItem(dw_1->insertRow(0), "pp", "金士顿");
    const int footer = dw_1->viewport()->height() - 10;
    QScrollBar* rows = dw_1->verticalScrollBar();
    click(QPoint(400, footer));
    click(QPoint(400, footer));
    EXPECT_EQ(rows->value(), 2 * rows->pageStep());
    EXPECT_EQ(clicks, QStringList({"0 b_next", "0 b_next"}));

    click(QPoint(330, footer));
    EXPECT_EQ(rows->value(), 0);
}

// A report that shows only its group trailers: one line of 23 pixels (header strip and trailer)
// per brand, 60 brands.
class TotalsControl : public ControlFixture {
  protected:
    void SetUp() override {
        open(QStringLiteral("dw_view_totals"));
        for (int i = 1; i <= 60; ++i) {
            const int row = dw_1->insertRow(0);
            dw_1->setItem(row, "pp", QStringLiteral("品牌%1").arg(i, 2, 10, QLatin1Char('0')));
            dw_1->setItem(row, "je", "10");
        }
        dw_1->setRow(1);
    }

    // What the body shows whole, top to bottom: the brand lines and the total.
    QStringList shownLines() {
        const platform::ObjectPainter painter(dw_1->dataWindow());
        ScreenLayout layout(dw_1->dataWindow(), painter);
        layout.rebuild();
        const int top = dw_1->verticalScrollBar()->value();
        const int bottom = top + dw_1->viewport()->height() - 30 - 24;
        QStringList lines;
        for (const ScreenLayout::Band& band : layout.bandsBetween(top, bottom)) {
            if (band.y < top || band.y + band.height > bottom)
                continue;
            if (band.band == u"trailer.1")
                lines << dw_1->getItemString(band.row, QStringLiteral("pp"));
            else if (band.band == u"summary")
                lines << QStringLiteral("合计");
        }
        return lines;
    }
};

TEST_F(TotalsControl, ArrowAndWheelScrollByOneShownLine) {
    QScrollBar* rows = dw_1->verticalScrollBar();
    rows->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(rows->value(), 22);
}

TEST_F(TotalsControl, PageDownMovesAboutAScreenAndShowsTheCurrentLine) {
    key(dw_1, Qt::Key_PageDown);
    EXPECT_GT(dw_1->getRow(), 5);
    EXPECT_LT(dw_1->getRow(), 20);
    EXPECT_TRUE(shownLines().contains(dw_1->getItemString(dw_1->getRow(), QStringLiteral("pp"))));
}

TEST_F(TotalsControl, CtrlEndShowsTheLastLineAndTheTotal) {
    key(dw_1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(dw_1->getRow(), 60);
    const QStringList lines = shownLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"品牌60", "合计"}));
}

}  // namespace
