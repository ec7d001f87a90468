/*
 * Runs the parts window w_pjwh on every database engine and compares its grid, counters and
 * message boxes with the table pjb. The rights code in globals().g_qx picks the grid layout, so
 * tests set it before opening the window. New parts take their code from the counter
 * globals().l_code, which the window sets on opening and raises with each addition. Changes gather
 * in the grid, hidden rows included, until a save from cb_3 or from the close question writes
 * them. Tests that loop over several cases delete their window at the end of each pass, and queue
 * answers for message boxes and file dialogs before the action that needs them.
 */
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "CatalogueWindowTest.h"
#include "catalogue/uo_btnset.h"
#include "catalogue/w_pjwh.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/text/Strings.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DropDownListBox.h"
#include "platform/ui/Open.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"
#include "support/sale/BookSale.h"

using testsupport::click;
using testsupport::columnValues;

namespace {

// Shown both by the exit button cb_1 and by closing the window itself, so one click on cb_1 can
// bring it up twice. Tests compare boxes as title, colon and text.
const QString closeQuestion = QStringLiteral("退出: 数据未保存！是否存盘?");

// Tests start with rights "9". One that needs another layout changes g_qx and then opens its own
// window.
class PartsWindow : public testsupport::CatalogueWindowTest {
  protected:
    void SetUp() override {
        CatalogueWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns only from that function, so it has
        // to be checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        globals().g_qx = QStringLiteral("9");
    }

    w_pjwh* openWindow() {
        window = new w_pjwh;
        platform::open(window.data());
        return window.data();
    }

    platform::DataWindowControl& grid() { return *window->dw_1; }
    QStringList codes() { return columnValues(grid(), QStringLiteral("xlh")); }
    // Counts rows in the database, not in the grid, so unsaved additions and deletions do not show
    // in it.
    long storedParts() { return value(QStringLiteral("select count ( * ) from pjb")).toInt(); }
    void add() { click(window->uo_1->cb_1); }

    QPointer<w_pjwh> window;
};

TEST_P(PartsWindow, AnEmptyTableNumbersNewPartsFrom100001) {
    openWindow();
    EXPECT_EQ(window->st_4->text(), QStringLiteral("共0条数据"));
    // With no stored part the counter starts at 100000. Each addition raises it first and then
    // uses it, which gives 100001 and 100002.
    EXPECT_EQ(globals().l_code, 100000);

    add();
    add();

    EXPECT_EQ(codes(), QStringList({"100001", "100002"}));
    EXPECT_EQ(globals().l_code, 100002);
    EXPECT_EQ(grid().getRow(), 2);
    // The highlight moves to the newest row instead of adding to the selection.
    EXPECT_FALSE(grid().dataWindow().isSelected(1));
    EXPECT_TRUE(grid().dataWindow().isSelected(2));
    // Adding leaves the shown count alone.
    EXPECT_EQ(window->st_4->text(), QStringLiteral("共0条数据"));
}

// The highest code is taken as the database orders texts, so 99999 beats 100001 and the next
// code collides with a stored one.
TEST_P(PartsWindow, TheCounterStartsFromTheHighestCodeInTextOrder) {
    // As text "99999" is greater than "100001", since "9" sorts after "1" at the first character.
    // The counter becomes 99999 and the next code 100000, which the first part here already has.
    addPart("100000", "主板");
    addPart("99999", "内存");
    addPart("100001", "显卡");
    openWindow();
    EXPECT_EQ(window->st_4->text(), QStringLiteral("共3条数据"));
    EXPECT_EQ(globals().l_code, 99999);

    add();
    EXPECT_EQ(grid().getItemString(4, QStringLiteral("xlh")), QStringLiteral("100000"));
    click(window->uo_1->cb_3);

    EXPECT_EQ(lastBox(), QStringLiteral("错误: 数据保存出错,请查明是否主键重复或其他原因!"));
    EXPECT_EQ(storedParts(), 3);
    // The refused row stays in the grid, still marked as modified, so its code can be corrected.
    EXPECT_EQ(grid().rowCount(), 4);
    EXPECT_EQ(grid().modifiedCount(), 1);
}

TEST_P(PartsWindow, TheRightsCodeChoosesTheLayout) {
    // The field newQuantity is what column sl holds in a fresh row. An invalid QVariant stands for
    // null, which differs from a quantity of 0.
    struct Case {
        QString qx;
        const char* layout;
        QVariant newQuantity;
    };
    // Only "9" gives dw_new_pjwh. Other codes, and a null one, fall back to dw_new_pjwh_5, where a
    // new part starts with quantity 0.
    const Case cases[] = {
        {QStringLiteral("9"), "dw_new_pjwh", QVariant()},
        {QStringLiteral("5"), "dw_new_pjwh_5", qlonglong(0)},
        {QStringLiteral("1"), "dw_new_pjwh_5", qlonglong(0)},
        {QString(), "dw_new_pjwh_5", qlonglong(0)},
    };
    for (const Case& c : cases) {
        // The parentheses matter: they build a std::string first, since two C strings cannot be
        // joined with a plus sign.
        SCOPED_TRACE(c.layout + (" for rights " + c.qx.toStdString()));
        globals().g_qx = c.qx;
        openWindow();
        add();
        EXPECT_EQ(grid().dataObject(), QString::fromLatin1(c.layout));
        EXPECT_EQ(grid().getItem(1, QStringLiteral("sl")), c.newQuantity);
        delete window.data();
    }
}

// Without the quantity in its tab order, the tab key goes from the purchase price to the
// warranty.
TEST_P(PartsWindow, OnlyTheAdministratorTabsIntoTheQuantity) {
    // Each pair holds a rights code and the column that should follow in_price.
    for (const auto& [qx, next] : {std::pair{"9", "sl"}, std::pair{"5", "pxq"}}) {
        SCOPED_TRACE(qx);
        globals().g_qx = QString::fromLatin1(qx);
        openWindow();
        add();
        grid().setFocus();
        grid().setColumn(QStringLiteral("in_price"));
        // While a cell is being edited its editor has the keyboard; without one the key goes to
        // the grid itself.
        QTest::keyClick(grid().editor() ? grid().editor() : &grid(), Qt::Key_Tab);
        EXPECT_EQ(grid().dataWindow().getColumnName(), QString::fromLatin1(next));
        delete window.data();
    }
}

TEST_P(PartsWindow, ValidationRulesMeasureTheTrimmedTextInBytesByLayout) {
    // A null refusal means the text must be accepted. Otherwise it is the message expected after
    // the title.
    struct Case {
        const char* qx;
        const char* column;
        QString text;
        const char* refusal;
    };
    // At two bytes for each Chinese character these are 12, 14 and 16 bytes long, and the Latin
    // text is 40.
    const QString six = QStringLiteral("主板主板主板");
    const QString seven = six + QStringLiteral("卡");
    const QString eight = seven + QStringLiteral("卡");
    const QString forty = QString(40, u'x');
    // For the part name, layout "9" accepts 12 bytes and refuses 14, while layout "5" accepts 14
    // and refuses 16. The name padded with spaces has 16 bytes but 12 after trimming, so it passes
    // under "9". The columns pp, pxq, gg and gys are limited under "5" and take the same texts
    // under "9".
    const Case cases[] = {
        {"9", "pjmc", six, nullptr},
        {"5", "pjmc", six, nullptr},
        {"9", "pjmc", seven, "配件名称要求小于六个汉字"},
        {"5", "pjmc", seven, nullptr},
        {"9", "pjmc", eight, "配件名称要求小于六个汉字"},
        {"5", "pjmc", eight, "配件名称要求小于八个汉字"},
        {"9", "pjmc", QStringLiteral("  ") + six + QStringLiteral("  "), nullptr},
        {"9", "pp", eight, nullptr},
        {"5", "pp", eight, "配件品牌要求小于八个汉字"},
        {"9", "pxq", eight, nullptr},
        {"5", "pxq", eight, "保修期要求小于八个汉字"},
        {"9", "gg", forty, nullptr},
        {"5", "gg", forty, "配件规格要求小于二十个汉字"},
        {"5", "cs1", forty, "参数要求小于二十个汉字"},
        {"5", "cs2", forty, "参数要求小于二十个汉字"},
        {"9", "gys", forty, nullptr},
        {"5", "gys", forty, "供应商要求小于二十个汉字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.qx) + " " + c.column + " " + c.text.toStdString());
        globals().g_qx = QString::fromLatin1(c.qx);
        // Without this, a refusal from an earlier case would fail the check that an accepted text
        // shows no box.
        host.clearMessageBoxes();
        openWindow();
        add();
        const QString column = QString::fromLatin1(c.column);

        const int taken = testsupport::typeInto(grid(), 1, column, c.text);

        if (c.refusal) {
            EXPECT_EQ(taken, -1);
            EXPECT_EQ(lastBox(), QStringLiteral("提示: ") + QString::fromUtf8(c.refusal));
            // A refused text must not reach the row, so the column keeps the null it had when the
            // row was added.
            EXPECT_TRUE(grid().getItemString(1, column).isNull());
        } else {
            EXPECT_EQ(taken, 1);
            EXPECT_TRUE(host.messageBoxes().isEmpty()) << lastBox().toStdString();
            // Both sides are trimmed, so the check holds whether or not the outer spaces are
            // stored.
            EXPECT_EQ(platform::trim(grid().getItemString(1, column)), platform::trim(c.text));
        }
        delete window.data();
    }
}

// The filter names the part exactly, quotes included, and rows it hides still get saved.
TEST_P(PartsWindow, TheFilterShowsOnePartNameAndCountsItsRows) {
    addPart("100001", "主板", "a", 10);
    addPart("100002", "内存", "a", 20);
    addPart("100003", "O'Brien's", "a", 30);
    addPart("100004", "主板", "b", 40);
    openWindow();
    EXPECT_EQ(window->ddlb_1->text(), QStringLiteral("不过滤"));
    EXPECT_EQ(window->ddlb_1->itemText(0), QStringLiteral("不过滤"));
    // The entry for no filter plus three distinct names; the name shared by two parts is listed
    // once.
    EXPECT_EQ(window->ddlb_1->count(), 4);
    EXPECT_EQ(window->ddlb_2->text(), QStringLiteral("按品牌"));

    ASSERT_TRUE(testsupport::choose(window->ddlb_1, QStringLiteral("主板")));
    EXPECT_EQ(codes(), QStringList({"100001", "100004"}));
    EXPECT_EQ(window->st_4->text(), QStringLiteral("共2条数据"));
    // 1250 units with two decimals are 12.50. The change goes to part 100001, which the next
    // filters hide.
    grid().setItem(1, QStringLiteral("dj"), platform::Decimal::fromUnits(1250, 2));

    // The quote in this name would end a quoted text early if it were put into the filter
    // expression unescaped.
    ASSERT_TRUE(testsupport::choose(window->ddlb_1, QStringLiteral("O'Brien's")));
    EXPECT_EQ(codes(), QStringList({"100003"}));
    EXPECT_EQ(window->st_4->text(), QStringLiteral("共1条数据"));

    ASSERT_TRUE(testsupport::choose(window->ddlb_1, QStringLiteral("不过滤")));
    EXPECT_EQ(grid().rowCount(), 4);
    EXPECT_EQ(window->st_4->text(), QStringLiteral("共4条数据"));

    // Part 100001 is hidden again when the save runs, yet its new price has to arrive in pjb.
    ASSERT_TRUE(testsupport::choose(window->ddlb_1, QStringLiteral("内存")));
    click(window->uo_1->cb_3);
    EXPECT_EQ(lastBox(), QStringLiteral("提示: 数据保存成功!"));
    EXPECT_EQ(value(QStringLiteral("select dj from pjb where xlh = '100001'")).toString(),
              QStringLiteral("12.50"));
}

TEST_P(PartsWindow, EachSortChoiceOrdersTheRows) {
    // All four parts share one name, so the name cannot decide the order. The values after it are
    // brand, price, specification and stock.
    addPart("100001", "配件", "b", 10, "2", 5);
    addPart("100002", "配件", "a", 20, "3", 1);
    addPart("100003", "配件", "a", 10, "1", 9);
    addPart("100004", "配件", "c", 20, "1", 3);
    // Brand, specification and code sort upwards, price and stock downwards. By price, the two
    // parts at 20 come before the two at 10, and within each pair brand "a" comes first: 100002,
    // 100004, 100003, 100001. By stock the order follows 9, 5, 3, 1.
    const std::pair<const char*, QStringList> cases[] = {
        {"按品牌", {"100003", "100002", "100001", "100004"}},
        {"按单价", {"100002", "100004", "100003", "100001"}},
        {"按规格", {"100003", "100004", "100001", "100002"}},
        {"按库存", {"100003", "100001", "100004", "100002"}},
        {"按序号", {"100001", "100002", "100003", "100004"}},
    };
    // One window serves all choices, so each sort starts from the order the previous one left.
    openWindow();
    for (const auto& [choice, order] : cases) {
        SCOPED_TRACE(choice);
        ASSERT_TRUE(testsupport::choose(window->ddlb_2, QString::fromUtf8(choice)));
        EXPECT_EQ(codes(), order);
    }
    // Sorting moves rows but must not mark them as changed, or closing would ask about saving.
    EXPECT_EQ(grid().modifiedCount(), 0);
}

// The path goes into the current row, whichever row the pointer is on.
TEST_P(PartsWindow, ARightClickStoresAPictureOfAtMost40Bytes) {
    const QString folder = QStringLiteral("/图片/");
    // The folder counts 6 bytes, as its two Chinese characters take two each. With 30 letters and
    // 4 bytes of extension that makes 40, the longest path allowed; one more letter makes 41.
    const QString path40 = folder + QString(30, u'a') + QStringLiteral(".jpg");
    const QString path41 = folder + QString(31, u'a') + QStringLiteral(".jpg");
    ASSERT_EQ(platform::len(path40), 40);
    struct Case {
        const char* qx;
        QString answer;
        QString stored;
        QStringList boxes;
    };
    // A path of 40 bytes is stored in cs2 under either layout, although typing 40 bytes into cs2
    // is refused under "5". A path of 41 bytes brings up a message and stores nothing. The null
    // answer stands for a cancelled dialog, which leaves the row alone without a message.
    const Case cases[] = {
        {"9", path40, path40, {}},
        {"5", path40, path40, {}},
        {"9", path41, QString(), {QStringLiteral("提示: 路径及文件名太长，请改短后继续选择！")}},
        {"9", QString(), QString(), {}},
    };
    addPart("100001", "主板");
    addPart("100002", "内存");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.qx) + " " + c.answer.toStdString());
        globals().g_qx = QString::fromLatin1(c.qx);
        host.clearMessageBoxes();
        openWindow();
        // Sorting by code makes 100001 row 1 for certain, which the checks on rows 1 and 2 depend
        // on.
        ASSERT_TRUE(testsupport::choose(window->ddlb_2, QStringLiteral("按序号")));
        grid().setRow(1);
        host.answerFileDialog(c.answer);
        // The pointer goes to row 2 while row 1 is current, so a path stored by pointer position
        // would show up in the wrong row.
        const QRect other = grid().itemRect(2, QStringLiteral("pjmc"));
        ASSERT_FALSE(other.isEmpty());

        QTest::mousePress(grid().viewport(), Qt::RightButton, {}, other.center());
        QTest::mouseRelease(grid().viewport(), Qt::RightButton, {}, other.center());

        ASSERT_FALSE(host.fileDialogs().isEmpty());
        EXPECT_EQ(host.fileDialogs().last().title, QStringLiteral("选择图片文件"));
        EXPECT_EQ(grid().getRow(), 1);
        EXPECT_TRUE(grid().dataWindow().isSelected(1));
        EXPECT_EQ(grid().getItemString(1, QStringLiteral("cs2")), c.stored);
        EXPECT_TRUE(grid().getItemString(2, QStringLiteral("cs2")).isNull());
        EXPECT_EQ(grid().modifiedCount(), c.stored.isNull() ? 0 : 1);
        EXPECT_EQ(shownBoxes(), c.boxes);
        // The picture path was not saved, so the next case finds cs2 null again.
        delete window.data();
    }
}

TEST_P(PartsWindow, ARightClickOnAnEmptyGridDoesNothing) {
    openWindow();
    // With no rows there is no current row to take a path, so the file dialog must not open.
    QTest::mousePress(grid().viewport(), Qt::RightButton, {}, QPoint(40, 40));
    EXPECT_TRUE(host.fileDialogs().isEmpty());
    EXPECT_EQ(grid().modifiedCount(), 0);
}

TEST_P(PartsWindow, TheDeleteQuestionNamesCodeAndPartName) {
    addPart("100005", "主板");
    openWindow();
    // The stored 100005 makes the new code 100006. This row has no part name yet, so the question
    // shows the code alone.
    add();

    // Answer 2 is "No", the default button, and both rows remain.
    host.answer(2);
    click(window->uo_1->cb_2);
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(lastBox(), QStringLiteral("删除！: 确实删除*100006*吗?"));
    EXPECT_EQ(host.messageBoxes().last().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(host.messageBoxes().last().defaultButton, 2);
    EXPECT_EQ(grid().rowCount(), 2);

    grid().setRow(1);
    host.answer(1);
    click(window->uo_1->cb_2);
    EXPECT_EQ(lastBox(), QStringLiteral("删除！: 确实删除*100005主板*吗?"));
    EXPECT_EQ(codes(), QStringList({"100006"}));
    // The confirmed deletion has only left the grid; pjb keeps the part until a save.
    EXPECT_EQ(storedParts(), 1);
}

// A deleted new row has used up its code; only the second code is saved.
TEST_P(PartsWindow, ADeletedNewRowKeepsItsCodeUsedUp) {
    openWindow();
    add();
    add();
    // Row 1 carries 100001, which is deleted before it was ever stored.
    grid().setRow(1);
    host.answer(1);
    click(window->uo_1->cb_2);
    click(window->uo_1->cb_3);

    EXPECT_EQ(lastBox(), QStringLiteral("提示: 数据保存成功!"));
    EXPECT_EQ(value(QStringLiteral("select xlh from pjb")).toString(), QStringLiteral("100002"));
    EXPECT_EQ(storedParts(), 1);
    // The counter goes on from 100002 and does not hand out 100001 again.
    add();
    EXPECT_EQ(grid().getItemString(2, QStringLiteral("xlh")), QStringLiteral("100003"));
}

// The new row follows the visible rows and is saved even when a later filter hides it.
TEST_P(PartsWindow, ARowAddedUnderAFilterIsSavedWhileHidden) {
    addPart("100001", "主板");
    addPart("100002", "内存");
    openWindow();
    ASSERT_TRUE(testsupport::choose(window->ddlb_1, QStringLiteral("主板")));
    // The new row has no part name and so does not match the filter, but it stays visible until a
    // filter is next applied. Its code follows 100002, the highest of all parts, not the highest
    // of those shown.
    add();
    EXPECT_EQ(grid().getRow(), 2);
    EXPECT_EQ(grid().getItemString(2, QStringLiteral("xlh")), QStringLiteral("100003"));

    ASSERT_TRUE(testsupport::choose(window->ddlb_1, QStringLiteral("内存")));
    // Choosing another name applies the filter afresh, which hides the new row together with
    // 100001.
    EXPECT_EQ(codes(), QStringList({"100002"}));
    click(window->uo_1->cb_3);
    EXPECT_EQ(value(QStringLiteral("select count ( * ) from pjb where xlh = '100003'")).toInt(), 1);
}

TEST_P(PartsWindow, DeleteWithoutACurrentRowAsksNothing) {
    // The table is empty, so there is no row to name in a question.
    openWindow();
    click(window->uo_1->cb_2);
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

// An added row holds its code, so it counts as a change: closing asks, and saving stores a
// part with its code alone.
TEST_P(PartsWindow, AnUntouchedNewRowIsAskedAboutAndSaved) {
    // Layout "9" saves the untouched quantity as null, layout "5" as 0.
    for (const auto& [qx, quantity] : {std::pair{"9", QVariant()}, std::pair{"5", QVariant(0)}}) {
        SCOPED_TRACE(qx);
        emptyTable(QStringLiteral("pjb"));
        globals().g_qx = QString::fromLatin1(qx);
        host.clearMessageBoxes();
        openWindow();
        add();

        host.answer(1);
        // close() returns true because the save succeeded; a failed save would keep the window
        // open.
        EXPECT_TRUE(window->close());

        EXPECT_EQ(shownBoxes(), QStringList({closeQuestion, "提示: 数据保存成功!"}));
        EXPECT_EQ(value(QStringLiteral("select xlh from pjb")).toString(),
                  QStringLiteral("100001"));
        EXPECT_EQ(value(QStringLiteral("select pjmc from pjb")), QVariant());
        // toInt() turns null into 0, so this line cannot tell the layouts apart. The isNull()
        // check after it does.
        EXPECT_EQ(value(QStringLiteral("select sl from pjb")).toInt(), quantity.toInt());
        EXPECT_EQ(value(QStringLiteral("select sl from pjb")).isNull(), quantity.isNull());
        // Closing does not delete the window, so it is removed here before the next pass opens
        // another.
        testsupport::deleteClosedWindows();
    }
}

// "退出" asks, its second answer closes, and the close question asks once more.
TEST_P(PartsWindow, ExitAsksTwiceBeforeClosingWithoutSaving) {
    addPart("100001", "主板");
    openWindow();
    grid().setItem(1, QStringLiteral("pp"), QStringLiteral("华硕"));

    // The first answer belongs to the exit button, the second to the close that it starts. Both
    // decline to save.
    host.answer(2);
    host.answer(2);
    click(window->cb_1);

    EXPECT_EQ(shownBoxes(), QStringList({closeQuestion, closeQuestion}));
    const testsupport::MessageBoxCall& question = host.messageBoxes().first();
    EXPECT_EQ(question.buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(question.defaultButton, 1);
    EXPECT_TRUE(window->isClosed());
    // The brand is still null in pjb, so the edit was discarded.
    EXPECT_EQ(value(QStringLiteral("select pp from pjb")), QVariant());
}

TEST_P(PartsWindow, ExitStaysOnTheThirdAnswerAndClosesAfterSaving) {
    addPart("100001", "主板");
    openWindow();
    grid().setItem(1, QStringLiteral("pp"), QStringLiteral("华硕"));

    // "No" on the exit button leads to the close question, and cancelling that one keeps the
    // window.
    host.answer(2);
    host.answer(3);
    click(window->cb_1);
    EXPECT_FALSE(window->isClosed());
    // Cancelling at once needs a single answer, as the close question is not reached.
    host.answer(3);
    click(window->cb_1);
    EXPECT_FALSE(window->isClosed());

    host.clearMessageBoxes();
    // Answer 1 saves. With no changes left, the close that follows has nothing to ask, so the
    // question appears only once.
    host.answer(1);
    click(window->cb_1);
    EXPECT_EQ(shownBoxes(), QStringList({closeQuestion, "提示: 数据保存成功!"}));
    EXPECT_TRUE(window->isClosed());
    EXPECT_EQ(value(QStringLiteral("select pp from pjb")).toString(), QStringLiteral("华硕"));
}

// A failed save keeps the window open with its changes, and the program directory is made
// current again whatever was answered.
TEST_P(PartsWindow, AFailedSaveOnClosingKeepsTheWindowOpen) {
    QTemporaryDir programDir;
    QTemporaryDir elsewhere;
    // The window returns to this directory on closing. The test moves to another one beforehand,
    // so that the return can be seen.
    globals().ls_dir = programDir.path();
    addPart("100001", "主板");
    openWindow();
    add();
    // The added part gets a code that is already stored, which makes the save fail.
    grid().setItem(2, QStringLiteral("xlh"), QStringLiteral("100001"));
    QDir::setCurrent(elsewhere.path());

    host.answer(1);
    EXPECT_FALSE(window->close());

    EXPECT_EQ(shownBoxes().first(), closeQuestion);
    // This text is shorter than the one the save button cb_3 shows for the same failure.
    EXPECT_EQ(lastBox(), QStringLiteral("错误: 数据保存出错,请查明是否主键重复!"));
    EXPECT_FALSE(window->isClosed());
    EXPECT_EQ(grid().modifiedCount(), 1);
    EXPECT_EQ(storedParts(), 1);
    // currentPath() has symbolic links resolved and a temporary path may contain some, so the
    // expected path is made canonical as well.
    EXPECT_EQ(QDir::currentPath(), QDir(programDir.path()).canonicalPath());

    // Leaves the program directory again to check the other answer, which closes without saving.
    QDir::setCurrent(elsewhere.path());
    host.answer(2);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(QDir::currentPath(), QDir(programDir.path()).canonicalPath());
}

// The database error of a failed save is shown after the rollback: while its box is open,
// another terminal sells the part whose row the save had changed, without waiting for a lock.
TEST_P(PartsWindow, AnotherTerminalSellsThePartWhileTheSaveErrorIsShown) {
    run(
        QStringLiteral("insert into pjb (xlh, pjmc, pp, gg, dj, in_price, sl) "
                       "values ('100001', '主板', '华硕', 'B760', 1200, 1000, 5)"));
    // A connection of its own, so locks held by the window's transaction would really block it.
    std::unique_ptr<platform::Transaction> other = connectAnotherTerminal();
    ASSERT_EQ(other->SQLCode, 0) << testsupport::describe(*other);
    // SQLite has no such setting. Elsewhere it makes a sale blocked by a held lock fail with an
    // error instead of waiting without end.
    if (GetParam() != testsupport::Engine::SQLite) {
        ASSERT_EQ(other->execute(QStringLiteral("SET lock_timeout = 2000")), 0)
            << testsupport::describe(*other);
        ASSERT_EQ(other->commit(), 0) << testsupport::describe(*other);
    }
    openWindow();
    // The new price updates the stored row first affected by the save, and the duplicate code
    // below makes the save as a whole fail. Without the rollback, that row would still be locked
    // when the box appears.
    grid().setItem(1, QStringLiteral("dj"), QStringLiteral("1150"));
    add();
    grid().setItem(2, QStringLiteral("xlh"), QStringLiteral("100001"));

    bool sold = false;
    // Runs while a message box is showing. It reacts to the database error alone and sells once,
    // since the save brings up another box afterwards.
    host.onMessageBox([&](const testsupport::MessageBoxCall& box) {
        if (box.title != u"数据库错误" || sold)
            return;
        SaleBooking::Deal deal;
        deal.number = QStringLiteral("240501100000");
        deal.customer = QStringLiteral("张三");
        deal.salesman = QStringLiteral("李四");
        deal.dealAmount = QStringLiteral("1200.00");
        deal.today = QDate(2024, 5, 1);
        testsupport::bookSale(
            *other,
            {{.xlh = QStringLiteral("100001"), .xgsj = QStringLiteral("2024/05/01 10:00:01 00")}},
            deal);
        sold = true;
    });
    click(window->uo_1->cb_3);

    // Without this check, a missing error box would show up only as a wrong stock figure.
    EXPECT_TRUE(sold) << "no database error box";
    // Stock 5 less the one sold. The failed save has not put its old quantity back.
    EXPECT_EQ(value(QStringLiteral("select sl from pjb where xlh = '100001'")).toInt(), 4);
    EXPECT_EQ(lastBox(), QStringLiteral("错误: 数据保存出错,请查明是否主键重复或其他原因!"));
    // The changed price and the added row both wait for another save.
    EXPECT_EQ(grid().modifiedCount(), 2);
}

TEST_P(PartsWindow, ShowsItsTitleNotesAndStripedGrid) {
    int lxCount = 0;
    // Columns as unpacked in the loop below: code, type, name, brand, specification, price,
    // purchase price, stock and supplier. One stock is negative, so the grid is also shown with
    // such a value.
    const char* const parts[][9] = {
        {"100001", "主板", "主板", "华硕", "P8H61-M LE", "899", "760", "3", "华强电子"},
        {"100002", "内存", "内存", "金士顿", "DDR3 4G 1600", "199", "165", "12", "赛格电脑"},
        {"100003", "显卡", "显卡", "七彩虹", "GTX650 1G", "650", "590", "-1", "华强电子"},
        {"100004", "硬盘", "硬盘", "希捷", "1TB 7200转", "420", "380", "6", "中关村科贸"},
        {"100005", "CPU", "CPU", "英特尔", "酷睿i3 3220", "760", "700", "4", "华强电子"},
    };
    // The counter starts at 0 and 11 is added, so the ids run from 1111 to 1115. The level code is
    // 4, the length of those ids.
    for (const char* name : {"主板", "内存", "显卡", "硬盘", "CPU"})
        run(QStringLiteral("insert into lxb (id, y_code, yp_name, bz) values (?, 4, ?, '0')"),
            {QStringLiteral("11%1").arg(lxCount++ + 11), name});
    for (const auto& [xlh, lx, pjmc, pp, gg, dj, in_price, sl, gys] : parts)
        run(QStringLiteral("insert into pjb (xlh, lx, pjmc, pp, gg, dj, in_price, sl, pxq, gys) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {xlh, lx, pjmc, pp, gg, platform::dec(QString::fromLatin1(dj)).toVariant(),
             platform::dec(QString::fromLatin1(in_price)).toVariant(),
             QString::fromLatin1(sl).toInt(), QStringLiteral("一年"), gys});
    openWindow();
    // Resized before anything is measured, because the cell rectangles below have to match the
    // grabbed picture.
    window->resize(1009, 682);

    EXPECT_EQ(window->windowTitle(), QStringLiteral("配件维护"));
    EXPECT_EQ(window->st_3->text(),
              QStringLiteral("注：新增加配件时配件数量输入为0.再进行商品入库操作。"
                             "点鼠标右键可添加配件图片路径。"));
    EXPECT_EQ(window->st_5->text(),
              QStringLiteral("    请勿随意修改数据，以避免配件数据数量及参数不符。"
                             "图片路径及文件名请勿超过40字符。"));
    // The picture covers the whole grid control, while itemRect() counts from its viewport. The
    // viewport's position is therefore added before a pixel is read, for example a cell corner at
    // (x, y) is looked up at (x, y) plus offset.
    const QImage shot = grid().grab().toImage();
    const QRect first = grid().itemRect(1, QStringLiteral("gg"));
    const QRect second = grid().itemRect(2, QStringLiteral("gg"));
    const QPoint offset = grid().viewport()->pos();
    // Two pixels in from the corner lies inside the cell, clear of its edge. Odd rows are green
    // and even rows white.
    EXPECT_EQ(QColor(shot.pixel(first.topLeft() + offset + QPoint(2, 2))), QColor(180, 255, 200));
    EXPECT_EQ(QColor(shot.pixel(second.topLeft() + offset + QPoint(2, 2))), QColor(Qt::white));
    saveScreenshot(window, QStringLiteral("w_pjwh"));
}

// Each test above runs once per entry of engines(), and engineName supplies the ending of the
// test's name, so a failure shows which database it happened on.
INSTANTIATE_TEST_SUITE_P(Engines, PartsWindow, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
