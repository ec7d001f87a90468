#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "MenuFrameTest.h"
#include "ProgramFolder.h"
#include "mainframe/w_about.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/StaticText.h"
#include "signon/globals.h"

namespace {

// The About box reads pb.ini by its bare name, so each case runs in a working directory of
// its own.
class AboutTest : public MenuFrameTest {
  protected:
    void SetUp() override {
        MenuFrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isCurrent());
    }

    // Chooses the item and reads the line while the modal box is open, then presses OK.
    QString lineShownByTheItem() {
        QString line;
        bool closedByOk = false;
        host.onModal([&](QWidget* window) {
            auto* about = qobject_cast<w_about*>(window);
            ASSERT_TRUE(about);
            line = about->st_1->text();
            about->cb_1->click();
            closedByOk = about->isClosed();
        });
        choose(QStringLiteral("m_7_3"));
        EXPECT_TRUE(closedByOk);
        return line;
    }

    ProgramFolder folder;
};

TEST_P(AboutTest, VersionLineWithAndWithoutTheSetting) {
    ASSERT_TRUE(openFrame(QStringLiteral("1")));
    const std::pair<const char*, QByteArray> cases[] = {
        {"no file", QByteArray()},
        {"no key", "[other]\nsl=6\n"},
        {"5.0", "[other]\nver=5.0\n"},
        {"kept as written", "[Other]\nVER=4.5 测试\n"},
    };
    const QString tail = QStringLiteral("    分辨率 1024*768 ");
    const QString expected[] = {
        QStringLiteral("澄岚版本 4.4.3") + tail, QStringLiteral("澄岚版本 4.4.3") + tail,
        QStringLiteral("澄岚版本 5.0") + tail, QStringLiteral("澄岚版本 4.5 测试") + tail};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].first);
        QFile::remove(folder.filePath(QStringLiteral("pb.ini")));
        if (!cases[i].second.isNull())
            folder.writeSettings(cases[i].second);

        EXPECT_EQ(lineShownByTheItem(), expected[i]);
    }
    EXPECT_EQ(host.modalWindows().size(), 4);
}

TEST_P(AboutTest, ReadsTheWorkingDirectoryNotTheProgramDirectory) {
    ASSERT_TRUE(openFrame());
    QTemporaryDir programDirectory;
    QFile other(QDir(programDirectory.path()).filePath(QStringLiteral("pb.ini")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[other]\nver=9.9\n");
    other.close();
    globals().ls_dir = programDirectory.path();
    folder.writeSettings("[other]\nver=5.0\n");

    EXPECT_EQ(lineShownByTheItem(), QStringLiteral("澄岚版本 5.0    分辨率 1024*768 "));
}

TEST_P(AboutTest, Layout) {
    w_about about;

    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于软件"));
    EXPECT_EQ(about.kind(), platform::WindowType::Response);
    EXPECT_EQ(about.size(), QSize(525, 275));
    EXPECT_EQ(about.st_1->geometry(), QRect(153, 135, 337, 18));
    EXPECT_EQ(about.cb_1->geometry(), QRect(227, 208, 100, 23));
    EXPECT_EQ(about.cb_1->text(), QStringLiteral("确定"));
    EXPECT_EQ(about.st_1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(Engines, AboutTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
