#include <QDir>
#include <QPointer>

#include <gtest/gtest.h>

#include "ProgramFolder.h"
#include "SessionTest.h"
#include "mainframe/w_main_bak.h"
#include "platform/ui/FrameMenu.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Open.h"
#include "signon/MenuRights.h"
#include "signon/globals.h"

namespace {

QStringList switchedOff(const platform::Menu* menu) {
    QStringList names;
    for (const platform::Menu* entry : menu->items()) {
        if (!entry->enabled())
            names.append(entry->objectName());
        names += switchedOff(entry);
    }
    return names;
}

// The older frame opened in a program directory of its own.
class OlderFrameTest : public testsupport::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isCurrent());
    }

    w_main_bak* openFrame(const QString& qx) {
        globals().g_qx = qx;
        frame = new w_main_bak;
        platform::open(frame.data());
        return frame.data();
    }
    QStringList off() const { return switchedOff(platform::FrameMenu::of(frame.data())->menu()); }

    ProgramFolder folder;
    QPointer<w_main_bak> frame;
};

TEST_P(OlderFrameTest, TitleHasNoEditionMark) {
    openFrame(QStringLiteral("9"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("云帆易达&晴穹"));
    delete frame.data();

    run(QStringLiteral("insert into xxb (bm, xx) values (?, ?)"),
        {QStringLiteral("3003"), QStringLiteral("星光电脑")});
    openFrame(QStringLiteral("9"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("星光电脑云帆易达&晴穹"));
    EXPECT_EQ(globals().dwmc, QStringLiteral("星光电脑"));
    EXPECT_EQ(QDir(globals().ls_dir).canonicalPath(), QDir(folder.path()).canonicalPath());
    EXPECT_EQ(frameMenuInstance(), platform::FrameMenu::of(frame.data())->menu());
}

TEST_P(OlderFrameTest, OptionsComeFromTheSettingsFile) {
    openFrame(QStringLiteral("9"));
    EXPECT_FLOAT_EQ(globals().r_slv, 6.0f);
    EXPECT_EQ(globals().s_jk, QStringLiteral("0"));
    EXPECT_FLOAT_EQ(globals().r_xsl, 8.0f);
    delete frame.data();

    folder.writeSettings("[other]\ntax=17\njk=1\nsell=abc\n");
    openFrame(QStringLiteral("9"));
    EXPECT_FLOAT_EQ(globals().r_slv, 17.0f);
    EXPECT_EQ(globals().s_jk, QStringLiteral("1"));
    EXPECT_FLOAT_EQ(globals().r_xsl, 0.0f);
}

TEST_P(OlderFrameTest, RightsTableOfItsOwn) {
    const QStringList maintenanceToOutput{"m_系统参数设置", "m_2_2", "m_2_3", "m_供应商设置",
                                          "m_-1",           "m_2_5", "m_2_6", "m_3_1",
                                          "m_4_1",          "m_4_2", "m_4_3", "m_4_4"};
    const std::pair<const char*, QStringList> codes[] = {
        {"9", {}},
        {"5", {"m_2_6", "m_4_2_6", "m_4_4"}},
        {"1", QStringList{"m_1_3"} + maintenanceToOutput + QStringList{"m_5_1", "m_5_2", "m_6_2"}},
        {"3", QStringList{"m_1_1", "m_1_2", "m_1_4"} + maintenanceToOutput +
                  QStringList{"m_5_1", "m_6_2"}},
        {"2", QStringList{"m_1_1", "m_-", "m_1_3"} + maintenanceToOutput +
                  QStringList{"m_5_1", "m_5_2", "m_6_2"}},
    };
    for (const auto& [code, expected] : codes) {
        SCOPED_TRACE(code);
        openFrame(QString::fromLatin1(code));
        EXPECT_EQ(off(), expected);
        delete frame.data();
    }
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

TEST_P(OlderFrameTest, UnknownCodeWarnsDisconnectsAndEnds) {
    openFrame(QStringLiteral("9 "));

    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("警告"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("权限错误，系统将退出！"));
    EXPECT_EQ(host.messageBoxes()[0].icon, platform::Icon::StopSign);
    EXPECT_EQ(host.messageBoxes()[0].buttons, platform::Buttons::OK);
    EXPECT_FALSE(globals().sqlca.isConnected());
    EXPECT_EQ(host.halts(), 1);
    EXPECT_EQ(host.exitStatus(), 1);
    EXPECT_TRUE(off().isEmpty());
}

TEST_P(OlderFrameTest, ClosingAsksFirst) {
    openFrame(QStringLiteral("9"));
    host.answer(2);

    EXPECT_FALSE(frame->close());
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].title, QStringLiteral("退出"));
    EXPECT_EQ(host.messageBoxes()[0].text, QStringLiteral("确实退出吗?"));
    EXPECT_EQ(host.messageBoxes()[0].icon, platform::Icon::Question);
    EXPECT_EQ(host.messageBoxes()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(host.messageBoxes()[0].defaultButton, 2);
    EXPECT_TRUE(globals().sqlca.isConnected());

    host.answer(1);
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(globals().sqlca.isConnected());
}

INSTANTIATE_TEST_SUITE_P(Engines, OlderFrameTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
