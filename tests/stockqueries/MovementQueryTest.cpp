#include "StockQueryTest.h"

#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/SingleLineEdit.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TreeView.h"
#include "stockqueries/w_jxc_pjcx.h"
#include "windowparts/SplitterDrag.h"

namespace {

class MovementQuery : public StockQueryTest {
  protected:
    void SetUp() override {
        StockQueryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run(QStringLiteral("INSERT INTO lxb (id, y_code, yp_name) VALUES ('01', 2, 'CPU')"));
        run(QStringLiteral("INSERT INTO lxb (id, y_code, yp_name) VALUES ('02', 2, '存储')"));
        run(QStringLiteral("INSERT INTO lxb (id, y_code, yp_name) VALUES ('0201', 4, '硬盘')"));
        addPart(QStringLiteral("100001"), QStringLiteral("CPU"), QStringLiteral("CPU"),
                QStringLiteral("英特尔"), QStringLiteral("i5"), QStringLiteral("1200"),
                QStringLiteral("900"), 3);
        addPart(QStringLiteral("100002"), QStringLiteral("CPU"), QStringLiteral("CPU"),
                QStringLiteral("AMD"), QStringLiteral("R5"), QStringLiteral("900"),
                QStringLiteral("700"), 1);
        // Entered out of order; the operation time orders them.
        addMovement(QStringLiteral("100001"), QStringLiteral("2024/03/02 10:00:00 00"),
                    QStringLiteral("2024/03/02"), QStringLiteral("出库"), 1, 4);
        addMovement(QStringLiteral("100001"), QStringLiteral("2024/01/01 09:00:00 00"),
                    QStringLiteral("2024/01/01"), QStringLiteral("入库"), 5, 5);
        addMovement(QStringLiteral("100001"), QStringLiteral("2024/12/30 16:00:00 00"),
                    QStringLiteral("2024/12/30"), QStringLiteral("退库"), 1, 4);
        addMovement(QStringLiteral("100001"), QStringLiteral("2024/06/01 11:00:00 00"),
                    QStringLiteral("2024/06/01"), QStringLiteral("退货"), -1, 3);
        addMovement(QStringLiteral("100001"), QStringLiteral("2024/12/31 09:00:00 00"),
                    QStringLiteral("2024/12/31"), QStringLiteral("出库"), 1, 3);
        addMovement(QStringLiteral("100002"), QStringLiteral("2024/02/01 09:00:00 00"),
                    QStringLiteral("2024/02/01"), QStringLiteral("入库"), 1, 1);
        w = openWindow<w_jxc_pjcx>();
    }
    void choose(const QString& label) {
        for (int handle = 1; handle <= 100; ++handle) {
            platform::TreeViewItem item;
            if (w->tv_1->getItem(handle, item) == 1 && item.label == label) {
                w->tv_1->selectItem(handle);
                return;
            }
        }
        ADD_FAILURE() << "no item " << label.toStdString();
    }
    int rowOfPart(const char* xlh) const {
        return w->dw_1->dataWindow().find(
            QStringLiteral("xlh='") + QString::fromLatin1(xlh) + u'\'', 1, w->dw_1->rowCount());
    }

    w_jxc_pjcx* w = nullptr;
};

// In a leap year 364 days from New Year end on 30 December, so the 31st stays out.
TEST_P(MovementQuery, ClickedPartListsItsMovementsOldestFirstInTheYear) {
    EXPECT_EQ(w->windowTitle(), u"电脑配件查询");
    EXPECT_EQ(w->em_1->text(), u"2024/01/01");
    EXPECT_EQ(w->em_2->text(), u"2024/12/30");
    choose(QStringLiteral("CPU"));
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    click(*w->dw_1, rowOfPart("100001"), "pjmc");
    EXPECT_EQ(w->sle_1->text(), u"100001");
    EXPECT_EQ(w->s_xlh, u"100001");
    EXPECT_TRUE(w->dw_1->dataWindow().isSelected(rowOfPart("100001")));
    EXPECT_EQ(column(*w->dw_2, "dz"), (QStringList{"入库", "出库", "退货", "退库"}));
    EXPECT_EQ(column(*w->dw_2, "sl"), (QStringList{"5", "4", "3", "4"}));
}

TEST_P(MovementQuery, SearchTakesTheTypedCodeTrimmedAndItsDates) {
    choose(QStringLiteral("CPU"));
    click(*w->dw_1, rowOfPart("100001"), "pjmc");
    w->sle_1->setText(QStringLiteral(" 100002  "));
    w->cb_1->click();
    EXPECT_EQ(column(*w->dw_2, "xlh"), QStringList{"100002"});
    EXPECT_TRUE(w->dw_1->dataWindow().isSelected(rowOfPart("100001")));
    EXPECT_EQ(w->s_xlh, u"100001");

    w->sle_1->setText(QStringLiteral("100001"));
    w->em_1->setText(QStringLiteral("2024/03/02"));
    w->em_2->setText(QStringLiteral("2024/06/01"));
    w->cb_1->click();
    EXPECT_EQ(column(*w->dw_2, "dz"), (QStringList{"出库", "退货"}));
}

TEST_P(MovementQuery, PartialCodeOrReversedRangeFindsNothing) {
    w->sle_1->setText(QStringLiteral("10000"));
    w->cb_1->click();
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    w->sle_1->setText(QStringLiteral("100001"));
    w->em_1->setText(QStringLiteral("2024/12/30"));
    w->em_2->setText(QStringLiteral("2024/01/01"));
    w->cb_1->click();
    EXPECT_EQ(w->dw_2->rowCount(), 0);
}

TEST_P(MovementQuery, ClickOnTheHeadingOnlyClearsTheHighlight) {
    choose(QStringLiteral("CPU"));
    click(*w->dw_1, rowOfPart("100001"), "pjmc");
    click(*w->dw_1, 0, "pjmc");
    EXPECT_EQ(w->dw_1->dataWindow().getSelectedRow(0), 0);
    EXPECT_EQ(w->sle_1->text(), u"100001");
    EXPECT_EQ(w->dw_2->rowCount(), 4);
}

// A category with sub-categories holds no parts of its own: the list stays as it was.
TEST_P(MovementQuery, CategoryWithSubcategoriesKeepsThePartsList) {
    choose(QStringLiteral("CPU"));
    choose(QStringLiteral("存储"));
    EXPECT_EQ(w->dw_1->rowCount(), 2);
    choose(QStringLiteral("硬盘"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
}

TEST_P(MovementQuery, MovementKindsAreColouredAndRowsStriped) {
    w->sle_1->setText(QStringLiteral("100001"));
    w->cb_1->click();
    const platform::DataWindow& list = w->dw_2->dataWindow();
    QStringList colours;
    for (int row = 1; row <= 4; ++row)
        colours.append(list.propertyValue(QStringLiteral("dz.Color"), row).toString());
    EXPECT_EQ(colours[0], QString::number(250 * 65536));
    EXPECT_EQ(colours[1], QString::number(250));
    EXPECT_EQ(colours[2], QString::number(200 * 256));
    EXPECT_EQ(colours[3], QString::number(200 * 256));
}

// Dragging the bar 200 units down from where it opens.
TEST_P(MovementQuery, SplitterMovesTheListBoundary) {
    w->splitter->step(720 + 200, true);
    EXPECT_EQ(w->splitter->placeOf(w->dw_1).height(), 860);
    EXPECT_EQ(w->splitter->placeOf(w->dw_2).top(), 980);
    const QRect lower = w->splitter->placeOf(w->dw_2);
    EXPECT_EQ(lower.y() + lower.height(), 2516);
}

INSTANTIATE_TEST_SUITE_P(Engines, MovementQuery, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
