#include <QAction>

#include <gtest/gtest.h>

#include "DemoShopFrame.h"
#include "mainframe/w_main.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"

namespace {

using EveryWindow = testsupport::DemoShopFrame;

// Every window the menu reaches opens on a shop full of data, reads what it needs without a
// database error, and closes again.
TEST_P(EveryWindow, EveryMenuItemOpensItsWindowWithoutADatabaseError) {
    const QList<platform::Menu*> items = windowItems();
    ASSERT_GE(items.size(), 40);

    for (platform::Menu* item : items) {
        SCOPED_TRACE(item->objectName().toStdString() + " " + item->text().toStdString());
        host.clearMessageBoxes();
        const qsizetype modalBefore = host.modalWindows().size();

        item->action()->trigger();

        const bool opened = !frame->sheets().isEmpty() ||
                            host.modalWindows().size() > modalBefore ||
                            platform::Window::openWindows().size() > 1;
        EXPECT_TRUE(opened);
        for (const auto& box : host.messageBoxes())
            ADD_FAILURE() << box.title.toStdString() << ": " << box.text.toStdString();
        closeWindows();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryWindow, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
