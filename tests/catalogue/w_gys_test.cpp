/*
 * Drives the supplier window w_gys as an operator would, by clicking its buttons and typing into
 * its grid, and then checks the message boxes, the grid and the gys table. Answers to questions
 * are queued with host.answer before the click or close that raises them. The grid and the table
 * are checked separately, because adding, editing and deleting rows reach the table only with a
 * save. Each test runs once for each database engine.
 */
#include <QPointer>

#include <gtest/gtest.h>

#include "CatalogueWindowTest.h"
#include "catalogue/w_gys.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Open.h"
#include "signon/globals.h"
#include "support/host/UserInput.h"

using testsupport::click;

namespace {

// Title and text joined by a colon, the form in which shownBoxes and lastBox give a message.
const QString closeQuestion = QStringLiteral("退出: 数据未保存！是否存盘?");

class SupplierWindow : public testsupport::CatalogueWindowTest {
  protected:
    // Inserts straight into the table, so it has to be called before openWindow for the grid to
    // show the row.
    void supplier(const QString& gsmc, const QString& lxr = QStringLiteral("王经理")) {
        run(QStringLiteral("insert into gys (gsmc, lxr, gsdh) values (?, ?, ?)"),
            {gsmc, lxr, QStringLiteral("0571-88886666")});
    }

    // Leaves the window in the member that grid() and the tests use; grid() must not be called
    // before this.
    w_gys* openWindow() {
        window = new w_gys;
        platform::open(window.data());
        return window.data();
    }

    platform::DataWindowControl& grid() { return *window->dw_1; }
    // Counts rows in the table, not in the grid, which may hold unsaved ones.
    int stored() { return value(QStringLiteral("select count ( * ) from gys")).toInt(); }

    QPointer<w_gys> window;
};

TEST_P(SupplierWindow, SavesANewSupplier) {
    openWindow();
    EXPECT_EQ(grid().rowCount(), 0);

    click(window->cb_1);
    // The new row is added and becomes the current one, ready for typing.
    EXPECT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(grid().getRow(), 1);
    ASSERT_EQ(testsupport::typeInto(grid(), 1, QStringLiteral("gsmc"), QStringLiteral("华强电子")),
              1);
    ASSERT_EQ(
        testsupport::typeInto(grid(), 1, QStringLiteral("souji"), QStringLiteral("13900001111")),
        1);
    click(window->cb_3);

    EXPECT_EQ(shownBoxes(), QStringList({"提示: 数据保存成功!"}));
    EXPECT_EQ(
        value(QStringLiteral("select souji from gys where gsmc = ?"), {"华强电子"}).toString(),
        QStringLiteral("13900001111"));
    // A successful save clears the change marks, so closing afterwards has nothing to ask about.
    EXPECT_EQ(grid().modifiedCount(), 0);
}

// The key refuses a second supplier of the same name; the save leaves nothing behind.
TEST_P(SupplierWindow, ADuplicateCompanyNameIsRefused) {
    supplier("华强电子");
    openWindow();
    click(window->cb_1);
    testsupport::typeInto(grid(), 2, QStringLiteral("gsmc"), QStringLiteral("华强电子"));
    // A valid change to the existing row goes into the same save, to show that it is not stored
    // when the other row is refused.
    testsupport::typeInto(grid(), 1, QStringLiteral("lxr"), QStringLiteral("李四"));

    click(window->cb_3);

    EXPECT_EQ(lastBox(), QStringLiteral("错误: 数据保存出错,请查明是否主键重复或其他原因!"));
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(value(QStringLiteral("select lxr from gys")).toString(), QStringLiteral("王经理"));
    EXPECT_EQ(grid().rowCount(), 2);
    // Both rows keep their change marks, so the operator can correct the name and save again.
    EXPECT_EQ(grid().modifiedCount(), 2);
}

// A row that was added but never typed into does not count as modified, so closing asks nothing
// and stores nothing.
TEST_P(SupplierWindow, AnUntouchedNewRowIsNoChange) {
    openWindow();
    click(window->cb_1);

    click(window->cb_4);

    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_TRUE(window->isClosed());
    EXPECT_EQ(stored(), 0);
}

TEST_P(SupplierWindow, DeletingAsksAndTheTableLosesTheRowWithTheNextSave) {
    supplier("华强电子");
    supplier("赛格电脑");
    openWindow();
    // The delete button works on the current row.
    grid().setRow(2);
    // Read from the grid, so the test does not depend on the order in which the suppliers are
    // retrieved.
    const QString name = grid().getItemString(2, QStringLiteral("gsmc"));

    host.answer(2);
    click(window->cb_2);
    EXPECT_EQ(shownBoxes(), QStringList({QStringLiteral("删除！: 确实删除*") + name + "*吗?"}));
    // The preselected button is the one that keeps the row.
    EXPECT_EQ(host.messageBoxes().first().defaultButton, 2);
    EXPECT_EQ(grid().rowCount(), 2);

    host.answer(1);
    click(window->cb_2);
    EXPECT_EQ(grid().rowCount(), 1);
    // The row has left the grid, but the table still has both suppliers until the save below.
    EXPECT_EQ(stored(), 2);
    click(window->cb_3);
    EXPECT_EQ(value(QStringLiteral("select count ( * ) from gys where gsmc = ?"), {name}).toInt(),
              0);
    EXPECT_EQ(stored(), 1);
}

// The question would be built from a null name, so it is never shown.
TEST_P(SupplierWindow, ARowWithoutANameCannotBeDeleted) {
    openWindow();
    click(window->cb_1);
    click(window->cb_2);
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    EXPECT_EQ(grid().rowCount(), 1);
}

// Answers the closing question with a save that the key refuses. The close must then be called
// off, or the typed row would be lost.
TEST_P(SupplierWindow, AFailedSaveOnClosingKeepsTheWindowOpen) {
    supplier("华强电子");
    openWindow();
    click(window->cb_1);
    testsupport::typeInto(grid(), 2, QStringLiteral("gsmc"), QStringLiteral("华强电子"));

    host.answer(1);
    EXPECT_FALSE(window->close());

    EXPECT_EQ(shownBoxes().first(), closeQuestion);
    // The text differs from the one shown after the save button, so the two messages cannot share
    // a constant.
    EXPECT_EQ(lastBox(), QStringLiteral("错误: 数据保存出错,请查明是否主键重复!"));
    EXPECT_FALSE(window->isClosed());
    EXPECT_EQ(grid().modifiedCount(), 1);
}

TEST_P(SupplierWindow, ExitAsksTwiceBeforeClosingWithoutSaving) {
    supplier("华强电子");
    openWindow();
    testsupport::typeInto(grid(), 1, QStringLiteral("lxr"), QStringLiteral("李四"));

    // Both questions come up during the one click, so both answers have to be queued before it.
    host.answer(2);
    host.answer(2);
    click(window->cb_4);

    EXPECT_EQ(shownBoxes(), QStringList({closeQuestion, closeQuestion}));
    EXPECT_EQ(host.messageBoxes().first().buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(host.messageBoxes().first().defaultButton, 1);
    EXPECT_TRUE(window->isClosed());
    EXPECT_EQ(value(QStringLiteral("select lxr from gys")).toString(), QStringLiteral("王经理"));
}

TEST_P(SupplierWindow, ExitSavesOnTheFirstAnswer) {
    supplier("华强电子");
    openWindow();
    testsupport::typeInto(grid(), 1, QStringLiteral("lxr"), QStringLiteral("李四"));

    host.answer(1);
    click(window->cb_4);

    // After the save nothing is modified any more, so the second question of the test above does
    // not appear.
    EXPECT_EQ(shownBoxes(), QStringList({closeQuestion, "提示: 数据保存成功!"}));
    EXPECT_TRUE(window->isClosed());
    EXPECT_EQ(value(QStringLiteral("select lxr from gys")).toString(), QStringLiteral("李四"));
}

// Each cell stops at its column's width in bytes while the operator types.
TEST_P(SupplierWindow, TypingStopsAtTheEditLimit) {
    openWindow();
    click(window->cb_1);
    // The limits are in bytes, and the character typed below counts as two. For gsmc with 40
    // bytes, 40 / 2 + 3 = 23 characters are typed and 20 must remain.
    const std::pair<const char*, int> limits[] = {{"gsmc", 40}, {"lxr", 10}, {"gsdh", 20}};
    for (const auto& [column, bytes] : limits) {
        SCOPED_TRACE(column);
        grid().setFocus();
        // Moving to the column brings up the editor that the text is typed into.
        grid().setColumn(QString::fromLatin1(column));
        ASSERT_NE(grid().editor(), nullptr);
        testsupport::typeText(grid().editor(), QString(bytes / 2 + 3, QChar(0x4E2D)));
        // Moves the text from the editor into the row; getItemString below reads the row.
        EXPECT_EQ(grid().acceptText(), 1);
        EXPECT_EQ(grid().getItemString(1, QString::fromLatin1(column)),
                  QString(bytes / 2, QChar(0x4E2D)));
    }
}

TEST_P(SupplierWindow, ShowsTheSuppliersInAStripedGrid) {
    supplier("华强电子", "王经理");
    supplier("赛格电脑城", "李小姐");
    supplier("中关村科贸", "张先生");
    openWindow();
    // A fixed size keeps screenshots from different runs comparable.
    window->resize(986, 616);
    EXPECT_EQ(window->windowTitle(), QString());
    saveScreenshot(window, QStringLiteral("w_gys"));
}

INSTANTIATE_TEST_SUITE_P(Engines, SupplierWindow, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
