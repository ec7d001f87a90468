#pragma once

#include <QPointer>
#include <QStringList>

#include "SessionTest.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/Window.h"

class QToolButton;

namespace platform {
class FrameMenu;
class Menu;
}  // namespace platform

// A window that stands in for a working window of a later subsystem: registered under the
// name the menu opens, it records that it opened.
class StandInWindow : public platform::Window {
  public:
    StandInWindow(platform::WindowType type, const QString& title, bool refuseClose = false);
    int closequery() override;

    int closequeries = 0;

  private:
    bool refuseClose_;
};

// A signed-on session with the frame open, its menu reached through the frame's menu instance.
// Stand-ins registered with standIn() are removed again after the test.
class MenuFrameTest : public testsupport::SessionTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Signs `qx` on and opens the frame; null when the frame could not open.
    platform::MdiFrame* openFrame(const QString& qx = QStringLiteral("9"));
    // Registers a stand-in for `className` (a sheet unless told otherwise).
    void standIn(const QString& className,
                 platform::WindowType type = platform::WindowType::MdiSheet,
                 bool refuseClose = false);

    platform::Menu* item(const QString& name) const;
    // Chooses an item as the operator does from the open menu (nothing happens while it is off).
    void choose(const QString& name) const;
    QToolButton* button(const QString& name) const;
    platform::FrameMenu* frameMenu() const;
    // Makes the frame the active window, so its shortcuts apply.
    void activate() const;
    // The class names of the open sheets.
    QStringList sheetNames() const;
    // The names of the items of the whole menu that are switched off, in menu order.
    QStringList switchedOff() const;

    QPointer<platform::MdiFrame> frame;

  private:
    QStringList registered;
};

// The items each rights code switches off when the frame opens.
QStringList offForCode(const QString& qx);
