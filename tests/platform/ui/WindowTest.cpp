#include <gtest/gtest.h>

#include <QPointer>

#include "TestWindows.h"
#include "platform/ui/Open.h"
#include "support/windowhost/ScopedWindowTestHost.h"

using platform::WindowType;

TEST(Window, OpenEventRunsOnceBeforeTheWindowIsShown) {
    testsupport::ScopedWindowTestHost host;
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
    testsupport::ScopedWindowTestHost host;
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
    testsupport::ScopedWindowTestHost host;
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

// What a window manager reads: the boxes asked for, and no system menu or close box without
// a control menu.
TEST(Window, TitleBarBoxesFollowTheSettings) {
    RecordingWindow plain(WindowType::Main, "w_plain");
    EXPECT_EQ(plain.windowType(), Qt::Window);
    EXPECT_TRUE(plain.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(plain.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    RecordingWindow bare(WindowType::Main, "w_plain");
    bare.setControlMenu(false);
    bare.setMinBox(false);
    bare.setMaxBox(false);
    EXPECT_FALSE(bare.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(bare.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(bare.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(bare.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(bare.windowFlags().testFlag(Qt::WindowTitleHint));

    RecordingWindow minimizable(WindowType::Main, "w_plain");
    minimizable.setMaxBox(false);
    EXPECT_TRUE(minimizable.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(minimizable.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}
