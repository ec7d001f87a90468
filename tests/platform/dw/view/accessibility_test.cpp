#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStringList>

#include "ControlFixture.h"
#include "platform/db/Transaction.h"
#include "support/host/UserInput.h"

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
    EXPECT_NE(table->text(QAccessible::Name), "dw_1") << "said as what the screen shows";
    EXPECT_EQ(table->text(QAccessible::Description), "dw_1") << "found by automation";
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

namespace {

// What a screen reader reads of a cell: its name, then its text.
QString heard(QAccessibleInterface* cell) {
    QAccessibleTextInterface* text = cell ? cell->textInterface() : nullptr;
    if (!text)
        return QStringLiteral("(no text)");
    return cell->text(QAccessible::Name) + u' ' + text->text(0, text->characterCount());
}

// The customer form of dw_view_form over a table of records, one retrieved.
class FormReading : public DatabaseControlFixture {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execute(
            "CREATE TABLE khb (zjh VARCHAR(12) NOT NULL PRIMARY KEY, xm VARCHAR(40), "
            "dh VARCHAR(40), rq VARCHAR(10), je NUMERIC(15,2), bz VARCHAR(1))");
        execute("INSERT INTO khb VALUES (?, ?, ?, ?, ?, ?)",
                {"240101083001", "张三", "13800138000", "2024/01/01", "12345.5", "1"});
        ASSERT_EQ(sqlca().commit(), 0) << testsupport::describe(sqlca());
        open(QStringLiteral("dw_view_form"));
        dw_1->setTransObject(sqlca());
        ASSERT_EQ(dw_1->retrieve(), 1) << testsupport::describe(sqlca());
        cells = QAccessible::queryAccessibleInterface(dw_1)->tableInterface();
        ASSERT_NE(cells, nullptr);
    }

    QAccessibleTableInterface* cells = nullptr;
};

TEST_P(FormReading, ScreenReaderHearsEachFieldsLabelAndShownValueInTabOrder) {
    QStringList fields;
    for (int column = 0; column < cells->columnCount(); ++column)
        fields << heard(cells->cellAt(0, column));

    EXPECT_EQ(fields, QStringList({"姓名 张三", "电话 13800138000", "购买日期 2024/01/01",
                                   "成交金额 12,345.50", "付清 已勾选", "系列号 240101083001"}));
    QAccessibleValueInterface* amount = cells->cellAt(0, 3)->valueInterface();
    ASSERT_NE(amount, nullptr);
    EXPECT_DOUBLE_EQ(amount->currentValue().toDouble(), 12345.5);
    EXPECT_EQ(cells->cellAt(0, 1)->valueInterface(), nullptr);
    EXPECT_TRUE(cells->cellAt(0, 1)->state().editable);
    EXPECT_FALSE(cells->cellAt(0, 5)->state().editable);
    EXPECT_TRUE(cells->cellAt(0, 5)->state().readOnly);
    EXPECT_TRUE(cells->cellAt(0, 4)->state().checkable);
    EXPECT_TRUE(cells->cellAt(0, 4)->state().checked);
    EXPECT_FALSE(cells->cellAt(0, 3)->state().checkable);
}

// Typed text is heard before the field is left, in an edit and in an edit mask alike; the editor
// itself is said by its heading and found by its column's name.
TEST_P(FormReading, TheFieldBeingEditedReadsAsTyped) {
    const struct {
        const char* column;
        int cell;
        const char* typed;
        const char* heard;
        const char* stored;
    } cases[] = {{"dh", 1, "9", "电话 138001380009", "13800138000"},
                 {"je", 3, "7", "成交金额 12345.57", "12345.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        QAccessibleInterface* field = cells->cellAt(0, c.cell);
        click(itemPoint(1, c.column));
        ASSERT_NE(dw_1->editor(), nullptr);
        QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(dw_1->editor());
        EXPECT_EQ(editor->text(QAccessible::Name), field->text(QAccessible::Name));
        EXPECT_EQ(editor->text(QAccessible::Description), c.column);
        dw_1->editor()->setFocus();
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QCoreApplication::sendEvent(dw_1->editor(), &end);
        testsupport::typeText(dw_1->editor(), QString::fromLatin1(c.typed));
        EXPECT_EQ(heard(field), QString::fromUtf8(c.heard));
        EXPECT_EQ(dw_1->getItemString(1, c.column), c.stored) << "not yet accepted";
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FormReading, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
