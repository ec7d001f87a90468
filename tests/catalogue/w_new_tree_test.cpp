/*
 * Runs the category window w_new_tree through its own tree, list and buttons, once per database
 * engine, and checks both what it shows and what reaches the table lxb. A test fills lxb, opens
 * the window and picks a tree item, which brings that category into the list. From there cb_1 adds
 * a row, cb_2 deletes the current one, cb_3 saves and cb_4 refreshes the tree. Additions and
 * deletions stay in the list until cb_3 writes them, and the tree keeps its old content until
 * cb_4. The fixture's host records message boxes and gives the answers a test has queued, so an
 * answer must be queued before the click that asks.
 */
#include <QAbstractItemModel>
#include <QPointer>
#include <QtTest/QTest>

#include <functional>

#include <gtest/gtest.h>

#include "CatalogueWindowTest.h"
#include "catalogue/w_new_tree.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Open.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/TreeView.h"
#include "signon/globals.h"

using platform::TreeNavigation;
using platform::TreeViewItem;
using testsupport::click;

namespace {

const QString root = QStringLiteral("所有商品（双击打开）");
const QString subtreeQuestion =
    QStringLiteral("注意: 此目录下有数据，是否删除!\n\r如果确认删除，将改变数据的目录关系!");

// Tests reach the open window through the QPointer below, which turns null once the window is
// deleted. The helpers dereference it unchecked, so openWindow() has to come before them.
class CategoryWindow : public testsupport::CatalogueWindowTest {
  protected:
    // The level code y_code is the length of the id, so "12" is stored with 2 and "1212" with 4. A
    // child's id starts with its parent's id.
    void category(const QString& id, const QString& name, const QString& bz = QStringLiteral("0")) {
        run(QStringLiteral("insert into lxb (id, y_code, yp_name, bz) values (?, ?, ?, ?)"),
            {id, id.size(), name, bz});
    }

    // Product types 11 to 15, each with the part categories given for it.
    void shop() {
        // This makes eleven rows. Types 13, 14 and 15 have nothing below them, which the deletion
        // tests rely on.
        category("11", "电脑配件", "1");
        category("1112", "CPU");
        category("1113", "主板");
        category("12", "外部设备", "1");
        category("1212", "显示器");
        category("1213", "键盘");
        category("1214", "鼠标");
        category("1215", "音箱");
        category("13", "网络设备", "1");
        category("14", "办公设备", "1");
        category("15", "耗材", "1");
    }

    w_new_tree* openWindow() {
        window = new w_new_tree;
        platform::open(window.data());
        return window.data();
    }

    platform::DataWindowControl& list() { return *window->dw_1; }
    platform::TreeView& tree() { return *window->tv_1; }

    // Clicks the item labelled `label`, opening the whole tree first so it can be reached.
    void clickItem(const QString& label) {
        // An item below a collapsed parent has an empty visualRect(), so without expanding first
        // the click would have no place to land.
        click(window->cb_5);
        const QAbstractItemModel& shown = *tree().model();
        const QModelIndexList found = shown.match(shown.index(0, 0), Qt::DisplayRole, label, -1,
                                                  Qt::MatchExactly | Qt::MatchRecursive);
        // Labels have to be unique in the test data. A failed ASSERT leaves only this helper, and
        // the calling test carries on without the click.
        ASSERT_EQ(found.size(), 1) << label.toStdString();
        const QRect place = tree().visualRect(found.first());
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, place.center());
    }

    // Every item the view shows, expanded or not, parents before their children.
    QModelIndexList shownItems() const {
        const QAbstractItemModel& shown = *window->tv_1->model();
        QModelIndexList items;
        // The lambda calls itself by name, which needs a declared std::function type rather than
        // auto.
        const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int row = 0; row < shown.rowCount(parent); ++row) {
                items.append(shown.index(row, 0, parent));
                walk(items.last());
            }
        };
        // The invalid index stands for the invisible parent of the top level, so the root item
        // comes first in the result.
        walk({});
        return items;
    }

    QStringList labels() const {
        QStringList shown;
        for (const QModelIndex& item : shownItems())
            shown.append(item.data().toString());
        return shown;
    }

    // Fetched anew at each call, because a QModelIndex must not be kept across a refresh of the
    // model.
    QModelIndex rootItem() { return tree().model()->index(0, 0); }

    // The row the last "新增" appended: code, level code and flag.
    QString added() {
        // List rows count from 1, so the row count is also the number of the last row. The result
        // reads like "1214 4 0".
        const int row = list().rowCount();
        return list().getItemString(row, QStringLiteral("id")) + u' ' +
               list().getItemString(row, QStringLiteral("y_code")) + u' ' +
               list().getItemString(row, QStringLiteral("bz"));
    }

    QPointer<w_new_tree> window;
};

TEST_P(CategoryWindow, OpensWithACollapsedTreeAndNothingSelected) {
    shop();
    openWindow();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("电脑配件"));
    EXPECT_EQ(tree().model()->rowCount(), 1);
    EXPECT_EQ(rootItem().data().toString(), root);
    EXPECT_FALSE(tree().isExpanded(rootItem()));
    // Eleven stored categories plus the root item. The count covers items hidden by the collapsed
    // root.
    EXPECT_EQ(tree().itemCount(), 12);
    EXPECT_EQ(list().rowCount(), 0);
    EXPECT_EQ(window->st_show->text(), QStringLiteral("none"));
    EXPECT_FALSE(window->cb_1->isEnabled());
    EXPECT_FALSE(window->cb_2->isEnabled());
    EXPECT_FALSE(window->rb_1->isEnabled());
    EXPECT_FALSE(window->rb_2->isEnabled());
    EXPECT_TRUE(window->rb_2->isChecked());
    EXPECT_FALSE(window->rb_1->isChecked());
}

TEST_P(CategoryWindow, ClickingTheRootEmptiesTheListAndOffersNothing) {
    shop();
    openWindow();
    // Select a product type first, so that the list and the buttons have something to lose when
    // the root is clicked.
    clickItem(QStringLiteral("外部设备"));
    ASSERT_EQ(list().rowCount(), 1);
    EXPECT_TRUE(window->cb_1->isEnabled());

    clickItem(root);

    EXPECT_EQ(window->st_show->text(), QStringLiteral("选择的是(") + root + QStringLiteral(")"));
    // The value "n" also stands here after an addition, when a fresh click is needed before adding
    // again.
    EXPECT_EQ(window->lls_id, QStringLiteral("n"));
    EXPECT_EQ(list().rowCount(), 0);
    EXPECT_FALSE(window->cb_1->isEnabled());
    EXPECT_FALSE(window->cb_2->isEnabled());
}

TEST_P(CategoryWindow, ClickingAProductTypeOffersBothLevels) {
    shop();
    openWindow();

    // For a two-digit product type both levels can be chosen, with rb_1, the product type level,
    // checked beforehand.
    clickItem(QStringLiteral("外部设备"));
    EXPECT_EQ(window->st_show->text(), QStringLiteral("选择的是(外部设备)"));
    EXPECT_EQ(list().getItemString(1, QStringLiteral("yp_name")), QStringLiteral("外部设备"));
    EXPECT_TRUE(window->rb_1->isEnabled());
    EXPECT_TRUE(window->rb_1->isChecked());
    EXPECT_FALSE(window->rb_2->isChecked());

    // A part category allows only its own level, so the click has to move the check mark to rb_2
    // as well as disable rb_1.
    clickItem(QStringLiteral("键盘"));
    EXPECT_FALSE(window->rb_1->isEnabled());
    EXPECT_FALSE(window->rb_1->isChecked());
    EXPECT_TRUE(window->rb_2->isEnabled());
    EXPECT_TRUE(window->rb_2->isChecked());
}

// The new code follows the largest of its level below the same parent, counted in more than 16
// bits and keeping leading zeros.
TEST_P(CategoryWindow, NumbersTheNewCategoryAfterItsSiblings) {
    // The field clicked holds an id, which the loop turns into a label. With partCategory false
    // the level stays as the tree click set it. The field expected has the form that added()
    // returns: id, level code, flag.
    struct Case {
        const char* name;
        QStringList categories;
        const char* clicked;
        bool partCategory;
        const char* expected;
    };
    // With 13 clicked at product type level, the siblings are 11 to 15, so 15 + 1 gives 16. With
    // 1213 clicked, the parent is 12 and its largest child 1215 gives 1216. The id 121299 is two
    // digits longer than the children of 12, so there 1212 leads to 1213. The value 121299 is
    // above 65535 and would not fit 16 bits. From 0512 the sum is 513, which has to be padded back
    // to four digits.
    const Case cases[] = {
        {"first part category", {"12"}, "12", true, "1212 4 0"},
        {"next part category", {"12", "1212", "1213"}, "12", true, "1214 4 0"},
        {"next product type", {"11", "12", "13", "14", "15"}, "13", false, "16 2 1"},
        {"sibling of a part category",
         {"12", "1212", "1213", "1214", "1215"},
         "1213",
         true,
         "1216 4 0"},
        {"deeper categories left out", {"12", "1212", "121299"}, "12", true, "1213 4 0"},
        {"past 16 bits", {"12", "1212", "121250", "121298"}, "121250", true, "121299 6 0"},
        {"leading zero", {"05", "0512"}, "0512", true, "0513 4 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Categories left from the previous case would change which sibling is the largest.
        emptyTable(QStringLiteral("lxb"));
        for (const QString& id : c.categories)
            category(id, QStringLiteral("类") + id, id.size() == 2 ? "1" : "0");
        openWindow();
        clickItem(QStringLiteral("类") + QString::fromLatin1(c.clicked));
        // Otherwise rb_1 is already checked, since clicking a product type does that.
        if (c.partCategory)
            click(window->rb_2);

        click(window->cb_1);

        // The clicked category and the new row below it. The new row has to become the current
        // one.
        EXPECT_EQ(list().rowCount(), 2);
        EXPECT_EQ(added(), QString::fromLatin1(c.expected));
        EXPECT_EQ(list().getRow(), 2);
        EXPECT_EQ(window->lls_id, QStringLiteral("n"));
        // The recorded boxes are not cleared between cases, so this covers the earlier passes too.
        EXPECT_TRUE(host.messageBoxes().isEmpty());
        // Clears the QPointer as well, and the next case starts without this window.
        delete window.data();
    }
}

TEST_P(CategoryWindow, AnAdditionUsesUpTheSelection) {
    shop();
    openWindow();
    clickItem(QStringLiteral("外部设备"));
    click(window->rb_2);
    click(window->cb_1);
    EXPECT_TRUE(window->cb_1->isEnabled());
    EXPECT_TRUE(window->cb_2->isEnabled());

    // No tree item was clicked since the first addition, so the window has no category to number
    // from. It refuses, disables the button and leaves the list at two rows.
    window->cb_1->triggerClicked();

    EXPECT_EQ(shownBoxes(), QStringList({"提示: 先选择类别或配件!"}));
    EXPECT_FALSE(window->cb_1->isEnabled());
    EXPECT_EQ(list().rowCount(), 2);
}

TEST_P(CategoryWindow, AnotherClickDropsTheUnsavedRow) {
    shop();
    openWindow();
    clickItem(QStringLiteral("外部设备"));
    click(window->cb_1);
    ASSERT_EQ(list().rowCount(), 2);

    clickItem(QStringLiteral("CPU"));

    EXPECT_EQ(list().rowCount(), 1);
    EXPECT_EQ(list().getItemString(1, QStringLiteral("id")), QStringLiteral("1112"));
    // Still the eleven rows of shop(): the dropped row had existed only in the list.
    EXPECT_EQ(value(QStringLiteral("select count ( * ) from lxb")).toInt(), 11);
}

// A saved category shows in the tree after "刷新".
TEST_P(CategoryWindow, SavesANamedCategoryAndShowsItAfterRefreshing) {
    shop();
    openWindow();
    clickItem(QStringLiteral("电脑配件"));
    click(window->rb_2);
    click(window->cb_1);
    // Row 2 is the added one. Its code is 1114, because 1113 is the largest below 11.
    ASSERT_EQ(testsupport::typeInto(list(), 2, QStringLiteral("yp_name"), QStringLiteral("内存")),
              1);

    click(window->cb_3);
    EXPECT_EQ(lastBox(), QStringLiteral("提示: 数据保存成功!"));
    // Saving alone leaves the tree as it was; the name appears only after cb_4 has reloaded it.
    EXPECT_FALSE(labels().contains(QStringLiteral("内存")));
    click(window->cb_4);

    EXPECT_TRUE(labels().contains(QStringLiteral("内存")));
    EXPECT_EQ(value(QStringLiteral("select yp_name from lxb where id = '1114'")).toString(),
              QStringLiteral("内存"));
    // Refreshing also collapses the tree, although clickItem() had expanded it.
    EXPECT_FALSE(tree().isExpanded(rootItem()));
}

TEST_P(CategoryWindow, NamesMustStayUnder16Bytes) {
    shop();
    openWindow();
    clickItem(QStringLiteral("CPU"));
    const QString seven = QStringLiteral("中央处理器芯片");
    const QString eight = seven + QStringLiteral("组");

    // A Chinese character counts as two bytes. Eight make 16 and are refused with -1, while seven
    // plus one Latin letter make 15 and are accepted with 1.
    EXPECT_EQ(testsupport::typeInto(list(), 1, QStringLiteral("yp_name"), eight), -1);
    EXPECT_EQ(lastBox(), QStringLiteral("提示: 配件类型要求小于八个汉字"));
    EXPECT_EQ(testsupport::typeInto(list(), 1, QStringLiteral("yp_name"), seven + u'A'), 1);
    EXPECT_EQ(list().getItemString(1, QStringLiteral("yp_name")), seven + u'A');
}

// Deleting a product type with categories below asks first; its part categories keep their
// rows but drop out of the tree with their parent.
TEST_P(CategoryWindow, DeletingAProductTypeWithCategoriesAsks) {
    shop();
    openWindow();
    clickItem(QStringLiteral("外部设备"));

    // Answer 2 is "No", which is also the default button, so the row has to stay in the list.
    host.answer(2);
    click(window->cb_2);
    ASSERT_EQ(shownBoxes(), QStringList({subtreeQuestion}));
    EXPECT_EQ(host.messageBoxes().first().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(host.messageBoxes().first().defaultButton, 2);
    EXPECT_EQ(list().rowCount(), 1);

    host.answer(1);
    click(window->cb_2);
    // Gone from the list only; the row leaves lxb when cb_3 saves.
    EXPECT_EQ(list().rowCount(), 0);
    click(window->cb_3);
    click(window->cb_4);

    EXPECT_FALSE(labels().contains(QStringLiteral("外部设备")));
    EXPECT_FALSE(labels().contains(QStringLiteral("显示器")));
    // The pattern would match 12 itself too. A count of 4 therefore means that 12 is deleted while
    // 1212 to 1215 are still stored.
    EXPECT_EQ(value(QStringLiteral("select count ( * ) from lxb where id like '12%'")).toInt(), 4);
}

TEST_P(CategoryWindow, DeletingAPartCategoryOrALoneProductTypeAsksNothing) {
    shop();
    openWindow();
    // The first is a part category, the second a product type without children. Both run in one
    // window, and neither deletion is saved.
    for (const char* label : {"显示器", "网络设备"}) {
        SCOPED_TRACE(label);
        clickItem(QString::fromUtf8(label));
        click(window->cb_2);
        EXPECT_EQ(list().rowCount(), 0);
    }
    EXPECT_TRUE(host.messageBoxes().isEmpty());
    // The second tree click loads the list anew and drops the first pending deletion, so one
    // remains rather than two.
    EXPECT_EQ(list().deletedCount(), 1);
}

// The code examined is that of the row being deleted, not of the list's last row.
TEST_P(CategoryWindow, TheDeleteCheckLooksAtTheCurrentRow) {
    shop();
    openWindow();
    clickItem(QStringLiteral("外部设备"));
    click(window->rb_2);
    click(window->cb_1);
    // Row 1 is 12, which has children. The last row is the new 1216, which has none, so a check of
    // the last row would ask nothing.
    list().setRow(1);

    host.answer(2);
    click(window->cb_2);

    EXPECT_EQ(shownBoxes(), QStringList({subtreeQuestion}));
    EXPECT_EQ(list().rowCount(), 2);

    // Now the new row is current. It goes without a question, and the number of boxes stays at
    // one.
    list().setRow(2);
    click(window->cb_2);
    EXPECT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(list().rowCount(), 1);
    EXPECT_EQ(list().getItemString(1, QStringLiteral("id")), QStringLiteral("12"));
}

TEST_P(CategoryWindow, AFailedSaveRollsBackAndKeepsTheRows) {
    shop();
    openWindow();
    clickItem(QStringLiteral("电脑配件"));
    click(window->rb_2);
    click(window->cb_1);
    // Id 1112 is already stored, so saving row 2 fails. The valid rename in row 1 has to be undone
    // with it.
    list().setItem(2, QStringLiteral("id"), QStringLiteral("1112"));
    list().setItem(1, QStringLiteral("yp_name"), QStringLiteral("整机配件"));

    click(window->cb_3);

    EXPECT_EQ(lastBox(), QStringLiteral("错误: 数据保存出错!"));
    EXPECT_EQ(value(QStringLiteral("select yp_name from lxb where id = '11'")).toString(),
              QStringLiteral("电脑配件"));
    // Both rows still count as modified, so the user can correct the id and save again.
    EXPECT_EQ(list().modifiedCount(), 2);
}

TEST_P(CategoryWindow, ExpandOpensTheSelectionOrTheWholeTree) {
    shop();
    openWindow();
    click(window->cb_5);
    // Items without children have nothing to expand and are exempt from the check.
    for (const QModelIndex& item : shownItems())
        EXPECT_TRUE(!tree().model()->hasChildren(item) || tree().isExpanded(item))
            << item.data().toString().toStdString();

    click(window->cb_4);
    EXPECT_FALSE(tree().isExpanded(rootItem()));
    // After the refresh no item is current, which findItem() reports as -1.
    EXPECT_EQ(tree().findItem(TreeNavigation::CurrentTreeItem, 0), -1);
}

TEST_P(CategoryWindow, ShowsTheTreeBesideTheList) {
    shop();
    openWindow();
    clickItem(QStringLiteral("外部设备"));
    click(window->rb_2);
    // A fixed size keeps the layout in the screenshot the same from run to run.
    window->resize(988, 671);
    saveScreenshot(window, QStringLiteral("w_new_tree"));
    // The fill's reader lies wholly beneath the list.
    EXPECT_TRUE(window->dw_1->geometry().contains(window->dw_list->geometry()));
}

INSTANTIATE_TEST_SUITE_P(Engines, CategoryWindow, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
