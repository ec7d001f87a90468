#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

#include "TestWindows.h"
#include "platform/ui/Open.h"
#include "support/windowhost/ScopedWindowTestHost.h"

using platform::WindowType;

class MdiFrameClose : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new RecordingFrame;
        platform::open(frame);
        for (const char* name : {"w_pjwh", "w_gys", "w_new_tree"}) {
            auto* sheet = new RecordingWindow(WindowType::MdiSheet, QString::fromLatin1(name));
            platform::openSheet(sheet, frame);
            sheets.append(sheet);
        }
    }
    void TearDown() override {
        delete frame;
        processDeferredDeletes();
    }

    testsupport::ScopedWindowTestHost host;
    QPointer<RecordingFrame> frame;
    QList<QPointer<RecordingWindow>> sheets;
};

TEST_F(MdiFrameClose, RefusingSheetKeepsTheFrameOpen) {
    sheets[1]->refuseClose = true;

    EXPECT_FALSE(frame->close());
    processDeferredDeletes();

    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->isClosed());
    EXPECT_EQ(frame->closequeries, 0);
    EXPECT_FALSE(sheets[0]);
    ASSERT_TRUE(sheets[1]);
    EXPECT_EQ(sheets[1]->closequeries, 1);
    EXPECT_FALSE(sheets[2]);
    EXPECT_EQ(frame->sheets(), QList<platform::Window*>{sheets[1].data()});
}

TEST_F(MdiFrameClose, FrameClosesAfterEverySheetAgreed) {
    sheets[1]->refuseClose = true;
    frame->close();
    sheets[1]->refuseClose = false;

    EXPECT_TRUE(frame->close());
    EXPECT_EQ(frame->closequeries, 1);
    EXPECT_TRUE(frame->isClosed());
    processDeferredDeletes();
    EXPECT_FALSE(frame);
    EXPECT_FALSE(sheets[1]);
}

TEST_F(MdiFrameClose, EverySheetIsAskedOnceBeforeTheFrame) {
    QList<RecordingWindow*> asked;
    int frameAskedAfter = -1;
    for (const auto& sheet : sheets)
        QObject::connect(sheet, &platform::Window::closed,
                         [&, s = sheet.data()] { asked.append(s); });
    QObject::connect(frame, &platform::Window::closed,
                     [&] { frameAskedAfter = int(asked.size()); });

    EXPECT_TRUE(frame->close());
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(frameAskedAfter, 3);
    for (const auto& sheet : sheets)
        EXPECT_EQ(sheet->closequeries, 1);
}

TEST_F(MdiFrameClose, FrameRefusingItselfKeepsItOpenWithoutSheets) {
    frame->refuseClose = true;
    EXPECT_FALSE(frame->close());
    processDeferredDeletes();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->sheets().isEmpty());
    EXPECT_EQ(frame->closequeries, 1);
}

TEST(MdiFrame, CurrentIsTheOpenFrame) {
    testsupport::ScopedWindowTestHost host;
    EXPECT_EQ(platform::MdiFrame::current(), nullptr);
    QPointer<RecordingFrame> frame = new RecordingFrame;
    EXPECT_EQ(platform::MdiFrame::current(), frame);
    frame->close();
    EXPECT_EQ(platform::MdiFrame::current(), nullptr);
    processDeferredDeletes();
}

TEST(MdiFrame, MenuBarAndClientAreaLiveInsideTheFrameWindow) {
    RecordingFrame frame;
    frame.show();
    EXPECT_FALSE(frame.mainWindow()->isWindow());
    EXPECT_EQ(frame.mainWindow()->window(), &frame);
    EXPECT_EQ(frame.mdiArea()->window(), &frame);
    EXPECT_EQ(frame.mdiArea()->objectName(), QStringLiteral("mdi_1"));
}
