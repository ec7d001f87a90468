#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "MenuFrameTest.h"
#include "mainframe/m_pos.h"
#include "platform/ui/FrameMenu.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/Open.h"
#include "signon/MenuRights.h"
#include "signon/globals.h"

namespace {

// A frame that carries the reduced menu.
class ReducedMenuTest : public MenuFrameTest {
  protected:
    void openReducedFrame() {
        reduced = new platform::MdiFrame;
        menu = new m_pos;
        platform::FrameMenu::attach(reduced, menu);
        platform::open(reduced.data());
        QApplication::setActiveWindow(reduced.data());
    }
    platform::Menu* entry(const char* name) const {
        return menu->findItem(QString::fromUtf8(name));
    }
    QStringList names(const platform::Menu* owner) const {
        QStringList list;
        for (const platform::Menu* item : owner->items())
            list.append(item->objectName());
        return list;
    }

    QPointer<platform::MdiFrame> reduced;
    QPointer<m_pos> menu;
};

TEST_P(ReducedMenuTest, ThreeMenusOfTheFramesItems) {
    openReducedFrame();

    EXPECT_EQ(names(menu), (QStringList{"m_1", "m_2", "m_7"}));
    EXPECT_EQ(names(entry("m_1")), (QStringList{"m_1_1", "m_-", "m_1_4", "m_同行配件调拨"}));
    EXPECT_EQ(names(entry("m_2")), (QStringList{"m_2_3", "m_-1", "m_用户重登陆"}));
    EXPECT_EQ(names(entry("m_7")), (QStringList{"m_7_1", "m_7_3", "m_7_4"}));
    const std::pair<const char*, const char*> texts[] = {
        {"m_1", "(&K)生意兴隆"},       {"m_2", "(&S)系统维护"},
        {"m_7", "(&H)帮助"},           {"m_1_1", "电脑配件报价\tF8"},
        {"m_1_4", "密码修改"},         {"m_同行配件调拨", "同行配件调拨"},
        {"m_2_3", "打印设置\tCtrl+S"}, {"m_用户重登陆", "用户重登陆"},
        {"m_7_1", "系统帮助\tCtrl+H"}, {"m_7_3", "关于软件"},
        {"m_7_4", "退出系统\tCtrl+X"},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(entry(name)->text(), QString::fromUtf8(text)) << name;
    EXPECT_EQ(entry("m_7_4")->shortcut(), 344);
}

TEST_P(ReducedMenuTest, SevenToolbarButtons) {
    openReducedFrame();
    const std::pair<const char*, const char*> buttons[] = {
        {"m_1_1", "电脑配件报价"}, {"m_1_4", "密码修改"}, {"m_同行配件调拨", ""},
        {"m_2_3", "打印设置"},     {"m_7_1", "系统帮助"}, {"m_7_3", "关于软件"},
        {"m_7_4", "退出系统"},
    };
    QToolBar* toolBar = platform::FrameMenu::of(reduced.data())->toolBar();
    const QList<QAction*> shown = toolBar->actions();
    ASSERT_EQ(shown.size(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(buttons[i].first);
        EXPECT_EQ(shown[i], entry(buttons[i].first)->toolbarAction());
        EXPECT_EQ(toolBar->widgetForAction(shown[i])->toolTip(),
                  QString::fromUtf8(buttons[i].second));
    }
}

TEST_P(ReducedMenuTest, CtrlXEndsTheProgramAndCtrlQMeansNothing) {
    standIn(QStringLiteral("w_new_zjbj"), platform::WindowType::MdiSheet, true);
    openReducedFrame();
    QTest::keyClick(reduced->mdiArea(), Qt::Key_F8);
    ASSERT_EQ(reduced->sheets().size(), 1);

    QTest::keyClick(reduced->mdiArea(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(host.halts(), 0);
    EXPECT_TRUE(globals().sqlca.isConnected());

    QTest::keyClick(reduced->sheets().first(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(host.halts(), 1);
    EXPECT_EQ(host.exitStatus(), 0) << "leaving is no refusal";
    EXPECT_FALSE(globals().sqlca.isConnected());
    EXPECT_EQ(static_cast<StandInWindow*>(reduced->sheets().first())->closequeries, 0);
}

TEST_P(ReducedMenuTest, SheetsOpenInItsFrameOnceAndAreListedUnderTheMaintenanceMenu) {
    standIn(QStringLiteral("w_new_zjbj"));
    standIn(QStringLiteral("w_new_zjbj2"));
    openReducedFrame();

    QTest::keyClick(reduced->mdiArea(), Qt::Key_F8);
    QTest::mouseClick(
        qobject_cast<QToolButton*>(platform::FrameMenu::of(reduced.data())
                                       ->toolBar()
                                       ->widgetForAction(entry("m_同行配件调拨")->toolbarAction())),
        Qt::LeftButton);
    QTest::keyClick(reduced->mdiArea(), Qt::Key_F8);

    ASSERT_EQ(reduced->sheets().size(), 2);
    EXPECT_EQ(reduced->mdiArea()->activeSubWindow()->widget(), reduced->sheets().first());
    QMenu* list = platform::FrameMenu::of(reduced.data())->windowMenu();
    EXPECT_EQ(list, entry("m_2")->popup());
}

TEST_P(ReducedMenuTest, RightsNeverTouchIt) {
    ASSERT_TRUE(openFrame(QStringLiteral("2")));
    openReducedFrame();
    EXPECT_NE(frameMenuInstance(), menu.data());

    reapplyRights(frameMenuInstance(), QStringLiteral("8"));

    for (const char* name : {"m_1", "m_1_1", "m_-", "m_1_4", "m_同行配件调拨", "m_2", "m_2_3",
                             "m_-1", "m_用户重登陆", "m_7", "m_7_1", "m_7_3", "m_7_4"})
        EXPECT_TRUE(entry(name)->enabled()) << name;
}

INSTANTIATE_TEST_SUITE_P(Engines, ReducedMenuTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
