#include <QAccessible>
#include <QAccessibleInterface>

#include "ControlFixture.h"

namespace {

class Accessibility : public ControlFixture {
  protected:
    void SetUp() override {
        open(QStringLiteral("dw_view_parts"));
        addParts();
    }
};

TEST_F(Accessibility, RowsAndShownColumnsAreAnAccessibleTable) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(dw_1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), "dw_1");
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 3);
    EXPECT_EQ(cells->columnCount(), 10);
    EXPECT_EQ(cells->columnDescription(1), "配件名称");

    QAccessibleInterface* name = cells->cellAt(1, 1);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->role(), QAccessible::Cell);
    EXPECT_EQ(name->text(QAccessible::Name), "配件名称");
    EXPECT_EQ(name->text(QAccessible::Value), "内存");
    EXPECT_EQ(cells->cellAt(1, 4)->text(QAccessible::Value), "200.50");
    EXPECT_EQ(cells->cellAt(1, 8)->text(QAccessible::Value), "操作员");
    EXPECT_EQ(cells->cellAt(1, 9)->text(QAccessible::Value), "*********");
    EXPECT_EQ(table->child(10 + 1), name);
    EXPECT_EQ(table->indexOfChild(name), 11);
}

TEST_F(Accessibility, CellStatesFollowTheHighlightAndTheFocus) {
    QAccessibleTableInterface* cells =
        QAccessible::queryAccessibleInterface(dw_1)->tableInterface();
    dw_1->selectRow(3, true);
    EXPECT_EQ(cells->selectedRows(), QList<int>({2}));
    EXPECT_TRUE(cells->cellAt(2, 0)->state().selected);
    EXPECT_FALSE(cells->cellAt(1, 0)->state().selected);
    EXPECT_TRUE(cells->cellAt(0, 1)->state().focused);

    click(itemPoint(2, "pp"));
    EXPECT_TRUE(cells->cellAt(1, 3)->state().focused);
    EXPECT_FALSE(cells->cellAt(0, 1)->state().focused);
}

}  // namespace
