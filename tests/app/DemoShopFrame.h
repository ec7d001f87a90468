#pragma once

#include <QList>
#include <QTemporaryDir>

#include "SessionTest.h"

class w_main;

namespace platform {
class Menu;
}

namespace testsupport {

// The demo shop, an administrator signed on and the frame open, as after a real sign-on.
class DemoShopFrame : public SessionTest {
  protected:
    void SetUp() override;

    // The frame menu's items that open a window of the program: all but printer setup, the
    // initialisation question, help and exit.
    static QList<platform::Menu*> windowItems();
    // Closes every window but the frame and deletes them.
    void closeWindows();

    QTemporaryDir shopFolder;
    w_main* frame = nullptr;
};

}  // namespace testsupport
