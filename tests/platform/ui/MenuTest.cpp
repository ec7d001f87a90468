#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>

#include "platform/ui/Menu.h"

using platform::Menu;

TEST(MenuShortcut, StoredValuesNameTheirKeys) {
    struct Case {
        int value;
        const char* keys;
    };
    const Case cases[] = {
        {119, "F8"},     {112, "F1"},     {135, "F24"},    {331, "Ctrl+K"}, {339, "Ctrl+S"},
        {305, "Ctrl+1"}, {336, "Ctrl+P"}, {322, "Ctrl+B"}, {327, "Ctrl+G"}, {328, "Ctrl+H"},
        {337, "Ctrl+Q"}, {344, "Ctrl+X"}, {65, "A"},       {48, "0"},       {0, ""},
        {-1, ""},        {32, ""},        {256, ""},       {512 + 75, ""},  {256 + 136, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Menu::keys(c.value).toString(QKeySequence::PortableText),
                  QString::fromLatin1(c.keys));
    }
}

class MenuTree : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* top = bar.append(QStringLiteral("m_1"), QStringLiteral("(&K)生意兴隆"));
        first = top->append(QStringLiteral("m_1_1"), QStringLiteral("电脑配件报价\tF8"), 119,
                            QStringLiteral("ArrangeIcons!"), QStringLiteral("电脑配件报价"));
        top->append(QStringLiteral("m_-"), QStringLiteral("-"));
        auto* sub = top->append(QStringLiteral("m_1_2"), QStringLiteral("导入导出"));
        sub->append(QStringLiteral("m_1_2_1"), QStringLiteral("配件"));
        last = sub->append(QStringLiteral("m_1_2_3"), QStringLiteral("客户"));
    }

    Menu bar{QStringLiteral("m_bar")};
    Menu* first = nullptr;
    Menu* last = nullptr;
};

TEST_F(MenuTree, PositionsCountSeparatorsAndDescendIntoSubmenus) {
    EXPECT_EQ(bar.item({1, 1}), first);
    ASSERT_NE(bar.item({1, 2}), nullptr);
    EXPECT_TRUE(bar.item({1, 2})->isSeparator());
    EXPECT_EQ(bar.item({1, 3, 2}), last);
    EXPECT_EQ(bar.item({}), &bar);
    EXPECT_EQ(bar.item({1, 4}), nullptr);
    EXPECT_EQ(bar.item({0}), nullptr);
    EXPECT_EQ(bar.item({1, 1, 1}), nullptr);
    EXPECT_EQ(bar.findItem(QStringLiteral("m_1_2_3")), last);
}

TEST_F(MenuTree, MenusShowTheirItemsInOrderWithTheShortcutLabelAfterTheTab) {
    QMenu* popup = bar.item({1})->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title(), QStringLiteral("(&K)生意兴隆"));
    const QList<QAction*> entries = popup->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("电脑配件报价\tF8"));
    EXPECT_EQ(entries[0]->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_TRUE(entries[1]->isSeparator());
    EXPECT_TRUE(entries[1]->text().isEmpty());
    EXPECT_FALSE(popup->separatorsCollapsible());
    EXPECT_EQ(entries[2]->menu(), bar.item({1, 3})->popup());
    EXPECT_EQ(first->popup(), nullptr);
    EXPECT_EQ(first->toolbarAction()->toolTip(), QStringLiteral("电脑配件报价"));
}

TEST_F(MenuTree, SwitchedOffItemIgnoresItsEntryAndItsButton) {
    QSignalSpy clicks(first, &Menu::clicked);

    first->setEnabled(false);
    first->action()->trigger();
    first->toolbarAction()->trigger();

    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(first->enabled());
    EXPECT_FALSE(first->toolbarAction()->isEnabled());

    first->setEnabled(true);
    first->action()->trigger();
    first->toolbarAction()->trigger();

    EXPECT_EQ(clicks.count(), 2);
    EXPECT_TRUE(first->toolbarAction()->isEnabled());
}

TEST_F(MenuTree, SwitchedOffMenuCannotBeOpened) {
    Menu* sub = bar.item({1, 3});

    sub->setEnabled(false);

    EXPECT_FALSE(sub->action()->isEnabled());
    EXPECT_TRUE(last->enabled());
}

TEST_F(MenuTree, ItemDeletedAloneLeavesItsMenu) {
    delete bar.item({1, 2});

    EXPECT_EQ(bar.item({1})->items().size(), 2);
    EXPECT_EQ(bar.item({1, 2})->objectName(), QStringLiteral("m_1_2"));
}
