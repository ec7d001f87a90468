#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "MenuFrameTest.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Menu.h"
#include "signon/globals.h"

using platform::WindowType;

namespace {

const QString question = QStringLiteral("您已经做过初始化了，确实还需要初始化吗?");
const QString restart = QStringLiteral("请退出本系统，重新运行，进行初始化！");

// The frame opened with the program directory moved to a folder of its own, whose pb.ini the
// items read.
class MenuActionsTest : public MenuFrameTest {
  protected:
    void SetUp() override {
        MenuFrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(openFrame());
        globals().ls_dir = folder.path();
    }

    QString settingsPath() const { return folder.filePath(QStringLiteral("pb.ini")); }
    void writeSettings(const QByteArray& text) {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray settings() const {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir folder;
};

TEST_P(MenuActionsTest, InitialisationOpensAtOnceWhenTheFlagIsOne) {
    standIn(QStringLiteral("w_csh"), WindowType::Response);
    writeSettings("[other]\ncsh=1\n");

    choose(QStringLiteral("m_2_6"));

    EXPECT_EQ(host.modalWindows(), QStringList{QStringLiteral("w_csh")});
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

TEST_P(MenuActionsTest, InitialisationAsksFirstForAnyOtherFlag) {
    standIn(QStringLiteral("w_csh"), WindowType::Response);
    const std::pair<const char*, QByteArray> files[] = {
        {"no file", QByteArray()},
        {"no key", "[other]\nsl=6\n"},
        {"empty", "[other]\ncsh=\n"},
        {"zero", "[other]\ncsh=0\n"},
        {"blank before", "[other]\ncsh=\" 1\"\n"},
        {"other section", "[database]\ncsh=1\n"},
    };
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        QFile::remove(settingsPath());
        if (!text.isNull())
            writeSettings(text);
        const QByteArray before = settings();
        host.clearMessageBoxes();
        host.answer(2);

        choose(QStringLiteral("m_2_6"));

        ASSERT_EQ(host.messageBoxes().size(), 1);
        const testsupport::MessageBoxCall& box = host.messageBoxes().first();
        EXPECT_EQ(box.title, QStringLiteral("提示"));
        EXPECT_EQ(box.text, question);
        EXPECT_EQ(box.icon, platform::Icon::Question);
        EXPECT_EQ(box.buttons, platform::Buttons::YesNo);
        EXPECT_EQ(box.defaultButton, 2);
        EXPECT_EQ(settings(), before);
    }
    EXPECT_TRUE(host.modalWindows().isEmpty());
}

TEST_P(MenuActionsTest, ConfirmingSetsTheFlagSoTheNextChoiceOpensTheInitialisation) {
    standIn(QStringLiteral("w_csh"), WindowType::Response);
    writeSettings("[other]\r\nsl=6\r\ncsh=0\r\n");
    host.answer(1);

    choose(QStringLiteral("m_2_6"));

    ASSERT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.messageBoxes()[1].title, QStringLiteral("提示"));
    EXPECT_EQ(host.messageBoxes()[1].text, restart);
    EXPECT_EQ(host.messageBoxes()[1].icon, platform::Icon::Information);
    EXPECT_EQ(host.messageBoxes()[1].buttons, platform::Buttons::OK);
    EXPECT_TRUE(host.modalWindows().isEmpty());
    EXPECT_EQ(settings(), QByteArray("[other]\r\nsl=6\r\ncsh=1\r\n"));

    choose(QStringLiteral("m_2_6"));

    EXPECT_EQ(host.messageBoxes().size(), 2);
    EXPECT_EQ(host.modalWindows(), QStringList{QStringLiteral("w_csh")});
}

TEST_P(MenuActionsTest, InitialisationWindowNotThereYetOpensNothing) {
    writeSettings("[other]\ncsh=1\n");

    choose(QStringLiteral("m_2_6"));

    EXPECT_TRUE(host.modalWindows().isEmpty());
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

TEST_P(MenuActionsTest, HelpStartsTheViewerWithTheHelpFileAsOneArgument) {
    QTemporaryDir current(QDir::tempPath() + QStringLiteral("/帮助 & 目录 XXXXXX"));
    ASSERT_TRUE(current.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    activate();

    choose(QStringLiteral("m_7_1"));
    writeSettings("[other]\nhelpviewer=/usr/bin/firefox\n");
    QTest::keyClick(frame->mdiArea(), Qt::Key_H, Qt::ControlModifier);
    writeSettings("[other]\nhelpviewer=\n");
    choose(QStringLiteral("m_7_1"));
    QDir::setCurrent(previous);

    const QString file = QDir(current.path()).filePath(QStringLiteral("pc.html"));
    ASSERT_EQ(host.startedPrograms().size(), 3);
    EXPECT_EQ(host.startedPrograms()[0].program, QStringLiteral("xdg-open"));
    EXPECT_EQ(host.startedPrograms()[0].arguments, QStringList{file});
    EXPECT_EQ(host.startedPrograms()[1].program, QStringLiteral("/usr/bin/firefox"));
    EXPECT_EQ(host.startedPrograms()[1].arguments, QStringList{file});
    EXPECT_EQ(host.startedPrograms()[2].program, QStringLiteral("xdg-open"));
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

TEST_P(MenuActionsTest, HelpViewerThatFailsSaysWhy) {
    host.failStartedPrograms(QStringLiteral("找不到程序“xdg-open”。"));

    choose(QStringLiteral("m_7_1"));

    EXPECT_EQ(host.startedPrograms().size(), 1);
    ASSERT_EQ(host.messageBoxes().size(), 1);
    EXPECT_EQ(host.messageBoxes()[0].text,
              QStringLiteral("无法打开系统帮助：找不到程序“xdg-open”。"));
    EXPECT_EQ(host.messageBoxes()[0].icon, platform::Icon::Exclamation);
    EXPECT_FALSE(frame->isClosed());
}

TEST_P(MenuActionsTest, PrinterSetupComesFromItemShortcutAndButton) {
    activate();
    host.answerPrinterSetup(false);

    choose(QStringLiteral("m_2_3"));
    QTest::keyClick(frame->mdiArea(), Qt::Key_S, Qt::ControlModifier);
    QTest::mouseClick(button(QStringLiteral("m_2_3")), Qt::LeftButton);

    EXPECT_EQ(host.printerSetups(), 3);
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

TEST_P(MenuActionsTest, PasswordChangeOpensOverTheFrame) {
    QString title;
    host.onModal([&](QWidget* window) { title = window->windowTitle(); });

    QTest::mouseClick(button(QStringLiteral("m_1_4")), Qt::LeftButton);

    EXPECT_EQ(host.modalWindows(), QStringList{QStringLiteral("w_change")});
    EXPECT_EQ(title, QStringLiteral("密码修改"));
}

TEST_P(MenuActionsTest, ExitEndsAtOnceWithoutAskingTheSheets) {
    standIn(QStringLiteral("w_pjwh"), WindowType::MdiSheet, true);
    choose(QStringLiteral("m_2_2"));
    auto* sheet = static_cast<StandInWindow*>(frame->sheets().first());
    activate();

    QTest::keyClick(frame->mdiArea(), Qt::Key_Q, Qt::ControlModifier);

    EXPECT_EQ(host.halts(), 1);
    EXPECT_FALSE(globals().sqlca.isConnected());
    EXPECT_EQ(sheet->closequeries, 0);
    EXPECT_FALSE(frame->isClosed());
}

TEST_P(MenuActionsTest, ClosingTheFrameAsksTheSheetsFirst) {
    standIn(QStringLiteral("w_pjwh"), WindowType::MdiSheet, true);
    choose(QStringLiteral("m_2_2"));
    auto* sheet = static_cast<StandInWindow*>(frame->sheets().first());

    EXPECT_FALSE(frame->close());

    EXPECT_EQ(sheet->closequeries, 1);
    EXPECT_TRUE(globals().sqlca.isConnected());
    EXPECT_EQ(host.halts(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, MenuActionsTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
