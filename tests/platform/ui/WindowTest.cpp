#include <gtest/gtest.h>

#include <QPointer>

#include "TestWindows.h"
#include "platform/ui/Open.h"
#include "support/host/ScopedTestHost.h"

using platform::WindowType;

TEST(Window, OpenEventRunsOnceBeforeTheWindowIsShown) {
    testsupport::ScopedTestHost host;
    QPointer<RecordingWindow> window = new RecordingWindow(WindowType::Main, "w_plain");
    platform::open(window);
    platform::open(window);
    EXPECT_EQ(window->opens, 1);
    EXPECT_FALSE(window->visibleAtOpen);
    EXPECT_TRUE(window->isVisible());
    window->close();
    processDeferredDeletes();
}

TEST(Window, RefusedCloseKeepsTheWindowAndAcceptedCloseDeletesIt) {
    testsupport::ScopedTestHost host;
    QPointer<RecordingWindow> window = new RecordingWindow(WindowType::Main, "w_plain");
    platform::open(window);
    int closedSignals = 0;
    QObject::connect(window, &platform::Window::closed, [&] { ++closedSignals; });

    window->refuseClose = true;
    EXPECT_FALSE(window->close());
    processDeferredDeletes();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isClosed());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->closes, 0);

    window->refuseClose = false;
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(window->isClosed());
    EXPECT_EQ(window->closequeries, 2);
    EXPECT_EQ(window->closes, 1);
    EXPECT_EQ(closedSignals, 1);
    processDeferredDeletes();
    EXPECT_FALSE(window);
}

TEST(Window, WindowClosedInItsOpenEventIsNeverShown) {
    testsupport::ScopedTestHost host;
    QPointer<RecordingWindow> window = new RecordingWindow(WindowType::Main, "w_plain");
    window->onOpen = [](RecordingWindow* self) { self->close(); };
    platform::open(window);
    EXPECT_TRUE(window->isClosed());
    EXPECT_FALSE(window->isVisible());
    processDeferredDeletes();
    EXPECT_FALSE(window);
}

TEST(Window, SizeAndPositionReadBackInTheUnitsTheyWereSetIn) {
    RecordingWindow window(WindowType::Main, "w_plain");
    window.resizeUnits(1938, 736);
    window.moveUnits(1371, 1168);
    EXPECT_EQ(window.size(), QSize(424, 184));
    EXPECT_EQ(window.pos(), QPoint(300, 292));
    EXPECT_EQ(window.widthUnits(), 1938);
    EXPECT_EQ(window.heightUnits(), 736);
    EXPECT_EQ(window.xUnits(), 1371);
    EXPECT_EQ(window.yUnits(), 1168);

    window.resize(500, 200);
    EXPECT_EQ(window.widthUnits(), 2286);
    EXPECT_EQ(window.heightUnits(), 800);
}

TEST(Window, WithoutResizableBorderTheSizeIsFixed) {
    RecordingWindow window(WindowType::Main, "w_plain");
    window.setResizable(false);
    window.resizeUnits(1938, 736);
    EXPECT_EQ(window.minimumSize(), QSize(424, 184));
    EXPECT_EQ(window.maximumSize(), QSize(424, 184));

    RecordingWindow later(WindowType::Main, "w_plain");
    later.resizeUnits(1938, 736);
    later.setResizable(false);
    EXPECT_EQ(later.maximumSize(), QSize(424, 184));
    later.setResizable(true);
    later.resizeUnits(1000, 400);
    EXPECT_EQ(later.size(), QSize(219, 100));
}
