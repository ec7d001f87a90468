#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include "SessionTest.h"
#include "mainframe/w_main.h"
#include "platform/display/Units.h"
#include "platform/ui/Open.h"
#include "signon/globals.h"

namespace {

const QString product = QStringLiteral("云帆易达澄岚") + QStringLiteral("&晴穹");

class FrameTest : public testsupport::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        globals().g_qx = QStringLiteral("9");
    }

    void setCompany(const QVariant& name) {
        run(QStringLiteral("insert into xxb (bm, xx) values (?, ?)"), {"3003", name});
    }

    w_main* openFrame() {
        frame = new w_main;
        platform::open(frame.data());
        return frame.data();
    }

    // The title as the window system shows it, after Qt's own reading of the text.
    QString shownTitle() const { return frame->windowHandle()->title(); }

    QPointer<w_main> frame;
};

// A sheet that can refuse to close, as the master-data windows do with unsaved rows.
class RefusingSheet : public platform::Window {
  public:
    RefusingSheet() : platform::Window(platform::WindowType::MdiSheet) {}
    int closequery() override {
        ++asked;
        return refuse ? 1 : 0;
    }
    bool refuse = true;
    int asked = 0;
};

TEST_P(FrameTest, TitleBeginsWithTheCompanyName) {
    setCompany(QStringLiteral("星光电脑"));

    openFrame();

    EXPECT_EQ(globals().dwmc, QStringLiteral("星光电脑"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("星光电脑") + product);
    EXPECT_EQ(shownTitle(), QStringLiteral("星光电脑云帆易达澄岚&晴穹"));
}

TEST_P(FrameTest, MissingCompanyNameLeavesTheProductTitle) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"no row", [] {}},
        {"NULL text", [this] { setCompany(QVariant()); }},
        {"failing query", [this] { run(QStringLiteral("drop table xxb")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        globals().dwmc = QStringLiteral("stale");

        openFrame();

        EXPECT_TRUE(globals().dwmc.isEmpty());
        EXPECT_EQ(shownTitle(), product);
        delete frame.data();
    }
}

TEST_P(FrameTest, CompanyNameIsShownAsWritten) {
    setCompany(QStringLiteral("A&B [*] 电脑"));

    openFrame();

    EXPECT_EQ(shownTitle(), QStringLiteral("A&B [*] 电脑") + product);
}

TEST_P(FrameTest, ProgramDirectoryIsTheWorkingDirectory) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(directory.path()));

    openFrame();
    QDir::setCurrent(previous);

    EXPECT_EQ(QDir(globals().ls_dir).canonicalPath(), QDir(directory.path()).canonicalPath());
    EXPECT_FALSE(globals().ls_dir.endsWith(QLatin1Char('/')));
}

TEST_P(FrameTest, OpensMaximizedWithItsNormalSize) {
    openFrame();

    EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(frame->normalGeometry().size(),
              QSize(platform::unitsToPixelsX(1979), platform::unitsToPixelsY(1100)));
}

TEST_P(FrameTest, ClosingDisconnects) {
    openFrame();

    EXPECT_TRUE(frame->close());

    EXPECT_TRUE(frame->isClosed());
    EXPECT_FALSE(globals().sqlca.isConnected());
}

TEST_P(FrameTest, SheetThatRefusesKeepsTheFrameAndTheConnection) {
    openFrame();
    auto* sheet = new RefusingSheet;
    ASSERT_EQ(platform::openSheet(sheet, frame.data()), sheet);

    EXPECT_FALSE(frame->close());
    EXPECT_EQ(sheet->asked, 1);
    EXPECT_FALSE(frame->isClosed());
    EXPECT_TRUE(globals().sqlca.isConnected());

    sheet->refuse = false;
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(sheet->asked, 2);
    EXPECT_FALSE(globals().sqlca.isConnected());
}

INSTANTIATE_TEST_SUITE_P(Engines, FrameTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
