#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QSet>

#include <random>

#include <gtest/gtest.h>

#include "SessionTest.h"
#include "catalogue/us_tree.h"
#include "platform/dw/DataStore.h"
#include "platform/text/Strings.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/TreeView.h"
#include "signon/globals.h"

using platform::TreeNavigation;
using platform::TreeView;
using platform::TreeViewItem;

namespace {

struct Category {
    QString id;
    int y_code;
    QString yp_name;
};

// One line per item in tree order, indented by level: "label [data] p<picture>".
QStringList render(const TreeView& tree) {
    QStringList lines;
    const std::function<void(int)> walk = [&](int handle) {
        for (; handle > 0; handle = tree.findItem(TreeNavigation::NextTreeItem, handle)) {
            TreeViewItem item;
            tree.getItem(handle, item);
            QString line = QString(2 * (item.level - 1), u' ') + item.label;
            if (!item.data.isNull())
                line += QStringLiteral(" [%1]").arg(item.data.toString());
            line += QStringLiteral(" p%1").arg(item.pictureIndex);
            if (item.selectedPictureIndex != item.pictureIndex)
                line += QStringLiteral("/%1").arg(item.selectedPictureIndex);
            lines.append(line);
            walk(tree.findItem(TreeNavigation::ChildTreeItem, handle));
        }
    };
    walk(tree.findItem(TreeNavigation::RootTreeItem, 0));
    return lines;
}

bool dataEquals(const TreeView& tree, int handle, const QString& code) {
    TreeViewItem item;
    tree.getItem(handle, item);
    return !item.data.isNull() && item.data.toString() == code;
}

// The parent search as the tree fill was first written: a pre-order walk from the root over
// the items already in the tree, using only the tree's own links.
int walkToParent(const TreeView& tree, int root, const QString& code) {
    int h = root;
    int b = root;
    for (;;) {
        while (b > 0) {
            if (dataEquals(tree, b, code))
                return b;
            int c = tree.findItem(TreeNavigation::ChildTreeItem, b);
            if (c < 0)
                h = b;
            while (c > 0) {
                if (dataEquals(tree, c, code))
                    return c;
                h = c;
                c = tree.findItem(TreeNavigation::ChildTreeItem, c);
            }
            b = tree.findItem(TreeNavigation::NextTreeItem, h);
        }
        const int u = tree.findItem(TreeNavigation::ParentTreeItem, h);
        if (u < 0)
            return -1;
        h = u;
        b = tree.findItem(TreeNavigation::NextTreeItem, u);
    }
}

// The whole fill with the walk in place of the code lookup: the tree us_tree must reproduce.
void fillByWalk(TreeView& tree, platform::DataWindow& dw_list) {
    tree.deleteItem(0);
    const int root = tree.insertItemFirst(0, QStringLiteral("所有商品（双击打开）"), 1);
    dw_list.setTransObject(globals().sqlca);
    for (int level = 1; level <= 6; ++level) {
        if (dw_list.retrieve({2 * level}) < 1)
            break;
        for (int row = 1; row <= dw_list.rowCount(); ++row) {
            const QString id = dw_list.getItemString(row, QStringLiteral("id"));
            const int parent =
                level == 1 ? root : walkToParent(tree, root, platform::left(id, 2 * (level - 1)));
            if (parent < 0)
                continue;
            TreeViewItem item;
            item.label = dw_list.getItemString(row, QStringLiteral("yp_name"));
            item.data = id;
            item.pictureIndex = item.selectedPictureIndex = level + 1;
            tree.insertItemFirst(parent, item);
        }
    }
}

class CategoryTree : public testsupport::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* picture : {"Custom039!", "Tables!", "Custom053!", "Custom052!"})
            tv_1.addPicture(QString::fromLatin1(picture));
        ASSERT_EQ(dw_list.dataObject(), QStringLiteral("dw_list"));
    }

    // In this order, which both engines give back for a level's rows.
    void insert(const QList<Category>& categories) {
        platform::Transaction& sqlca = globals().sqlca;
        for (const Category& c : categories) {
            ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO lxb (id, y_code, yp_name, bz) "
                                                   "VALUES (?, ?, ?, ?)"),
                                    {c.id, c.y_code, c.yp_name, c.y_code == 2 ? "1" : "0"}),
                      0)
                << testsupport::describe(sqlca);
        }
        ASSERT_EQ(sqlca.commit(), 0) << testsupport::describe(sqlca);
    }

    TreeView tv_1{QStringLiteral("tv_1")};
    platform::DataStore dw_list{QStringLiteral("dw_list")};
};

const QList<Category> shop = {
    {"11", 2, "电脑配件"},   {"12", 2, "外设"},       {"13", 2, "耗材"},
    {"1111", 4, "CPU"},      {"1112", 4, "主板"},     {"1211", 4, "显示器"},
    {"9911", 4, "无主分类"}, {"111101", 6, "英特尔"}, {"991101", 6, "无主子类"},
    {"11110101", 8, "酷睿"},
};

TEST_P(CategoryTree, EachRowStandsFirstUnderItsParentAndOrphansAreLeftOut) {
    insert(shop);
    us_tree(tv_1, dw_list);
    EXPECT_EQ(render(tv_1), QStringList({
                                "所有商品（双击打开） p1",
                                "  耗材 [13] p2",
                                "  外设 [12] p2",
                                "    显示器 [1211] p3",
                                "  电脑配件 [11] p2",
                                "    主板 [1112] p3",
                                "    CPU [1111] p3",
                                "      英特尔 [111101] p4",
                                "        酷睿 [11110101] p5",
                            }));
    const QAbstractItemModel& shown = *tv_1.model();
    const QModelIndex root = shown.index(0, 0);
    QModelIndex level4 = root;
    for (const int row : {2, 1, 0, 0})
        level4 = shown.index(row, 0, level4);
    EXPECT_EQ(level4.data().toString(), QStringLiteral("酷睿"));
    EXPECT_TRUE(level4.data(Qt::DecorationRole).value<QIcon>().isNull())
        << "the picture list has no fifth picture";
    EXPECT_FALSE(shown.index(0, 0, root).data(Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_P(CategoryTree, EmptyTableLeavesTheRootAlone) {
    us_tree(tv_1, dw_list);
    EXPECT_EQ(render(tv_1), QStringList({"所有商品（双击打开） p1"}));
}

TEST_P(CategoryTree, AMissingLevelEndsTheFill) {
    insert({{"11", 2, "电脑配件"}, {"111101", 6, "英特尔"}, {"11110101", 8, "酷睿"}});
    us_tree(tv_1, dw_list);
    EXPECT_EQ(render(tv_1), QStringList({"所有商品（双击打开） p1", "  电脑配件 [11] p2"}));
}

TEST_P(CategoryTree, RefillGivesTheSameCollapsedTreeWithoutSelection) {
    insert(shop);
    us_tree(tv_1, dw_list);
    const QStringList first = render(tv_1);
    const int root = tv_1.findItem(TreeNavigation::RootTreeItem, 0);
    TreeViewItem item;
    tv_1.getItem(root, item);
    EXPECT_FALSE(item.expanded);
    EXPECT_EQ(tv_1.findItem(TreeNavigation::CurrentTreeItem, 0), -1);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the hourglass stays";

    tv_1.expandAll(root);
    tv_1.selectItem(tv_1.findItem(TreeNavigation::ChildTreeItem, root));
    us_tree(tv_1, dw_list);
    EXPECT_EQ(render(tv_1), first);
    tv_1.getItem(tv_1.findItem(TreeNavigation::RootTreeItem, 0), item);
    EXPECT_FALSE(item.expanded);
    EXPECT_EQ(tv_1.findItem(TreeNavigation::CurrentTreeItem, 0), -1);
}

// Codes of every kind the table can hold after imports: lengths that do not match their
// level code, parents missing or on an unread level, levels 7 and odd level codes.
QList<Category> messyCategories() {
    std::mt19937 random(20240101);
    QList<Category> rows;
    QSet<QString> ids;
    QList<QStringList> codesByLevel(8);
    const auto add = [&](const QString& id, int y_code, int level) {
        if (ids.contains(id))
            return;
        ids.insert(id);
        rows.append({id, y_code, QStringLiteral("类%1").arg(id)});
        codesByLevel[level].append(id);
    };
    for (int n = 0; n < 12; ++n)
        add(QString::number(10 + random() % 80), 2, 1);
    for (int level = 2; level <= 7; ++level) {
        for (int n = 0; n < 60; ++n) {
            const QStringList& parents = codesByLevel[level - 1];
            QString parent = parents.isEmpty() || random() % 6 == 0
                                 ? QString::number(10 + random() % 90).repeated(level - 1)
                                 : parents[int(random() % parents.size())];
            QString id = parent + QString::number(10 + random() % 90);
            int y_code = 2 * level;
            switch (random() % 10) {
                case 0:
                    id = id.left(id.size() - 2);  // as long as its parent's code
                    break;
                case 1:
                    id += QString::number(random() % 10);  // one digit too many
                    break;
                case 2:
                    y_code += 1;  // a level code the fill never reads
                    break;
                default:
                    break;
            }
            if (id.size() <= 10)
                add(id, y_code, level);
        }
    }
    return rows;
}

TEST_P(CategoryTree, BuildsTheSameTreeAsTheWalkOverTheTree) {
    insert(messyCategories());
    us_tree(tv_1, dw_list);
    TreeView walked(QStringLiteral("tv_walk"));
    for (const char* picture : {"Custom039!", "Tables!", "Custom053!", "Custom052!"})
        walked.addPicture(QString::fromLatin1(picture));
    fillByWalk(walked, dw_list);
    const QStringList expected = render(walked);
    ASSERT_GT(expected.size(), 100) << "the fixture should reach deep levels";
    ASSERT_LT(expected.size(), messyCategories().size()) << "some rows must be left out";
    EXPECT_EQ(render(tv_1), expected);
}

// A filled category tree as the operator sees it; saved for a look when
// PACKAGING_SCREENSHOTS names a folder.
TEST_P(CategoryTree, FilledTreeShowsItsPictures) {
    insert({{"11", 2, "电脑配件"},
            {"12", 2, "外部设备"},
            {"1111", 4, "CPU"},
            {"1112", 4, "主板"},
            {"1113", 4, "内存"},
            {"1114", 4, "显卡"},
            {"1211", 4, "显示器"},
            {"1212", 4, "键盘鼠标"},
            {"111101", 6, "台式机CPU"}});
    us_tree(tv_1, dw_list);
    tv_1.resize(290, 568);
    tv_1.expandAll(tv_1.findItem(TreeNavigation::RootTreeItem, 0));
    tv_1.show();
    const QImage shot = tv_1.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString folder = qEnvironmentVariable("PACKAGING_SCREENSHOTS");
    if (!folder.isEmpty())
        shot.save(QDir(folder).filePath(
            QStringLiteral("catalogue-tree-%1.png").arg(testsupport::nameOf(GetParam()).c_str())));

    // The table head of a product type and the folder of a part category are on screen.
    const auto shows = [&shot](QRgb colour) {
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qAbs(qRed(shot.pixel(x, y)) - qRed(colour)) < 8 &&
                    qAbs(qGreen(shot.pixel(x, y)) - qGreen(colour)) < 8 &&
                    qAbs(qBlue(shot.pixel(x, y)) - qBlue(colour)) < 8)
                    return true;
        return false;
    };
    EXPECT_TRUE(shows(qRgb(114, 159, 207)));
    EXPECT_TRUE(shows(qRgb(252, 175, 62)));
}

INSTANTIATE_TEST_SUITE_P(Engines, CategoryTree, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
