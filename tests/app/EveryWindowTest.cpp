#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "DemoShopFrame.h"
#include "documents/DocumentWindow.h"
#include "mainframe/w_main.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Window.h"
#include "support/window/Controls.h"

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

// No window opens with the focus on a button that deletes or stores, where an Enter meant for
// nothing would press it; and in every document window Tab and Shift+Tab run from the category
// tree through both lists and back to the tree.
TEST_P(EveryWindow, KeysReachTheTreeAndListsAndOpeningFocusesNothingThatDeletesOrStores) {
    const QStringList deletesOrStores = {"删除",     "删除配置", "删除旧记录", "存盘",    "保存",
                                         "成交存盘", "入库存盘", "退库存盘",   "退货存盘"};
    int documentWindows = 0;
    for (platform::Menu* item : windowItems()) {
        SCOPED_TRACE(item->objectName().toStdString() + " " + item->text().toStdString());
        item->action()->trigger();
        QApplication::setActiveWindow(frame->window());
        QWidget* modal = QApplication::activeModalWidget();
        const QWidget* focused = modal ? modal->focusWidget() : QApplication::focusWidget();
        if (const auto* button = qobject_cast<const QAbstractButton*>(focused)) {
            EXPECT_FALSE(deletesOrStores.contains(button->text())) << button->text().toStdString();
        }
        for (platform::Window* window : frame->sheets()) {
            auto* document = qobject_cast<DocumentWindow*>(window);
            if (!document)
                continue;
            ++documentWindows;
            for (bool forward : {true, false}) {
                document->tv_1->setFocus(Qt::TabFocusReason);
                const QStringList passed = testsupport::tabCycle(document, forward);
                EXPECT_LT(passed.size(), 60) << "the focus never came back to the tree";
                EXPECT_TRUE(passed.contains(QStringLiteral("dw_1"))) << forward;
                EXPECT_FALSE(
                    passed.filter(QRegularExpression(QStringLiteral("^dw_2(@|$)"))).isEmpty())
                    << passed.join(u' ').toStdString();
            }
        }
        closeWindows();
    }
    EXPECT_GE(documentWindows, 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryWindow, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
