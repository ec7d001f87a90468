#include <QMdiArea>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "MenuFrameTest.h"
#include "platform/ui/Menu.h"
#include "signon/MenuRights.h"
#include "signon/globals.h"

using platform::WindowType;

namespace {

class RightsTest : public MenuFrameTest {
  protected:
    void setText(const char* bm, const QString& xx) {
        run(QStringLiteral("insert into xxb (bm, xx) values (?, ?)"),
            {QString::fromLatin1(bm), xx});
    }
};

TEST_P(RightsTest, EachCodeSwitchesOffItsItemsAndNothingElse) {
    const std::pair<const char*, int> codes[] = {
        {"9", 0}, {"5", 5}, {"3", 28}, {"2", 30}, {"1", 26}};
    for (const auto& [code, count] : codes) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(openFrame(QString::fromLatin1(code)));

        EXPECT_EQ(switchedOff(), offForCode(QString::fromLatin1(code)));
        EXPECT_EQ(switchedOff().size(), count);
        EXPECT_TRUE(host.messageBoxes().isEmpty());
        EXPECT_EQ(host.halts(), 0);
        delete frame.data();
        EXPECT_EQ(frameMenuInstance(), nullptr);
    }
}

TEST_P(RightsTest, TheRestrictedItemsAreThoseSomeCodeSwitchesOff) {
    ASSERT_TRUE(openFrame());
    QStringList restricted;
    for (const MenuPosition& position : restrictedItems())
        restricted.append(frameMenuInstance()->item(position)->objectName());
    QStringList someCode;
    for (const char* code : {"1", "5", "3", "2"}) {
        for (const QString& name : offForCode(QString::fromLatin1(code))) {
            if (!someCode.contains(name))
                someCode.append(name);
        }
    }

    EXPECT_EQ(restricted.size(), 31);
    restricted.sort();
    someCode.sort();
    EXPECT_EQ(restricted, someCode);
}

TEST_P(RightsTest, SwitchedOffItemsLoseTheirButtonsAndShortcuts) {
    standIn(QStringLiteral("w_footer"), WindowType::Response);
    standIn(QStringLiteral("w_bb"), WindowType::Response);
    standIn(QStringLiteral("w_new_khsj"));
    ASSERT_TRUE(openFrame(QStringLiteral("1")));
    activate();

    QTest::mouseClick(button(QStringLiteral("m_系统参数设置")), Qt::LeftButton);
    QTest::keyClick(frame->mdiArea(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(host.modalWindows().isEmpty());
    EXPECT_FALSE(button(QStringLiteral("m_系统参数设置"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("m_4_2"))->isEnabled());
    EXPECT_FALSE(item(QStringLiteral("m_4_2"))->action()->isEnabled());
    EXPECT_TRUE(item(QStringLiteral("m_4_2_1"))->enabled());
    for (const char* on : {"m_1_2", "m_1_4", "m_7_1", "m_7_3", "m_7_4"})
        EXPECT_TRUE(button(QString::fromLatin1(on))->isEnabled()) << on;

    QTest::keyClick(frame->mdiArea(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(sheetNames(), QStringList{QStringLiteral("w_new_khsj")});
}

TEST_P(RightsTest, RepairerLosesF8ButKeepsTheRepairRecords) {
    standIn(QStringLiteral("w_new_zjbj"));
    standIn(QStringLiteral("w_new_khsj_wx"));
    ASSERT_TRUE(openFrame(QStringLiteral("3")));
    activate();

    QTest::keyClick(frame->mdiArea(), Qt::Key_F8);
    QTest::mouseClick(button(QStringLiteral("m_1_1")), Qt::LeftButton);
    QTest::mouseClick(button(QStringLiteral("m_1_3")), Qt::LeftButton);

    EXPECT_EQ(sheetNames(), QStringList{QStringLiteral("w_new_khsj_wx")});
}

TEST_P(RightsTest, UnknownCodeShowsTheMessageOfXxbDisconnectsAndEnds) {
    setText("1003", QStringLiteral("警告"));
    setText("2005", QStringLiteral("您的权限代码有误，系统将退出"));
    for (const char* code : {" 9", "9 ", "09", "", "8", "x", "99"}) {
        SCOPED_TRACE(code);
        host.clearMessageBoxes();
        const int halts = host.halts();

        ASSERT_TRUE(openFrame(QString::fromLatin1(code)));

        ASSERT_EQ(host.messageBoxes().size(), 1);
        const testsupport::MessageBoxCall& box = host.messageBoxes().first();
        EXPECT_EQ(box.title, QStringLiteral("警告"));
        EXPECT_EQ(box.text, QStringLiteral("您的权限代码有误，系统将退出"));
        EXPECT_EQ(box.icon, platform::Icon::StopSign);
        EXPECT_EQ(box.buttons, platform::Buttons::OK);
        EXPECT_FALSE(globals().sqlca.isConnected());
        EXPECT_EQ(host.halts(), halts + 1);
        EXPECT_EQ(host.exitStatus(), 1);
        EXPECT_TRUE(switchedOff().isEmpty());
        delete frame.data();
        ASSERT_EQ(globals().sqlca.connect(), 0);
    }
}

TEST_P(RightsTest, UnknownCodeWithoutTheXxbRowsShowsAnEmptyMessage) {
    ASSERT_TRUE(openFrame(QStringLiteral("7")));

    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_TRUE(host.messageBoxes().first().title.isEmpty());
    EXPECT_TRUE(host.messageBoxes().first().text.isEmpty());
    EXPECT_EQ(host.messageBoxes().first().icon, platform::Icon::StopSign);
    EXPECT_FALSE(globals().sqlca.isConnected());
    EXPECT_EQ(host.halts(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, RightsTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
